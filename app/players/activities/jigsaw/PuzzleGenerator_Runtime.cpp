/*
 * Cuts a picture into interlocking pieces and builds the objects that show them. CreatePuzzle
 * seeds the shared random generator, checks the inputs and has GeneratePuzzlePieces fill
 * puzzleGrid with sides, cut textures and pivots. CreatePieceObjects then runs twice over that
 * grid, first for the fixed outline and then for the movable copy that receives the
 * PuzzleController. The first run packs the textures through PackAtlas and the second reuses the
 * slots. Cells are stored row by row from the picture's top, (x, y) at y * cols + x, and sprites
 * and atlas slots share that index.
 */
#include "app/players/activities/jigsaw/PuzzleGenerator_Runtime.h"

#include "app/players/activities/jigsaw/Jigsaw_GameFinishedController.h"
#include "app/players/activities/jigsaw/PuzzleController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/ImageTools.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLayer.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

PuzzleController* PuzzleGenerator_Runtime::CreatePuzzle() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000;
    return CreatePuzzle(static_cast<std::uint32_t>(ms));
}

PuzzleController* PuzzleGenerator_Runtime::CreatePuzzle(std::uint32_t seed) {
    // Cleared first, so a failed check below returns null rather than the previous puzzle.
    puzzle.Reset(nullptr);
    try {
        platform::Random::Shared().InitState(seed);
        // The clamped values are written back to the fields, so later readers see what was really
        // used.
        pixelsPerUnit = std::clamp(pixelsPerUnit, 10, 1024);
        cols = std::clamp(cols, 2, 35);
        rows = std::clamp(rows, 2, 35);
        if (!image || image->image().Empty()) throw std::runtime_error("there is no picture to cut");
        if (!subElement || subElement->image().Empty()) throw std::runtime_error("there is no tab picture");
        // Mask centres the tab on a side of elementBaseSize pixels, and TabVariants::From turns it
        // inside a W x W square, hence both limits.
        if (elementBaseSize < subElement->width() || subElement->height() > subElement->width())
            throw std::runtime_error("the tab picture does not fit a piece's side");
        puzzleGrid.assign(static_cast<size_t>(cols) * rows, PuzzleElement{});
        // An empty atlas makes the next CreatePieceObjects pack the new pictures.
        atlas.clear();
        ratio = GeneratePuzzlePieces(cols, rows, *subElement, elementBaseSize, *image);
        CreatePieceObjects(true, false);
        platform::Object* movable = CreatePieceObjects(false, false);
        PuzzleController* controller = movable->AddComponent<PuzzleController>();
        puzzle.Reset(controller);
        controller->Prepare();
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("SOMETHING WENT WRONG! \n") + e.what());
    }
    return puzzle.Get();
}

platform::Vector2 PuzzleGenerator_Runtime::GeneratePuzzlePieces(int cols_, int rows_, const platform::Texture& tab,
                                                                int B, const platform::Texture& picture) {
    // Image pixels per element pixel on each axis. A 1600 x 1200 picture cut 4 x 3 with B = 200
    // gives 1600 / 4 / 200 = 2 and 1200 / 3 / 200 = 2.
    const platform::Vector2 r{static_cast<float>(picture.width()) / cols_ / B,
                              static_cast<float>(picture.height()) / rows_ / B};
    const TabVariants tabs = TabVariants::From(tab.image());
    // Cells with the same four sides share one mask: at most 81 are made whatever the grid.
    std::array<std::shared_ptr<platform::Image>, 81> masks;
    std::array<PixelOffset, 81> offsets;
    platform::Random& random = platform::Random::Shared();
    puzzleGrid.resize(static_cast<size_t>(cols_) * rows_);
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < cols_; ++x) {
            PuzzleElement& e = puzzleGrid[static_cast<size_t>(y) * cols_ + x];
            // The cells above and to the left are already done in this scan order. 3 - side turns
            // a tab (1) into a blank (2) and back, so shared sides interlock.
            e.top = y == 0 ? kFlat : 3 - puzzleGrid[static_cast<size_t>(y - 1) * cols_ + x].bottom;
            e.left = x == 0 ? kFlat : 3 - puzzleGrid[static_cast<size_t>(y) * cols_ + x - 1].right;
            // The draws must stay in this order, bottom before right and cell by cell, or the same
            // seed yields another layout. Outer sides are flat and draw nothing.
            e.bottom = y == rows_ - 1 ? kFlat : random.Range(1, 3);
            e.right = x == cols_ - 1 ? kFlat : random.Range(1, 3);
            // Top blank, left flat, bottom tab, right blank gives ((2 * 3 + 0) * 3 + 1) * 3 + 2 =
            // 59. The offsets are kept beside the mask because Mask runs only for the first cell
            // of a pattern.
            const int pattern = e.Pattern();
            if (!masks[pattern])
                masks[pattern] = std::make_shared<platform::Image>(
                    PuzzleElement::Mask(e.top, e.left, e.bottom, e.right, B, tabs, offsets[pattern]));
            e.pixelOffset = offsets[pattern];
            e.texture = ExtractFromImage(picture, *masks[pattern], x, y, B, e.pixelOffset, r);
            // Puts the pivot on the top-left corner of the square body, not of the picture, so
            // tabs do not shift a piece. A 40-pixel left tab at ratio 2 in a 480-pixel-wide piece
            // gives x = 80 / 480; a flat top gives y = 1.
            e.pivot = {r.x * e.pixelOffset.x / e.texture->width(), 1 - r.y * e.pixelOffset.y / e.texture->height()};
        }
    }
    return r;
}

std::shared_ptr<platform::Texture> PuzzleGenerator_Runtime::ExtractFromImage(const platform::Texture& _image,
                                                                             const platform::Image& mask, int x, int y,
                                                                             int B, PixelOffset o,
                                                                             platform::Vector2 r) {
    const float ih = static_cast<float>(_image.height());
    const int left = static_cast<int>((x * B - o.x) * r.x);
    // Grid rows count down from the top while image rows count up from the bottom. With height
    // 1200, B = 200, ratio 2 and a 40-pixel bottom tab, row 0 starts at 1200 - 400 - 80 = 720.
    const int bottom = static_cast<int>(ih - (y + 1) * B * r.y - o.height * r.y);
    // The cut covers the body plus its tabs, so neighbouring rectangles overlap and the mask
    // decides which pixels each piece keeps.
    const int width = static_cast<int>(std::floor((o.x + B + o.width) * r.x));
    const int height = static_cast<int>(std::floor((o.y + B + o.height) * r.y));
    if (width <= 0 || height <= 0) throw std::runtime_error("the picture is too small for this grid");
    auto piece = std::make_shared<platform::Texture>(
        platform::ImageTools::Masked(_image.image(), left, bottom, width, height, mask));
    piece->name = "piece_" + std::to_string(x) + "x" + std::to_string(y);
    return piece;
}

void PuzzleGenerator_Runtime::PackAtlas() {
    atlas.assign(puzzleGrid.size(), {});
    constexpr int kGap = 2; // clear pixels between pictures, so filtering never reaches a neighbour
    long area = 0;
    int widest = 0;
    for (const auto& e : puzzleGrid) {
        area += static_cast<long>(e.texture->width() + kGap) * (e.texture->height() + kGap);
        widest = std::max(widest, e.texture->width() + kGap);
    }
    const int limit = std::max(256, maxAtlasSize);
    // Aims at a roughly square page with a tenth spare for uneven shelves. Twelve 98 x 98 pieces
    // take 100 x 100 each with the gap: the square root of 132000 rounds up to 364, giving three
    // per shelf and four shelves, 400 high.
    const int width = std::min(limit, std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.1)))));
    // Shelves left to right, bottom to top; a page is closed when the next shelf would not fit.
    struct Page {
        std::vector<size_t> cells;
        std::vector<std::pair<int, int>> at;
        int height = 0;
    };
    std::vector<Page> pages(1);
    int x = 0, y = 0, shelf = 0;
    for (size_t i = 0; i < puzzleGrid.size(); ++i) {
        const int w = puzzleGrid[i].texture->width() + kGap, h = puzzleGrid[i].texture->height() + kGap;
        if (x + w > width) x = 0, y += shelf, shelf = 0;
        // Tested for each piece, so a tall one can close a page partway along a shelf. With y at 0
        // no page is opened, which keeps an overly tall piece from leaving an empty page behind.
        if (y + h > limit && y > 0) pages.emplace_back(), x = 0, y = 0, shelf = 0;
        pages.back().cells.push_back(i);
        pages.back().at.emplace_back(x, y);
        pages.back().height = std::max(pages.back().height, y + h);
        x += w;
        shelf = std::max(shelf, h);
    }
    for (const Page& page : pages) {
        platform::Image pixels(width, page.height);
        for (size_t k = 0; k < page.cells.size(); ++k)
            platform::ImageTools::WriteBlock(pixels, puzzleGrid[page.cells[k]].texture->image(), page.at[k].first,
                                             page.at[k].second);
        auto texture = std::make_shared<platform::Texture>(std::move(pixels));
        texture->name = "Puzzle atlas";
        for (size_t k = 0; k < page.cells.size(); ++k) {
            const platform::Texture& piece = *puzzleGrid[page.cells[k]].texture;
            // Stored under the cell's grid index, whatever page it landed on. The rectangle leaves
            // out the gap.
            atlas[page.cells[k]] = {
                texture, platform::Rect(static_cast<float>(page.at[k].first), static_cast<float>(page.at[k].second),
                                        static_cast<float>(piece.width()), static_cast<float>(piece.height()))};
        }
    }
}

platform::Object* PuzzleGenerator_Runtime::CreatePieceObjects(bool isStatic, bool isBG) {
    // Only the counts are compared, so new pictures for a grid of the same size need the atlas
    // cleared first, as CreatePuzzle does.
    if (atlas.size() != puzzleGrid.size()) PackAtlas();
    std::vector<std::shared_ptr<platform::Sprite>> sprites;
    sprites.reserve(puzzleGrid.size());
    for (size_t i = 0; i < puzzleGrid.size(); ++i) {
        const PuzzleElement& e = puzzleGrid[i];
        platform::Log::Info("piece_" + std::to_string(i) + " pivot (" + std::to_string(e.pivot.x) + ", " +
                            std::to_string(e.pivot.y) + ")");
        // The whole piece picture, as its place in the shared texture.
        auto sprite =
            platform::Sprite::Create(atlas[i].texture, atlas[i].rect, e.pivot, static_cast<float>(pixelsPerUnit));
        sprite->name = "piece_" + std::to_string(i);
        sprites.push_back(std::move(sprite));
    }
    platform::Object* root = platform::Object::Create("Puzzle_" + (image ? image->name : std::string()) + "_" +
                                                      std::to_string(cols) + "x" + std::to_string(rows));
    // Only the outline is handed to the finish controller to be hidden; a scene without one is
    // accepted.
    Jigsaw_GameFinishedController* finish =
        isStatic ? platform::FindObjectOfType<Jigsaw_GameFinishedController>() : nullptr;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            platform::Object* piece = platform::Object::Create("piece_" + std::to_string(x) + "x" + std::to_string(y));
            auto* renderer = piece->AddComponent<platform::SpriteRenderer>();
            renderer->sprite = sprites[static_cast<size_t>(y) * cols + x];
            if (isStatic) {
                if (finish) finish->disableGO.emplace_back(piece);
                piece->transform().SetLocalScale({0.99f, 0.99f, 0.99f});
                // Negative orders put the outline beneath the movable pieces, whose order is left
                // at its default.
                renderer->sortingOrder = isBG ? -2 : -1;
                if (isBG) renderer->SetSharedMaterial(StaticBGPiecesMaterial);
                else renderer->color = {0.7f, 0.7f, 0.7f, 0.2f};
            }
            piece->SetParent(root);
            // Centres the grid on the origin, with y growing downwards. For 4 columns and ratio 2,
            // column 0 lies at 2 * (0 - 2 + 0.01) = -3.98.
            piece->transform().SetPosition(
                {ratio.x * (x - cols / 2.0f + 0.01f), -ratio.y * (y - rows / 2.0f - 0.01f), 0});
            if (useShadows) {
                // A copy of the piece as it is now (its picture, scale and tint), under it.
                platform::Object* shadow = platform::Object::Create(piece->name() + "_Shadow");
                auto* shade = shadow->AddComponent<platform::SpriteRenderer>();
                shade->sprite = renderer->sprite;
                shade->SetSharedMaterial(renderer->sharedMaterial());
                shade->color = shadowColor;
                shade->sortingOrder = -1;
                shadow->SetParent(piece);
                shadow->transform().SetLocalPosition(shadowOffset);
            }
            // Comes after the shadow has copied the renderer's earlier material, so shadows do not
            // take this one.
            if (material) renderer->SetSharedMaterial(material);
        }
    }
    // Moved last so that the children, placed in world space above, are carried along by the
    // offset.
    root->transform().SetPosition(PuzzlePositionOffset);
    // The outline never moves until the win hides it: a thousand faint pieces and their shadows
    // over one another cost a software rasteriser one blend per sprite per pixel, so they are
    // drawn as one picture of them all (their objects stay, and hiding one hands drawing back).
    if (isStatic) {
        // Every piece and shadow made above has a SpriteRenderer, so no entry here is null.
        std::vector<platform::SpriteRenderer*> outline;
        for (platform::Object* piece : root->Children()) {
            outline.push_back(piece->GetComponent<platform::SpriteRenderer>());
            for (platform::Object* shadow : piece->Children())
                outline.push_back(shadow->GetComponent<platform::SpriteRenderer>());
        }
        platform::SpriteLayer::Compose("Outline", root, outline, static_cast<float>(pixelsPerUnit), maxAtlasSize);
    }
    return root;
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
