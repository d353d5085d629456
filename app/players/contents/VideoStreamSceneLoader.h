#pragma once
// Opens a streamed video: only its scene, which reads the current content itself.
#include "app/players/contents/BaseContentSceneLoader.h"

namespace Velmoro::Engine::Contents::Song {

class VideoStreamSceneLoader : public BaseContentSceneLoader {
public:
    static void Describe(platform::TypeBuilder<VideoStreamSceneLoader>& t) { t.Inherit<BaseContentSceneLoader>(); }

protected:
    platform::Routine LoadScene() override;
    platform::Routine PrepareScene() override;
};

} // namespace Velmoro::Engine::Contents::Song
