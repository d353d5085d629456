#include "app/foundation/sounds/AudioTag.h"
