#pragma once
// Opens a colouring page: the line art and its palette.
#include "app/players/contents/BaseContentSceneLoader.h"

namespace Velmoro::Engine::Contents::Activities::Coloring {

class ColoringSceneLoader : public BaseContentSceneLoader {
public:
    static void Describe(platform::TypeBuilder<ColoringSceneLoader>& t) { t.Inherit<BaseContentSceneLoader>(); }

protected:
    platform::Routine LoadScene() override;
    platform::Routine PrepareScene() override;
};

} // namespace Velmoro::Engine::Contents::Activities::Coloring
