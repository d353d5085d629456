#pragma once
// A button's target: loads the scene set on it.
#include "app/foundation/startup/ScenesMaster.h"
#include "platform/core/Types.h"

class LoadScene : public platform::Component {
public:
    Velmoro::Engine::ScenesMaster::VelmoroScenes SceneToLoad = Velmoro::Engine::ScenesMaster::VelmoroScenes::Home;

    void Load();

    static void Describe(platform::TypeBuilder<LoadScene>& t) {
        t.Field("SceneToLoad", &LoadScene::SceneToLoad).Method("Load", &LoadScene::Load);
    }
};
