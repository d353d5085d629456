#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (texture) {
        const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        float x0 = std::clamp(rect.x, 0.0f, w), y0 = std::clamp(rect.y, 0.0f, h);
        float x1 = std::clamp(rect.xMax(), 0.0f, w), y1 = std::clamp(rect.yMax(), 0.0f, h);
        rect = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

Rect Sprite::localBounds() const {
    Vector2 size = worldSize();
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

namespace {
std::shared_ptr<Texture> MakeShape(const std::string& name) {
    const int n = name == "Square" ? 32 : 64;
    Image img(n, n);
    const float c = (n - 1) / 2.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float coverage = 1;
            if (name == "Circle") {
                float d = std::hypot(x - c, y - c);
                coverage = std::clamp(c + 0.5f - d, 0.0f, 1.0f);
            } else if (name == "RoundedRect") {
                const float r = 16;
                float dx = std::max({0.0f, r - x - 0.5f, x + 0.5f - (n - r)});
                float dy = std::max({0.0f, r - y - 0.5f, y + 0.5f - (n - r)});
                float d = std::hypot(dx, dy);
                coverage = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
            }
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(coverage * 255 + 0.5f);
        }
    auto t = std::make_shared<Texture>(std::move(img));
    t->name = name;
    return t;
}
} // namespace

std::shared_ptr<Sprite> BuiltinSprite(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (name != "Square" && name != "Circle" && name != "RoundedRect") return nullptr;
    auto texture = MakeShape(name);
    auto s =
        Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                       {0.5f, 0.5f}, 100);
    s->name = name;
    s->address = "builtin:" + name;
    texture->address = "builtin:" + name;
    cache[name] = s;
    return s;
}

} // namespace platform
