#pragma once
// Opens a jigsaw: the picture to cut and the wanted grid after the grid rule.
#include "app/players/contents/BaseContentSceneLoader.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

class JigsawSceneLoader : public BaseContentSceneLoader {
public:
    struct Grid {
        int Rows;
        int Columns;
    };
    // The wanted grid as the generator takes it: the larger authored value (at most 3) as rows, the
    // smaller of that and 2 as columns, so only 1 x 1 gives a single column.
    static Grid GridRule(int rows, int columns);

    static void Describe(platform::TypeBuilder<JigsawSceneLoader>& t) { t.Inherit<BaseContentSceneLoader>(); }

protected:
    platform::Routine LoadScene() override;
    platform::Routine PrepareScene() override;
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
