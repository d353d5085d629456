#include "app/library/covers/CoverPicture.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace CoverPicture {

std::shared_ptr<platform::Texture> Rounded(const std::shared_ptr<platform::Texture>& source, float radius) {
    if (!source || source->width() <= 0 || source->height() <= 0) return nullptr;
    platform::Image image = source->image();
    const int w = image.width, h = image.height;
    const float r = std::max(1.0f, radius * static_cast<float>(std::min(w, h)));
    // Only the four corner squares change; the edge pixel gets partial cover for a smooth rim.
    const int span = static_cast<int>(std::ceil(r));
    for (int y = 0; y < std::min(span, h); ++y)
        for (int x = 0; x < std::min(span, w); ++x) {
            const float dx = r - (static_cast<float>(x) + 0.5f), dy = r - (static_cast<float>(y) + 0.5f);
            const float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            if (cover >= 1) continue;
            for (auto [px, py] : {std::pair{x, y}, {w - 1 - x, y}, {x, h - 1 - y}, {w - 1 - x, h - 1 - y}}) {
                std::uint8_t* p = image.Pixel(px, py);
                p[3] = static_cast<std::uint8_t>(static_cast<float>(p[3]) * cover);
            }
        }
    return std::make_shared<platform::Texture>(std::move(image));
}

} // namespace CoverPicture
