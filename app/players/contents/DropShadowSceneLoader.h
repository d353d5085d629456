#pragma once
// Opens shadow matching: the levels of the game.
#include "app/players/contents/BaseContentSceneLoader.h"

namespace Velmoro::Engine::Contents::Activities::DropShadow {

class DropShadowSceneLoader : public BaseContentSceneLoader {
public:
    static void Describe(platform::TypeBuilder<DropShadowSceneLoader>& t) { t.Inherit<BaseContentSceneLoader>(); }

protected:
    platform::Routine LoadScene() override;
    platform::Routine PrepareScene() override;
};

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
