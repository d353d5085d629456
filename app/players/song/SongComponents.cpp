/*
 * Holds only a component registration for the song's video controller.
 */
#include "app/players/song/VideoController.h"

PLATFORM_COMPONENT(Velmoro::Engine::Contents::Song::VideoController)
