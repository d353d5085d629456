#include "tools/democontent/DemoColoring.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace democontent {

namespace {

constexpr float kPi = 3.14159265f;

// A distance field: each pixel keeps its distance to the nearest stroke drawn so far, and strokes
// only visit the pixels near them. Ink is laid on from the distance at the end, with one pixel of
// soft edge, which is what makes the curves anti-aliased.
class Strokes {
public:
    Strokes(int w, int h) : w_(w), h_(h), distance_(static_cast<size_t>(w) * h, std::numeric_limits<float>::max()) {}

    void Segment(float ax, float ay, float bx, float by, float width) {
        const float dx = bx - ax, dy = by - ay, length2 = std::max(dx * dx + dy * dy, 1e-6f);
        Visit(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), width, [&](float x, float y) {
            const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0f, 1.0f);
            return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
        });
    }
    void Circle(float cx, float cy, float r, float width) {
        Visit(cx - r, cy - r, cx + r, cy + r, width,
              [&](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r); });
    }
    // An ellipse's outline, as a closed polyline fine enough to read as a curve.
    void Ellipse(float cx, float cy, float rx, float ry, float angle, float width) {
        const int steps = 72;
        const float c = std::cos(angle), s = std::sin(angle);
        auto at = [&](int i, float& x, float& y) {
            const float t = 2 * kPi * static_cast<float>(i) / steps;
            const float ex = rx * std::cos(t), ey = ry * std::sin(t);
            x = cx + ex * c - ey * s;
            y = cy + ex * s + ey * c;
        };
        for (int i = 0; i < steps; ++i) {
            float x0, y0, x1, y1;
            at(i, x0, y0);
            at(i + 1, x1, y1);
            Segment(x0, y0, x1, y1, width);
        }
    }
    void Box(float x0, float y0, float x1, float y1, float width) {
        Segment(x0, y0, x1, y0, width);
        Segment(x1, y0, x1, y1, width);
        Segment(x1, y1, x0, y1, width);
        Segment(x0, y1, x0, y0, width);
    }

    platform::Image Ink() const {
        platform::Image img(w_, h_);
        for (size_t i = 0; i < distance_.size(); ++i) {
            // halfWidths_ is folded into the stored distance: ink where it is below zero.
            const float coverage = std::clamp(0.5f - distance_[i], 0.0f, 1.0f);
            const auto v = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - coverage)));
            std::uint8_t* p = &img.rgba[i * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
        return img;
    }

private:
    template <typename F> void Visit(float x0, float y0, float x1, float y1, float width, F distanceTo) {
        const float half = width / 2, margin = half + 2;
        const int left = std::max(0, static_cast<int>(std::floor(x0 - margin)));
        const int right = std::min(w_ - 1, static_cast<int>(std::ceil(x1 + margin)));
        const int top = std::max(0, static_cast<int>(std::floor(y0 - margin)));
        const int bottom = std::min(h_ - 1, static_cast<int>(std::ceil(y1 + margin)));
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                float& d = distance_[static_cast<size_t>(y) * w_ + x];
                d = std::min(d, distanceTo(x + 0.5f, y + 0.5f) - half);
            }
    }

    int w_, h_;
    std::vector<float> distance_;
};

} // namespace

platform::Image ColoringPage(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    auto jitter = [&](float amount) { return std::uniform_real_distribution<float>(-amount, amount)(random); };
    const float u = static_cast<float>(std::min(w, h)) / 100.0f; // one hundredth of the shorter side
    const float line = std::max(3.0f, 0.6f * u);
    Strokes s(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);

    // The frame, drawn fully inside the page so every region is closed.
    s.Box(line, line, fw - 1 - line, fh - 1 - line, 2 * line);

    // A hill across the page: a long wave, the ground below it.
    const float hillY = fh * (0.66f + jitter(0.03f)), wave = fh * 0.05f, phase = jitter(kPi);
    float prevX = line, prevY = hillY + wave * std::sin(phase);
    for (int i = 1; i <= 120; ++i) {
        const float x = line + (fw - 2 * line) * static_cast<float>(i) / 120.0f;
        const float y = hillY + wave * std::sin(phase + 3 * kPi * x / fw);
        s.Segment(prevX, prevY, x, y, line);
        prevX = x;
        prevY = y;
    }

    // The sun with its rays.
    const float sunX = fw * (0.16f + jitter(0.03f)), sunY = fh * (0.2f + jitter(0.03f)), sunR = 9 * u;
    s.Circle(sunX, sunY, sunR, line);
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 8 + 0.2f;
        s.Segment(sunX + std::cos(a) * (sunR + 3 * u), sunY + std::sin(a) * (sunR + 3 * u),
                  sunX + std::cos(a) * (sunR + 8 * u), sunY + std::sin(a) * (sunR + 8 * u), line);
    }

    // A cloud of three overlapping circles, drawn as one outline.
    const float cloudX = fw * (0.52f + jitter(0.04f)), cloudY = fh * 0.18f;
    s.Ellipse(cloudX, cloudY, 14 * u, 6 * u, 0, line);

    // A house on the hill: walls, a roof, a door and a round window.
    const float houseX = fw * (0.62f + jitter(0.03f)), baseY = hillY + 2 * u, houseW = 26 * u, houseH = 22 * u;
    s.Box(houseX, baseY - houseH, houseX + houseW, baseY, line);
    s.Segment(houseX - 3 * u, baseY - houseH, houseX + houseW / 2, baseY - houseH - 15 * u, line);
    s.Segment(houseX + houseW / 2, baseY - houseH - 15 * u, houseX + houseW + 3 * u, baseY - houseH, line);
    s.Segment(houseX - 3 * u, baseY - houseH, houseX + houseW + 3 * u, baseY - houseH, line);
    s.Box(houseX + 4 * u, baseY - 12 * u, houseX + 11 * u, baseY, line);
    s.Circle(houseX + 19 * u, baseY - 14 * u, 3.5f * u, line);

    // A flower in the grass: a centre, six tilted petals and a stem.
    const float flowerX = fw * (0.28f + jitter(0.04f)), flowerY = fh * 0.72f;
    s.Segment(flowerX, flowerY + 5 * u, flowerX, fh - 8 * u, line);
    for (int i = 0; i < 6; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 6;
        s.Ellipse(flowerX + std::cos(a) * 7 * u, flowerY + std::sin(a) * 7 * u, 4.5f * u, 2.5f * u, a, line);
    }
    s.Circle(flowerX, flowerY, 3.5f * u, line);
    return s.Ink();
}

nlohmann::json ColoringPalette() {
    static const int colours[][3] = {{230, 57, 70},  {255, 140, 66}, {255, 209, 102}, {6, 214, 160},
                                     {17, 138, 178}, {7, 59, 76},    {131, 56, 236},  {255, 0, 110},
                                     {58, 134, 255}, {139, 94, 60},  {144, 190, 109}, {255, 175, 204}};
    nlohmann::json out = nlohmann::json::array();
    for (const auto& c : colours) out.push_back({c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 1.0});
    return out;
}

} // namespace democontent
