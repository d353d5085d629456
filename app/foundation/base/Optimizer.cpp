/*
 * Computes a reduced picture size once, in OptimizedSize, and applies it either to a texture or to
 * a decoded image. Both overloads leave the picture untouched when no size comes back or a side of
 * it is not positive.
 */
#include "app/foundation/base/Optimizer.h"

#include "platform/core/Runtime.h"
#include "platform/storage/Resources.h"

#include <cstring>

void Optimizer::OptimizeRAM() { platform::storage::Resources::UnloadUnused(); }

std::optional<Optimizer::Size> Optimizer::OptimizedSize(int width, int height, int maxWidth, int maxHeight) {
    if (maxWidth < 0) maxWidth = platform::Screen::width();
    if (maxHeight < 0) maxHeight = platform::Screen::height();
    // One side that fits is enough to leave the picture alone: 4000 x 300 stays as it is for a 500
    // x 500 box.
    if (width <= maxWidth || height <= maxHeight) return std::nullopt;
    // Both sides exceed the box here, so neither divisor is zero.
    const int textureAspect = width / height;
    const int boxAspect = maxHeight > 0 ? maxWidth / maxHeight : 0;
    if (boxAspect < textureAspect) {
        // The height is fixed to the box and the width follows: 2000 x 1000 in a 500 x 500 box
        // gives 1000 x 500. The product is taken in 64 bits so that it cannot overflow an int.
        const long long newWidth = static_cast<long long>(maxHeight) * width / height;
        return Size{static_cast<int>(newWidth), maxHeight};
    }
    if (textureAspect < boxAspect) {
        const long long newHeight = static_cast<long long>(maxWidth) * height / width;
        return Size{maxWidth, static_cast<int>(newHeight)};
    }
    return Size{maxWidth, maxHeight};
}

void Optimizer::OptimizeTexture2D(platform::Texture& texture, int maxWidth, int maxHeight) {
    auto size = OptimizedSize(texture.width(), texture.height(), maxWidth, maxHeight);
    // A box with a zero side can produce a zero side here, which is no size to scale to.
    if (!size || size->width <= 0 || size->height <= 0) return;
    texture.Resize(size->width, size->height);
}

void Optimizer::OptimizeTexture2D(platform::Image& texture, int maxWidth, int maxHeight) {
    auto size = OptimizedSize(texture.width, texture.height, maxWidth, maxHeight);
    if (!size || size->width <= 0 || size->height <= 0) return;
    platform::Image scaled(size->width, size->height);
    for (int y = 0; y < size->height; ++y) {
        // Rounding down keeps the source row below texture.height, since y stays below the new
        // height.
        const int sy = static_cast<int>(static_cast<long long>(y) * texture.height / size->height);
        for (int x = 0; x < size->width; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * texture.width / size->width);
            std::memcpy(scaled.Pixel(x, y), texture.Pixel(sx, sy), 4);
        }
    }
    texture = std::move(scaled);
}
