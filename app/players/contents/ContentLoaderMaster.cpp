/*
 * Restarts whatever content LandingPageMaster holds at the moment this component's scene starts.
 */
#include "app/players/contents/ContentLoaderMaster.h"

#include "app/foundation/startup/ScenesMaster.h"
#include "app/library/landing/LandingPageMaster.h"

namespace Velmoro::Engine::Contents {

void ContentLoaderMaster::Start() { ScenesMaster::LoadCurrentContent(LandingPageMaster::content); }

} // namespace Velmoro::Engine::Contents
