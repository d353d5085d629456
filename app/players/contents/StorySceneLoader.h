#pragma once
// Opens the story: the pages of its StoryData, its camera and menu settings, and the chosen dialect.
#include "app/players/contents/BaseContentSceneLoader.h"

namespace Velmoro::Engine::Contents::Story {

class StorySceneLoader : public BaseContentSceneLoader {
public:
    static void Describe(platform::TypeBuilder<StorySceneLoader>& t) { t.Inherit<BaseContentSceneLoader>(); }

protected:
    platform::Routine LoadScene() override;
    platform::Routine PrepareScene() override;
};

} // namespace Velmoro::Engine::Contents::Story
