/*
 * Loads the song scene and starts its video controller with the path of the stored video and the
 * two audio tracks of the archive. The video's path comes from the current content and not from
 * the archive.
 */
#include "app/players/contents/SongSceneLoader.h"

#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/players/song/VideoController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/storage/ContentArchive.h"

namespace Velmoro::Engine::Contents::Song {

platform::Routine SongSceneLoader::LoadScene() {
    co_yield ScenesMaster::_LoadScene(ScenesMaster::VelmoroScenes::SongScene);
}

platform::Routine SongSceneLoader::PrepareScene() {
    RequestArchive("SongSceneLoader", [](Archive archive) {
        // Both tracks are required, so a song with music but no voice track is reported as broken.
        if (!Require("SongSceneLoader", archive, {{"Music", "audioclip"}, {"VO", "audioclip"}})) return;
        Repository::ContentRepository::SetActiveAssetBundle(archive);
        VideoController* controller = platform::FindObjectOfType<VideoController>();
        if (!controller) {
            ReportBrokenContent("SongSceneLoader", "the song scene has no video controller");
            return;
        }
        // Read when the archive arrives, not when it was asked for; if no content is current by
        // then, the path is built from an empty string.
        const auto& content = LandingPageMaster::content;
        controller->Init(Downloader::SongVideoPath(content ? content->CategoryData : std::string()),
                         archive->Load<platform::AudioClip>("Music", "audioclip"),
                         archive->Load<platform::AudioClip>("VO", "audioclip"));
    });
    co_return;
}

} // namespace Velmoro::Engine::Contents::Song
