// Registration of the activity scenes' components that the loaders hand their assets to.
#include "app/players/activities/JigsawFromSprite.h"

PLATFORM_RECORD(Velmoro::Engine::Contents::Activities::Jigsaw::Jigsaw_GameData)
PLATFORM_COMPONENT(Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleGenerator_Runtime)
PLATFORM_COMPONENT(Velmoro::Engine::Contents::Activities::Jigsaw::JigsawFromSprite)
