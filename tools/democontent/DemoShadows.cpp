/*
 * Draws simple things for a shadow game, along with a sky and hills to set behind them. The
 * functions from Apple to Boat paint on a square Painter they are handed, back to front, and
 * ShadowPicture picks one by index and takes the finished image. ShadowThings lists the same
 * things in the same order, so one index serves both. ShadowBackground fills its own sky and lays
 * a painted layer over it.
 */
#include "tools/democontent/DemoShadows.h"

#include "tools/democontent/DemoShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace democontent {
namespace {

using namespace shapes;

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kInk{52, 40, 70};

// A shape is a test of a point in unit coordinates (0..1, y down); each is painted with 4x4
// samples per pixel, so the edges are smooth, over what is already there.

class Painter {
public:
    // One size serves both directions, so circles stay round and outlines are equally wide all
    // round.
    explicit Painter(int size) : size_(size), img_(size, size) {}
    void Paint(const Shape& inside, Rgb c) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside((x + (sx + 0.5f) / 4) / size_, (y + (sy + 0.5f) / 4) / size_) ? 1 : 0;
                if (!hits) continue;
                Blend(img_.Pixel(x, y), c, hits / 16.0f);
            }
    }
    // The shape with an outline of width w (unit coordinates) around it.
    void Outlined(const Shape& inside, Rgb fill, float w = 0.018f) {
        Paint(Grow(inside, w), kInk);
        Paint(inside, fill);
    }
    // Paint must not follow this call, since the pixels have been moved away.
    platform::Image Take() { return std::move(img_); }

    // Checks eight directions at distance w instead of the true distance, which costs up to nine
    // shape tests a sample.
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
        // On an opaque pixel out is 1 and the colours simply mix: red 230 at strength 0.5 over
        // ink's 52 gives 141. On an empty one, dividing by out restores the paint's own colour.
        const float under = p[3] / 255.0f, out = a + under * (1 - a);
        auto mix = [&](std::uint8_t dst, std::uint8_t src) {
            return static_cast<std::uint8_t>(std::lround((src * a + dst * under * (1 - a)) / std::max(out, 1e-6f)));
        };
        p[0] = mix(p[0], c.r), p[1] = mix(p[1], c.g), p[2] = mix(p[2], c.b);
        p[3] = static_cast<std::uint8_t>(std::lround(out * 255));
    }
    int size_;
    platform::Image img_;
};

void Apple(Painter& p) {
    p.Outlined(Box(0.48f, 0.1f, 0.54f, 0.3f), {120, 80, 40});
    p.Outlined(Ellipse(0.64f, 0.2f, 0.12f, 0.05f), {90, 190, 80});
    // Two overlapping circles leave a dip at the top, where the stem's foot is covered.
    p.Outlined(Union(Circle(0.38f, 0.56f, 0.28f), Circle(0.62f, 0.56f, 0.28f)), {230, 50, 50});
    p.Paint(Ellipse(0.34f, 0.46f, 0.05f, 0.09f), {255, 170, 160});
}
void Fish(Painter& p) {
    p.Outlined(Union(Ellipse(0.45f, 0.5f, 0.33f, 0.22f), Polygon({{0.7f, 0.5f}, {0.95f, 0.25f}, {0.95f, 0.75f}})),
               {255, 150, 40});
    p.Outlined(Polygon({{0.35f, 0.3f}, {0.5f, 0.14f}, {0.58f, 0.32f}}), {240, 110, 30});
    p.Paint(Circle(0.27f, 0.45f, 0.045f), kInk);
    p.Paint(Box(0.5f, 0.36f, 0.53f, 0.64f), {240, 110, 30});
}
void Star(Painter& p) {
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 10; ++i) {
        // Even corners are the tips, odd ones the notches. From a centre at 0.54 the top tip
        // reaches 0.09 and the lower ones 0.90, which leaves nearly equal margins.
        const float a = -1.5708f + static_cast<float>(i) * 0.628319f, r = i % 2 ? 0.19f : 0.45f;
        points.push_back({0.5f + r * std::cos(a), 0.54f + r * std::sin(a)});
    }
    p.Outlined(Polygon(points), {255, 205, 40});
}
void House(Painter& p) {
    p.Outlined(Box(0.2f, 0.45f, 0.8f, 0.9f), {250, 220, 150});
    // The roof reaches 0.03 below the top of the walls, so it hides their upper outline.
    p.Outlined(Polygon({{0.1f, 0.48f}, {0.5f, 0.1f}, {0.9f, 0.48f}}), {200, 60, 60});
    p.Outlined(Box(0.42f, 0.62f, 0.58f, 0.9f), {140, 90, 50});
    p.Outlined(Box(0.26f, 0.54f, 0.37f, 0.66f), {140, 200, 250});
    p.Outlined(Box(0.63f, 0.54f, 0.74f, 0.66f), {140, 200, 250});
}
void Tree(Painter& p) {
    p.Outlined(Box(0.43f, 0.55f, 0.57f, 0.92f), {130, 85, 45});
    p.Outlined(Union(Union(Circle(0.5f, 0.3f, 0.2f), Circle(0.32f, 0.46f, 0.17f)), Circle(0.68f, 0.46f, 0.17f)),
               {70, 170, 70});
    p.Paint(Circle(0.4f, 0.3f, 0.035f), {230, 50, 50});
    p.Paint(Circle(0.62f, 0.42f, 0.035f), {230, 50, 50});
}
void Car(Painter& p) {
    p.Outlined(
        Union(Box(0.08f, 0.45f, 0.92f, 0.7f), Polygon({{0.25f, 0.46f}, {0.35f, 0.25f}, {0.68f, 0.25f}, {0.8f, 0.46f}})),
        {60, 130, 230});
    p.Outlined(Polygon({{0.33f, 0.44f}, {0.39f, 0.3f}, {0.49f, 0.3f}, {0.49f, 0.44f}}), {190, 230, 255});
    p.Outlined(Polygon({{0.54f, 0.44f}, {0.54f, 0.3f}, {0.65f, 0.3f}, {0.72f, 0.44f}}), {190, 230, 255});
    for (float x : {0.28f, 0.72f}) {
        p.Outlined(Circle(x, 0.72f, 0.11f), {60, 60, 70});
        p.Paint(Circle(x, 0.72f, 0.045f), {200, 200, 210});
    }
}
void Balloon(Painter& p) {
    // Painted straight in ink, as an outline of 0.018 on both sides would more than triple the
    // string's width.
    p.Paint(Box(0.495f, 0.62f, 0.51f, 0.95f), kInk);
    p.Outlined(Polygon({{0.45f, 0.66f}, {0.5f, 0.6f}, {0.55f, 0.66f}}), {200, 70, 200});
    p.Outlined(Ellipse(0.5f, 0.36f, 0.24f, 0.28f), {220, 90, 220});
    p.Paint(Ellipse(0.42f, 0.26f, 0.05f, 0.08f), {250, 200, 250});
}
void Cat(Painter& p) {
    const Shape ears = Union(Polygon({{0.2f, 0.42f}, {0.24f, 0.1f}, {0.45f, 0.3f}}),
                             Polygon({{0.8f, 0.42f}, {0.76f, 0.1f}, {0.55f, 0.3f}}));
    p.Outlined(Union(ears, Ellipse(0.5f, 0.52f, 0.34f, 0.3f)), {245, 165, 70});
    p.Paint(Circle(0.38f, 0.48f, 0.045f), kInk);
    p.Paint(Circle(0.62f, 0.48f, 0.045f), kInk);
    p.Paint(Polygon({{0.46f, 0.58f}, {0.54f, 0.58f}, {0.5f, 0.63f}}), {230, 90, 110});
    // dy shifts only the outer ends, so each pair of whiskers fans out from one spot at 0.61..0.62
    // beside the nose.
    for (float dy : {-0.03f, 0.03f}) {
        p.Paint(Polygon({{0.08f, 0.6f + dy}, {0.34f, 0.61f}, {0.34f, 0.62f}, {0.08f, 0.61f + dy}}), kInk);
        p.Paint(Polygon({{0.92f, 0.6f + dy}, {0.66f, 0.61f}, {0.66f, 0.62f}, {0.92f, 0.61f + dy}}), kInk);
    }
}
void Boat(Painter& p) {
    p.Outlined(Box(0.49f, 0.12f, 0.53f, 0.62f), {130, 85, 45});
    p.Outlined(Polygon({{0.55f, 0.14f}, {0.55f, 0.58f}, {0.85f, 0.58f}}), {250, 250, 245});
    p.Outlined(Polygon({{0.47f, 0.22f}, {0.47f, 0.58f}, {0.22f, 0.58f}}), {255, 200, 60});
    p.Outlined(Polygon({{0.08f, 0.64f}, {0.92f, 0.64f}, {0.76f, 0.86f}, {0.24f, 0.86f}}), {200, 60, 60});
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. A new entry needs its painter at the same position in ShadowPicture.
const std::vector<ShadowThing>& ShadowThings() {
    static const std::vector<ShadowThing> things{
        {"Apple", "apple", "تفاحة"},     {"Fish", "fish", "سمكة"}, {"Star", "star", "نجمة"},
        {"House", "house", "بيت"},       {"Tree", "tree", "شجرة"}, {"Car", "car", "سيارة"},
        {"Balloon", "balloon", "بالون"}, {"Cat", "cat", "قطة"},    {"Boat", "boat", "قارب"},
    };
    return things;
}

platform::Image ShadowPicture(size_t index, int size) {
    static const std::vector<void (*)(Painter&)> painters{Apple, Fish, Star, House, Tree, Car, Balloon, Cat, Boat};
    Painter p(size);
    // The index wraps round: 9 draws the apple again.
    painters[index % painters.size()](p);
    return p.Take();
}

platform::Image ShadowBackground(int width, int height, int level) {
    static const Rgb skies[] = {{150, 210, 250}, {255, 215, 170}, {200, 185, 245}};
    // Levels repeat after three skies. A negative level turns into a large unsigned number, so the
    // remainder still lies in 0..2.
    const Rgb sky = skies[static_cast<size_t>(level) % 3];
    platform::Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float t = static_cast<float>(y) / static_cast<float>(height);
            std::uint8_t* p = img.Pixel(x, y);
            // Fades up to 60 percent of the way to white at the bottom: a red of 150 is 181
            // halfway down.
            p[0] = static_cast<std::uint8_t>(sky.r + (255 - sky.r) * t * 0.6f);
            p[1] = static_cast<std::uint8_t>(sky.g + (255 - sky.g) * t * 0.6f);
            p[2] = static_cast<std::uint8_t>(sky.b + (255 - sky.b) * t * 0.6f);
            p[3] = 255;
        }
    // Its side is the longer one, so each picture pixel has a counterpart at the same x and y, and
    // the sun stays round. At 1920 x 1080 the ratio is 0.5625, which puts the sun's centre at 0.18
    // * 0.5625 * 1920 = 194 pixels, 18 percent of the height.
    Painter paint(std::max(width, height));
    // The painter is square: the hill and the sun are placed in its units over the wider side.
    const float ratio = static_cast<float>(height) / static_cast<float>(std::max(width, height));
    // The hills are centred below the bottom edge, so only their tops show, from 70 and 80 percent
    // of the height.
    paint.Paint(Ellipse(0.3f, ratio * 1.05f, 0.75f, ratio * 0.35f), {120, 200, 110});
    paint.Paint(Ellipse(0.85f, ratio * 1.1f, 0.5f, ratio * 0.3f), {95, 180, 95});
    paint.Paint(Circle(0.86f, ratio * 0.18f, 0.08f), {255, 220, 90});
    const platform::Image over = paint.Take();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* o = over.Pixel(x, y);
            std::uint8_t* p = img.Pixel(x, y);
            const float a = o[3] / 255.0f;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::lround(o[c] * a + p[c] * (1 - a)));
        }
    return img;
}

} // namespace democontent
