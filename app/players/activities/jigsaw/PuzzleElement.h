#pragma once
// One cell of the jigsaw's grid: the shapes of its four sides, its alpha mask (then its cut-out
// picture), where its square body sits in that picture, and how far its tabs reach past the body.
#include "platform/core/Image.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <memory>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

// Side codes.
inline constexpr int kFlat = 0, kTab = 1, kBlank = 2;

// A whole-number rectangle of element pixels.
struct PixelOffset {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelOffset&) const = default;
};

// The eight shapes a side can take, made once per puzzle from the tab picture (W x H, a tab
// pointing up): tabs stick out of the body, blanks are cut into it.
struct TabVariants {
    int W = 0, H = 0;
    platform::Image topTab, bottomTab, topBlank, bottomBlank; // W x H
    platform::Image leftTab, rightTab, leftBlank, rightBlank; // H x W

    static TabVariants From(const platform::Image& tab);
};

class PuzzleElement {
public:
    int top = kFlat, left = kFlat, bottom = kFlat, right = kFlat;
    std::shared_ptr<platform::Texture> texture;
    platform::Vector2 pivot;
    PixelOffset pixelOffset;

    PuzzleElement() = default;
    // Builds the cell's mask (opaque where the piece is) for a body of elementBaseSize pixels.
    PuzzleElement(int top, int left, int bottom, int right, int elementBaseSize, const TabVariants& tabs);

    // The mask and offsets of a side pattern, without a cell (cells with the same pattern share them).
    static platform::Image Mask(int top, int left, int bottom, int right, int elementBaseSize, const TabVariants& tabs,
                                PixelOffset& offset);
    // The pattern's number, 0..80.
    int Pattern() const { return ((top * 3 + left) * 3 + bottom) * 3 + right; }
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
