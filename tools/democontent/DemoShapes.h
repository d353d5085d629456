#pragma once
// The filled shapes the demo's drawn pictures are painted from: each answers whether a point of the
// unit square lies inside it.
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
