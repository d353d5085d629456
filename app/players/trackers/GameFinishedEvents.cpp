/*
 * Registers the three finish-driven trackers, whose handlers stand in their header.
 */
#include "app/players/trackers/GameFinishedEvents.h"

PLATFORM_COMPONENT(JigsawEvents)
PLATFORM_COMPONENT(DrawingEvents)
PLATFORM_COMPONENT(DropShadow_Events)
