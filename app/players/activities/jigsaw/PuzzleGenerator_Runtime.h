#pragma once
// Cuts one picture into a grid of interlocking pieces at run time: a random layout of tabs and
// blanks, one alpha mask per side pattern (shared by every cell with that pattern), the pieces'
// pictures cut through their masks, then a faint fixed copy of the whole puzzle that shows where
// each piece belongs and the movable copy that the puzzle controller runs.
#include "app/players/activities/jigsaw/PuzzleElement.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

class PuzzleController;

class PuzzleGenerator_Runtime : public platform::Component {
public:
    platform::Vector3 PuzzlePositionOffset{0, 0, 0};
    std::shared_ptr<platform::Texture> image;
    std::shared_ptr<platform::Texture> subElement;
    std::shared_ptr<platform::Material> material;
    int cols = 2;
    int rows = 2;
    int elementBaseSize = 200;
    int maxAtlasSize = 4096;
    int pixelsPerUnit = 100;
    bool useShadows = false;
    platform::Vector3 shadowOffset{0.1f, -0.1f, 1};
    platform::Color shadowColor{0, 0, 0, 0.5f};
    std::shared_ptr<platform::Material> StaticBGPiecesMaterial;

    // Seeds the layout with the current millisecond (0..999) and makes the puzzle; the movable
    // puzzle's controller, or none when making it failed (logged as a warning).
    PuzzleController* CreatePuzzle();
    // The same with a chosen seed: one seed, one layout.
    PuzzleController* CreatePuzzle(std::uint32_t seed);
    // Fills the grid: layout, masks, pieces and pivots. Returns image pixels per element pixel.
    platform::Vector2 GeneratePuzzlePieces(int cols, int rows, const platform::Texture& subElement, int elementBaseSize,
                                           const platform::Texture& image);
    // The picture of cell (x, y) cut through its mask.
    static std::shared_ptr<platform::Texture> ExtractFromImage(const platform::Texture& _image,
                                                               const platform::Image& _maskTexture, int _x, int _y,
                                                               int _elementBaseSize, PixelOffset _elementBaseOffset,
                                                               platform::Vector2 _elementSizeRatio);
    // One puzzle object with one child per cell.
    platform::Object* CreatePieceObjects(bool isStatic, bool isBG);

    const std::vector<PuzzleElement>& Grid() const { return puzzleGrid; }
    PuzzleController* Puzzle() const { return puzzle.Get(); }
    platform::Vector2 ElementSizeRatio() const { return ratio; }

    static void Describe(platform::TypeBuilder<PuzzleGenerator_Runtime>& t) {
        t.Field("PuzzlePositionOffset", &PuzzleGenerator_Runtime::PuzzlePositionOffset)
            .Field("image", &PuzzleGenerator_Runtime::image)
            .Field("subElement", &PuzzleGenerator_Runtime::subElement)
            .Field("material", &PuzzleGenerator_Runtime::material)
            .Field("cols", &PuzzleGenerator_Runtime::cols)
            .Field("rows", &PuzzleGenerator_Runtime::rows)
            .Field("elementBaseSize", &PuzzleGenerator_Runtime::elementBaseSize)
            .Field("maxAtlasSize", &PuzzleGenerator_Runtime::maxAtlasSize)
            .Field("pixelsPerUnit", &PuzzleGenerator_Runtime::pixelsPerUnit)
            .Field("useShadows", &PuzzleGenerator_Runtime::useShadows)
            .Field("shadowOffset", &PuzzleGenerator_Runtime::shadowOffset)
            .Field("shadowColor", &PuzzleGenerator_Runtime::shadowColor)
            .Field("StaticBGPiecesMaterial", &PuzzleGenerator_Runtime::StaticBGPiecesMaterial);
    }

private:
    // The pieces' pictures packed into a few shared textures, so that a puzzle of a thousand pieces
    // draws from one or two textures rather than a thousand: made once per puzzle, on the first
    // copy of the pieces.
    struct AtlasSlot {
        std::shared_ptr<platform::Texture> texture;
        platform::Rect rect;
    };
    void PackAtlas();
    std::vector<AtlasSlot> atlas;
    std::vector<PuzzleElement> puzzleGrid;
    platform::Handle<PuzzleController> puzzle;
    platform::Vector2 ratio{1, 1};
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
