// Registration of the activity scenes' components that the loaders hand their assets to.
#include "app/players/activities/DropShadow_Controller.h"

namespace Velmoro::Engine::Contents::Activities::DropShadow {

platform::Routine DropShadow_Controller::StartGame() {
    Started = true;
    co_return;
}

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
