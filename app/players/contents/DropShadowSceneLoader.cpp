/*
 * Loads the shadow-matching scene and gives its controller the game data read from the archive's
 * Data record. The callback works on the scene's objects as it finds them when the archive
 * arrives.
 */
#include "app/players/contents/DropShadowSceneLoader.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/activities/dropshadow/DropShadow_Controller.h"
#include "app/players/contents/ArchiveRecord.h"
#include "platform/core/Log.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/ContentArchive.h"

namespace Velmoro::Engine::Contents::Activities::DropShadow {

platform::Routine DropShadowSceneLoader::LoadScene() {
    co_yield ScenesMaster::_LoadScene(ScenesMaster::VelmoroScenes::ActivityScene_DropShadow);
}

platform::Routine DropShadowSceneLoader::PrepareScene() {
    RequestArchive("DropShadowSceneLoader", [](Archive archive) {
        if (!Require("DropShadowSceneLoader", archive, {{"Data", "json"}})) return;
        Repository::ContentRepository::SetActiveAssetBundle(archive);
        // Empty when Data is present but does not fit DropShadow_GameData, a case Require cannot
        // see.
        auto data = LoadArchiveRecord<DropShadow_GameData>(*archive, "Data");
        DropShadow_Controller* controller = platform::FindObjectOfType<DropShadow_Controller>();
        if (!data || !controller) {
            ReportBrokenContent("DropShadowSceneLoader",
                                !data ? "its Data does not read" : "the scene has no shadow-matching controller");
            return;
        }
        // The callback gives up its own pointer here, so data must not be used after this call.
        controller->SetGameData(std::move(data));
    });
    co_return;
}

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
