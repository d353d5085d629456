// Registration of the activity scenes' components that the loaders hand their assets to.
#include "app/players/activities/DropShadow_Controller.h"
#include "app/players/activities/JigsawFromSprite.h"

PLATFORM_COMPONENT(Velmoro::Engine::Contents::Activities::DropShadow::DropShadow_Controller)
PLATFORM_RECORD(Velmoro::Engine::Contents::Activities::Jigsaw::Jigsaw_GameData)
PLATFORM_COMPONENT(Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleGenerator_Runtime)
PLATFORM_COMPONENT(Velmoro::Engine::Contents::Activities::Jigsaw::JigsawFromSprite)

namespace Velmoro::Engine::Contents::Activities::DropShadow {

platform::Routine DropShadow_Controller::StartGame() {
    Started = true;
    co_return;
}

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
