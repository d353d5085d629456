/*
 * Three types that mainly hold state: a grid size read from a record, a grid size on a component,
 * and a picture with a started flag.
 */
#pragma once
// The jigsaw's picture and grid, handed over by the jigsaw loader.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/Texture.h"

#include <memory>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

// The archive's wanted grid.
struct Jigsaw_GameData {
    // Stays 0 until a record fills it in, unlike the component's default of 3 by 3.
    int Rows = 0;
    int Columns = 0;

    static void Describe(platform::TypeBuilder<Jigsaw_GameData>& t) {
        t.Field("Rows", &Jigsaw_GameData::Rows).Field("Columns", &Jigsaw_GameData::Columns);
    }
};

class PuzzleGenerator_Runtime : public platform::Component {
public:
    int Rows = 3;
    int Columns = 3;

    static void Describe(platform::TypeBuilder<PuzzleGenerator_Runtime>& t) {
        t.Field("Rows", &PuzzleGenerator_Runtime::Rows).Field("Columns", &PuzzleGenerator_Runtime::Columns);
    }
};

class JigsawFromSprite : public platform::Component {
public:
    // Describe does not list the picture as a field, so code has to assign it.
    std::shared_ptr<platform::Texture> BackgroundTexture;
    bool Started = false;

    // Only raises the flag, so calling it again changes nothing.
    void StartActivity() { Started = true; }

    static void Describe(platform::TypeBuilder<JigsawFromSprite>& t) {
        t.Method("StartActivity", &JigsawFromSprite::StartActivity);
    }
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
