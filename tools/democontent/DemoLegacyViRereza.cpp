// The ViRereza demo story: seventeen tap-to-discover pages, one per scene of the story, made from
// the scenes' own tables. Every marked value of a scene is a drawn thing on its page with the
// marker the script tests; the page's script gets its word pictures (word cards), its spoken
// words (espeak-ng), and every scene object its table names (banners, smoke and piano notes,
// effect templates that remove themselves, sprite lists, butterflies, the people, the sky and
// its mask); the things' animators use the story's trigger, state and parameter names.
#include "app/players/legacy/ViRereza.h"
#include "tools/democontent/DemoArchives.h"
#include "tools/democontent/DemoShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

namespace democontent {
namespace {

using platform::Image;
using Velmoro::Engine::Ver_2::Content;
using json = nlohmann::json;
using shapes::Shape;

// Colour without alpha. Opacity is given separately to Painter::Fill, so one palette entry serves
// both solid and see-through shapes.
struct Rgb {
    std::uint8_t r, g, b;
};

// ---- a small painter: smooth-edged shapes in the unit square (y downwards) ----

class Painter {
public:
    Painter(int w, int h) : img(w, h) {}
    // Lays one shape over what the picture already holds, so the order of calls is the stacking
    // order: a body comes first, its eyes last. Each call tests nine points for every pixel of the
    // picture, however small the shape is; on a 200 x 200 picture that is 360,000 tests, on the
    // 540 x 540 grounds about 2.6 million.
    void Fill(const Shape& s, Rgb c, float alpha = 1) {
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                int in = 0;
                // Nine sample points per pixel, at 1/6, 1/2 and 5/6 of its width and height,
                // measure how much of it the shape covers; this is what smooths the edges.
                // Dividing by width and height separately maps the picture to the unit square, so
                // a picture that is not square would stretch its shapes.
                for (int sy = 0; sy < 3; ++sy)
                    for (int sx = 0; sx < 3; ++sx)
                        in += s((x + (sx + 0.5f) / 3) / img.width, (y + (sy + 0.5f) / 3) / img.height) ? 1 : 0;
                // A pixel outside the shape keeps its bytes exactly, without a round trip through
                // floats.
                if (in == 0) continue;
                // Coverage scales the opacity: 3 of 9 points at alpha 0.7 give about 0.23.
                const float a = alpha * static_cast<float>(in) / 9;
                std::uint8_t* p = img.Pixel(x, y);
                // The opacity of the two layers together: 0.5 over a half-opaque pixel gives 0.5 +
                // 0.5 * 0.5 = 0.75, and anything over an opaque pixel stays 1. The old alpha is
                // read here because p[3] is overwritten at the end.
                const float under = p[3] / 255.0f, out = a + under * (1 - a);
                const std::uint8_t src[3] = {c.r, c.g, c.b};
                // The colour is stored without its alpha multiplied in, hence the division by out.
                // White with a third of coverage on a clear pixel gives 255 * 0.333 / 0.333 = 255:
                // the edge stays white and just its alpha drops. Leaving out the division would
                // draw dark rims around shapes. The small floor guards against dividing by zero.
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<std::uint8_t>(
                        std::lround((src[k] * a + p[k] * under * (1 - a)) / std::max(out, 1e-6f)));
                // Alpha goes last, from the same out that the colours were divided by.
                p[3] = static_cast<std::uint8_t>(std::lround(out * 255));
            }
    }
    // Read directly by the callers: they move it out when the drawing is finished or hand it to
    // Archive::Picture.
    Image img;
};

// Centre and radius are fractions of the picture: on a 200 pixel picture a radius of 0.3 is 60
// pixels.
Shape Circle(float x, float y, float r) { return shapes::Circle(x, y, r); }
Shape Oval(float x, float y, float rx, float ry) { return shapes::Ellipse(x, y, rx, ry); }
// Two opposite corners, left top then right bottom, not a corner with a size.
Shape Rect(float x0, float y0, float x1, float y1) { return shapes::Box(x0, y0, x1, y1); }
// Corner points in order around the outline; the list is taken by value so that it can be moved on
// to the shape.
Shape Poly(std::vector<std::pair<float, float>> p) { return shapes::Polygon(std::move(p)); }

constexpr Rgb kInk{61, 44, 94}, kWhite{255, 255, 255}, kSkin{246, 204, 164}, kHair{90, 60, 40};
constexpr Rgb kYellow{255, 206, 60}, kGreen{90, 175, 90}, kDarkGreen{60, 140, 70}, kBrown{140, 92, 56};
constexpr Rgb kRed{230, 80, 70}, kBlue{80, 150, 230}, kPurple{150, 110, 210}, kOrange{250, 150, 50};

// gap is the distance from the middle to one eye, so the eyes stand 2 * gap apart. Call it after
// the face is filled, or the face paints over them.
void Eyes(Painter& p, float x, float y, float gap, float r) {
    p.Fill(Circle(x - gap, y, r), kInk);
    p.Fill(Circle(x + gap, y, r), kInk);
}

void Sun(Painter& p, Rgb c = kYellow) {
    for (int i = 0; i < 12; ++i) {
        // Twelve rays at steps of pi / 6, which is 30 degrees.
        const float a = static_cast<float>(i) * 3.14159265f / 6;
        p.Fill(Circle(0.5f + std::cos(a) * 0.4f, 0.5f + std::sin(a) * 0.4f, 0.06f), kOrange);
    }
    p.Fill(Circle(0.5f, 0.5f, 0.3f), c);
    Eyes(p, 0.5f, 0.46f, 0.09f, 0.03f);
}
// The lowest edge lies at 0.58 + 0.16 = 0.74, which leaves the foot of the picture free for the
// drops that "Rain" adds below.
void Cloud(Painter& p) {
    p.Fill(Oval(0.3f, 0.58f, 0.2f, 0.16f), kWhite);
    p.Fill(Oval(0.7f, 0.58f, 0.2f, 0.16f), kWhite);
    p.Fill(Oval(0.5f, 0.45f, 0.25f, 0.22f), kWhite);
}
void Tree(Painter& p, Rgb leaves = kGreen) {
    // The trunk begins at 0.5, inside the crown that reaches down to 0.64, so the leaves painted
    // next hide its top and no gap shows.
    p.Fill(Rect(0.44f, 0.5f, 0.56f, 0.95f), kBrown);
    p.Fill(Circle(0.5f, 0.36f, 0.28f), leaves);
    p.Fill(Circle(0.3f, 0.5f, 0.18f), leaves);
    p.Fill(Circle(0.7f, 0.5f, 0.18f), leaves);
}
// Painted from the clothes outwards: the head covers the top of the shirt or the point of the
// dress, then the hair covers the head, then come eyes and mouth. The legs are painted after the
// clothes, so on a dress they show over the hem between 0.78 and 0.86.
void Person(Painter& p, Rgb shirt, Rgb hair = kHair, bool dress = false) {
    if (dress) p.Fill(Poly({{0.5f, 0.42f}, {0.74f, 0.86f}, {0.26f, 0.86f}}), shirt);
    else p.Fill(Rect(0.32f, 0.45f, 0.68f, 0.78f), shirt);
    p.Fill(Rect(0.36f, 0.78f, 0.46f, 0.97f), kInk);
    p.Fill(Rect(0.54f, 0.78f, 0.64f, 0.97f), kInk);
    p.Fill(Circle(0.5f, 0.28f, 0.18f), kSkin);
    p.Fill(Oval(0.5f, 0.15f, 0.18f, 0.08f), hair);
    Eyes(p, 0.5f, 0.28f, 0.06f, 0.022f);
    p.Fill(Oval(0.5f, 0.36f, 0.05f, 0.02f), kRed);
}
void Fish(Painter& p, Rgb c) {
    // The fish looks to the left. Its tail goes first, because the body reaches to 0.74 and has to
    // cover the tail's point at 0.62.
    p.Fill(Poly({{0.62f, 0.5f}, {0.92f, 0.28f}, {0.92f, 0.72f}}), c);
    p.Fill(Oval(0.42f, 0.5f, 0.32f, 0.22f), c);
    p.Fill(Circle(0.26f, 0.45f, 0.04f), kInk);
}

// A thing of the story by its marker value, in a 200 x 200 picture.
Image Thing(const std::string& v) {
    // One long choice on the marker value. Values that share a branch differ by a colour, a count
    // or a scale inside it, and a value that no branch knows gets the plain disc at the end, so a
    // new table value still yields a picture. The comparison is exact, so spelling and case have
    // to match the scene tables.
    Painter p(200, 200);
    if (v == "Sun") Sun(p);
    else if (v == "SunRise") {
        // The band of water comes second and covers everything from 0.7 down, cutting the disc
        // that would end at 0.8; that makes the sun look half risen.
        Sun(p, {255, 170, 60});
        p.Fill(Rect(0, 0.7f, 1, 1), {120, 190, 230});
    } else if (v == "Cloud") Cloud(p);
    else if (v == "Rain") {
        Cloud(p);
        // The drops run from 0.78 to 0.92, just under the cloud's edge at 0.74.
        for (float x : {0.3f, 0.5f, 0.7f}) p.Fill(Oval(x, 0.85f, 0.03f, 0.07f), kBlue);
    } else if (v == "Tree" || v == "Trees" || v == "Trees1") Tree(p, v == "Trees1" ? kDarkGreen : kGreen);
    else if (v == "Boy") Person(p, {90, 160, 230});
    else if (v == "KikiAlHira") Person(p, {240, 120, 170}, {200, 90, 40}, true);
    else if (v == "Shirt") {
        p.Fill(Poly({{0.2f, 0.3f},
                     {0.4f, 0.2f},
                     {0.6f, 0.2f},
                     {0.8f, 0.3f},
                     {0.9f, 0.45f},
                     {0.74f, 0.5f},
                     {0.74f, 0.85f},
                     {0.26f, 0.85f},
                     {0.26f, 0.5f},
                     {0.1f, 0.45f}}),
               kWhite);
    } else if (v == "Velmori") {
        p.Fill(Oval(0.5f, 0.58f, 0.34f, 0.36f), kPurple);
        p.Fill(Circle(0.3f, 0.22f, 0.08f), kPurple);
        p.Fill(Circle(0.7f, 0.22f, 0.08f), kPurple);
        p.Fill(Circle(0.4f, 0.5f, 0.08f), kWhite);
        p.Fill(Circle(0.6f, 0.5f, 0.08f), kWhite);
        Eyes(p, 0.5f, 0.51f, 0.1f, 0.035f);
        p.Fill(Oval(0.5f, 0.7f, 0.1f, 0.04f), kRed);
    } else if (v == "Car" || v == "Police") {
        // Both cars share body, windows and wheels; "Police" differs by its colour and by the
        // light and stripe added at the end.
        const Rgb body = v == "Car" ? kRed : kBlue;
        p.Fill(Rect(0.1f, 0.45f, 0.9f, 0.72f), body);
        p.Fill(Poly({{0.28f, 0.45f}, {0.36f, 0.28f}, {0.64f, 0.28f}, {0.72f, 0.45f}}), body);
        p.Fill(Rect(0.38f, 0.32f, 0.62f, 0.44f), {200, 230, 250});
        for (float x : {0.28f, 0.72f}) p.Fill(Circle(x, 0.74f, 0.1f), kInk);
        if (v == "Police") {
            p.Fill(Rect(0.44f, 0.2f, 0.56f, 0.28f), kRed);
            p.Fill(Rect(0.1f, 0.55f, 0.9f, 0.6f), kWhite);
        }
    } else if (v == "City") {
        const Rgb walls[] = {{240, 200, 150}, {180, 200, 230}, {230, 170, 170}};
        for (int i = 0; i < 3; ++i) {
            // Towers start at 0.06, 0.36 and 0.66 and are 0.27 wide, leaving gaps of 0.03. The
            // middle one is lower, as i % 2 moves its top from 0.15 to 0.30.
            const float x0 = 0.06f + 0.3f * static_cast<float>(i), top = 0.15f + 0.15f * static_cast<float>(i % 2);
            p.Fill(Rect(x0, top, x0 + 0.27f, 0.95f), walls[i]);
            // Window rows follow the tower's own top. A top of 0.15 gives rows at 0.23, 0.37,
            // 0.51, 0.65 and 0.79; the lower middle tower gets four. The limit of 0.85 keeps the
            // last row above the foot at 0.95.
            for (float y = top + 0.08f; y < 0.85f; y += 0.14f)
                for (float wx : {x0 + 0.05f, x0 + 0.16f}) p.Fill(Rect(wx, y, wx + 0.06f, y + 0.07f), kYellow);
        }
    } else if (v == "Home") {
        p.Fill(Rect(0.18f, 0.45f, 0.82f, 0.95f), {250, 230, 200});
        // The chimney has to come before the roof. Its foot ends at 0.35, below the slope of the
        // roof there, and is hidden by the roof painted next.
        p.Fill(Rect(0.62f, 0.12f, 0.74f, 0.35f), {170, 80, 70});
        p.Fill(Poly({{0.08f, 0.47f}, {0.5f, 0.12f}, {0.92f, 0.47f}}), {210, 80, 70});
        p.Fill(Rect(0.43f, 0.68f, 0.57f, 0.95f), kBrown);
        p.Fill(Rect(0.25f, 0.56f, 0.37f, 0.68f), {170, 215, 250});
    } else if (v == "Chimney") {
        p.Fill(Rect(0.3f, 0.2f, 0.7f, 0.95f), {170, 80, 70});
        p.Fill(Rect(0.24f, 0.14f, 0.76f, 0.24f), {140, 60, 55});
    } else if (v == "Garden" || v == "FlowerR" || v == "FlowerL") {
        // One drawing serves the bed of three flowers and the single ones. A single flower stands
        // in the middle at 0.5, the three at 0.2, 0.5 and 0.8.
        const int n = v == "Garden" ? 3 : 1;
        for (int i = 0; i < n; ++i) {
            const float x = n == 1 ? 0.5f : 0.2f + 0.3f * static_cast<float>(i);
            // "FlowerL" is orange. In the garden the middle flower is yellow and its neighbours
            // pink; "FlowerR" has i = 0 and so comes out pink as well.
            const Rgb petals = v == "FlowerL" ? kOrange : (i == 1 ? kYellow : Rgb{240, 110, 160});
            p.Fill(Rect(x - 0.02f, 0.5f, x + 0.02f, 0.95f), kDarkGreen);
            // Six petals at steps of 60 degrees around the point (x, 0.4). The heart of the flower
            // is painted after them, over their inner edges.
            for (int k = 0; k < 6; ++k) {
                const float a = static_cast<float>(k) * 3.14159265f / 3;
                p.Fill(Circle(x + std::cos(a) * 0.1f, 0.4f + std::sin(a) * 0.1f, 0.08f), petals);
            }
            p.Fill(Circle(x, 0.4f, 0.06f), kYellow);
        }
        if (v == "Garden") p.Fill(Oval(0.5f, 0.95f, 0.5f, 0.1f), kGreen);
    } else if (v == "Sofa") {
        p.Fill(Rect(0.12f, 0.35f, 0.88f, 0.6f), {220, 110, 90});
        p.Fill(Rect(0.06f, 0.5f, 0.94f, 0.8f), {240, 130, 100});
        for (float x : {0.12f, 0.84f}) p.Fill(Rect(x, 0.8f, x + 0.06f, 0.9f), kBrown);
    } else if (v == "Piano") {
        p.Fill(Rect(0.1f, 0.3f, 0.9f, 0.75f), kInk);
        p.Fill(Rect(0.14f, 0.55f, 0.86f, 0.7f), kWhite);
        // Dark keys start at 0.20 and end at 0.79, inside the white strip from 0.14 to 0.86. They
        // stop at 0.63 while the strip goes on to 0.70, so white shows beneath them.
        for (int k = 0; k < 6; ++k) {
            const float x = 0.2f + 0.11f * static_cast<float>(k);
            p.Fill(Rect(x, 0.55f, x + 0.04f, 0.63f), kInk);
        }
        for (float x : {0.16f, 0.8f}) p.Fill(Rect(x, 0.75f, x + 0.05f, 0.95f), kInk);
    } else if (v == "Painting") {
        p.Fill(Rect(0.12f, 0.15f, 0.88f, 0.85f), {200, 150, 60});
        p.Fill(Rect(0.18f, 0.21f, 0.82f, 0.79f), {230, 240, 250});
        p.Fill(Oval(0.5f, 0.56f, 0.16f, 0.17f), kPurple);
        Eyes(p, 0.5f, 0.52f, 0.06f, 0.025f);
    } else if (v == "Garage") {
        p.Fill(Rect(0.1f, 0.35f, 0.9f, 0.95f), {200, 200, 210});
        p.Fill(Poly({{0.05f, 0.38f}, {0.5f, 0.12f}, {0.95f, 0.38f}}), {120, 120, 140});
        // Slats 0.06 high at steps of 0.1 let the wall show between them as lines.
        for (float y = 0.5f; y < 0.92f; y += 0.1f) p.Fill(Rect(0.22f, y, 0.78f, y + 0.06f), {150, 150, 165});
    } else if (v == "Shoos") {
        for (float x : {0.3f, 0.7f}) {
            p.Fill(Oval(x, 0.7f, 0.18f, 0.1f), kRed);
            p.Fill(Rect(x - 0.14f, 0.5f, x + 0.02f, 0.7f), kRed);
        }
    } else if (v == "Af3a") {
        // Seven circles of radius 0.09 whose centres are 0.11 apart overlap into one body. The
        // index is used as an angle in radians, which makes the body wave up and down by at most
        // 0.12.
        for (int k = 0; k < 7; ++k)
            p.Fill(
                Circle(0.15f + 0.11f * static_cast<float>(k), 0.65f + 0.12f * std::sin(static_cast<float>(k)), 0.09f),
                kGreen);
        p.Fill(Circle(0.84f, 0.45f, 0.12f), kGreen);
        p.Fill(Circle(0.87f, 0.42f, 0.025f), kInk);
    } else if (v == "Hat") {
        p.Fill(Oval(0.5f, 0.7f, 0.42f, 0.1f), {90, 110, 200});
        p.Fill(Rect(0.3f, 0.3f, 0.7f, 0.7f), {90, 110, 200});
        p.Fill(Rect(0.3f, 0.58f, 0.7f, 0.66f), kYellow);
    } else if (v == "Tarboosh") {
        p.Fill(Poly({{0.28f, 0.8f}, {0.34f, 0.3f}, {0.66f, 0.3f}, {0.72f, 0.8f}}), {200, 40, 50});
        p.Fill(Rect(0.49f, 0.2f, 0.52f, 0.32f), kInk);
        p.Fill(Oval(0.58f, 0.5f, 0.03f, 0.12f), kInk);
    } else if (v == "Games") {
        const Rgb c[] = {kRed, kBlue, kYellow};
        for (int i = 0; i < 3; ++i) {
            const float x = 0.14f + 0.25f * static_cast<float>(i), y = 0.55f - 0.08f * static_cast<float>(i % 2);
            p.Fill(Rect(x, y, x + 0.22f, y + 0.3f), c[i]);
        }
    } else if (v == "Beed") {
        p.Fill(Rect(0.08f, 0.5f, 0.92f, 0.75f), {120, 170, 230});
        p.Fill(Rect(0.08f, 0.3f, 0.16f, 0.9f), kBrown);
        p.Fill(Rect(0.84f, 0.42f, 0.92f, 0.9f), kBrown);
        p.Fill(Oval(0.3f, 0.46f, 0.12f, 0.06f), kWhite);
    } else if (v == "Soulam") {
        p.Fill(Rect(0.28f, 0.08f, 0.34f, 0.95f), kBrown);
        p.Fill(Rect(0.66f, 0.08f, 0.72f, 0.95f), kBrown);
        // Six rungs from 0.15 to 0.85, spanning exactly the space between the rails, 0.34 to 0.66.
        for (float y = 0.15f; y < 0.95f; y += 0.14f) p.Fill(Rect(0.34f, y, 0.66f, y + 0.04f), kBrown);
    } else if (v == "Ball") {
        p.Fill(Circle(0.5f, 0.55f, 0.3f), kRed);
        p.Fill(Rect(0.2f, 0.5f, 0.8f, 0.6f), kWhite);
        p.Fill(Circle(0.5f, 0.55f, 0.08f), kBlue);
    } else if (v == "Whale") {
        p.Fill(Poly({{0.75f, 0.55f}, {0.96f, 0.35f}, {0.96f, 0.7f}}), kBlue);
        p.Fill(Oval(0.45f, 0.58f, 0.36f, 0.24f), kBlue);
        p.Fill(Oval(0.42f, 0.7f, 0.26f, 0.1f), {190, 220, 245});
        p.Fill(Circle(0.25f, 0.52f, 0.03f), kInk);
        p.Fill(Oval(0.42f, 0.25f, 0.03f, 0.08f), {170, 215, 250});
    } else if (v == "Earth" || v == "AlKawkb") {
        // The ring is painted before the planet. It spans 0.04 to 0.96 and the planet 0.18 to
        // 0.82, so just its two ends remain visible.
        if (v == "AlKawkb") p.Fill(Oval(0.5f, 0.55f, 0.46f, 0.1f), {240, 190, 110});
        p.Fill(Circle(0.5f, 0.5f, 0.32f), v == "Earth" ? kBlue : kOrange);
        if (v == "Earth") {
            p.Fill(Oval(0.4f, 0.4f, 0.12f, 0.09f), kGreen);
            p.Fill(Oval(0.62f, 0.62f, 0.1f, 0.08f), kGreen);
        } else {
            p.Fill(Rect(0.2f, 0.45f, 0.8f, 0.5f), {220, 120, 40});
        }
    } else if (v == "Orjoha") {
        p.Fill(Rect(0.14f, 0.1f, 0.86f, 0.16f), kBrown);
        p.Fill(Rect(0.3f, 0.16f, 0.33f, 0.7f), kInk);
        p.Fill(Rect(0.67f, 0.16f, 0.7f, 0.7f), kInk);
        p.Fill(Rect(0.24f, 0.7f, 0.76f, 0.78f), kRed);
    } else if (v == "AlienShip") {
        p.Fill(Oval(0.5f, 0.42f, 0.18f, 0.16f), {170, 230, 200});
        p.Fill(Oval(0.5f, 0.56f, 0.44f, 0.13f), {160, 160, 190});
        for (float x : {0.3f, 0.5f, 0.7f}) p.Fill(Circle(x, 0.58f, 0.035f), kYellow);
    } else if (v == "Camera") {
        p.Fill(Rect(0.14f, 0.34f, 0.86f, 0.78f), {70, 70, 90});
        p.Fill(Rect(0.3f, 0.26f, 0.5f, 0.34f), {70, 70, 90});
        p.Fill(Circle(0.5f, 0.56f, 0.16f), {200, 220, 240});
        p.Fill(Circle(0.5f, 0.56f, 0.08f), kInk);
    } else if (v == "Yaraka") {
        // Overlapping circles in two alternating greens; the odd ones sit 0.04 higher, which gives
        // the crawling shape. The head follows last, over the end of the body.
        for (int k = 0; k < 5; ++k)
            p.Fill(Circle(0.18f + 0.13f * static_cast<float>(k), 0.62f - 0.04f * static_cast<float>(k % 2), 0.1f),
                   k % 2 ? kGreen : Rgb{140, 200, 80});
        p.Fill(Circle(0.78f, 0.5f, 0.13f), {140, 200, 80});
        p.Fill(Circle(0.82f, 0.46f, 0.025f), kInk);
    } else if (v == "Sea") {
        // A drop of sea with its waves.
        p.Fill(Oval(0.5f, 0.6f, 0.44f, 0.3f), {40, 115, 200});
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 8; ++k) {
                const float x = 0.16f + 0.095f * static_cast<float>(k);
                // Odd dots are lowered and even ones raised by 0.02, so a row of eight reads as a
                // zigzag wave. Rows lie at 0.48, 0.60 and 0.72.
                const float y = 0.48f + 0.12f * static_cast<float>(row) + (k % 2 ? 0.02f : -0.02f);
                p.Fill(Circle(x, y, 0.03f), kWhite);
            }
    } else if (v == "Ship") {
        p.Fill(Poly({{0.1f, 0.62f}, {0.9f, 0.62f}, {0.76f, 0.85f}, {0.24f, 0.85f}}), kBrown);
        p.Fill(Rect(0.48f, 0.15f, 0.52f, 0.62f), kInk);
        p.Fill(Poly({{0.53f, 0.18f}, {0.85f, 0.55f}, {0.53f, 0.55f}}), kWhite);
    } else if (v == "Crab" || v == "SmallCrab") {
        // The small crab shrinks towards the vertical middle line: a claw at 0.2 moves to 0.5 -
        // 0.3 * 0.7 = 0.29. Heights and the size of the eyes are not scaled, so the small one
        // keeps its place on the ground and its look.
        const float s = v == "Crab" ? 1.0f : 0.7f;
        for (float x : {0.2f, 0.8f}) p.Fill(Circle(0.5f + (x - 0.5f) * s, 0.5f, 0.1f * s), kRed);
        p.Fill(Oval(0.5f, 0.62f, 0.28f * s, 0.18f * s), kRed);
        Eyes(p, 0.5f, 0.56f, 0.07f * s, 0.025f);
    } else if (v == "Papers") {
        p.Fill(Rect(0.2f, 0.2f, 0.7f, 0.85f), {240, 240, 240});
        p.Fill(Rect(0.3f, 0.14f, 0.8f, 0.8f), kWhite);
        // Five lines of writing, all inside the front sheet, which lies over the other one.
        for (float y = 0.3f; y < 0.75f; y += 0.1f) p.Fill(Rect(0.36f, y, 0.72f, y + 0.025f), {180, 190, 210});
    } else if (v == "Book") {
        p.Fill(Rect(0.14f, 0.25f, 0.86f, 0.8f), {60, 140, 200});
        p.Fill(Rect(0.48f, 0.25f, 0.52f, 0.8f), kInk);
        p.Fill(Rect(0.2f, 0.3f, 0.46f, 0.74f), kWhite);
        p.Fill(Rect(0.54f, 0.3f, 0.8f, 0.74f), kWhite);
    } else if (v == "Scissors") {
        p.Fill(Poly({{0.5f, 0.55f}, {0.86f, 0.14f}, {0.9f, 0.18f}}), {160, 170, 180});
        p.Fill(Poly({{0.5f, 0.55f}, {0.14f, 0.14f}, {0.1f, 0.18f}}), {160, 170, 180});
        for (float x : {0.35f, 0.65f}) p.Fill(Circle(x, 0.75f, 0.12f), kRed);
    } else if (v == "Kite") {
        p.Fill(Poly({{0.5f, 0.08f}, {0.8f, 0.4f}, {0.5f, 0.72f}, {0.2f, 0.4f}}), {240, 110, 160});
        // A second colour over the upper right quarter of the diamond; it shares two corners with
        // the first polygon, so both outlines coincide.
        p.Fill(Poly({{0.5f, 0.08f}, {0.8f, 0.4f}, {0.5f, 0.4f}}), kYellow);
        for (int k = 0; k < 4; ++k)
            p.Fill(Circle(0.5f + 0.05f * static_cast<float>(k % 2), 0.78f + 0.06f * static_cast<float>(k), 0.025f),
                   kBlue);
    } else if (v == "Khonfosa") {
        p.Fill(Circle(0.5f, 0.3f, 0.1f), kInk);
        p.Fill(Oval(0.5f, 0.58f, 0.3f, 0.28f), kRed);
        p.Fill(Rect(0.49f, 0.32f, 0.51f, 0.86f), kInk);
        for (auto [x, y] :
             std::vector<std::pair<float, float>>{{0.38f, 0.5f}, {0.62f, 0.5f}, {0.36f, 0.7f}, {0.64f, 0.7f}})
            p.Fill(Circle(x, y, 0.05f), kInk);
    } else if (v == "Mokaber") {
        p.Fill(Poly({{0.2f, 0.4f}, {0.75f, 0.15f}, {0.75f, 0.85f}, {0.2f, 0.6f}}), {120, 120, 140});
        p.Fill(Rect(0.1f, 0.4f, 0.22f, 0.6f), kInk);
    } else if (v == "Butterflys" || v == "Red" || v == "Pink" || v == "Orange" || v == "Blue") {
        // The four butterflies are one drawing in four colours, chosen by the value that also
        // names their trigger in ControllerFor. "Butterflys" takes the other branch below and
        // draws a pale, partly clear disc on a stick.
        const Rgb c = v == "Red"      ? kRed
                      : v == "Pink"   ? Rgb{245, 140, 190}
                      : v == "Orange" ? kOrange
                      : v == "Blue"   ? kBlue
                                      : kGreen;
        if (v == "Butterflys") {
            p.Fill(Circle(0.5f, 0.55f, 0.38f), {255, 250, 220}, 0.8f);
            p.Fill(Rect(0.48f, 0.2f, 0.52f, 0.95f), kBrown);
        } else {
            p.Fill(Oval(0.3f, 0.38f, 0.2f, 0.18f), c);
            p.Fill(Oval(0.7f, 0.38f, 0.2f, 0.18f), c);
            p.Fill(Oval(0.34f, 0.66f, 0.14f, 0.13f), c);
            p.Fill(Oval(0.66f, 0.66f, 0.14f, 0.13f), c);
            p.Fill(Oval(0.5f, 0.52f, 0.05f, 0.26f), kInk);
        }
    } else if (v == "Dust") {
        p.Fill(Oval(0.5f, 0.82f, 0.42f, 0.18f), {180, 140, 100});
        p.Fill(Circle(0.5f, 0.62f, 0.14f), {150, 110, 80});
        Eyes(p, 0.5f, 0.6f, 0.05f, 0.022f);
    } else if (v == "Hill") {
        // The centre lies on the lower edge of the picture, so just the upper half of the oval
        // shows, from 0.5 down.
        p.Fill(Oval(0.5f, 1.0f, 0.55f, 0.5f), kGreen);
    } else if (v == "Bubbles") {
        // An alpha of 0.7 lets the page show through the bubbles.
        for (auto [x, y, r] : std::vector<std::array<float, 3>>{{0.4f, 0.55f, 0.22f}, {0.72f, 0.3f, 0.14f}})
            p.Fill(Circle(x, y, r), {200, 235, 255}, 0.7f);
    } else if (v == "Castle") {
        p.Fill(Rect(0.2f, 0.4f, 0.8f, 0.95f), {235, 210, 160});
        for (float x : {0.12f, 0.72f}) {
            // x is the tower's left edge. The roof painted afterwards overhangs by 0.02 on both
            // sides and reaches down to 0.26, covering the tower's top edge at 0.25.
            p.Fill(Rect(x, 0.25f, x + 0.16f, 0.95f), {225, 195, 140});
            p.Fill(Poly({{x - 0.02f, 0.26f}, {x + 0.08f, 0.08f}, {x + 0.18f, 0.26f}}), kRed);
        }
        p.Fill(Rect(0.42f, 0.7f, 0.58f, 0.95f), kBrown);
    } else if (v == "Hearts") {
        // Two circles and a triangle make a heart, all measured from (x, y) and multiplied by s,
        // so the second heart is the first at 0.7 of its size.
        for (auto [x, y, s] : std::vector<std::array<float, 3>>{{0.35f, 0.45f, 1.0f}, {0.7f, 0.62f, 0.7f}}) {
            p.Fill(Circle(x - 0.08f * s, y, 0.1f * s), kRed);
            p.Fill(Circle(x + 0.08f * s, y, 0.1f * s), kRed);
            p.Fill(Poly({{x - 0.18f * s, y + 0.03f}, {x + 0.18f * s, y + 0.03f}, {x, y + 0.24f * s}}), kRed);
        }
    } else if (v.rfind("Fish", 0) == 0) {
        const Rgb colours[] = {kOrange, kYellow, kBlue, {240, 110, 160}, kPurple, kGreen};
        // The number after the four letters picks the colour: "Fish3" gives 3 - 1 = 2, blue.
        // Without digits atoi yields 0, and the clamp turns -1 into 0; a number above 6 takes the
        // last colour. The index therefore stays inside the array.
        const int i = std::clamp(std::atoi(v.c_str() + 4) - 1, 0, 5);
        // "Fish5" has its own shape, painted arms first so that the head covers their upper ends.
        // Its entry in the colour list still has to be there, or "Fish6" would no longer find
        // green at index 5.
        if (i == 4) { // the octopus
            for (int k = 0; k < 5; ++k)
                p.Fill(Oval(0.26f + 0.12f * static_cast<float>(k), 0.75f, 0.04f, 0.16f), kPurple);
            p.Fill(Oval(0.5f, 0.45f, 0.28f, 0.26f), kPurple);
            Eyes(p, 0.5f, 0.45f, 0.09f, 0.035f);
        } else {
            Fish(p, colours[i]);
        }
    } else if (v == "Paint") {
        const Rgb c[] = {kRed, kYellow, kBlue};
        for (int i = 0; i < 3; ++i) {
            const float x = 0.2f + 0.3f * static_cast<float>(i);
            p.Fill(Rect(x - 0.11f, 0.5f, x + 0.11f, 0.85f), {220, 220, 230});
            p.Fill(Oval(x, 0.5f, 0.11f, 0.05f), c[i]);
        }
    } else if (v == "AnyWhere") {
        // On a clear pixel 0.01 * 255 = 2.55 rounds to an alpha of 3, so the picture is not
        // entirely empty.
        p.Fill(Rect(0, 0, 1, 1), {250, 240, 215}, 0.01f); // the whole table: tappable, barely drawn
    } else {
        // The stand-by for a value without a drawing of its own.
        p.Fill(Circle(0.5f, 0.5f, 0.3f), kPurple);
    }
    // A member of a local object is not moved by a plain return; without std::move the whole
    // picture would be copied.
    return std::move(p.img);
}

// The scene's ground: its sky, the far hills (or the sea), a soft light.
Image Ground(int scene) {
    // The pages save this picture with 100 as their scale, and 540 / 100 = 5.4 is also the side of
    // the collider that makes the whole page tappable. Change these numbers together.
    Painter p(540, 540);
    // The scene numbers choose the ground. Scene 6 is in two lists and gets a night sky over the
    // sea; scenes in none of them get daylight and hills. The sea and indoor lists share no
    // number, so the order of the tests below does not matter to them.
    const bool sea = scene == 5 || scene == 6 || scene == 8 || scene == 14 || scene == 16;
    const bool indoors = scene == 2 || scene == 9;
    const bool night = scene == 6;
    // Covers the full square first, so the finished ground is opaque whatever is painted
    // afterwards.
    p.Fill(Rect(0, 0, 1, 1), night ? Rgb{40, 50, 110} : indoors ? Rgb{250, 232, 205} : Rgb{175, 222, 250});
    // The stars are scattered by remainders instead of random numbers, so every run gives the same
    // sky: k = 1 lands at x = 0.05 + 0.37 = 0.42 and y = 0.05 + 0.53 = 0.58. They come before the
    // sea, which begins at 0.45 and covers the lower ones, this one included.
    if (night)
        for (int k = 0; k < 14; ++k)
            p.Fill(Circle(0.05f + static_cast<float>((k * 37) % 90) / 100,
                          0.05f + static_cast<float>((k * 53) % 60) / 100, 0.006f),
                   kWhite);
    if (indoors) {
        p.Fill(Rect(0, 0.72f, 1, 1), {210, 170, 130});
        p.Fill(Rect(0.65f, 0.12f, 0.92f, 0.4f), {190, 225, 250});
    } else if (sea) {
        p.Fill(Rect(0, 0.45f, 1, 1), {90, 165, 225});
        // The centre lies below the picture; a flat strip of sand from 0.93 down is all that
        // shows.
        p.Fill(Oval(0.5f, 1.05f, 0.7f, 0.12f), {240, 215, 160});
    } else {
        // Two hills with their tops near 0.65, then a flat meadow from 0.82 that joins their feet.
        p.Fill(Oval(0.2f, 0.95f, 0.5f, 0.3f), {150, 205, 120});
        p.Fill(Oval(0.8f, 0.98f, 0.55f, 0.32f), {130, 195, 110});
        p.Fill(Rect(0, 0.82f, 1, 1), {140, 200, 115});
    }
    return std::move(p.img);
}

// A picture variant: the same drawing with its colours turned.
Image Tinted(const Image& src, int turn) {
    // Works on a copy, since the caller makes several variants from one source.
    Image out = src;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t* px = out.Pixel(x, y);
            // Red and green change places: the leaf colour 90, 175, 90 becomes 175, 90, 90. White
            // and grey have equal channels and stay as they are, and alpha is not touched, so the
            // outline is the same in all variants.
            if (turn == 1) std::swap(px[0], px[1]);
            // Green and blue change places: the same leaves become 90, 90, 175. Any other turn
            // returns the picture unchanged.
            if (turn == 2) std::swap(px[1], px[2]);
        }
    return out;
}

// The word a thing's card shows.
const std::map<std::string, std::string>& CardWords() {
    // The page builder looks words up with at(), which throws for a missing key, so a value that a
    // table row shows as a word needs an entry here. Different values may share a word, as the two
    // flowers do, and then they share the name of the card too. Built once, on first use, and
    // handed out by reference.
    static const std::map<std::string, std::string> words = {
        {"Car", "سيارة"},       {"City", "مبنى"},          {"Police", "شرطة"},    {"Boy", "ولد"},
        {"Cloud", "غيمة"},      {"Tree", "شجرة"},          {"Sun", "شمس"},        {"Velmori", "فلموري"},
        {"Garden", "حديقة"},    {"Home", "بيت"},           {"Sofa", "كنبة"},      {"KikiAlHira", "كيكي الحائرة"},
        {"Piano", "بيانو"},     {"Painting", "لوحة"},      {"Garage", "مرآب"},    {"Shoos", "حذاء"},
        {"Af3a", "أفعى"},       {"Hat", "قبعة"},           {"Tarboosh", "طربوش"}, {"Games", "ألعاب"},
        {"Beed", "سرير"},       {"Soulam", "سلم"},         {"Ball", "كرة"},       {"Whale", "حوت"},
        {"Earth", "الأرض"},     {"Orjoha", "أرجوحة"},      {"AlKawkb", "الكوكب"}, {"AlienShip", "سفينة فضائية"},
        {"Camera", "كاميرا"},   {"Yaraka", "يرقة"},        {"FlowerR", "زهرة"},   {"FlowerL", "زهرة"},
        {"Sea", "بحر"},         {"Ship", "سفينة"},         {"Crab", "سلطعون"},    {"SmallCrab", "سلطعون"},
        {"Papers", "أوراق"},    {"Book", "كتاب"},          {"Scissors", "مقص"},   {"Kite", "طائرة ورقية"},
        {"Khonfosa", "خنفساء"}, {"Mokaber", "مكبر الصوت"}, {"Red", "فراشة"},      {"Pink", "فراشة"},
        {"Orange", "فراشة"},    {"Blue", "فراشة"},         {"Dust", "غبار"},      {"Bubbles", "فقاعات"},
        {"Rain", "مطر"},        {"Castle", "قلعة"},        {"Trees", "شجرة"},     {"Trees1", "شجرة"},
        {"Fish1", "سمكة"},      {"Fish2", "سمكة"},         {"Fish3", "سمكة"},     {"Fish4", "سمكة"},
        {"Fish5", "سمكة"},      {"Fish6", "سمكة"},         {"Paint", "ألوان"},    {"SunRise", "شمس"},
    };
    return words;
}

// What a spoken-word clip says.
std::string SpokenText(const std::string& clip) {
    // Clips whose name does not lead to a card word by itself, or that say something else than the
    // card. The names are matched with their exact case: "a_hat" is found here, "a_Hat" goes on to
    // the card words.
    static const std::map<std::string, std::string> said = {
        {"a_car", "سيارة"},
        {"a_mabna", "مبنى"},
        {"a_shortia", "شرطة"},
        {"a_sabiy", "صبي"},
        {"a_ghayma", "غيمة"},
        {"a_shajara", "شجرة"},
        {"a_shams", "شمس"},
        {"a_velmori", "فلموري"},
        {"a_7adika", "حديقة"},
        {"a_bayt", "بيت"},
        {"a_kanaba", "كنبة"},
        {"a_kiki_al_hira", "كيكي الحائرة"},
        {"a_piano", "بيانو"},
        {"a_Shoos", "حذاء"},
        {"a_af3a", "أفعى"},
        {"a_hat", "قبعة"},
        {"a_boy", "ولد"},
        {"a_tarboosh", "طربوش"},
        {"a_7oot", "حوت"},
        {"a_Ourjo7a", "أرجوحة"},
        {"a_7itha2", "حذاء"},
        {"a_camera", "كاميرا"},
        {"a_yaraka", "يرقة"},
        {"a_zahra", "زهرة"},
        {"a_Butterflysber", "فراشة"},
        {"a_Akhtbot", "أخطبوط"},
        {"a_Clouds", "غيوم"},
        {"a_Fish", "سمكة"},
        {"a_CAmera", "تك"},
    };
    if (auto it = said.find(clip); it != said.end()) return it->second;
    // Drops the two leading characters: "a_Castle" becomes "Castle" and takes the card's word. A
    // name that is found in neither list is spoken as it is written, without its prefix. A name
    // shorter than two characters would make substr throw.
    const std::string value = clip.substr(2);
    if (auto it = CardWords().find(value); it != CardWords().end()) return it->second;
    return value;
}

// The page's sentence, read when the page opens.
const char* const kSentences[17] = {
    "هذه مدينتنا. المس المبنى لترى الليل",
    "بيتنا دافئ وجميل",
    "الولد يلبس قميصا جديدا",
    "هيا نلعب معا",
    "الحوت يسبح قرب الأرض",
    "في الفضاء كواكب كثيرة",
    "الولد يصور الزهور",
    "رحلة إلى البحر",
    "الولد يرسم ويلون",
    "الشمس تشرق على الحديقة",
    "الفراشات الملونة تطير",
    "الشجرة تعطينا الظل",
    "الناس يمشون تحت الشمس",
    "فلموري يبني قلعة",
    "الأشجار تتبدل ألوانها",
    "في البحر أسماك كثيرة",
    "أشرقت الشمس من جديد",
};

// The states a thing's tap leads to (the names its scene's guards and plays test); a thing
// not listed plays "Played".
std::string StateOf(int scene, const std::string& value) {
    // The key holds the scene too, because the same thing answers differently from page to page:
    // the boy plays "Boy_05_C" in scene 5 and "Boy_09_C" in scene 9, and "Played" in a scene
    // without an entry. "Star" is not a marked value; it is the child that the page builder hangs
    // on the playground of scene 4.
    static const std::map<std::pair<int, std::string>, std::string> states = {
        {{1, "Car"}, "CarAnimation"},
        {{5, "Boy"}, "Boy_05_C"},
        {{6, "Earth"}, "Heart_Earth"},
        {{6, "Whale"}, "7ootAnim"},
        {{6, "AlienShip"}, "SpaceShip"},
        {{7, "Yaraka"}, "CATERPILLAR_Clicked"},
        {{7, "FlowerR"}, "R_C_flower"},
        {{7, "FlowerL"}, "Right_FLower_Anim_Clicked"},
        {{8, "Whale"}, "WhaleAnim"},
        {{9, "Kite"}, "flypaper"},
        {{9, "Boy"}, "Boy_09_C"},
        {{10, "Mokaber"}, "Mokaber_Clicked"},
        {{10, "Khonfosa"}, "LadyBug"},
        {{11, "Boy"}, "Boy_11_C"},
        {{12, "Sun"}, "SunAnim_12"},
        {{12, "Dust"}, "GOPHER"},
        {{13, "Hill"}, "Hills"},
        {{14, "Castle"}, "CastleAnim2"},
        {{15, "Hearts"}, "HeartsAnim"},
        {{16, "Crab"}, "Crab_16"},
        {{16, "SmallCrab"}, "SmallCrabAniamtion_C"},
        {{16, "Sun"}, "Sun_16"},
        {{17, "SunRise"}, "17"},
        {{4, "Star"}, "Rate"},
    };
    auto it = states.find({scene, value});
    return it == states.end() ? "Played" : it->second;
}

bool InSky(const std::string& v) {
    // Decides the row a thing is laid in, nothing else. That is why the city and the painting are
    // here as well: they go in the upper row. A value missing from the set goes to the rows on the
    // ground.
    static const std::set<std::string> sky = {"Sun", "Cloud", "SunRise", "Kite", "AlienShip", "AlKawkb", "Rain",
                                              "Red", "Pink",  "Orange",  "Blue", "Bubbles",   "City",    "Painting"};
    return sky.count(v) > 0;
}

// Points at an archive entry by its manifest name. References to objects on the same page are
// written differently, as "Object:Type" under the key "ref".
json Ref(const std::string& name) { return {{"asset", "archive:" + name}}; }
// The "fields" key is left out when there is nothing to set.
json Component(const std::string& type, json fields = json::object()) {
    return fields.empty() ? json{{"type", type}} : json{{"type", type}, {"fields", std::move(fields)}};
}

// Swells to the given scale at a third of the length and tilts 8 degrees one way at a quarter and
// the other way at three quarters. With 0.8 and 1.2 the peak comes at about 0.27 seconds and the
// tilts at 0.2 and 0.6. It begins and ends at scale 1 and angle 0, so a thing with that resting
// pose does not jump when the clip starts or stops. The empty path means the animated object
// itself.
json Bounce(const std::string& name, float length, float scale) {
    return {{"name", name},
            {"length", length},
            {"curves",
             {{{"path", ""},
               {"type", "Transform"},
               {"property", "localScale.x"},
               {"keys", {{0, 1}, {length / 3, scale}, {length, 1}}}},
              {{"path", ""},
               {"type", "Transform"},
               {"property", "localScale.y"},
               {"keys", {{0, 1}, {length / 3, scale}, {length, 1}}}},
              {{"path", ""},
               {"type", "Transform"},
               {"property", "localEulerAngles.z"},
               {"keys", {{0, 0}, {length / 4, 8}, {length * 3 / 4, -8}, {length, 0}}}}}}};
}

// A thing's animator: every trigger of the story leads from "Idle" to its tap state, which
// bounces once and goes back. Four layers for the scenes that weigh layers; the night flag
// darkens the city; the whale's integer swims it one way and back.
json ControllerFor(int scene, const std::string& value) {
    // This one list makes both the parameters and the transitions that test them, so a name added
    // here gets both at once.
    const char* triggers[] = {"IsPlay",     "IsMove", "Play", "IsClicked", "IsHat",
                              "IsTarboosh", "Red",    "Pink", "Orange",    "Blue"};
    // In scene 5 the whale's "IsPlay" is an integer instead of a trigger.
    const bool whale = scene == 5 && value == "Whale";
    json params = json::array();
    // The trigger of the same name is skipped for that whale; otherwise the controller would
    // declare "IsPlay" twice with two types.
    for (const char* t : triggers)
        if (!(whale && std::string(t) == "IsPlay")) params.push_back({{"name", t}, {"type", "Trigger"}});
    if (whale) params.push_back({{"name", "IsPlay"}, {"type", "Int"}});
    params.push_back({{"name", "IsNight"}, {"type", "Bool"}});
    params.push_back({{"name", "play"}, {"type", "Bool"}});
    const std::string tapState = StateOf(scene, value);
    json states = {{{"name", "Idle"}, {"clip", "Idle"}}};
    json transitions = json::array();
    if (whale) {
        states.push_back({{"name", "Swim1"}, {"clip", "Bounce"}});
        states.push_back({{"name", "Swim2"}, {"clip", "Bounce"}});
        // The integer selects the direction: 1 leads to "Swim1", 2 to "Swim2".
        for (int n : {1, 2})
            transitions.push_back({{"from", "Idle"},
                                   {"to", "Swim" + std::to_string(n)},
                                   {"conditions", {{{"parameter", "IsPlay"}, {"mode", "Equals"}, {"threshold", n}}}},
                                   {"hasExitTime", false},
                                   {"duration", 0}});
        // A swim state is left as soon as the integer differs from its own number. Going from 1 to
        // 2 therefore passes through "Idle": "Swim1" ends because 2 is not 1, then "Idle" leads on
        // to "Swim2". With the value unchanged the whale stays where it is, since unlike a trigger
        // the integer is not used up.
        for (int n : {1, 2})
            transitions.push_back({{"from", "Swim" + std::to_string(n)},
                                   {"to", "Idle"},
                                   {"conditions", {{{"parameter", "IsPlay"}, {"mode", "NotEqual"}, {"threshold", n}}}},
                                   {"hasExitTime", false},
                                   {"duration", 0}});
    } else {
        states.push_back({{"name", tapState}, {"clip", "Bounce"}});
        // One transition per trigger, so any one of them is enough. Had the triggers been put as
        // conditions into a single transition, all ten would be needed at once.
        for (const char* t : triggers)
            transitions.push_back({{"from", "Idle"},
                                   {"to", tapState},
                                   {"conditions", {{{"parameter", t}, {"mode", "If"}}}},
                                   {"hasExitTime", false},
                                   {"duration", 0}});
        // No condition, just an exit time of 1: the state runs its clip through to the end and
        // then returns, ready for the next tap.
        transitions.push_back(
            {{"from", tapState}, {"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}, {"duration", 0}});
        // Night is a flag, not a trigger: the city stays dark while "IsNight" holds and returns
        // when it is cleared. The triggers lead out of "Idle" alone, so a tap does not bounce the
        // city while it is dark.
        if (value == "City") {
            states.push_back({{"name", "Night"}, {"clip", "Night"}});
            transitions.push_back({{"from", "Idle"},
                                   {"to", "Night"},
                                   {"conditions", {{{"parameter", "IsNight"}, {"mode", "If"}}}},
                                   {"hasExitTime", false},
                                   {"duration", 0}});
            transitions.push_back({{"from", "Night"},
                                   {"to", "Idle"},
                                   {"conditions", {{{"parameter", "IsNight"}, {"mode", "IfNot"}}}},
                                   {"hasExitTime", false},
                                   {"duration", 0}});
        }
    }
    // The banner plays its scene's states directly; the butterflies rest in theirs.
    for (const char* s : {"BillBoard_01", "PoliceAnimation", "CameraAnim", "ButterflysAnimIdle"})
        states.push_back({{"name", s}, {"clip", "Bounce"}});
    // No transition touches the four states just added; they are entered by playing them by name,
    // and nothing here leads out of them.
    json layers = {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states}, {"transitions", transitions}}};
    // Layers 1 to 3, which with the base makes four. At weight 0 they add nothing to the pose, and
    // their one state plays the empty clip.
    for (int l = 1; l < 4; ++l)
        layers.push_back({{"name", "Layer" + std::to_string(l)},
                          {"weight", 0},
                          {"defaultState", "Idle"},
                          {"states", {{{"name", "Idle"}, {"clip", "Idle"}}}}});
    // "Idle" has no curves, so a resting thing keeps the position, scale and colour it has on the
    // page.
    json clips = {{"Idle", {{"name", "Idle"}, {"length", 1}, {"curves", json::array()}}},
                  {"Bounce", Bounce("Bounce", 0.8f, 1.2f)}};
    // One key per curve sets a constant: red at 0.45 and green at 0.5, with blue left alone, which
    // turns the picture bluish. The clip is added for the city alone, matching the state above.
    if (value == "City")
        clips["Night"] = {
            {"name", "Night"},
            {"length", 1},
            {"curves",
             {{{"path", ""}, {"type", "SpriteRenderer"}, {"property", "color.r"}, {"keys", {{0, 0.45}}}},
              {{"path", ""}, {"type", "SpriteRenderer"}, {"property", "color.g"}, {"keys", {{0, 0.5}}}}}}};
    return {
        {"name", "C" + std::to_string(scene) + value}, {"parameters", params}, {"clips", clips}, {"layers", layers}};
}

} // namespace

// Builds the whole archive in one pass: first the entries that all pages refer to, then per scene
// the ground, the word cards, the narration, the marked things and the objects for the script's
// fields, and at the end the list of pages. The first picture that cannot be made ends the work
// through Fail, with entries written until then left in place.
bool ArchiveBuilder::ViRerezaStory(const Content& c, Entries& entries, json& manifest, std::string* error) {
    Archive archive{entries, manifest, error, {}};
    const Voice voice{"ar", 50, 140};
    // The return type is spelled out as a reference; a plain lambda would copy the sound data on
    // each call.
    auto spoken = [&](const std::string& text, unsigned seed) -> const std::string& {
        return Spoken(text, voice, seed);
    };
    auto json_file = [&](const std::string& folder, const std::string& name, const json& doc, const std::string& type) {
        // A name is written once and later calls with it do nothing, so the first document wins.
        // The check uses the bare name without its folder: names have to differ between clips and
        // animators too, and a document that varies by scene must carry the scene in its name.
        if (!archive.made.insert(name).second) return;
        archive.File(folder + "/" + name + ".json", doc.dump(), true, name, {{"type", type}});
    };

    // Shared by every page: the word-picture template (1.7 times larger on these pages, so its
    // card is drawn smaller), the effect that copies make and that removes itself once its
    // sparkles are gone, and the camera's flash.
    json_file("clips", "WordPictureClip",
              {{"name", "WordPictureClip"},
               {"length", 1.6},
               {"curves",
                {{{"path", "Word"},
                  {"type", "SpriteRenderer"},
                  {"property", "color.a"},
                  {"keys", {{0, 0}, {0.2, 1}, {1.2, 1}, {1.6, 0}}}},
                 {{"path", "Word"},
                  {"type", "Transform"},
                  {"property", "localPosition.y"},
                  {"keys", {{0, 0.4}, {1.6, 0.9}}}}}},
               {"events", {{{"time", 1.6}, {"function", "DestroyME"}}}}},
              "animationclip");
    // The child has to be called "Word", since the clip's curves and the script's reference find
    // it by that path. It starts with alpha 0 to be invisible before the clip's first key, and has
    // no picture of its own here; the cards are listed per page in "WordsList". Order 30 puts it
    // over the things on the page, which start at 10.
    archive.File(
        "templates/WordPicture.prefab.json",
        json{{"format", "velmoro-prefab/1"},
             {"objects",
              {{{"name", "WordPicture"},
                {"components",
                 {Component("Legacy.TextFading", {{"textSprite", {{"ref", "Word:platform.SpriteRenderer"}}}}),
                  Component("platform.Animation", {{"clip", Ref("WordPictureClip")}})}},
                {"children",
                 {{{"name", "Word"},
                   {"components",
                    {Component("platform.SpriteRenderer", {{"color", {1, 1, 1, 0}}, {"sortingOrder", 30}})}}}}}}}}}
            .dump(1),
        true, "WordPicture", {{"type", "prefab"}});
    // Two effects from one template; they differ in name, colour and size.
    for (const auto& [name, colour, size] : std::vector<std::tuple<std::string, json, float>>{
             {"Sparkle", {1, 0.85, 0.3, 1}, 0.25f}, {"Flash", {1, 1, 1, 1}, 0.6f}}) {
        // A single burst of 14 with no steady rate and no loop. The particles live 0.9 seconds and
        // fade to clear, so the emitter runs empty by itself, which is what lets the removing
        // component do its work. Order 40 keeps them over the word card at 30.
        archive.File("templates/" + name + ".prefab.json",
                     json{{"format", "velmoro-prefab/1"},
                          {"objects",
                           {{{"name", name},
                             {"transform", {{"position", {0.8, 1.2, 0}}}},
                             {"components",
                              {Component("platform.ParticleEmitter", {{"looping", false},
                                                                      {"duration", 0.4},
                                                                      {"rateOverTime", 0},
                                                                      {"burstCount", 14},
                                                                      {"startLifetime", 0.9},
                                                                      {"startSpeed", 1.6},
                                                                      {"spreadAngle", 360},
                                                                      {"startSize", size},
                                                                      {"endSize", 0.05},
                                                                      {"startColor", colour},
                                                                      {"endColor", {1, 1, 1, 0}},
                                                                      {"sortingOrder", 40}}),
                               Component("Legacy.ViRereza.AutoDestructShuriken")}}}}}}
                         .dump(1),
                     true, name, {{"type", "prefab"}});
    }
    // A manifest entry without a file, shared by the grounds of all pages.
    manifest["PageMaterial"] = {{"type", "material"}, {"shader", "Sprites/Default"}};

    // Each page is handed this document as it is added, and Finish receives it at the end.
    json data = {{"Data", json::array()}};
    for (const auto& scene : Legacy::ViRereza::Scenes()) {
        const Legacy::SceneTable& t = *scene.table;
        const int n = scene.number;
        char nn[8];
        // Two digits, so scene 7 becomes "07" in "Page07" and "Ground07". The controllers further
        // down use the plain number instead.
        std::snprintf(nn, sizeof nn, "%02d", n);
        const std::string name = std::string("Page") + nn;
        // Separate seeds per story and page: story 3, scene 7 gives 3 * 1013 + 7 = 3046. With
        // fewer scenes than 1013, pages of neighbouring stories do not meet. Unsigned arithmetic
        // wraps for a large ID instead of overflowing.
        const unsigned seed = static_cast<unsigned>(c.ID) * 1013u + static_cast<unsigned>(n);
        if (!archive.Picture("Ground" + std::string(nn), Ground(n), 100)) return archive.Fail("cannot draw a page");

        // The scene's word pictures: card k is the word of the first row that shows it.
        int words = 0;
        // The highest index plus one, not the number of rows: indices 0, 1 and 3 need four cards,
        // because the script's list is addressed by index. A row with -1 adds nothing.
        for (const auto& [value, row] : t.rows) words = std::max(words, row.word + 1);
        json wordsList = json::array();
        for (int k = 0; k < words; ++k) {
            std::string word;
            // The first row with index k decides the word; the empty check keeps later rows from
            // replacing it. The row's value is an index into t.values, used here without a test of
            // its range.
            for (const auto& [value, row] : t.rows)
                if (row.word == k && word.empty()) word = CardWords().at(t.values[static_cast<size_t>(value)]);
            if (word.empty()) word = "فلموري"; // an index no row shows
            // Named after the word and not after the thing, so things that share a word refer to
            // the same card.
            const std::string card = "Word_" + word;
            if (!archive.Picture(card, StoryWordCard(word, true), 200)) return archive.Fail("cannot draw a word");
            wordsList.push_back(Ref(card));
        }
        // The script's fields start with these two; the loop over the table's fields below adds
        // the rest.
        json fields = {{"TextTemplate", Ref("WordPicture")}, {"WordsList", wordsList}};
        json children = json::array();

        // The narration; the page reports its end a moment after it, which lets the taps sound.
        std::string wav = spoken(kSentences[n - 1], seed);
        // The length has to be measured here, because the next statement moves the sound out of
        // wav.
        const float seconds = VoiceSeconds(wav);
        archive.File("audio/" + name + "_Narration.wav", std::move(wav), true, name + "_Narration",
                     {{"type", "audioclip"}});
        // Starts by itself when the page opens.
        children.push_back(
            {{"name", "Narration"},
             {"components",
              {Component("platform.AudioSource", {{"clip", Ref(name + "_Narration")}, {"playOnAwake", true}}),
               Component("AudioTag", {{"TagType", "VO"}})}}});
        // A clip without curves, used as a timer: for a sentence of 2.4 seconds the event fires at
        // 2.9. The clip is just as long as the time of its event, so the two sums have to stay
        // equal. It is played by the page's root object, which also carries the Page component.
        json_file("clips", name + "_End",
                  {{"name", name + "_End"},
                   {"length", seconds + 0.5f},
                   {"events", {{{"time", seconds + 0.5f}, {"function", "PageFinished"}}}}},
                  "animationclip");

        // The marked things: sky things along the top, the rest in two rows below.
        std::vector<int> skyRow, groundRow;
        // The rows hold indices into t.values, and so does the map of positions, because the
        // things are created later in table order and not row by row.
        for (size_t v = 0; v < t.values.size(); ++v)
            (InSky(t.values[v]) ? skyRow : groundRow).push_back(static_cast<int>(v));
        std::map<int, std::pair<float, float>> at;
        // Spreads a row evenly from -2.1 to 2.1 and shifts every second thing by dy, so neighbours
        // overlap less. Three things land at -2.1, 0 and 2.1, the middle one shifted. An empty row
        // leaves the map as it is.
        auto lay = [&](const std::vector<int>& row, float y, float dy) {
            const int count = static_cast<int>(row.size());
            for (int i = 0; i < count; ++i) {
                // A single thing stands in the middle; the formula would divide by zero for it.
                const float x =
                    count == 1 ? 0.0f : -2.1f + 4.2f * static_cast<float>(i) / static_cast<float>(count - 1);
                at[row[static_cast<size_t>(i)]] = {x, y + (i % 2 ? dy : 0.0f)};
            }
        };
        lay(skyRow, 1.9f, -0.25f);
        // Up to five things fit in one row. More are cut in half with the odd one going below:
        // seven give three above and four below.
        if (groundRow.size() > 5) {
            const std::vector<int> upper(groundRow.begin(),
                                         groundRow.begin() + static_cast<long>(groundRow.size() / 2));
            const std::vector<int> lower(groundRow.begin() + static_cast<long>(groundRow.size() / 2), groundRow.end());
            lay(upper, 0.3f, 0.2f);
            lay(lower, -1.5f, 0.2f);
        } else {
            lay(groundRow, -0.9f, 0.35f);
        }
        for (size_t v = 0; v < t.values.size(); ++v) {
            const std::string& value = t.values[v];
            const std::string pictureName = "Thing_" + value;
            // 200 pixels at a scale of 200 make a picture one unit wide, a little more than the
            // 0.9 of its collider.
            if (!archive.Picture(pictureName, Thing(value), 200)) return archive.Fail("cannot draw " + value);
            // The scene number belongs in the name, because the tap state depends on the scene.
            // Without it json_file would keep the first scene's controller for all later pages.
            const std::string controller = "C" + std::to_string(n) + value;
            json_file("animators", controller, ControllerFor(n, value), "animator");
            // This value stands for the whole page: it sits at the centre instead of its place in
            // the row, its collider is as large as the ground, and its order of 2 puts it behind
            // the other things, which start at 10.
            const bool anywhere = value == "AnyWhere";
            json components = {
                Component("platform.SpriteRenderer",
                          {{"sprite", Ref(pictureName)}, {"sortingOrder", anywhere ? 2 : 10 + static_cast<int>(v)}}),
                Component("platform.BoxCollider2D", {{"size", anywhere ? json{5.4, 5.4} : json{0.9, 0.9}}}),
                Component("platform.Animator", {{"controller", Ref(controller)}}),
                Component(t.marker, {{t.markerField, value}})};
            // The fish of scene 16 also swim on their own.
            if (n == 16 && value.rfind("Fish", 0) == 0) components.push_back(Component("Legacy.ViRereza.FishesMove"));
            json thing = {
                {"name", value},
                {"transform",
                 {{"position",
                   anywhere ? json{0, 0, 0} : json{at[static_cast<int>(v)].first, at[static_cast<int>(v)].second, 0}}}},
                {"components", components}};
            // A tap anywhere on the playground twinkles a star, its first child.
            if (anywhere && n == 4) {
                // The star is the sun's drawing at twice the scale number, hence half a unit wide.
                // The playground stands at the page's origin, so the child's position of 2.1, 2.4
                // is at the upper right corner of the page.
                if (!archive.Picture("Thing_Star", Thing("Sun"), 400)) return archive.Fail("cannot draw a star");
                json_file("animators", controller + "Star", ControllerFor(n, "Star"), "animator");
                thing["children"] = {
                    {{"name", "Star"},
                     {"transform", {{"position", {2.1, 2.4, 0}}}},
                     {"components",
                      {Component("platform.SpriteRenderer", {{"sprite", Ref("Thing_Star")}, {"sortingOrder", 3}}),
                       Component("platform.Animator", {{"controller", Ref(controller + "Star")}})}}}};
            }
            children.push_back(thing);
        }

        // The scene objects its table names.
        auto thingNamed = [&](const std::string& value) { return t.Value(value) >= 0 ? value : std::string(); };
        // Fills in what the scene script's table asks for. A field either refers to a marked thing
        // made above or gets an object of its own, added to children here; references are by name,
        // so the name in the reference and the name of the object have to agree.
        for (const auto& f : t.fields) {
            const std::string& fname = f.name;
            using Legacy::FieldKind;
            switch (f.kind) {
            case FieldKind::Clip:
                // Pages share clips, so the sound is made for the first page that asks, with a
                // fixed seed that does not depend on the scene. The reference below is still set
                // each time, as every page has its own fields.
                if (archive.made.insert(fname).second)
                    archive.File("audio/" + fname + ".wav", spoken(SpokenText(fname), 7u), true, fname,
                                 {{"type", "audioclip"}});
                fields[fname] = Ref(fname);
                break;
            case FieldKind::Template: fields[fname] = Ref(fname == "Flash" ? "Flash" : "Sparkle"); break;
            case FieldKind::Animator: {
                static const std::map<std::string, std::string> owner = {
                    {"SunAnimation", "Sun"}, {"BoyAnimation", "Boy"}, {"CastleAnimation", "Castle"}};
                // Prefers the marked thing, so that the script moves the very object the reader
                // taps. The result is empty when the field has no owner or the scene lacks that
                // thing, and then an object named after the field is made instead.
                std::string target = owner.count(fname) ? thingNamed(owner.at(fname)) : std::string();
                if (target.empty()) {
                    // The city's billboard.
                    target = fname;
                    if (!archive.Picture("Thing_Banner", Thing("Painting"), 260))
                        return archive.Fail("cannot draw the banner");
                    json_file("animators", "C" + std::to_string(n) + fname, ControllerFor(n, fname), "animator");
                    // Order 8 keeps the banner behind the marked things.
                    children.push_back(
                        {{"name", fname},
                         {"transform", {{"position", {1.7, 0.45, 0}}}},
                         {"components",
                          {Component("platform.SpriteRenderer", {{"sprite", Ref("Thing_Banner")}, {"sortingOrder", 8}}),
                           Component("platform.Animator", {{"controller", Ref("C" + std::to_string(n) + fname)}})}}});
                }
                fields[fname] = {{"ref", target + ":platform.Animator"}};
                break;
            }
            case FieldKind::SpriteRenderer: {
                // Keys are field names exactly as the tables spell them.
                static const std::map<std::string, std::string> owner = {
                    {"TShirt", "Shirt"}, {"CatrtpillarSprite", "Yaraka"}, {"BoyFace", "Boy"}};
                std::string target = owner.count(fname) ? thingNamed(owner.at(fname)) : std::string();
                if (target.empty()) {
                    // The sky and its mask over the far hills, tinted together.
                    target = fname;
                    // The whole sky, and the far hills at its foot (the mask of the near ones).
                    Painter band(540, 540);
                    // Painted white, since the renderer multiplies the picture by its colour:
                    // white then shows exactly the tint that is set, and a change of tint
                    // recolours the whole band.
                    if (fname == "Mask") {
                        band.Fill(Oval(0.25f, 0.64f, 0.4f, 0.09f), kWhite);
                        band.Fill(Oval(0.78f, 0.65f, 0.35f, 0.08f), kWhite);
                    } else {
                        band.Fill(Rect(0, 0, 1, 0.62f), kWhite);
                    }
                    if (!archive.Picture("Band_" + fname, band.img, 100)) return archive.Fail("cannot draw the sky");
                    children.push_back(
                        {{"name", fname},
                         {"components",
                          {Component("platform.SpriteRenderer", {{"sprite", Ref("Band_" + fname)},
                                                                 {"color", "#CDF0F7FF"},
                                                                 {"sortingOrder", fname == "Mask" ? 2 : 1}})}}});
                }
                fields[fname] = {{"ref", target + ":platform.SpriteRenderer"}};
                break;
            }
            case FieldKind::Particles: {
                const std::string near = fname == "Piano" ? "Piano" : "Home";
                // The smoke or the notes rise from where the thing was laid. If the scene has no
                // such thing the index is negative, and the map creates a position of 0, 0 for it,
                // so the emitter ends up near the middle of the page.
                const auto spot = at[t.Value(near)];
                // The second chimney is set off to the side, so two emitters over one house do not
                // coincide.
                const float dx = fname == "Chimney2" ? 0.25f : 0.1f;
                // The suffix keeps the emitter's name apart from the marked thing "Piano", as
                // references go by name. With a rate of 0 and no burst it gives off nothing until
                // it is told to.
                children.push_back({{"name", fname + "Notes"},
                                    {"transform", {{"position", {spot.first + dx, spot.second + 0.45f, 0}}}},
                                    {"components",
                                     {Component("platform.ParticleEmitter",
                                                {{"rateOverTime", 0},
                                                 {"startLifetime", 1.6},
                                                 {"startSpeed", 0.5},
                                                 {"spreadAngle", 30},
                                                 {"startSize", 0.22},
                                                 {"endSize", 0.5},
                                                 {"startColor", fname == "Piano" ? json{0.55, 0.4, 0.85, 1}
                                                                                 : json{0.85, 0.85, 0.9, 0.9}},
                                                 {"endColor", {1, 1, 1, 0}},
                                                 {"sortingOrder", 30}})}}});
                fields[fname] = {{"ref", fname + "Notes:platform.ParticleEmitter"}};
                break;
            }
            case FieldKind::Sprites: {
                // Three looks of the thing: its own picture and two with turned colours.
                std::string base = fname;
                static const std::map<std::string, std::string> of = {{"CatrtpillarFaces", "Yaraka"},
                                                                      {"FaceSprite", "Boy"},
                                                                      {"TreeSprites", "Trees"},
                                                                      {"Tree1Sprites", "Trees1"}};
                // A field outside the map is taken as the name of a drawing itself.
                if (of.count(fname)) base = of.at(fname);
                const Image look = Thing(base);
                fields[fname] = json::array();
                for (int k = 0; k < 3; ++k) {
                    // The first look has the same name, drawing and scale as the marked thing's
                    // own picture, so the list begins with what the page already shows. The other
                    // two are "_1" and "_2".
                    const std::string pname = k == 0 ? "Thing_" + base : "Thing_" + base + "_" + std::to_string(k);
                    if (!archive.Picture(pname, k == 0 ? look : Tinted(look, k), 200))
                        return archive.Fail("cannot draw a look");
                    fields[fname].push_back(Ref(pname));
                }
                break;
            }
            case FieldKind::Animators: {
                fields[fname] = json::array();
                // The order of the list is fixed here, and the names refer to the marked
                // butterflies; a scene with such a field needs all four values in its table.
                for (const char* b : {"Red", "Pink", "Orange", "Blue"})
                    fields[fname].push_back({{"ref", std::string(b) + ":platform.Animator"}});
                break;
            }
            case FieldKind::Animations: {
                // The people of the square (or the boy's paint pots): each steps along once.
                const bool people = fname == "PplAnimation";
                const int count = people ? 10 : 3;
                fields[fname] = json::array();
                // Ten colours for ten people; the three pots use the first three, red, blue and
                // yellow. Raising a count above ten needs more colours here.
                const Rgb shirts[] = {kRed,    kBlue,           kYellow, kGreen, kOrange,
                                      kPurple, {240, 110, 160}, kBrown,  kInk,   {90, 200, 200}};
                for (int i = 0; i < count; ++i) {
                    const std::string pname = people ? "Person" + std::to_string(i) : "Pot" + std::to_string(i);
                    Painter look(200, 200);
                    // People 0, 3, 6 and 9 have dark hair and those with odd numbers wear a dress,
                    // which varies the row without chance.
                    if (people) Person(look, shirts[i], i % 3 == 0 ? Rgb{40, 30, 30} : kHair, i % 2 == 1);
                    else {
                        look.Fill(Rect(0.3f, 0.45f, 0.7f, 0.9f), {220, 220, 230});
                        look.Fill(Oval(0.5f, 0.45f, 0.2f, 0.07f), shirts[i]);
                    }
                    if (!archive.Picture("Thing_" + pname, look.img, people ? 330 : 400))
                        return archive.Fail("cannot draw a person");
                    // People stand from -2.4 to 2.37 across the page, the pots at 1.4, 1.8 and
                    // 2.2. The walk of 0.35 below is shorter than the 0.53 between neighbours, so
                    // a person stops before the place where the next one started.
                    const float x =
                        people ? -2.4f + 0.53f * static_cast<float>(i) : 1.4f + 0.4f * static_cast<float>(i);
                    // A person walks a little way, hopping, and stays there (the cycle brings
                    // everyone back); a paint pot hops on the spot.
                    const float y = people ? -2.05f : -1.9f, walk = people ? 0.35f : 0.0f;
                    const std::string clip = "Step_" + pname;
                    // The keys are positions, not offsets: they begin at the same x and y as the
                    // object's transform below, or it would jump when the clip starts. The values
                    // do not depend on the scene, so one clip per person serves any page that has
                    // them.
                    json_file("clips", clip,
                              {{"name", clip},
                               {"length", 1.2},
                               {"curves",
                                {{{"path", ""},
                                  {"type", "Transform"},
                                  {"property", "localPosition.x"},
                                  {"keys", {{0, x}, {1.2, x + walk}}}},
                                 {{"path", ""},
                                  {"type", "Transform"},
                                  {"property", "localPosition.y"},
                                  {"keys", {{0, y}, {0.3, y + 0.2f}, {0.6, y}, {0.9, y + 0.2f}, {1.2, y}}}}}}},
                              "animationclip");
                    // The clip moves the outer object and the picture hangs on its child. It does
                    // not play by itself but waits for the script, which gets these animations in
                    // the order they are made.
                    children.push_back(
                        {{"name", pname},
                         {"transform", {{"position", {x, y, 0}}}},
                         {"children",
                          {{{"name", "Look"},
                            {"components",
                             {Component("platform.SpriteRenderer",
                                        {{"sprite", Ref("Thing_" + pname)}, {"sortingOrder", 25}})}}}}},
                         {"components",
                          {Component("platform.Animation", {{"clip", Ref(clip)}, {"playAutomatically", false}})}}});
                    fields[fname].push_back({{"ref", pname + ":platform.Animation"}});
                }
                break;
            }
            // A kind without a case here leaves its field out of the script's component.
            default: break;
            }
        }
        if (n == 14) // the bubbles drift about the castle
            for (int i = 0; i < 4; ++i) {
                // At a scale of 300 the bubbles are two thirds of a unit wide.
                if (!archive.Picture("Thing_Bubble", Thing("Bubbles"), 300))
                    return archive.Fail("cannot draw a bubble");
                // Spaced one unit apart from -1.5 to 1.5, alternating between heights 1.0 and 1.3.
                // They carry no marker and no collider, so they are not things to tap, and order 4
                // puts them behind the castle.
                children.push_back(
                    {{"name", "Bubble" + std::to_string(i)},
                     {"transform", {{"position", {-1.5 + i, 1.0 + 0.3 * (i % 2), 0}}}},
                     {"components",
                      {Component("platform.SpriteRenderer", {{"sprite", Ref("Thing_Bubble")}, {"sortingOrder", 4}}),
                       Component("Legacy.ViRereza.BubblesMovment")}}});
            }

        // The root of the page: its ground picture, the Page component and the clip that times the
        // end of the page.
        json components = {Component("platform.SpriteRenderer", {{"sprite", Ref("Ground" + std::string(nn))},
                                                                 {"sharedMaterial", Ref("PageMaterial")}}),
                           Component("Velmoro.Engine.Contents.Story.Page"),
                           Component("platform.Animation", {{"clip", Ref(name + "_End")}})};
        // The scene script stands on its own object after the narration, with the audio source
        // of its own that scene 07's camera clicks on.
        json script = {Component(t.script, fields)};
        if (n == 7) script.push_back(Component("platform.AudioSource"));
        // The component took a copy of fields, so this has to stay after the loop that fills them;
        // a field set later would not reach the script.
        children.push_back({{"name", "Scene"}, {"components", script}});
        // Called once children is complete, in the order of the scene list.
        archive.Page(name, components, children, data);
    }
    // Closes the archive once all pages are in data.
    return archive.Finish(data);
}

} // namespace democontent
