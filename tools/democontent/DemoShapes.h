#pragma once
// The filled shapes the demo's drawn pictures are painted from (each answers whether a point of the
// unit square lies inside it), and the painter that lays them on a picture with soft edges.
#include "platform/core/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace democontent::shapes {

using Shape = std::function<bool(float, float)>;

inline Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    };
}
inline Shape Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }
inline Shape Box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
inline Shape Polygon(std::vector<std::pair<float, float>> p) {
    return [p](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            const auto [xi, yi] = p[i];
            const auto [xj, yj] = p[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}
inline Shape Union(Shape a, Shape b) {
    return [a, b](float x, float y) { return a(x, y) || b(x, y); };
}

} // namespace democontent::shapes

// The picture-book painter over those shapes, with the helpers its pictures share: flat colours,
// a dark outline, soft edges.
namespace democontent::book {

using shapes::Shape;

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kInk{52, 40, 70};

// A shape tests a point in unit coordinates of the picture (0..1 both ways, y down); a picture
// that is not square stretches its shapes with it. Each pixel takes 4x4 samples, so edges are soft.

class Painter {
public:
    Painter(int width, int height) : w_(width), h_(height), img_(width, height) {}
    void Paint(const Shape& inside, Rgb c, float alpha = 1) { PaintWithin(inside, c, 0, 0, 1, 1, alpha); }
    // The same, looking only inside the unit rectangle (x0, y0)-(x1, y1) where the shape lies: a
    // small thing on a large picture paints in a moment.
    void PaintWithin(const Shape& inside, Rgb c, float x0, float y0, float x1, float y1, float alpha = 1) {
        const int px0 = std::max(0, static_cast<int>(x0 * w_) - 1), px1 = std::min(w_, static_cast<int>(x1 * w_) + 2);
        const int py0 = std::max(0, static_cast<int>(y0 * h_) - 1), py1 = std::min(h_, static_cast<int>(y1 * h_) + 2);
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside((x + (sx + 0.5f) / 4) / w_, (y + (sy + 0.5f) / 4) / h_) ? 1 : 0;
                if (hits) Blend(img_.Pixel(x, y), c, alpha * static_cast<float>(hits) / 16.0f);
            }
    }
    // The shape with a dark outline of width w (unit coordinates) around it.
    void Outlined(const Shape& inside, Rgb fill, float w = 0.02f) {
        Paint(Grow(inside, w), kInk);
        Paint(inside, fill);
    }
    platform::Image Take() { return std::move(img_); }

    static Shape Grow(const Shape& s, float w) {
        return [s, w](float x, float y) {
            if (s(x, y)) return true;
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * 0.785398f;
                if (s(x + w * std::cos(a), y + w * std::sin(a))) return true;
            }
            return false;
        };
    }

private:
    static void Blend(std::uint8_t* p, Rgb c, float a) {
        const float under = p[3] / 255.0f, out = a + under * (1 - a);
        auto mix = [&](std::uint8_t dst, std::uint8_t src) {
            return static_cast<std::uint8_t>(std::lround((src * a + dst * under * (1 - a)) / std::max(out, 1e-6f)));
        };
        p[0] = mix(p[0], c.r), p[1] = mix(p[1], c.g), p[2] = mix(p[2], c.b);
        p[3] = static_cast<std::uint8_t>(std::lround(out * 255));
    }
    int w_, h_;
    platform::Image img_;
};

inline Shape Minus(Shape a, Shape b) {
    return [a, b](float x, float y) { return a(x, y) && !b(x, y); };
}
// A bar of width w from (x0, y0) to (x1, y1).
inline Shape Bar(float x0, float y0, float x1, float y1, float w) {
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
        const float px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= w * w / 4;
    };
}
// Turns a shape by `degrees` about (cx, cy).
inline Shape Turned(Shape s, float cx, float cy, float degrees) {
    const float a = degrees * 3.14159265f / 180, c = std::cos(a), sn = std::sin(a);
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return s(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
    };
}

} // namespace democontent::book
