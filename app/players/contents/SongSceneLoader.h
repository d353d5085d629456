#pragma once
// Opens a song: its stored video with the archive's music and voice tracks.
#include "app/players/contents/BaseContentSceneLoader.h"

namespace Velmoro::Engine::Contents::Song {

class SongSceneLoader : public BaseContentSceneLoader {
public:
    static void Describe(platform::TypeBuilder<SongSceneLoader>& t) { t.Inherit<BaseContentSceneLoader>(); }

protected:
    platform::Routine LoadScene() override;
    platform::Routine PrepareScene() override;
};

} // namespace Velmoro::Engine::Contents::Song
