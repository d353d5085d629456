#pragma once
// A sprite: a rectangle of a texture, a pivot (a fraction of the rectangle, from its bottom-left
// corner), how many texture pixels make one world unit, and an optional nine-slice border. Sprites
// compare by identity.
#include "platform/render/Texture.h"

#include <memory>
#include <string>

namespace platform {

// How far in from each side of a sprite's rectangle its corners and edges reach, in texture
// pixels. A sliced interface image keeps the corners at their size, stretches the edges along
// one axis and the middle both ways, so one small picture serves panels of every size.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite : public Asset {
public:
    // rect in texture pixels with y up from the bottom (clamped to the texture). The border is
    // kept inside the rectangle: negative sides count as 0, and two opposite sides that together
    // exceed the rectangle are shrunk in proportion until they meet.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, SpriteBorder border = {});
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; } // normalised
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder border() const { return border_; }
    // The sprite's size and extent in its own local space (world units before scaling).
    Vector2 worldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    Rect localBounds() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
};

// Sprites and textures made in code, for interfaces and test scenes, white so that a tint gives
// them their colour, with anti-aliased edges, all at 100 px/unit:
//   "builtin:Square"        32 px square, no border;
//   "builtin:Circle"        64 px disc, no border;
//   "builtin:RoundedRect"   64 px, 16 px corners, border 16 on every side;
//   "builtin:Pill"          128 px disc, border 64 on every side: sliced, any rectangle becomes a
//                           pill (a disc when square); with a larger pixelsPerUnitMultiplier it is a
//                           rounded rectangle of corner radius 64 / multiplier interface units;
//   "builtin:RoundedRim"    128 px outline of a rounded rectangle (48 px corners, 8 px line),
//                           border 48: the rim over a sliced panel of the same corners;
//   "builtin:RoundedShadow" 128 px soft shadow of a rounded rectangle (24 px corners inset 24 px,
//                           fading out over those 24 px), border 48: drawn under a card.
// Also reachable as Sprite (or Texture) assets from prefabs.
std::shared_ptr<Sprite> BuiltinSprite(const std::string& name);

} // namespace platform
