// The fruits story: an older story that carries its own small player in its main template. One
// page paints the orchard; the player's interface opens on a title screen (a basket of fruits,
// the title, the story's dialect, start, auto and a voice button), fades into the day's sky (the
// built-in shoot) and steps a basket through eleven fruits with Next and Previous: each fruit
// pops into the basket and is named, the one before joins the row of fruits at the top, and every
// fruit says its word and floats its word card when touched. Fruits are drawn in flat colours with
// a dark outline and a smiling face, as a picture book draws them; the words are spoken by
// espeak-ng.
#include "tools/democontent/DemoArchives.h"
#include "tools/democontent/DemoShapes.h"

#include "platform/text/ArabicShaper.h"
#include "platform/text/TextRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace democontent {
namespace {

using json = nlohmann::json;
using platform::Image;
using Velmoro::Engine::Ver_2::Content;
using namespace shapes;

struct Rgb {
    std::uint8_t r, g, b;
};
// The dark colour of outlines, eyes and smiles, so the whole picture set shares one line colour.
constexpr Rgb kInk{59, 47, 74};
constexpr Rgb kWhite{255, 255, 255};

// Shapes test points in unit coordinates of the picture (0..1 both ways, y down). Each shape is
// painted within its bounds only, with 4 x 4 samples a pixel, so edges are soft.
class Painter {
public:
    Painter(int width, int height) : w_(width), h_(height), img_(width, height) {}
    int Width() const { return w_; }
    int Height() const { return h_; }
    void Paint(const Shape& inside, Rgb c, float alpha = 1, float x0 = 0, float y0 = 0, float x1 = 1, float y1 = 1) {
        // The bounds become a pixel range with a little slack for soft edges, clamped to the
        // picture. At width 100, bounds 0.2 to 0.6 visit pixels 19 to 61. A shape that reaches
        // beyond its bounds is cut off there, so tight bounds must still hold all of it.
        const int px0 = std::max(0, static_cast<int>(x0 * w_) - 1), px1 = std::min(w_, static_cast<int>(x1 * w_) + 2);
        const int py0 = std::max(0, static_cast<int>(y0 * h_) - 1), py1 = std::min(h_, static_cast<int>(y1 * h_) + 2);
        for (int y = py0; y < py1; ++y)
            for (int x = px0; x < px1; ++x) {
                // Counts how many of the 16 sample points fall inside. Eight hits with alpha 0.6
                // blend the colour at 0.3, and 16 hits at the full 0.6.
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) / w_,
                                       (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) / h_)
                                    ? 1
                                    : 0;
                if (hits) Blend(img_.Pixel(x, y), c, alpha * static_cast<float>(hits) / 16.0f);
            }
    }
    // The shape with a dark outline of width w around it, within its bounds.
    void Outlined(const Shape& inside, Rgb fill, float w, float x0 = 0, float y0 = 0, float x1 = 1, float y1 = 1) {
        // The grown shape goes down in ink first and the fill covers its middle, which leaves a
        // ring of width w. The bounds grow by w as well, or the ring would be clipped. As w is in
        // unit coordinates, the ring of a picture that is not square is wider along the longer
        // side.
        Paint(Grow(inside, w), kInk, 1, x0 - w, y0 - w, x1 + w, y1 + w);
        Paint(inside, fill, 1, x0, y0, x1, y1);
    }
    // Rows from one colour at the top to another at the bottom, between two heights.
    void Gradient(Rgb top, Rgb bottom, float y0, float y1) {
        // Rows are painted fully opaque and so replace what was there. The colour moves linearly
        // with height: from 140 to 222, a row halfway down gets 181. The lower limit on the
        // divisor avoids a division by zero when both heights are equal.
        for (int y = static_cast<int>(y0 * h_); y < std::min(h_, static_cast<int>(y1 * h_)); ++y) {
            const float t = (static_cast<float>(y) / h_ - y0) / std::max(1e-3f, y1 - y0);
            const Rgb c{static_cast<std::uint8_t>(top.r + (bottom.r - top.r) * t),
                        static_cast<std::uint8_t>(top.g + (bottom.g - top.g) * t),
                        static_cast<std::uint8_t>(top.b + (bottom.b - top.b) * t)};
            for (int x = 0; x < w_; ++x) Blend(img_.Pixel(x, y), c, 1);
        }
    }
    // Another picture laid over this one, its top-left corner at (x, y) pixels.
    void Lay(const Image& src, int x, int y) {
        // The source is copied at its own size, without scaling, so callers draw it at the size
        // they need.
        for (int sy = 0; sy < src.height; ++sy)
            for (int sx = 0; sx < src.width; ++sx) {
                const int dx = x + sx, dy = y + sy;
                // Pixels that fall outside are skipped, so the laid picture may hang over an edge
                // or have a negative corner.
                if (dx < 0 || dy < 0 || dx >= w_ || dy >= h_) continue;
                const std::uint8_t* s = src.Pixel(sx, sy);
                // The source's own alpha decides how much it covers, which carries its soft edges
                // over; fully transparent pixels change nothing.
                if (s[3]) Blend(img_.Pixel(dx, dy), {s[0], s[1], s[2]}, s[3] / 255.0f);
            }
    }
    // Moves the pixels out, so it has to be the last call on a painter.
    Image Take() { return std::move(img_); }

    // A point belongs to the grown shape if it, or one of eight points at distance w around it, is
    // inside the original. This works for a shape that is known only as a test, without its
    // outline. The price is up to nine tests a sample, or 144 a pixel. The lambda keeps its own
    // copy of the shape, so the result may outlive the argument.
    static Shape Grow(const Shape& s, float w) {
        return [s, w](float x, float y) {
            if (s(x, y)) return true;
            for (int i = 0; i < 8; ++i) {
                // Steps of 45 degrees, in radians.
                const float a = static_cast<float>(i) * 0.785398f;
                if (s(x + w * std::cos(a), y + w * std::sin(a))) return true;
            }
            return false;
        };
    }

private:
    // Lays one colour over a pixel with straight, not premultiplied, alpha. Half-covering a
    // transparent pixel gives the full colour at alpha 0.5, so the edges of a cut-out do not
    // darken. Half-covering opaque 255 with 55 gives 155. The lower limit on the divisor covers
    // the case where both alphas are zero.
    static void Blend(std::uint8_t* p, Rgb c, float a) {
        const float under = p[3] / 255.0f, out = a + under * (1 - a);
        auto mix = [&](std::uint8_t dst, std::uint8_t src) {
            return static_cast<std::uint8_t>(std::lround((src * a + dst * under * (1 - a)) / std::max(out, 1e-6f)));
        };
        p[0] = mix(p[0], c.r), p[1] = mix(p[1], c.g), p[2] = mix(p[2], c.b);
        p[3] = static_cast<std::uint8_t>(std::lround(out * 255));
    }
    int w_, h_;
    Image img_;
};

// Cuts b out of a: the banana's crescent, the watermelon's half discs and the holes in the icons
// are made this way. Both shapes are copied into the result.
Shape Minus(Shape a, Shape b) {
    return [a, b](float x, float y) { return a(x, y) && !b(x, y); };
}
// A thick line with round ends. The point is projected onto the segment, with t clamped to its
// ends, and the squared distance is compared with the squared half width, which avoids a root. The
// two end points must differ, because their squared distance is the divisor.
Shape Bar(float x0, float y0, float x1, float y1, float w) {
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
        const float px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= w * w / 4;
    };
}
// An ellipse turned about its centre. The length is measured from the centre to the tip, and the
// half width is 0.45 of it: 0.13 gives 0.0585. With y growing downwards a positive angle turns
// clockwise, so -25 lifts the right-hand tip.
Shape Leaf(float cx, float cy, float length, float degrees) {
    const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    return [=](float x, float y) {
        const float lx = (x - cx) * c + (y - cy) * s, ly = -(x - cx) * s + (y - cy) * c;
        const float k = lx / length, ky = ly / (length * 0.45f);
        return k * k + ky * ky <= 1;
    };
}
// The lower half of a ring: a smile.
Shape Smile(float cx, float cy, float r, float w) {
    return [=](float x, float y) { return y >= cy && std::fabs(std::hypot(x - cx, y - cy) - r) <= w / 2; };
}

// The offsets and sizes are multiplied by s, so one face fits a whole fruit at 1 and a single
// cherry at 0.6. The order matters: the white glints lie on the eyes and have to be painted after
// them. The cheeks are laid on at alpha 0.6 so that the fruit's colour shows through.
void Face(Painter& p, float cx, float cy, float s) {
    p.Paint(Ellipse(cx - 0.09f * s, cy, 0.028f * s, 0.038f * s), kInk);
    p.Paint(Ellipse(cx + 0.09f * s, cy, 0.028f * s, 0.038f * s), kInk);
    p.Paint(Circle(cx - 0.08f * s, cy - 0.012f * s, 0.01f * s), kWhite);
    p.Paint(Circle(cx + 0.1f * s, cy - 0.012f * s, 0.01f * s), kWhite);
    p.Paint(Smile(cx, cy + 0.03f * s, 0.07f * s, 0.022f * s), kInk);
    p.Paint(Ellipse(cx - 0.17f * s, cy + 0.07f * s, 0.04f * s, 0.025f * s), {255, 140, 150}, 0.6f);
    p.Paint(Ellipse(cx + 0.17f * s, cy + 0.07f * s, 0.04f * s, 0.025f * s), {255, 140, 150}, 0.6f);
}

// A pale highlight at alpha 0.35, which lightens the fruit's own colour instead of hiding it.
void Shine(Painter& p, float cx, float cy, float rx, float ry) { p.Paint(Ellipse(cx, cy, rx, ry), kWhite, 0.35f); }

constexpr Rgb kLeaf{90, 170, 70};
constexpr Rgb kStem{120, 80, 45};
// In unit coordinates like the shapes: on a 256 pixel fruit this line is about 5.6 pixels wide.
constexpr float kLine = 0.022f;

// The draw function works in unit coordinates, so the same fruit can be painted at 256 pixels for
// the story and at 216 for the title screen.
struct FruitKind {
    const char* name;   // asset names
    const char* arabic; // its word
    const char* english;
    std::function<void(Painter&)> draw;
};

// The order here is the order of the story. The index of a fruit ties together its basket prefab,
// its line, its music and its place in the header row, and Cover picks fruits by index, so moving
// an entry changes all of these. Asset names are built from name and have to stay unique. The
// table is built once, on the first call.
const std::array<FruitKind, 11>& FruitKinds() {
    static const std::array<FruitKind, 11> kinds{{
        {"apple", "تفاحة", "apple",
         [](Painter& p) {
             // In each drawing later shapes cover earlier ones: the stem goes first so that the
             // body hides its lower end, and the face goes last.
             p.Outlined(Bar(0.5f, 0.3f, 0.54f, 0.1f, 0.05f), kStem, kLine);
             p.Outlined(Leaf(0.66f, 0.17f, 0.13f, -25), kLeaf, kLine);
             // The two circles are joined before they are outlined; outlined one by one, they
             // would show a line down the middle of the apple.
             p.Outlined(Union(Circle(0.39f, 0.57f, 0.3f), Circle(0.61f, 0.57f, 0.3f)), {226, 54, 54}, kLine);
             Shine(p, 0.3f, 0.45f, 0.06f, 0.1f);
             Face(p, 0.5f, 0.58f, 1);
         }},
        {"banana", "موزة", "banana",
         [](Painter& p) {
             // An ellipse with a higher ellipse cut out of it. In the middle the flesh runs from
             // 0.62 to 0.84, which is where the smaller face sits.
             p.Outlined(Minus(Ellipse(0.5f, 0.42f, 0.43f, 0.42f), Ellipse(0.5f, 0.24f, 0.46f, 0.38f)), {250, 214, 60},
                        kLine);
             p.Outlined(Bar(0.09f, 0.42f, 0.05f, 0.33f, 0.05f), kStem, kLine);
             Face(p, 0.5f, 0.7f, 0.8f);
         }},
        {"orange", "برتقالة", "orange",
         [](Painter& p) {
             p.Outlined(Leaf(0.6f, 0.16f, 0.13f, -20), kLeaf, kLine);
             p.Outlined(Circle(0.5f, 0.56f, 0.36f), {250, 150, 30}, kLine);
             // Six pores in a zigzag: x runs from 0.3 to 0.7 while the height alternates between
             // 0.8 and 0.77.
             for (int i = 0; i < 6; ++i)
                 p.Paint(Circle(0.3f + 0.08f * static_cast<float>(i), 0.8f - 0.03f * static_cast<float>(i % 2), 0.008f),
                         {220, 120, 20});
             Shine(p, 0.36f, 0.42f, 0.06f, 0.09f);
             Face(p, 0.5f, 0.57f, 1);
         }},
        {"grapes", "عنب", "grapes",
         [](Painter& p) {
             p.Outlined(Bar(0.5f, 0.25f, 0.55f, 0.08f, 0.05f), kStem, kLine);
             p.Outlined(Leaf(0.68f, 0.16f, 0.13f, -15), kLeaf, kLine);
             // Thirteen grapes in rows of 3, 4, 3, 2 and 1, listed from the top down, so that a
             // lower row overlaps the one above it.
             const float at[][2] = {{0.34f, 0.32f}, {0.5f, 0.3f},   {0.66f, 0.32f}, {0.26f, 0.48f}, {0.42f, 0.47f},
                                    {0.58f, 0.47f}, {0.74f, 0.48f}, {0.34f, 0.63f}, {0.5f, 0.63f},  {0.66f, 0.63f},
                                    {0.42f, 0.78f}, {0.58f, 0.78f}, {0.5f, 0.9f}};
             for (const auto& g : at) {
                 // Here an outline around each circle is wanted, since it is what separates the
                 // grapes; hence no Union, and a thinner line.
                 p.Outlined(Circle(g[0], g[1], 0.09f), {140, 80, 175}, 0.018f);
                 Shine(p, g[0] - 0.03f, g[1] - 0.03f, 0.02f, 0.025f);
             }
             Face(p, 0.5f, 0.52f, 0.9f);
         }},
        {"strawberry", "فراولة", "strawberry",
         [](Painter& p) {
             p.Outlined(Union(Union(Circle(0.36f, 0.42f, 0.22f), Circle(0.64f, 0.42f, 0.22f)),
                              Polygon({{0.15f, 0.48f}, {0.85f, 0.48f}, {0.5f, 0.93f}})),
                        {232, 50, 72}, kLine);
             // Nine seeds from x 0.27 to 0.75. The comparison counts as 1 or 0, so seeds 1, 4 and
             // 7 drop to height 0.62 while the others stay at 0.42.
             for (int i = 0; i < 9; ++i)
                 p.Paint(Ellipse(0.27f + 0.06f * static_cast<float>(i), 0.42f + 0.2f * static_cast<float>(i % 3 == 1),
                                 0.012f, 0.02f),
                         {255, 225, 120});
             // The leafy crown comes after the body because it lies on top of it.
             p.Outlined(Polygon({{0.3f, 0.26f},
                                 {0.4f, 0.22f},
                                 {0.45f, 0.1f},
                                 {0.5f, 0.2f},
                                 {0.58f, 0.1f},
                                 {0.6f, 0.22f},
                                 {0.7f, 0.26f},
                                 {0.5f, 0.3f}}),
                        kLeaf, kLine);
             Face(p, 0.5f, 0.55f, 0.9f);
         }},
        {"pear", "كمثرى", "pear",
         [](Painter& p) {
             p.Outlined(Bar(0.5f, 0.2f, 0.47f, 0.06f, 0.045f), kStem, kLine);
             p.Outlined(Leaf(0.6f, 0.12f, 0.1f, -30), kLeaf, kLine);
             // The four-cornered polygon fills the waist between the small upper circle and the
             // large lower one, so that the outline runs smoothly past both.
             p.Outlined(Union(Union(Circle(0.5f, 0.68f, 0.27f), Circle(0.5f, 0.35f, 0.16f)),
                              Polygon({{0.34f, 0.35f}, {0.66f, 0.35f}, {0.76f, 0.62f}, {0.24f, 0.62f}})),
                        {182, 212, 72}, kLine);
             Shine(p, 0.38f, 0.6f, 0.05f, 0.1f);
             Face(p, 0.5f, 0.66f, 1);
         }},
        {"watermelon", "بطيخة", "watermelon",
         [](Painter& p) {
             // The box removes everything above 0.32, which leaves the lower half of the disc.
             const Shape half = Minus(Circle(0.5f, 0.32f, 0.46f), Box(0, 0, 1, 0.32f));
             p.Outlined(half, {70, 150, 60}, kLine);
             // Two smaller half discs about the same centre leave rings: with radii 0.46, 0.41 and
             // 0.37 the green rind is 0.05 wide and the pale one 0.04.
             p.Paint(Minus(Circle(0.5f, 0.32f, 0.41f), Box(0, 0, 1, 0.32f)), {235, 245, 200});
             p.Paint(Minus(Circle(0.5f, 0.32f, 0.37f), Box(0, 0, 1, 0.32f)), {240, 80, 90});
             for (int i = 0; i < 5; ++i)
                 p.Paint(Ellipse(0.3f + 0.1f * static_cast<float>(i), 0.58f - 0.04f * static_cast<float>(i % 2), 0.012f,
                                 0.022f),
                         kInk);
             Face(p, 0.5f, 0.42f, 0.9f);
         }},
        {"cherries", "كرز", "cherries",
         [](Painter& p) {
             // Both stems meet at (0.56, 0.14). They are drawn before the cherries, which cover
             // their lower ends, and get a thinner outline to suit their width.
             p.Outlined(Bar(0.34f, 0.62f, 0.56f, 0.14f, 0.035f), {90, 140, 50}, 0.016f);
             p.Outlined(Bar(0.68f, 0.62f, 0.56f, 0.14f, 0.035f), {90, 140, 50}, 0.016f);
             p.Outlined(Leaf(0.66f, 0.16f, 0.12f, -10), kLeaf, kLine);
             for (float x : {0.32f, 0.68f}) {
                 p.Outlined(Circle(x, 0.72f, 0.19f), {205, 30, 60}, kLine);
                 Shine(p, x - 0.07f, 0.65f, 0.035f, 0.05f);
                 Face(p, x, 0.74f, 0.6f);
             }
         }},
        {"lemon", "ليمونة", "lemon",
         [](Painter& p) {
             // The two small ellipses at the sides are the lemon's tips, joined to the body before
             // the outline is drawn.
             p.Outlined(Union(Ellipse(0.5f, 0.56f, 0.38f, 0.28f),
                              Union(Ellipse(0.12f, 0.56f, 0.07f, 0.06f), Ellipse(0.88f, 0.56f, 0.07f, 0.06f))),
                        {255, 228, 70}, kLine);
             p.Outlined(Leaf(0.56f, 0.24f, 0.11f, -20), kLeaf, kLine);
             Shine(p, 0.36f, 0.46f, 0.08f, 0.05f);
             Face(p, 0.5f, 0.57f, 1);
         }},
        {"peach", "خوخة", "peach",
         [](Painter& p) {
             p.Outlined(Leaf(0.64f, 0.18f, 0.13f, -30), kLeaf, kLine);
             p.Outlined(Union(Circle(0.42f, 0.57f, 0.32f), Circle(0.58f, 0.57f, 0.32f)), {255, 168, 128}, kLine);
             p.Paint(Bar(0.5f, 0.27f, 0.45f, 0.5f, 0.02f), {230, 120, 100});
             Shine(p, 0.3f, 0.48f, 0.06f, 0.09f);
             Face(p, 0.55f, 0.6f, 1);
         }},
        {"pineapple", "أناناس", "pineapple",
         [](Painter& p) {
             // Three leaves fan out: the left one at x 0.38 leans left, the middle one stands
             // upright and the right one at 0.62 leans right. The body painted next covers their
             // feet.
             for (float a : {-35.0f, 0.0f, 35.0f})
                 p.Outlined(Leaf(0.5f + a / 300, 0.2f, 0.15f, 90 + a), {70, 160, 80}, kLine);
             // Kept as a shape because the lattice below is clipped by it.
             const Shape body = Ellipse(0.5f, 0.64f, 0.27f, 0.32f);
             p.Outlined(body, {240, 178, 50}, kLine);
             // Seven slanted bars one way and seven the other, 0.09 apart, cross to form the
             // diamond pattern. Testing the body first keeps them off the background and saves
             // building a bar for samples outside the fruit.
             for (int i = -3; i <= 3; ++i) {
                 const float d = 0.09f * static_cast<float>(i);
                 p.Paint([=](float x,
                             float y) { return body(x, y) && Bar(0.2f + d, 0.35f, 0.8f + d, 0.95f, 0.014f)(x, y); },
                         {200, 130, 40});
                 p.Paint([=](float x,
                             float y) { return body(x, y) && Bar(0.8f + d, 0.35f, 0.2f + d, 0.95f, 0.014f)(x, y); },
                         {200, 130, 40});
             }
             Face(p, 0.5f, 0.66f, 1);
         }},
    }};
    return kinds;
}

Image FruitPicture(const FruitKind& kind, int size) {
    Painter p(size, size);
    kind.draw(p);
    return p.Take();
}

// A wicker basket: its inside (behind the fruit) and its front (before it).
Image BasketBack(int w, int h) {
    Painter p(w, h);
    p.Paint(Ellipse(0.5f, 0.5f, 0.48f, 0.42f), {110, 68, 38});
    return p.Take();
}

// Painted from the body outwards: the woven bands and stakes are limited to the body, and the rim
// comes last to cover their upper ends.
Image BasketFront(int w, int h) {
    Painter p(w, h);
    const Shape body = Polygon({{0.04f, 0.12f}, {0.96f, 0.12f}, {0.84f, 0.96f}, {0.16f, 0.96f}});
    p.Outlined(body, {200, 140, 76}, 0.012f);
    for (int i = 0; i < 5; ++i) {
        const float y = 0.3f + 0.15f * static_cast<float>(i);
        p.Paint([=](float x, float yy) { return body(x, yy) && std::fabs(yy - y) < 0.025f; }, {160, 104, 52});
    }
    // The stakes lean with the tapering sides. The one at x 0.14 runs from about 0.126 at the top
    // of the body to 0.157 at its foot, and the middle one at 0.5 stays upright.
    for (int i = 0; i < 9; ++i) {
        const float x = 0.14f + 0.09f * static_cast<float>(i);
        p.Paint([=](float xx,
                    float y) { return body(xx, y) && std::fabs(xx - x + (y - 0.5f) * 0.1f * (x - 0.5f)) < 0.008f; },
                {150, 96, 48});
    }
    p.Outlined(Box(0.01f, 0.04f, 0.99f, 0.2f), {222, 166, 98}, 0.012f);
    return p.Take();
}

// The orchard the story plays in: a morning sky, far hills, two fruit trees, grass with flowers
// and the wooden table the basket stands on.
Image Orchard(int w, int h) {
    Painter p(w, h);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    // The picture is not square, so a true circle needs a smaller radius in the y direction. At
    // 760 x 1000 a radius of 0.1 is 76 pixels across, and 0.1 * 0.76 of the height is 76 pixels
    // too.
    auto round = [aspect](float cx, float cy, float r) { return Ellipse(cx, cy, r, r * aspect); };
    // Painted from far to near. The sky reaches slightly below the start of the grass at 0.6, so
    // no gap can open between the two.
    p.Gradient({140, 206, 250}, {222, 243, 255}, 0, 0.62f);
    p.Paint(round(0.15f, 0.66f, 0.4f), {168, 214, 130}, 1, 0, 0.35f, 0.6f, 0.7f);
    p.Paint(round(0.85f, 0.68f, 0.42f), {150, 204, 116}, 1, 0.4f, 0.35f, 1, 0.7f);
    // Opaque, and drawn after the hills because it covers their feet.
    p.Gradient({126, 196, 96}, {96, 168, 72}, 0.6f, 1.0f);
    for (const float x : {0.2f, 0.8f}) {
        // Tight bounds are passed for the small shapes here; without them the whole orchard would
        // be sampled for every trunk, fruit and petal.
        p.Outlined(Box(x - 0.035f, 0.4f, x + 0.035f, 0.64f), {141, 98, 70}, 0.006f, x - 0.04f, 0.4f, x + 0.04f, 0.65f);
        const Shape crown =
            Union(Union(round(x - 0.09f, 0.4f, 0.11f), round(x + 0.09f, 0.4f, 0.11f)), round(x, 0.33f, 0.14f));
        // The crown follows the trunk and hides its top. The three rounds are one shape, so no
        // outline runs between them.
        p.Outlined(crown, {76, 160, 72}, 0.006f, x - 0.22f, 0.2f, x + 0.22f, 0.5f);
        p.Paint(round(x - 0.05f, 0.3f, 0.05f), {110, 190, 96}, 1, x - 0.12f, 0.24f, x + 0.02f, 0.36f);
        const float dots[][2] = {{-0.1f, 0.38f}, {0.06f, 0.3f}, {0.11f, 0.41f}, {-0.03f, 0.44f}, {-0.12f, 0.31f}};
        for (const auto& d : dots) {
            // The left tree bears fruits in the apple's red, the right one in the orange's colour.
            const Rgb fruit = x < 0.5f ? Rgb{226, 54, 54} : Rgb{250, 150, 30};
            p.Outlined(round(x + d[0], d[1], 0.022f), fruit, 0.004f, x + d[0] - 0.04f, d[1] - 0.04f, x + d[0] + 0.04f,
                       d[1] + 0.04f);
        }
    }
    for (int i = 0; i < 14; ++i) {
        // Fourteen flowers from x 0.06 to 0.944. The height cycles through 0.66, 0.76 and 0.71 in
        // step with the colours, so pink flowers stand highest, white ones lowest and yellow ones
        // between.
        const float x = 0.06f + 0.068f * static_cast<float>(i), y = 0.66f + 0.05f * static_cast<float>((i * 5) % 3);
        const Rgb petals = i % 3 == 0 ? Rgb{255, 120, 160} : (i % 3 == 1 ? Rgb{255, 255, 255} : Rgb{255, 210, 70});
        for (int k = 0; k < 5; ++k) {
            // Five petals, 72 degrees apart. The y offset is scaled by the aspect for the same
            // reason as the circles.
            const float a = static_cast<float>(k) * 1.2566f;
            p.Paint(round(x + 0.012f * std::cos(a), y + 0.012f * aspect * std::sin(a), 0.009f), petals, 1, x - 0.03f,
                    y - 0.03f, x + 0.03f, y + 0.03f);
        }
        p.Paint(round(x, y, 0.006f), {255, 200, 40}, 1, x - 0.02f, y - 0.02f, x + 0.02f, y + 0.02f);
    }
    // The table: its top at the basket's foot, its front and legs below.
    p.Outlined(Box(0.08f, 0.8f, 0.92f, 0.835f), {196, 140, 88}, 0.005f, 0.07f, 0.79f, 0.93f, 0.85f);
    p.Outlined(Box(0.12f, 0.835f, 0.88f, 0.87f), {160, 108, 64}, 0.005f, 0.11f, 0.83f, 0.89f, 0.88f);
    for (const float x : {0.16f, 0.84f})
        p.Outlined(Box(x - 0.025f, 0.87f, x + 0.025f, 0.99f), {150, 100, 60}, 0.005f, x - 0.03f, 0.86f, x + 0.03f, 1);
    return p.Take();
}

// The title screen's picture: a basket full of fruits in a sunny round.
Image Cover(int size) {
    // Layers from back to front: two sunny rounds, the fruits, then the basket's front.
    Painter p(size, size);
    p.Paint(Circle(0.5f, 0.5f, 0.48f), {255, 226, 130});
    p.Paint(Circle(0.5f, 0.5f, 0.42f), {255, 238, 170});
    const auto& kinds = FruitKinds();
    const int fruit = size * 30 / 100;
    // Each row holds an index into FruitKinds and the top-left corner in percent of the size. At
    // size 720 the first is the apple, 216 pixels wide, at (100, 216). Later rows overlap earlier
    // ones.
    const int at[][3] = {{0, 14, 30}, {2, 38, 22}, {5, 54, 28}, {3, 26, 38}, {9, 46, 36}, {10, 64, 24}, {8, 10, 44}};
    for (const auto& a : at)
        p.Lay(FruitPicture(kinds[static_cast<size_t>(a[0])], fruit), size * a[1] / 100, size * a[2] / 100);
    // Laid last, so that the lower parts of the fruits vanish behind it and seem to stand inside
    // the basket.
    const Image front = BasketFront(size * 80 / 100, size * 40 / 100);
    p.Lay(front, size * 10 / 100, size * 55 / 100);
    return p.Take();
}

// The interface's white icons (tinted by their images): a hand for stepping by hand, a play sign
// for auto mode, and a speech bubble for hearing the title again.
Image Icon(const std::string& name) {
    // A name other than "Manual" or "Auto" gets the speech bubble.
    Painter p(128, 128);
    if (name == "Manual") {
        p.Paint(Union(Ellipse(0.5f, 0.66f, 0.24f, 0.22f), Box(0.26f, 0.5f, 0.74f, 0.7f)), kWhite);
        // Four fingers side by side. Their tips are at 0.22, 0.18, 0.18 and 0.22, so the two in
        // the middle are longer.
        for (int i = 0; i < 4; ++i)
            p.Paint(Bar(0.32f + 0.12f * i, 0.5f, 0.32f + 0.12f * i, 0.16f + 0.04f * std::abs(i - 1.5f), 0.1f), kWhite);
        p.Paint(Bar(0.27f, 0.62f, 0.12f, 0.44f, 0.11f), kWhite);
    } else if (name == "Auto") {
        // A ring with a play triangle inside it.
        p.Paint(Minus(Circle(0.5f, 0.5f, 0.42f), Circle(0.5f, 0.5f, 0.33f)), kWhite);
        p.Paint(Polygon({{0.4f, 0.3f}, {0.72f, 0.5f}, {0.4f, 0.7f}}), kWhite);
    } else {
        // The dots are cut out of the bubble, not painted on it: the icon has one colour, so they
        // can be seen only as holes.
        const Shape dots =
            Union(Circle(0.34f, 0.44f, 0.05f), Union(Circle(0.5f, 0.44f, 0.05f), Circle(0.66f, 0.44f, 0.05f)));
        p.Paint(Minus(Union(Ellipse(0.5f, 0.44f, 0.4f, 0.3f), Polygon({{0.26f, 0.6f}, {0.4f, 0.66f}, {0.18f, 0.86f}})),
                      dots),
                kWhite);
    }
    return p.Take();
}

// The badge of the app's world on the title screen: a smiling globe with a star.
Image Badge(int size) {
    Painter p(size, size);
    p.Outlined(Circle(0.5f, 0.5f, 0.44f), {90, 180, 240}, 0.02f);
    p.Paint(Ellipse(0.36f, 0.38f, 0.14f, 0.1f), {120, 200, 110});
    p.Paint(Ellipse(0.66f, 0.64f, 0.16f, 0.12f), {120, 200, 110});
    p.Outlined(Polygon({{0.8f, 0.06f},
                        {0.84f, 0.17f},
                        {0.96f, 0.17f},
                        {0.86f, 0.24f},
                        {0.9f, 0.35f},
                        {0.8f, 0.28f},
                        {0.7f, 0.35f},
                        {0.74f, 0.24f},
                        {0.64f, 0.17f},
                        {0.76f, 0.17f}}),
               {255, 206, 60}, 0.015f);
    // After the land patches, which would otherwise cover parts of the eyes and the smile.
    Face(p, 0.5f, 0.52f, 1.2f);
    return p.Take();
}

// A word on a white rounded card (the floating word picture, and the title at a larger size).
Image WordCard(const std::string& word, bool arabic, int size) {
    // The card is sized from the rendered text, so the text has to be drawn before the painter for
    // the card can be made.
    platform::text::TextSettings settings;
    settings.size = size;
    settings.bold = true;
    settings.color = platform::Color{61 / 255.0f, 44 / 255.0f, 94 / 255.0f, 1};
    const platform::text::RenderedText text =
        platform::text::RenderText(arabic ? platform::text::ShapeArabic(word, false, false) : word, settings);
    // Adds padding but keeps a smallest size, so that short words do not get tiny cards. At size
    // 56 a text of 100 x 60 would need 156 x 88 and gets 160 x 96.
    const int w = std::max(160, text.image.width + size), h = std::max(96, text.image.height + size / 2);
    Painter card(w, h);
    // Half the card's height as a share of its width, which makes the ends true half circles. On a
    // 160 x 96 card it is 0.3, or 48 pixels.
    const float rx = 0.5f * static_cast<float>(h) / static_cast<float>(w);
    card.Paint(Union(Box(rx, 0, 1 - rx, 1), Union(Ellipse(rx, 0.5f, rx, 0.5f), Ellipse(1 - rx, 0.5f, rx, 0.5f))),
               kWhite);
    Image out = card.Take();
    const int ox = (w - text.image.width) / 2, oy = (h - text.image.height) / 2;
    for (int y = 0; y < text.image.height; ++y)
        for (int x = 0; x < text.image.width; ++x) {
            // The text is mixed into the colour channels by its own alpha. The card's alpha is
            // left alone, so the text cannot change the card's outline. The padding keeps both
            // offsets positive, so the text stays within the card.
            const std::uint8_t* src = text.image.Pixel(x, y);
            const float a = src[3] / 255.0f;
            std::uint8_t* dst = out.Pixel(ox + x, oy + y);
            for (int k = 0; k < 3; ++k) dst[k] = static_cast<std::uint8_t>(dst[k] + (src[k] - dst[k]) * a);
        }
    return out;
}

// Names an asset of this archive. The name has to match the one given to the Picture, Sound,
// json_file or prefab call that makes it.
json Ref(const std::string& name) { return {{"asset", "archive:" + name}}; }
// Points at an object by its path from the prefab's root, with ":type" added when one of its
// components is meant, as in "UICanvas/Fade:platform.ui.Image".
json Obj(const std::string& path) { return {{"ref", path}}; }
// Leaves out "fields" when there are none, instead of writing an empty object.
json Component(const std::string& type, json fields = json::object()) {
    return fields.empty() ? json{{"type", type}} : json{{"type", type}, {"fields", std::move(fields)}};
}
json Renderer(const std::string& sprite, int order) {
    return Component("platform.SpriteRenderer", {{"sprite", Ref(sprite)}, {"sortingOrder", order}});
}
// Scales x and y alike, with the peak at 40% of the length. Scale(1, 1.18, 1, 0.5) starts at 1,
// reaches 1.18 at 0.2 seconds and is back at 1 at 0.5. The empty path means the animated object
// itself.
json Scale(float from, float peak, float to, float length) {
    json curves = json::array();
    for (const char* axis : {"localScale.x", "localScale.y"})
        curves.push_back({{"path", ""},
                          {"type", "Transform"},
                          {"property", axis},
                          {"keys", {{0, from}, {length * 0.4f, peak}, {length, to}}}});
    return curves;
}
// With a trigger the state is left as soon as the trigger is set; with an empty one it is left
// when its clip has played to the end. Nothing is blended, since the duration is 0.
json Transition(const std::string& from, const std::string& to, const std::string& trigger) {
    json t = {{"from", from}, {"to", to}, {"duration", 0}};
    if (trigger.empty()) {
        t["hasExitTime"] = true;
        t["exitTime"] = 1;
    } else {
        t["hasExitTime"] = false;
        t["conditions"] = {{{"parameter", trigger}, {"mode", "If"}}};
    }
    return t;
}
// Each clip becomes a state of the same name. The first state and the names in the transitions
// therefore have to be keys of clips.
json Controller(const std::string& name, const std::vector<std::string>& triggers, const std::string& first, json clips,
                json transitions) {
    json parameters = json::array(), states = json::array();
    for (const auto& t : triggers) parameters.push_back({{"name", t}, {"type", "Trigger"}});
    for (auto& [state, clip] : clips.items()) states.push_back({{"name", state}, {"clip", state}});
    return {
        {"name", name},
        {"parameters", parameters},
        {"clips", clips},
        {"layers", {{{"name", "Base"}, {"defaultState", first}, {"states", states}, {"transitions", transitions}}}}};
}
// Both anchors are the same point, so the size is fixed and x and y are offsets from that point.
// Anchor (1, 1) with (-130, -120) lies inwards from the top right corner.
json Rect(float ax, float ay, float x, float y, float w, float h) {
    return {{"anchorMin", {ax, ay}}, {"anchorMax", {ax, ay}}, {"sizeDelta", {w, h}}, {"anchoredPosition", {x, y}}};
}
// Anchors at opposite corners with no extra size make the element fill its parent.
json Stretch() { return {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}; }
// Returns a list with one call to a method of ChangeShoot on the root object. The argument is left
// out when none is given.
json Call(const std::string& method, json arg = nullptr) {
    json c = {{"target", "."}, {"call", "Legacy.FruitsStory.ChangeShoot." + method}};
    if (!arg.is_null()) c["arg"] = std::move(arg);
    return json::array({c});
}
// The look and structure come from the kit's prefab; only what differs is overridden. Keys name a
// child and a component, "." being the button itself.
json IconButton(const std::string& name, json rect, const std::string& icon, const char* colour, json onClick,
                bool active) {
    return {
        {"prefab", "res:Kit/IconButton"},
        {"name", name},
        {"overrides",
         {{"rect", std::move(rect)},
          {"active", active},
          {".:platform.ui.Image", {{"color", colour}}},
          {".:platform.ui.Button", {{"onClick", std::move(onClick)}}},
          {"Icon:platform.ui.Image", {{"sprite", icon.rfind("res:", 0) == 0 ? json{{"asset", icon}} : Ref(icon)}}}}}};
}

// Followed by the fruit's index, which gives "FruitIn_0" to "FruitIn_10".
constexpr const char* kFruitInClip = "FruitIn_";

} // namespace

// Fills entries and manifest in the order pictures, sounds, animations, prefabs and page. The
// parts refer to each other by asset name, so a name changed in one place has to be changed
// wherever Ref uses it. Whether everything could be made is checked once, at the end.
bool ArchiveBuilder::FruitsStory(const Content& c, Entries& entries, json& manifest, std::string* error) {
    // A language other than English is treated as Arabic: in the words, in the voice and in the
    // direction of the layout.
    const bool arabic = c.ContentLanguage != Content::Language::English;
    // Derived from the content's ID, so the same story gets the same seeds again. The offsets used
    // below, up to 400, stay under the factor 4099, so the seeds of neighbouring IDs do not meet.
    const unsigned seed = static_cast<unsigned>(c.ID) * 4099u;
    Archive archive{entries, manifest, error, {}};
    auto json_file = [&](const std::string& folder, const std::string& name, const json& doc, const char* type) {
        archive.File(folder + "/" + name + ".json", doc.dump(1), true, name, {{"type", type}});
    };
    // The root object is moved into a document whose list of objects has one element.
    auto prefab = [&](const std::string& name, json root) {
        json doc = {{"format", "velmoro-prefab/1"}, {"objects", json::array({std::move(root)})}};
        archive.File("templates/" + name + ".prefab.json", doc.dump(1), true, name, {{"type", "prefab"}});
    };
    const auto& kinds = FruitKinds();
    // An English story without an English title falls back to the other title.
    const std::string title = arabic ? c.Title : (c.EnglishTitle.empty() ? c.Title : c.EnglishTitle);

    // Pictures: the fruits, the basket, the orchard, the title screen and the interface's icons.
    for (size_t i = 0; i < kinds.size(); ++i) {
        archive.Picture(std::string("Fruit_") + kinds[i].name, FruitPicture(kinds[i], 256), 160);
        archive.Picture(std::string("Word_") + kinds[i].name,
                        WordCard(arabic ? kinds[i].arabic : kinds[i].english, arabic, 56), 200);
    }
    archive.Picture("BasketFront", BasketFront(330, 170), 100);
    archive.Picture("BasketBack", BasketBack(300, 70), 100);
    archive.Picture("Orchard", Orchard(760, 1000), 100);
    archive.Picture("Cover", Cover(720), 100);
    archive.Picture("Title", WordCard(title, arabic, 84), 100);
    archive.Picture("Badge", Badge(220), 100);
    // Stored as "Icon_Manual", "Icon_Auto" and "Icon_Voice", the names that the buttons and the
    // auto mode images below refer to.
    for (const char* icon : {"Manual", "Auto", "Voice"}) archive.Picture(std::string("Icon_") + icon, Icon(icon), 100);
    manifest["PageMaterial"] = {{"type", "material"}, {"shader", "Sprites/Default"}};

    // Words and sounds: each fruit's word, the line it is named with in the basket, each shoot's
    // music, a pop for a touch, and the title's narration.
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::string word = arabic ? kinds[i].arabic : kinds[i].english;
        // The bare word, for a touch. The line below puts the same word in a short phrase, for the
        // moment the fruit lands. Separate seed ranges, 0 to 10 and 100 to 110, keep the two sets
        // apart.
        archive.Sound(std::string("a_") + kinds[i].name, Narration(word, arabic, seed + static_cast<unsigned>(i)));
        archive.Sound(std::string("Line_") + kinds[i].name,
                      Narration((arabic ? std::string("في السلة ") : std::string("In the basket, a ")) + word, arabic,
                                seed + 100 + static_cast<unsigned>(i)));
        archive.Sound("Music_" + std::to_string(i),
                      Wav(Melody(seed + 200 + static_cast<unsigned>(i), 1.2, 0.15, 0.3f)));
    }
    archive.Sound("Pop", Wav(Melody(seed + 300, 0.2, 0.1, 0.3f)));
    const std::string instructions = arabic ? "المس الفواكه لتسمع أسماءها" : "Touch the fruits to hear their names";
    // The title and the instructions are spoken as one sound. The page plays it on opening, and
    // the voice button of the title screen plays it again.
    archive.Sound("TitleVoice", Narration(title + ". " + instructions, arabic, seed + 400));

    // Animations: the basket's bounce (it shows the shoot's fruit as it lands), a fruit popping in
    // (and then named), bouncing when touched, and going out; the header fruits pop in too; the
    // word picture rises, fades and removes itself.
    json basketClip = {{"name", "BasketStep"},
                       {"length", 0.5},
                       {"curves", Scale(1, 1.08f, 1, 0.5f)},
                       {"events", {{{"time", 0.15}, {"function", "PlayFruitAnimation"}}}}};
    json idle = {{"name", "Idle"}, {"length", 1}, {"curves", json::array()}};
    // Step also leads to itself: pressing again during the bounce restarts it, and with it the
    // event that shows the fruit. Left alone, it returns to Idle.
    json_file("animators", "Basket",
              Controller("Basket", {"Step"}, "Idle", {{"Idle", idle}, {"Step", basketClip}},
                         {Transition("Idle", "Step", "Step"), Transition("Step", "Step", "Step"),
                          Transition("Step", "Idle", "")}),
              "animator");
    json bounce = {{"name", "Bounce"}, {"length", 0.5}, {"curves", Scale(1, 1.18f, 1, 0.5f)}};
    // Shrinks the fruit to nothing within 1.2 seconds.
    json out = {{"name", "Out"},
                {"length", 1.2},
                {"curves",
                 {{{"path", ""}, {"type", "Transform"}, {"property", "localScale.x"}, {"keys", {{0, 1}, {1.2, 0}}}},
                  {{"path", ""}, {"type", "Transform"}, {"property", "localScale.y"}, {"keys", {{0, 1}, {1.2, 0}}}}}}};
    // Each fruit needs a controller of its own because the event in its entry clip carries the
    // fruit's index.
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::string in = kFruitInClip + std::to_string(i);
        json inClip = {
            {"name", in},
            {"length", 0.45},
            {"curves", Scale(0, 1.12f, 1, 0.45f)},
            {"events", {{{"time", 0.05}, {"function", "ChangeBasketElements"}, {"arg", static_cast<int>(i)}}}}};
        // Out can be reached from the three other states, so a fruit can leave even while it is
        // popping in or bouncing. No transition leads away from Out, so the fruit stays at scale
        // 0.
        json_file("animators", "BasketFruitMotion_" + std::to_string(i),
                  Controller("BasketFruit", {"Play", "Out"}, "In",
                             {{"In", inClip}, {"Idle", idle}, {"Bounce", bounce}, {"Out", out}},
                             {Transition("In", "Idle", ""), Transition("Idle", "Bounce", "Play"),
                              Transition("Bounce", "Idle", ""), Transition("In", "Out", "Out"),
                              Transition("Idle", "Out", "Out"), Transition("Bounce", "Out", "Out")}),
                  "animator");
    }
    // The header fruits rest at scale 0.3. The curves set the scale itself and do not multiply it,
    // so these clips must end at 0.3 and not at 1, and even the idle clip holds that value.
    json pop = {{"name", "Pop"}, {"length", 0.4}, {"curves", Scale(0, 0.36f, 0.3f, 0.4f)}};
    json small = {{"name", "Bounce"}, {"length", 0.5}, {"curves", Scale(0.3f, 0.38f, 0.3f, 0.5f)}};
    json smallIdle = {{"name", "Idle"}, {"length", 1}, {"curves", Scale(0.3f, 0.3f, 0.3f, 1)}};
    // One controller serves the whole row, since none of its clips depends on which fruit it
    // moves.
    json_file("animators", "Header",
              Controller("Header", {"Play"}, "Pop", {{"Pop", pop}, {"Idle", smallIdle}, {"Bounce", small}},
                         {Transition("Pop", "Idle", ""), Transition("Idle", "Bounce", "Play"),
                          Transition("Bounce", "Idle", "")}),
              "animator");
    // The word fades in by 0.2 seconds, holds until 1.2 and is gone at 1.6, rising from 0.6 to 1.4
    // meanwhile. The event at the very end removes it, so it must not come before the last key.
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
                  {"keys", {{0, 0.6}, {1.6, 1.4}}}}}},
               {"events", {{{"time", 1.6}, {"function", "DestroyME"}}}}},
              "animationclip");
    // The child must be called "Word", as the clip's curves find it by that path. It starts
    // transparent, so nothing flashes up before the clip runs. Order 30 puts it in front of the
    // basket at 20 and the header at 22.
    prefab("WordPicture",
           {{"name", "WordPicture"},
            {"components",
             {Component("Legacy.TextFading", {{"textSprite", Obj("Word:platform.SpriteRenderer")}}),
              Component("platform.Animation", {{"clip", Ref("WordPictureClip")}})}},
            {"children",
             {{{"name", "Word"},
               {"components",
                {Component("platform.SpriteRenderer", {{"color", {1, 1, 1, 0}}, {"sortingOrder", 30}})}}}}}});

    // What a touched fruit answers with.
    auto touch = [&](size_t i, const std::string& trigger) {
        const std::string name = kinds[i].name;
        // Gives the touched object its word card, its spoken word and the pop, together with the
        // template that the card floats in. The trigger has to be a parameter of the object's own
        // controller, which is "Play" for both kinds of fruit.
        return Component(
            "Legacy.FruitsStory.TouchInput",
            {{"Data", {{"sprite", Ref("Word_" + name)}, {"audioClip", Ref("a_" + name)}, {"sfx", Ref("Pop")}}},
             {"TextTemplate", Ref("WordPicture")},
             {"TriggerName", trigger},
             {"clikedAnimationTrigger", "Bounce"}});
    };
    // The basket's fruits, copied in at the basket's mouth; each names itself as it lands.
    json lines = json::array();
    // In the order of the fruits, so that an index picks the right line.
    for (const auto& kind : kinds) lines.push_back(Ref(std::string("Line_") + kind.name));
    json basketFruits = json::array();
    for (size_t i = 0; i < kinds.size(); ++i) {
        json touchInput = touch(i, "Play");
        // Fruits in the basket also get the list of lines; the copies in the header do not, as
        // they are not named again on arrival.
        touchInput["fields"]["shootsVO"] = lines;
        const std::string name = "BasketFruit_" + std::to_string(i);
        // The position is that of the "Fruit" object in the basket: -2.3 for the basket plus 1.2
        // for the child gives -1.1. Order 19 lies between the basket's back at 18 and its front at
        // 20, which makes the fruit sit inside.
        prefab(name, {{"name", name},
                      {"transform", {{"position", {0, -1.1, 0}}}},
                      {"components",
                       {Renderer(std::string("Fruit_") + kinds[i].name, 19),
                        Component("platform.BoxCollider2D", {{"size", {1.3, 1.3}}}),
                        Component("platform.Animator", {{"controller", Ref("BasketFruitMotion_" + std::to_string(i))}}),
                        touchInput}}});
        basketFruits.push_back(Ref(name));
    }

    // The player: the basket controller, the header row (from the side the story reads from) and the
    // interface.
    json music = json::array(), headers = json::array(), headerObjects = json::array();
    for (size_t i = 0; i < kinds.size(); ++i) music.push_back(Ref("Music_" + std::to_string(i)));
    // One fewer than there are fruits: the last one stays in the basket, as no fruit follows to
    // push it into the row. The names run from H0 to H9.
    for (size_t i = 0; i + 1 < kinds.size(); ++i) {
        const std::string name = "H" + std::to_string(i);
        headers.push_back(Obj("Header/" + name));
        // The objects start inactive and are shown as their fruits leave the basket. The row
        // begins at the reading side: for Arabic at x 2.34, going left by 0.52 a fruit, so the
        // tenth ends at -2.34. An English row is the mirror image.
        headerObjects.push_back(
            {{"name", name},
             {"active", false},
             {"transform",
              {{"position", {(arabic ? 2.34f : -2.34f) + (arabic ? -0.52f : 0.52f) * static_cast<float>(i), 0, 0}},
               {"scale", {0.3, 0.3, 1}}}},
             {"components",
              {Renderer(std::string("Fruit_") + kinds[i].name, 22),
               Component("platform.BoxCollider2D", {{"size", {1.6, 1.6}}}),
               Component("platform.Animator", {{"controller", Ref("Header")}}), touch(i, "Play")}}});
    }
    // The lists of fruits, lines and music run in parallel, one entry for each fruit, and have to
    // keep the same order. HeaderFruits is one shorter.
    json basket = {
        {"name", "Basket"},
        {"transform", {{"position", {0, -2.3, 0}}}},
        {"components",
         {Renderer("BasketFront", 20), Component("platform.Animator", {{"controller", Ref("Basket")}}),
          Component("Legacy.FruitsStory.TouchInput", {{"TriggerName", "Step"},
                                                      {"Fruit", Obj("Basket/Fruit")},
                                                      {"fruits", basketFruits},
                                                      {"shootsVO", lines},
                                                      {"shootsMusic", music},
                                                      {"HeaderFruits", headers}})}},
        {"children",
         {{{"name", "Back"}, {"transform", {{"position", {0, 0.62, 0}}}}, {"components", {Renderer("BasketBack", 18)}}},
          {{"name", "Fruit"}, {"transform", {{"position", {0, 1.2, 0}}}}}}}};

    // Pictures ignore touches unless asked otherwise, so they do not block what lies behind them.
    auto image = [](const std::string& name, json rect, const std::string& sprite, bool touches = false) {
        return json{{"name", name},
                    {"rect", std::move(rect)},
                    {"components",
                     {Component("platform.ui.Image",
                                {{"sprite", Ref(sprite)}, {"preserveAspect", true}, {"raycastTarget", touches}})}}};
    };
    const std::string dialect = arabic ? "العربية الفصحى" : "English";
    // Next, Previous and Exit start inactive because the title screen is shown first. Fade starts
    // fully transparent and takes no touches, so it does not get in the way of the buttons. The
    // names of the children are part of the paths given to ChangeShoot below, and the positions of
    // two of them in the list matter as well.
    json interface = {
        {"name", "UICanvas"},
        {"rect", Stretch()},
        {"components",
         {Component("platform.ui.Canvas", {{"sortingOrder", 5}}),
          Component("platform.ui.CanvasScaler", {{"uiScaleMode", "ScaleWithScreenSize"},
                                                 {"referenceResolution", {1080, 1920}},
                                                 {"matchWidthOrHeight", 0.5}})}},
        {"children",
         {{{"name", "Canvas"},
           {"rect", Stretch()},
           {"components", {Component("platform.ui.Image", {{"color", "#FFF4D9FF"}})}},
           {"children",
            {image("Cover", Rect(0.5f, 0.5f, 0, 250, 860, 860), "Cover"),
             image("Title", Rect(0.5f, 0.5f, 0, -300, 900, 200), "Title"),
             {{"name", "TitleVoice"},
              {"components",
               {Component("platform.AudioSource", {{"clip", Ref("TitleVoice")}, {"playOnAwake", false}})}}}}}},
          image("VelmoriWorld", Rect(0.5f, 1, 0, -190, 200, 200), "Badge"),
          {{"name", "Dialects"},
           {"rect", Rect(0.5f, 0.5f, 0, -470, 520, 100)},
           {"components",
            {Component("platform.ui.Image", {{"color", "#FFFFFFFF"},
                                             {"sprite", {{"asset", "builtin:Pill"}}},
                                             {"type", "Sliced"},
                                             {"pixelsPerUnitMultiplier", 0.8},
                                             {"raycastTarget", false}})}},
           {"children",
            {{{"name", "Label"},
              {"rect", Stretch()},
              {"components",
               {Component("platform.ui.Label",
                          {{"text", arabic ? platform::text::ShapeArabic(dialect, false, false) : dialect},
                           {"fontSize", 44},
                           {"bold", true},
                           {"color", "#3D2C5EFF"},
                           {"alignment", "MiddleCenter"},
                           {"raycastTarget", false}})}}}}}},
          {{"prefab", "res:Kit/PillButton"},
           {"name", "StartB"},
           {"overrides",
            {{"rect", {{"anchoredPosition", {0, -680}}, {"sizeDelta", {440, 170}}}},
             {".:platform.ui.Image", {{"color", "#FF7A6BFF"}}},
             {".:platform.ui.Button", {{"onClick", Call("StartTheGame")}}},
             {"Label:platform.ui.Label",
              {{"text", arabic ? platform::text::ShapeArabic("ابدأ", false, false) : std::string("Start")}}}}}},
          IconButton("Auto", Rect(0.5f, 0.5f, -380, -680, 170, 170), "Icon_Manual", "#4FB3FFFF", Call("AutoMode"),
                     true),
          IconButton("DialectsButton", Rect(0.5f, 0.5f, 380, -680, 170, 170), "Icon_Voice", "#8BC34AFF",
                     json::array({{{"target", "UICanvas/Canvas/TitleVoice"}, {"call", "platform.AudioSource.Play"}}}),
                     true),
          IconButton("Next", Rect(0, 0, 160, 170, 190, 190),
                     arabic ? "res:Story/Icons/ArrowLeft" : "res:Story/Icons/ArrowRight", "#FF9F43FF",
                     Call("SwitchScenes", "Next"), false),
          IconButton("Previous", Rect(1, 0, -160, 170, 190, 190),
                     arabic ? "res:Story/Icons/ArrowRight" : "res:Story/Icons/ArrowLeft", "#4FB3FFFF",
                     Call("SwitchScenes", "Previous"), false),
          IconButton("Exit", Rect(1, 1, -130, -120, 160, 160), "res:Home/Icons/HomeIcon", "#FF7A6BFF",
                     Call("ExitTheGame"), false),
          {{"name", "Fade"},
           {"rect", Stretch()},
           {"components", {Component("platform.ui.Image", {{"color", "#00000000"}, {"raycastTarget", false}})}}}}}};
    // Mirrored for an English story: its forward arrow is on the right.
    if (!arabic) {
        // Children 6 and 7, counted from zero, are Next and Previous. A child added or removed
        // before them shifts these numbers. Their arrow pictures were already chosen by language
        // above, so only the places are swapped.
        interface["children"][6]["overrides"]["rect"] = Rect(1, 0, -160, 170, 190, 190);
        interface["children"][7]["overrides"]["rect"] = Rect(0, 0, 160, 170, 190, 190);
    }
    // The paths start at this prefab's root, so they have to follow the names of the three
    // children: Basket, Header and UICanvas. Field names such as "Preivews" are keys and have to
    // be kept as they are spelt.
    prefab(
        "FruitsPlayer",
        {{"name", "FruitsPlayer"},
         {"components",
          {Component("Legacy.FruitsStory.ChangeShoot", {{"UICanvas", Obj("UICanvas")},
                                                        {"Next", Obj("UICanvas/Next")},
                                                        {"Preivews", Obj("UICanvas/Previous")},
                                                        {"StartB", Obj("UICanvas/StartB")},
                                                        {"Dialects", Obj("UICanvas/Dialects")},
                                                        {"DialectsButton", Obj("UICanvas/DialectsButton")},
                                                        {"VelmoriWorld", Obj("UICanvas/VelmoriWorld")},
                                                        {"Auto", Obj("UICanvas/Auto")},
                                                        {"Canvas", Obj("UICanvas/Canvas")},
                                                        {"Exit", Obj("UICanvas/Exit")},
                                                        {"fadeSpeed", 0.8},
                                                        {"waitAfterFadingInTime", 0.8},
                                                        {"FadeImg", Obj("UICanvas/Fade:platform.ui.Image")},
                                                        {"AutoModeImages", {Ref("Icon_Manual"), Ref("Icon_Auto")}},
                                                        {"TouchInput", Obj("Basket:Legacy.FruitsStory.TouchInput")}})}},
         {"children",
          {basket,
           {{"name", "Header"}, {"transform", {{"position", {0, 3.55, 0}}}}, {"children", headerObjects}},
           interface}}});

    // The one page: the orchard and the title's narration; it lets the fruits sound at once.
    json_file(
        "clips", "Page01_Open",
        {{"name", "Page01_Open"}, {"length", 0.1}, {"events", {{{"time", 0.05}, {"function", "AllowPageLabels"}}}}},
        "animationclip");
    // The narration starts by itself when the page appears, unlike the copy in the interface,
    // which waits for its button. The opening clip on the page sends AllowPageLabels after 0.05
    // seconds.
    prefab(
        "Page01",
        {{"name", "Page01"},
         {"children",
          {{{"name", "Narration"},
            {"components",
             {Component("platform.AudioSource", {{"clip", Ref("TitleVoice")}, {"playOnAwake", true}}),
              Component("AudioTag", {{"TagType", "VO"}})}}}}},
         {"components",
          {Component("platform.SpriteRenderer", {{"sprite", Ref("Orchard")}, {"sharedMaterial", Ref("PageMaterial")}}),
           Component("Velmoro.Engine.Contents.Story.Page"),
           Component("platform.Animation", {{"clip", Ref("Page01_Open")}})}}});

    // A single page is listed, since the steps from fruit to fruit belong to FruitsPlayer, the
    // main template. The story's own auto mode is off; the player has an Auto button instead.
    // TemplateName has to match the prefab's name.
    json data = {{"Data",
                  {{{"TemplateName", "Page01"},
                    {"hasClose", true},
                    {"CloseOffset", {0, 0}},
                    {"PrevOffset", {0, 0}},
                    {"NextOffset", {0, 0}}}}},
                 {"CameraSize", 5},
                 {"HasMute", true},
                 {"HasAutoMode", false},
                 {"HasReplayFrame", false},
                 {"StoryWidth", 2730},
                 {"MainTemplate", Ref("FruitsPlayer")}};
    entries["StoryData.json"] = {data.dump(1), true};
    manifest["StoryData"] = {{"type", "json"}, {"entry", "StoryData.json"}};
    // An entry without bytes counts as one that could not be made. The first one found ends the
    // story with its name in the message, if the caller wants one. The check runs over the whole
    // map, including entries that were there before this method ran.
    for (const auto& [name, entry] : entries)
        if (entry.bytes.empty()) {
            if (error) *error = "cannot make " + name + " of the fruits story";
            return false;
        }
    return true;
}

} // namespace democontent
