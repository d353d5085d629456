#include "app/players/trackers/GameFinishedEvents.h"
