/*
 * Loads the colouring scene, then hands the archive's line art to the controller and its colours
 * to the palette. The hand-over happens in the archive callback, and everything it needs is
 * checked before either object is touched.
 */
#include "app/players/contents/ColoringSceneLoader.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/activities/Coloring_ColorPalette.h"
#include "app/players/activities/Coloring_Controller.h"
#include "app/players/contents/ArchiveRecord.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/storage/ContentArchive.h"

namespace Velmoro::Engine::Contents::Activities::Coloring {

platform::Routine ColoringSceneLoader::LoadScene() {
    co_yield ScenesMaster::_LoadScene(ScenesMaster::VelmoroScenes::ActivityScene_Coloring);
}

platform::Routine ColoringSceneLoader::PrepareScene() {
    RequestArchive("ColoringSceneLoader", [](Archive archive) {
        // Require proves only that both assets are present; whether Colors can be read as palette
        // data shows in LoadArchiveRecord below.
        if (!Require("ColoringSceneLoader", archive, {{"Image", "texture"}, {"Colors", "json"}})) return;
        Repository::ContentRepository::SetActiveAssetBundle(archive);
        auto colors = LoadArchiveRecord<Coloring_ColorPaletteData>(*archive, "Colors");
        Coloring_Controller* controller = platform::FindObjectOfType<Coloring_Controller>();
        Coloring_ColorPalette* palette = platform::FindObjectOfType<Coloring_ColorPalette>();
        // One test for all three, so the page is never set up without its palette.
        if (!colors || !controller || !palette) {
            ReportBrokenContent("ColoringSceneLoader",
                                !colors ? "its Colors do not read" : "the scene lacks its controller or palette");
            return;
        }
        controller->InitWithColoringPage(archive->Load<platform::Texture>("Image", "texture"));
        palette->InitColors(*colors);
    });
    // Ends the routine without waiting for the archive.
    co_return;
}

} // namespace Velmoro::Engine::Contents::Activities::Coloring
