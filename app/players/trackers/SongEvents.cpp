/*
 * Registers the song tracker, whose one handler stands in its header.
 */
#include "app/players/trackers/SongEvents.h"

PLATFORM_COMPONENT(SongEvents)
