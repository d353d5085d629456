/*
 * Hands the chosen scene to the shared switcher, which runs the load.
 */
#include "app/foundation/startup/LoadScene.h"

void LoadScene::Load() { Velmoro::Engine::ScenesMaster::Instance()->LoadScene(SceneToLoad); }
