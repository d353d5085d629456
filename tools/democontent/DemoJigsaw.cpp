/*
 * Paints one landscape pixel by pixel, with no intermediate layers. The seed is used up before the
 * loops, in a fixed order of draws that sets the wall colour, the sun, the cloud and the two hill
 * lines. Each pixel then starts as sky and is mixed with one shape after another, from back to
 * front, so a later shape hides an earlier one. A shape is a signed distance in pixels, which
 * Cover turns into the share of its colour to mix in.
 */
#include "tools/democontent/DemoJigsaw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace democontent {

namespace {

struct Rgb {
    float r, g, b;
};

// Goes from a at t = 0 to b at t = 1. With t inside that range the result stays between the two
// colours, which is why the final conversion to bytes needs no clamp.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Coverage of a shape with a one-pixel soft edge, from a signed distance (negative inside).
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

} // namespace

platform::Image JigsawPicture(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float w = static_cast<float>(width), h = static_cast<float>(height), s = std::min(w, h);
    const Rgb skyTop{0.35f, 0.68f, 0.98f}, skyLow{0.78f, 0.9f, 1.0f};
    const Rgb hillFar{0.45f, 0.78f, 0.35f}, hillNear{0.25f, 0.62f, 0.25f};
    const Rgb sun{1.0f, 0.83f, 0.2f}, cloud{1, 1, 1};
    // The first of five draws from the generator. Adding, removing or moving a draw changes what
    // the later ones give, and so the picture of every existing seed.
    const Rgb wall = Mix({0.95f, 0.55f, 0.45f}, {0.98f, 0.8f, 0.45f}, unit(random));
    const Rgb roof{0.7f, 0.2f, 0.25f}, door{0.45f, 0.28f, 0.18f}, window{0.55f, 0.85f, 1.0f};
    const Rgb trunk{0.5f, 0.32f, 0.2f}, leaves{0.18f, 0.5f, 0.2f}, flower{0.95f, 0.3f, 0.55f};
    const float sunX = w * (0.12f + 0.2f * unit(random)), sunY = h * 0.18f, sunR = s * 0.1f;
    const float cloudX = w * (0.55f + 0.2f * unit(random)), cloudY = h * 0.16f;
    const float farPhase = unit(random) * 6.28f, nearPhase = unit(random) * 6.28f;
    const float houseX = w * 0.58f, houseW = w * 0.22f, houseTop = h * 0.5f, houseBottom = h * 0.8f;
    const float treeX = w * 0.22f, treeY = h * 0.52f, treeR = s * 0.13f;
    platform::Image img(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            Rgb c = Mix(skyTop, skyLow, py / h);
            c = Mix(c, sun, Cover(std::hypot(px - sunX, py - sunY) - sunR));
            float cloudD = 1e9f;
            // Three overlapping discs make the cloud. The smallest of their distances is the
            // distance to their union, so the soft edge runs round the outline and not along the
            // seams inside.
            for (int k = 0; k < 3; ++k)
                cloudD = std::min(
                    cloudD, std::hypot(px - (cloudX + (k - 1) * s * 0.07f), py - (cloudY + (k == 1 ? -s * 0.03f : 0))) -
                                s * (k == 1 ? 0.065f : 0.05f));
            c = Mix(c, cloud, Cover(cloudD));
            const float far = h * (0.55f + 0.05f * std::sin(px / w * 6.28f + farPhase));
            // The hill is everything below its line: with far at 55, a pixel centre at 60.5 gives
            // -5.5 and full cover.
            c = Mix(c, hillFar, Cover(far - py));
            const float near = h * (0.72f + 0.04f * std::sin(px / w * 9.4f + nearPhase));
            c = Mix(c, hillNear, Cover(near - py));
            // The house: walls, a roof above them, a door and a window.
            const float wallD = std::max({houseX - px, px - (houseX + houseW), houseTop - py, py - houseBottom});
            // The largest of the four side distances is negative only inside all four sides, which
            // makes a rectangle. The door, the window and the trunk work the same way.
            c = Mix(c, wall, Cover(wallD));
            const float roofApex = houseTop - houseW * 0.45f;
            const float roofD =
                std::max(py - houseTop, std::abs(px - (houseX + houseW / 2)) * 0.9f - (py - roofApex) * 1.1f);
            // At the top of the wall the roof's half width is 0.45 * 1.1 / 0.9 = 0.55 of houseW,
            // so it overhangs each side by 0.05.
            c = Mix(c, roof, Cover(roofD));
            const float doorD = std::max({houseX + houseW * 0.58f - px, px - (houseX + houseW * 0.82f),
                                          houseBottom - houseW * 0.5f - py, py - houseBottom});
            c = Mix(c, door, Cover(doorD));
            const float winD = std::max({houseX + houseW * 0.15f - px, px - (houseX + houseW * 0.45f),
                                         houseTop + houseW * 0.2f - py, py - (houseTop + houseW * 0.5f)});
            c = Mix(c, window, Cover(winD));
            // The tree: a trunk and a round crown.
            const float trunkD =
                std::max({treeX - s * 0.025f - px, px - (treeX + s * 0.025f), treeY - py, py - (treeY + treeR * 1.6f)});
            c = Mix(c, trunk, Cover(trunkD));
            c = Mix(c, leaves, Cover(std::hypot(px - treeX, py - treeY) - treeR));
            // Flowers along the bottom.
            for (int k = 0; k < 6; ++k) {
                const float fx = w * (0.06f + 0.17f * k), fy = h * 0.9f + (k % 2) * h * 0.04f;
                c = Mix(c, flower, Cover(std::hypot(px - fx, py - fy) - s * 0.025f));
            }
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(c.r * 255 + 0.5f);
            p[1] = static_cast<std::uint8_t>(c.g * 255 + 0.5f);
            p[2] = static_cast<std::uint8_t>(c.b * 255 + 0.5f);
            p[3] = 255;
        }
    }
    return img;
}

} // namespace democontent
