/*
 * Ends the first-use landing: Complete stores the not-first-time flag as true, and only then loads
 * the Home scene.
 */
#include "app/foundation/JournayLandingMaster.h"

#include "app/foundation/ScenesMaster.h"
#include "app/foundation/VelmoroPrefs.h"

PLATFORM_COMPONENT(JournayLandingMaster)

void JournayLandingMaster::Complete() { Complete_Logic(); }

void JournayLandingMaster::Complete_Logic() {
    VelmoroPrefs::SetBool(NOT_FIRST_TIME_USE_KEY, true);
    Velmoro::Engine::ScenesMaster::Instance()->LoadScene(Velmoro::Engine::ScenesMaster::VelmoroScenes::Home);
}
