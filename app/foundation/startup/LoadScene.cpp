/*
 * Passes the configured scene to the scene switcher and returns without waiting for the load.
 */
#include "app/foundation/startup/LoadScene.h"

PLATFORM_COMPONENT(LoadScene)

void LoadScene::Load() { Velmoro::Engine::ScenesMaster::Instance()->LoadScene(SceneToLoad); }
