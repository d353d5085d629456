/*
 * Stores the flag before requesting the home scene; the splash reads the same key to choose its
 * next scene.
 */
#include "app/foundation/startup/JournayLandingMaster.h"

#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/ScenesMaster.h"

void JournayLandingMaster::Complete() { Complete_Logic(); }

void JournayLandingMaster::Complete_Logic() {
    VelmoroPrefs::SetBool(NOT_FIRST_TIME_USE_KEY, true);
    Velmoro::Engine::ScenesMaster::Instance()->LoadScene(Velmoro::Engine::ScenesMaster::VelmoroScenes::Home);
}
