#pragma once
// A sprite: a rectangle of a texture, a pivot (a fraction of the rectangle, from its bottom-left
// corner) and how many texture pixels make one world unit. Sprites compare by identity.
#include "platform/render/Texture.h"

#include <memory>
#include <string>

namespace platform {

class Sprite : public Asset {
public:
    // rect in texture pixels with y up from the bottom (clamped to the texture).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; } // normalised
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The sprite's size and extent in its own local space (world units before scaling).
    Vector2 worldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    Rect localBounds() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
};

// Sprites and textures made in code, for interfaces and test scenes: "builtin:Square" (white,
// 32 px, 100 px/unit), "builtin:Circle" (white disc, 64 px), "builtin:RoundedRect" (white, 64 px,
// 16 px corners). Also reachable as Sprite assets from prefabs.
std::shared_ptr<Sprite> BuiltinSprite(const std::string& name);

} // namespace platform
