/*
 * Polls the back key every frame and quits the app when no listed object is active in the
 * hierarchy.
 */
#include "app/foundation/dialogs/AndroidQuitAppMaster.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

#include <algorithm>

void AndroidQuitAppMaster::Update() {
    if (!platform::Input::BackKeyDown()) return;
    // Empty handles are skipped, and an empty list lets the key quit.
    const bool anyShown =
        std::any_of(BackBtnsGO.begin(), BackBtnsGO.end(),
                    [](const platform::Handle<platform::Object>& o) { return o && o->activeInHierarchy(); });
    if (anyShown) return;
    platform::Log::Info("App Quit");
    platform::Application::Quit();
}
