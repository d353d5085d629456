#include "app/players/trackers/SongEvents.h"
