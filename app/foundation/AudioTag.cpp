/*
 * Hands AudioTag to the platform's component macro and defines nothing else.
 */
#include "app/foundation/AudioTag.h"

PLATFORM_COMPONENT(AudioTag)
