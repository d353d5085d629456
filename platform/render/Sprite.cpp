#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace platform {

namespace {

// Opposite sides that overlap would make the slices cross; they meet in proportion instead.
void FitPair(float& a, float& b, float span) {
    a = std::max(0.0f, a), b = std::max(0.0f, b);
    if (a + b > span && a + b > 0) {
        const float f = std::max(0.0f, span) / (a + b);
        a *= f, b *= f;
    }
}

} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
    auto s = std::make_shared<Sprite>();
    if (texture) {
        const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        float x0 = std::clamp(rect.x, 0.0f, w), y0 = std::clamp(rect.y, 0.0f, h);
        float x1 = std::clamp(rect.xMax(), 0.0f, w), y1 = std::clamp(rect.yMax(), 0.0f, h);
        rect = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    FitPair(border.left, border.right, rect.width);
    FitPair(border.bottom, border.top, rect.height);
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border_ = border;
    return s;
}

Rect Sprite::localBounds() const {
    Vector2 size = worldSize();
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

namespace {

// Signed distance from a point to a rounded rectangle centred on the origin (negative inside).
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    const float qx = std::fabs(px) - (halfW - radius);
    const float qy = std::fabs(py) - (halfH - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

struct Shape {
    int size;
    SpriteBorder border;
    std::function<float(int x, int y)> coverage; // 0..1 for the pixel at column x, row y
};

// The first three keep the exact pixels they were first made with: scenes and pictures rely on them.
bool ShapeOf(const std::string& name, Shape& out) {
    if (name == "Square") {
        out = {32, {}, [](int, int) { return 1.0f; }};
    } else if (name == "Circle") {
        const int n = 64;
        const float c = (n - 1) / 2.0f;
        out = {n, {}, [c](int x, int y) { return std::clamp(c + 0.5f - std::hypot(x - c, y - c), 0.0f, 1.0f); }};
    } else if (name == "Pill") {
        // The disc touches all four sides, so the rows and columns where its quarters meet are
        // fully covered out to the edge: stretched, they make the straight sides of a pill.
        const int n = 128;
        const float c = (n - 1) / 2.0f, r = n / 2.0f;
        out = {n, {r, r, r, r}, [c, r](int x, int y) {
                   return std::clamp(r + 0.5f - std::hypot(x - c, y - c), 0.0f, 1.0f);
               }};
    } else if (name == "RoundedRect") {
        const int n = 64;
        const float r = 16;
        out = {n, {r, r, r, r}, [r](int x, int y) {
                   float dx = std::max({0.0f, r - x - 0.5f, x + 0.5f - (n - r)});
                   float dy = std::max({0.0f, r - y - 0.5f, y + 0.5f - (n - r)});
                   return std::clamp(r + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f);
               }};
    } else if (name == "RoundedRim") {
        const int n = 128;
        const float r = 48, line = 8;
        out = {n, {r, r, r, r}, [r, line](int x, int y) {
                   const float h = n / 2.0f;
                   const float d = RoundedBoxDistance(x + 0.5f - h, y + 0.5f - h, h, h, r);
                   // One pixel of soft edge on the outer and the inner side of the line.
                   return std::min(std::clamp(0.5f - d, 0.0f, 1.0f), std::clamp(d + line + 0.5f, 0.0f, 1.0f));
               }};
    } else if (name == "PillRim") {
        // The pill's outline over a faint fill of the same tint: a choice that is not taken.
        const int n = 128;
        const float c = (n - 1) / 2.0f, r = n / 2.0f, line = 10, fill = 0.18f;
        out = {n, {r, r, r, r}, [c, r, line, fill](int x, int y) {
                   const float d = std::hypot(x - c, y - c);
                   const float inside = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
                   const float rim = std::clamp(d - (r - line) + 0.5f, 0.0f, 1.0f);
                   return inside * (fill + (1 - fill) * rim);
               }};
    } else if (name == "RoundedShadow") {
        const int n = 128;
        const float inset = 24, r = 24;
        out = {n, {inset + r, inset + r, inset + r, inset + r}, [inset, r](int x, int y) {
                   const float h = n / 2.0f;
                   const float d = RoundedBoxDistance(x + 0.5f - h, y + 0.5f - h, h - inset, h - inset, r);
                   // Solid a little inside the shape, gone at the picture's edge, smooth between.
                   const float t = std::clamp((d + inset / 3) / (inset + inset / 3), 0.0f, 1.0f);
                   return 1 - t * t * (3 - 2 * t);
               }};
    } else {
        return false;
    }
    return true;
}

std::shared_ptr<Texture> MakeShape(const std::string& name, const Shape& shape) {
    const int n = shape.size;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(shape.coverage(x, y) * 255 + 0.5f);
        }
    auto t = std::make_shared<Texture>(std::move(img));
    t->name = name;
    return t;
}

} // namespace

std::shared_ptr<Sprite> BuiltinSprite(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Shape shape;
    if (!ShapeOf(name, shape)) return nullptr;
    auto texture = MakeShape(name, shape);
    auto s =
        Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                       {0.5f, 0.5f}, 100, shape.border);
    s->name = name;
    s->address = "builtin:" + name;
    texture->address = "builtin:" + name;
    cache[name] = s;
    return s;
}

} // namespace platform
