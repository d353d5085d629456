// Registration of the activity scenes' components that the loaders hand their assets to.
#include "app/players/activities/DropShadow_Controller.h"

PLATFORM_COMPONENT(Velmoro::Engine::Contents::Activities::DropShadow::DropShadow_Controller)

namespace Velmoro::Engine::Contents::Activities::DropShadow {

platform::Routine DropShadow_Controller::StartGame() {
    Started = true;
    co_return;
}

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
