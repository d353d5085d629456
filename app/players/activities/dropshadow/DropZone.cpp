/*
 * Builds a white cut-out of a picture from its alpha and shows it in the zone's image.
 * ShowShadowOf keeps each cut-out in a map keyed by the picture's address, so Silhouette's pixel
 * loop runs once for a picture that stays alive.
 */
#include "app/players/activities/dropshadow/DropZone.h"

#include "platform/render/Texture.h"

namespace Velmoro::Engine::Contents::Activities::DropShadow {

std::shared_ptr<platform::Sprite> DropZone::Silhouette(const platform::Sprite& sprite) {
    const auto& texture = sprite.texture();
    if (!texture || texture->IsDestroyed() || texture->width() == 0) return nullptr;
    const platform::Rect r = sprite.rect();
    const int x0 = static_cast<int>(r.x), w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    // The sprite's rectangle counts from the bottom: in a texture 100 high, y 10 with height 30
    // ends at 40, so copying starts at image row 60.
    const int top = texture->height() - static_cast<int>(r.yMax()); // image rows run top to bottom
    const platform::Image& source = texture->image();
    platform::Image shape(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x, sy = top + y;
            // Parts of the rectangle outside the image become transparent instead of being read
            // out of bounds.
            const bool inside = sx >= 0 && sy >= 0 && sx < source.width && sy < source.height;
            const std::uint8_t alpha = inside ? source.rgba[(static_cast<size_t>(sy) * source.width + sx) * 4 + 3] : 0;
            std::uint8_t* p = &shape.rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha;
        }
    auto silhouette = std::make_shared<platform::Texture>(std::move(shape));
    return platform::Sprite::Create(silhouette, platform::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                    sprite.pivot(), sprite.pixelsPerUnit());
}

void DropZone::ShowShadowOf(const std::shared_ptr<platform::Sprite>& picture) {
    picture_ = picture;
    platform::ui::Image* image = Image.Get();
    if (!image) return;
    if (!picture) {
        image->sprite = nullptr;
        return;
    }
    // The same picture keeps its silhouette; a new picture at a freed one's address gets its own.
    Known& known = silhouettes_[picture.get()];
    // The weak pointer does not keep the picture alive, and a silhouette that came out null is
    // tried again next time.
    if (known.picture.lock() != picture || !known.silhouette) known = {picture, Silhouette(*picture)};
    image->sprite = known.silhouette;
}

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
