#pragma once
// Opens a drawing: the palette of its brushes.
#include "app/players/contents/BaseContentSceneLoader.h"

namespace Velmoro::Engine::Contents::Activities::Drawing {

class DrawingSceneLoader : public BaseContentSceneLoader {
public:
    static void Describe(platform::TypeBuilder<DrawingSceneLoader>& t) { t.Inherit<BaseContentSceneLoader>(); }

protected:
    platform::Routine LoadScene() override;
    platform::Routine PrepareScene() override;
};

} // namespace Velmoro::Engine::Contents::Activities::Drawing
