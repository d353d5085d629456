/*
 * Loads the jigsaw scene, gives it the picture to cut and, when the archive has a readable Data
 * record, a grid limited by GridRule. The picture and the grid are in place before StartActivity
 * is called.
 */
#include "app/players/contents/JigsawSceneLoader.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/activities/jigsaw/JigsawFromSprite.h"
#include "app/players/activities/jigsaw/Jigsaw_GameData.h"
#include "app/players/activities/jigsaw/PuzzleGenerator_Runtime.h"
#include "app/players/contents/ArchiveRecord.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/storage/ContentArchive.h"

#include <algorithm>
#include <utility>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

// The smaller authored value never reaches the result. 2 x 5 is swapped to 5 x 2 and gives 3 rows
// and 2 columns; 4 x 1 gives the same; 1 x 2 gives 2 x 2.
JigsawSceneLoader::Grid JigsawSceneLoader::GridRule(int rows, int columns) {
    if (rows < columns) std::swap(rows, columns);
    columns = std::min(rows, 2);
    rows = std::min(rows, 3);
    return {rows, columns};
}

platform::Routine JigsawSceneLoader::LoadScene() {
    co_yield ScenesMaster::_LoadScene(ScenesMaster::VelmoroScenes::ActivityScene_Jigsaw);
}

platform::Routine JigsawSceneLoader::PrepareScene() {
    RequestArchive("JigsawSceneLoader", [](Archive archive) {
        if (!Require("JigsawSceneLoader", archive, {{"Background", "texture"}})) return;
        Repository::ContentRepository::SetActiveAssetBundle(archive);
        JigsawFromSprite* jigsaw = platform::FindObjectOfType<JigsawFromSprite>();
        if (!jigsaw) {
            ReportBrokenContent("JigsawSceneLoader", "the scene has no jigsaw");
            return;
        }
        jigsaw->BackgroundTexture = archive->Load<platform::Texture>("Background", "texture");
        // "Data" is optional: without it the scene's own grid stands.
        if (archive->Has("Data", "json")) {
            // A Data record that does not read is no broken content here: the error is logged and
            // the scene's grid stays.
            if (auto data = LoadArchiveRecord<Jigsaw_GameData>(*archive, "Data")) {
                const Grid grid = GridRule(data->Rows, data->Columns);
                data->Rows = grid.Rows;
                data->Columns = grid.Columns;
                if (PuzzleGenerator_Runtime* generator = platform::FindObjectOfType<PuzzleGenerator_Runtime>()) {
                    generator->cols = grid.Columns;
                    generator->rows = grid.Rows;
                }
            }
        }
        // Called last, since the texture and grid are set above.
        jigsaw->StartActivity();
    });
    co_return;
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
