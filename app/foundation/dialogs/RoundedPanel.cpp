/*
 * Paints a rounded rectangle pixel by pixel into a new texture and hands it to the image as its
 * sprite. Refresh runs from Awake and again in each LateUpdate, turns the element's size into
 * screen pixels and calls MakeSprite when that size has changed. MakeSprite works out each pixel's
 * colour and alpha from its signed distance to the rounded edge.
 */
#include "app/foundation/dialogs/RoundedPanel.h"

#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

PLATFORM_COMPONENT(RoundedPanel)

namespace {

// Signed distance from a point to a rounded rectangle centred at the origin (negative inside).
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float r) {
    // For a 100 by 40 box with r = 10, the centre gives qx = -40 and qy = -10, so the result is
    // -10 - 10 = -20, the distance to the nearest side.
    const float qx = std::abs(px) - (halfW - r);
    const float qy = std::abs(py) - (halfH - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

} // namespace

std::shared_ptr<platform::Sprite> RoundedPanel::MakeSprite(int width, int height, float radius, float outline,
                                                           platform::Color fill, platform::Color rim) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const float halfW = width / 2.0f, halfH = height / 2.0f;
    // A larger radius would push the corner centres past the middle; 60 by 20 with radius 48 gets
    // r = 10, a pill.
    const float r = std::clamp(radius, 0.0f, std::min(halfW, halfH));
    platform::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = RoundedBoxDistance(x + 0.5f - halfW, y + 0.5f - halfH, halfW, halfH, r);
            // One pixel of soft edge, outside and between rim and fill.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            // With outline 3 the rim is full at d = -2.5, half mixed at -3 and gone at -3.5.
            const float rimMix = outline > 0 ? std::clamp(d + outline + 0.5f, 0.0f, 1.0f) : 0.0f;
            const platform::Color c{fill.r + (rim.r - fill.r) * rimMix, fill.g + (rim.g - fill.g) * rimMix,
                                    fill.b + (rim.b - fill.b) * rimMix, (fill.a + (rim.a - fill.a) * rimMix) * cover};
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
    auto texture = std::make_shared<platform::Texture>(std::move(image));
    texture->name = "RoundedPanel";
    return platform::Sprite::Create(texture,
                                    platform::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void RoundedPanel::Awake() { Refresh(); }

void RoundedPanel::LateUpdate() { Refresh(); }

void RoundedPanel::Refresh() {
    auto* image = GetComponent<platform::ui::Image>();
    platform::RectTransform* rect = rectTransform();
    if (!image || !rect) return;
    platform::ui::Canvas* canvas = platform::ui::CanvasOf(gameObject());
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const platform::Vector2 size = rect->rect().size();
    const int w = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(size.y * scale)));
    // Only the pixel size is compared, so a new radius or colour shows at the next rebuild;
    // clearing the image's sprite forces one.
    if (w == builtW_ && h == builtH_ && image->sprite) return;
    builtW_ = w;
    builtH_ = h;
    image->sprite = MakeSprite(w, h, radius * scale, outline * scale, fillColor, outlineColor);
}
