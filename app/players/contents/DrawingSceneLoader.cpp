/*
 * Loads the drawing scene and fills its brush palette from the archive's Colors record. Unlike a
 * colouring page it needs no picture, so Colors is the one asset required.
 */
#include "app/players/contents/DrawingSceneLoader.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/activities/Coloring_ColorPalette.h"
#include "app/players/contents/ArchiveRecord.h"
#include "platform/core/Log.h"
#include "platform/storage/ContentArchive.h"

namespace Velmoro::Engine::Contents::Activities::Drawing {

platform::Routine DrawingSceneLoader::LoadScene() {
    platform::Log::Info("DrawingSceneLoader");
    co_yield ScenesMaster::_LoadScene(ScenesMaster::VelmoroScenes::ActivityScene_Drawing);
}

platform::Routine DrawingSceneLoader::PrepareScene() {
    RequestArchive("DrawingSceneLoader", [](Archive archive) {
        if (!Require("DrawingSceneLoader", archive, {{"Colors", "json"}})) return;
        // Comes after Require, so an archive without Colors never becomes the active one.
        Repository::ContentRepository::SetActiveAssetBundle(archive);
        auto colors = LoadArchiveRecord<Coloring::Coloring_ColorPaletteData>(*archive, "Colors");
        Coloring::Coloring_ColorPalette* palette = platform::FindObjectOfType<Coloring::Coloring_ColorPalette>();
        // A record that does not read is reported ahead of a missing palette when both are the
        // case.
        if (!colors || !palette) {
            ReportBrokenContent("DrawingSceneLoader", !colors ? "its Colors do not read" : "the scene has no palette");
            return;
        }
        palette->InitColors(*colors);
    });
    // The routine is over here even if the archive is still on its way.
    co_return;
}

} // namespace Velmoro::Engine::Contents::Activities::Drawing
