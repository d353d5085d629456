#pragma once
// The archive's wanted grid of a jigsaw (its "Data" asset).
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

struct Jigsaw_GameData {
    int Rows = 0;
    int Columns = 0;

    static void Describe(platform::TypeBuilder<Jigsaw_GameData>& t) {
        t.Field("Rows", &Jigsaw_GameData::Rows).Field("Columns", &Jigsaw_GameData::Columns);
    }
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
