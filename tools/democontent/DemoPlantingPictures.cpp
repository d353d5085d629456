/*
 * Paints flat cartoon pictures in code. A shape is a test of a point, and helpers such as Minus,
 * Bar and Turned build new tests out of numbers or other tests. Each picture function makes its
 * own Painter, paints from back to front because later paint covers earlier, and finishes by
 * taking the image out. PlantingPictures runs these functions one after another and pairs the
 * results with their asset names.
 */
#include "tools/democontent/DemoPlanting.h"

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

// A shape tests a point in unit coordinates of the picture (0..1 both ways, y down); a picture
// that is not square stretches its shapes with it. Each pixel takes 4x4 samples, so edges are soft.

class Painter {
public:
    Painter(int width, int height) : w_(width), h_(height), img_(width, height) {}
    void Paint(const Shape& inside, Rgb c, float alpha = 1) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel both ways. A half-covered
                // pixel scores 8 of 16 and gets half of alpha; one without hits stays untouched.
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside((x + (sx + 0.5f) / 4) / w_, (y + (sy + 0.5f) / 4) / h_) ? 1 : 0;
                if (hits) Blend(img_.Pixel(x, y), c, alpha * static_cast<float>(hits) / 16.0f);
            }
    }
    // The shape with a dark outline of width w (unit coordinates) around it.
    void Outlined(const Shape& inside, Rgb fill, float w = 0.02f) {
        // Ink must come first: the fill then covers its middle and leaves a ring outside the
        // shape. The outline therefore adds w to the shape's size on every side.
        Paint(Grow(inside, w), kInk);
        Paint(inside, fill);
    }
    // This has to be the last call on a painter: the image is moved out, while w_ and h_ still
    // describe it.
    platform::Image Take() { return std::move(img_); }

    // Asks about the point itself and eight points 45 degrees apart on a circle of radius w around
    // it. The shape is copied into the result, so a temporary may be passed. On a 380 x 150
    // picture a w of 0.012 is 4.6 pixels sideways but 1.8 up and down.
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
        // The stored colours are not multiplied by alpha, hence the division by the new alpha.
        // Paint of strength 0.5 on an empty pixel gives out = 0.5 and src * 0.5 / 0.5 = src, so a
        // soft edge keeps its full colour. The 1e-6 avoids dividing by zero.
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

Shape Minus(Shape a, Shape b) {
    return [a, b](float x, float y) { return a(x, y) && !b(x, y); };
}
// A bar of width w from (x0, y0) to (x1, y1).
Shape Bar(float x0, float y0, float x1, float y1, float w) {
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        // t is the spot on the segment nearest to the point. Clamping it to 0..1 rounds the bar's
        // ends, which reach w / 2 beyond both points. The two points must differ, as len2 is the
        // divisor.
        const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
        const float px = x0 + t * dx - x, py = y0 + t * dy - y;
        return px * px + py * py <= w * w / 4;
    };
}
// Turns a shape by `degrees` about (cx, cy).
Shape Turned(Shape s, float cx, float cy, float degrees) {
    // The sample point is turned backwards and the unturned shape is asked about it. Since y runs
    // down, a positive angle turns clockwise on screen: at 90 degrees a spot right of the centre
    // lands below it.
    const float a = degrees * 3.14159265f / 180, c = std::cos(a), sn = std::sin(a);
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return s(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
    };
}

// Column x takes column width - 1 - x, so in a picture 300 wide column 0 takes column 299. Alpha
// travels with the colour.
platform::Image Mirrored(const platform::Image& src) {
    platform::Image out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) std::copy_n(src.Pixel(src.width - 1 - x, y), 4, out.Pixel(x, y));
    return out;
}

platform::Image Seed() {
    Painter p(120, 120);
    p.Outlined(Turned(Union(Ellipse(0.5f, 0.56f, 0.26f, 0.32f), Polygon({{0.3f, 0.45f}, {0.5f, 0.12f}, {0.7f, 0.45f}})),
                      0.5f, 0.5f, 20),
               {176, 112, 58}, 0.04f);
    p.Paint(Ellipse(0.42f, 0.5f, 0.06f, 0.12f), {222, 170, 110});
    return p.Take();
}

platform::Image Soil() {
    Painter p(380, 150);
    p.Outlined(Union(Ellipse(0.5f, 0.75f, 0.47f, 0.55f), Box(0.03f, 0.75f, 0.97f, 0.98f)), {125, 82, 50}, 0.012f);
    // Nine specks in rows at 0.55, 0.67 and 0.79, chosen by i % 3. Their unequal radii come out
    // nearly round here: 0.018 * 380 is 6.8 pixels and 0.04 * 150 is 6.
    for (int i = 0; i < 9; ++i)
        p.Paint(
            Ellipse(0.12f + 0.095f * static_cast<float>(i), 0.55f + 0.12f * static_cast<float>(i % 3), 0.018f, 0.04f),
            {92, 58, 36});
    return p.Take();
}

platform::Image Tools() {
    Painter p(260, 260);
    // A spade and a rake, crossed.
    p.Outlined(Bar(0.22f, 0.12f, 0.62f, 0.7f, 0.07f), {176, 120, 70});
    p.Outlined(Turned(Union(Box(0.56f, 0.64f, 0.8f, 0.8f), Ellipse(0.68f, 0.8f, 0.12f, 0.12f)), 0.68f, 0.72f, -35),
               {170, 180, 195});
    p.Outlined(Bar(0.8f, 0.12f, 0.36f, 0.72f, 0.07f), {176, 120, 70});
    p.Outlined(Turned(Box(0.16f, 0.68f, 0.5f, 0.74f), 0.33f, 0.71f, 37), {120, 130, 150});
    // The teeth turn about the same point and by the same angle as the rake's bar, which keeps
    // them attached. They start at its lower edge, 0.74, and the last one ends at 0.5, flush with
    // it.
    for (int i = 0; i < 4; ++i) {
        const float x = 0.2f + 0.09f * static_cast<float>(i);
        p.Outlined(Turned(Box(x, 0.74f, x + 0.03f, 0.86f), 0.33f, 0.71f, 37), {120, 130, 150}, 0.012f);
    }
    return p.Take();
}

Shape BucketShape() { return Polygon({{0.2f, 0.36f}, {0.8f, 0.36f}, {0.72f, 0.9f}, {0.28f, 0.9f}}); }

platform::Image Bucket() {
    Painter p(240, 240);
    // The ring is the handle. It is drawn before the bucket, which hides the lower half and leaves
    // an arch.
    p.Outlined(Minus(Ellipse(0.5f, 0.38f, 0.3f, 0.28f), Ellipse(0.5f, 0.38f, 0.25f, 0.23f)), {120, 130, 150});
    p.Outlined(BucketShape(), {70, 150, 230});
    p.Paint(Ellipse(0.5f, 0.37f, 0.29f, 0.05f), {40, 100, 180});
    p.Paint(Box(0.27f, 0.55f, 0.73f, 0.62f), {130, 195, 250});
    return p.Take();
}

// The bucket tipped over the plant from its left, with water falling out of it.
platform::Image BucketPouring() {
    Painter p(300, 300);
    // The standing bucket's shapes, made smaller about the upper left and tipped towards the right.
    const auto tipped = [](Shape s) {
        // Dividing the offset by 0.62 shrinks the shape to 62 percent and puts its centre at
        // (0.36, 0.36): the rim's 0.2..0.8 becomes 0.174..0.546. Outlined grows the shape after
        // this, so the outline is not thinned.
        Shape small = [s](float x, float y) { return s(0.5f + (x - 0.36f) / 0.62f, 0.5f + (y - 0.36f) / 0.62f); };
        return Turned(std::move(small), 0.36f, 0.36f, -60);
    };
    // The drops come first so that the bucket covers any it meets.
    for (int i = 0; i < 7; ++i) {
        const float t = static_cast<float>(i) / 6;
        p.Paint(Ellipse(0.62f + 0.16f * t, 0.5f + 0.42f * t, 0.03f, 0.045f), {90, 170, 250});
    }
    p.Outlined(tipped(Minus(Ellipse(0.5f, 0.38f, 0.3f, 0.28f), Ellipse(0.5f, 0.38f, 0.25f, 0.23f))), {120, 130, 150});
    p.Outlined(tipped(BucketShape()), {70, 150, 230});
    p.Paint(tipped(Box(0.27f, 0.55f, 0.73f, 0.62f)), {130, 195, 250});
    return p.Take();
}

platform::Image Sun() {
    Painter p(260, 260);
    // Twelve balls, 30 degrees apart. Their inner edge at 0.38 - 0.06 = 0.32 just meets the
    // outline of the disc, 0.3 + 0.02, which is drawn over them.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6;
        p.Outlined(Circle(0.5f + 0.38f * std::cos(a), 0.5f + 0.38f * std::sin(a), 0.06f), {255, 180, 40}, 0.015f);
    }
    p.Outlined(Circle(0.5f, 0.5f, 0.3f), {255, 214, 60});
    p.Paint(Circle(0.41f, 0.46f, 0.035f), kInk);
    p.Paint(Circle(0.59f, 0.46f, 0.035f), kInk);
    p.Paint(Minus(Ellipse(0.5f, 0.56f, 0.12f, 0.09f), Ellipse(0.5f, 0.52f, 0.13f, 0.08f)), kInk);
    p.Paint(Circle(0.35f, 0.57f, 0.04f), {255, 150, 120});
    p.Paint(Circle(0.65f, 0.57f, 0.04f), {255, 150, 120});
    return p.Take();
}

platform::Image SunRays() {
    Painter p(560, 560);
    // The halo stays see-through with an alpha of 89. Where a ray of strength 0.8 crosses it, the
    // two add up to 222, not to full cover.
    p.Paint(Circle(0.5f, 0.5f, 0.48f), {255, 240, 150}, 0.35f);
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 8, c = std::cos(a), s = std::sin(a);
        p.Paint(Bar(0.5f + 0.26f * c, 0.5f + 0.26f * s, 0.5f + 0.47f * c, 0.5f + 0.47f * s, 0.04f), {255, 220, 80},
                0.8f);
    }
    return p.Take();
}

// A stage of the tree in its shown proportions (the picture is four times as tall).
platform::Image TreeStage(int stage) {
    static const int widths[] = {200, 320, 480}, heights[] = {220, 400, 600};
    const int w = widths[stage], h = heights[stage];
    Painter p(w, h * 4);
    const Rgb leaf{80, 175, 80}, dark{60, 150, 70}, bark{130, 85, 50};
    if (stage == 0) {
        p.Outlined(Bar(0.5f, 0.98f, 0.5f, 0.45f, 0.08f), {90, 160, 70}, 0.02f);
        p.Outlined(Turned(Ellipse(0.3f, 0.42f, 0.2f, 0.1f), 0.5f, 0.45f, -20), leaf, 0.02f);
        p.Outlined(Turned(Ellipse(0.7f, 0.34f, 0.2f, 0.1f), 0.5f, 0.4f, 20), dark, 0.02f);
    } else {
        const bool big = stage == 2;
        p.Outlined(Polygon({{0.43f, 1.0f}, {0.46f, 0.5f}, {0.54f, 0.5f}, {0.57f, 1.0f}}), bark, 0.015f);
        // Joined into one shape before outlining, so no ink lines run through the crown. It is
        // painted after the trunk to hide the trunk's top.
        const Shape crown = Union(Union(Circle(0.5f, 0.3f, 0.28f), Ellipse(0.27f, 0.45f, 0.24f, 0.2f)),
                                  Ellipse(0.73f, 0.45f, 0.24f, 0.2f));
        p.Outlined(crown, leaf, 0.015f);
        p.Paint(Ellipse(0.62f, 0.22f, 0.08f, 0.06f), {120, 205, 110});
        // Only the last stage bears fruit, in the same orange as Fruit and the tree in
        // PlantingGarden.
        if (big)
            for (auto [x, y] : std::vector<std::pair<float, float>>{{0.3f, 0.4f}, {0.55f, 0.2f}, {0.7f, 0.48f}})
                p.Outlined(Circle(x, y, 0.045f), {255, 140, 40}, 0.01f);
    }
    return p.Take();
}

platform::Image Fruit() {
    Painter p(120, 120);
    p.Outlined(Bar(0.5f, 0.1f, 0.54f, 0.28f, 0.06f), {120, 80, 40}, 0.03f);
    p.Outlined(Ellipse(0.68f, 0.18f, 0.14f, 0.06f), {90, 190, 80}, 0.03f);
    p.Outlined(Circle(0.5f, 0.6f, 0.34f), {255, 140, 40}, 0.035f);
    p.Paint(Ellipse(0.38f, 0.48f, 0.06f, 0.1f), {255, 200, 150});
    return p.Take();
}

enum class Mood { Still, Smile, Jump };

platform::Image Zadadod(Mood mood) {
    Painter p(300, 380);
    const Rgb body{120, 200, 120}, belly{200, 240, 190};
    // Negative is up, so a jump raises the body, arms and face by 0.08 * 380, about 30 pixels. The
    // strokes below stay where they are.
    const float lift = mood == Mood::Jump ? -0.08f : 0.0f;
    // Feet, arms (raised when jumping), a round body, big eyes and a little tuft.
    if (mood != Mood::Jump) {
        p.Outlined(Ellipse(0.35f, 0.92f, 0.12f, 0.05f), {90, 160, 90});
        p.Outlined(Ellipse(0.65f, 0.92f, 0.12f, 0.05f), {90, 160, 90});
    } else {
        for (int i = 0; i < 3; ++i)
            p.Paint(Bar(0.3f + 0.2f * static_cast<float>(i), 0.9f, 0.3f + 0.2f * static_cast<float>(i), 0.97f, 0.025f),
                    {150, 150, 170});
    }
    const float armY = mood == Mood::Jump ? 0.22f : 0.62f;
    p.Outlined(Bar(0.2f, 0.55f + lift, 0.1f, armY + lift, 0.07f), body);
    p.Outlined(Bar(0.8f, 0.55f + lift, 0.9f, armY + lift, 0.07f), body);
    p.Outlined(Ellipse(0.5f, 0.58f + lift, 0.34f, 0.3f), body);
    p.Paint(Ellipse(0.5f, 0.66f + lift, 0.2f, 0.16f), belly);
    p.Outlined(Polygon({{0.45f, 0.3f + lift}, {0.5f, 0.18f + lift}, {0.55f, 0.3f + lift}}), {90, 160, 90});
    for (float x : {0.39f, 0.61f}) {
        p.Outlined(Ellipse(x, 0.48f + lift, 0.08f, 0.07f), {255, 255, 255}, 0.01f);
        p.Paint(Circle(x + 0.01f, 0.49f + lift, 0.035f), kInk);
    }
    const float my = 0.6f + lift;
    switch (mood) {
    case Mood::Still: p.Paint(Box(0.44f, my - 0.006f, 0.56f, my + 0.006f), kInk); break;
    case Mood::Smile:
        p.Paint(Minus(Ellipse(0.5f, my, 0.11f, 0.06f), Ellipse(0.5f, my - 0.03f, 0.12f, 0.05f)), kInk);
        p.Paint(Circle(0.3f, my - 0.01f, 0.035f), {255, 150, 150});
        p.Paint(Circle(0.7f, my - 0.01f, 0.035f), {255, 150, 150});
        break;
    case Mood::Jump:
        // The box removes everything above the mouth's middle, leaving an open lower half. With
        // the lift, my is 0.52 and the mouth runs from 0.515 to 0.59.
        p.Outlined(Minus(Ellipse(0.5f, my, 0.1f, 0.07f), Box(0, 0, 1, my - 0.005f)), {200, 60, 80}, 0.008f);
        p.Paint(Circle(0.3f, my - 0.01f, 0.035f), {255, 150, 150});
        p.Paint(Circle(0.7f, my - 0.01f, 0.035f), {255, 150, 150});
        break;
    }
    return p.Take();
}

// A hand pointing up with its first finger.
platform::Image Hand() {
    Painter p(160, 160);
    const Rgb skin{255, 220, 185};
    p.Outlined(Union(Union(Ellipse(0.5f, 0.68f, 0.22f, 0.2f), Bar(0.42f, 0.62f, 0.42f, 0.14f, 0.12f)),
                     Bar(0.3f, 0.62f, 0.22f, 0.5f, 0.1f)),
               skin, 0.025f);
    p.Paint(Box(0.46f, 0.72f, 0.68f, 0.735f), {220, 170, 140});
    p.Paint(Box(0.46f, 0.8f, 0.66f, 0.815f), {220, 170, 140});
    return p.Take();
}

platform::Image Star() {
    Painter p(300, 300);
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart and starting straight up, alternate between the tips at
        // 0.46 and the notches at 0.2. The centre is at 0.53 because the top tip reaches 0.46 up
        // but the lower tips only 0.37 down.
        const float a = -1.5708f + static_cast<float>(i) * 0.628319f, r = i % 2 ? 0.2f : 0.46f;
        points.push_back({0.5f + r * std::cos(a), 0.53f + r * std::sin(a)});
    }
    p.Outlined(Polygon(points), {255, 205, 40});
    p.Paint(Circle(0.42f, 0.5f, 0.03f), kInk);
    p.Paint(Circle(0.58f, 0.5f, 0.03f), kInk);
    p.Paint(Minus(Ellipse(0.5f, 0.58f, 0.08f, 0.05f), Ellipse(0.5f, 0.555f, 0.09f, 0.04f)), kInk);
    return p.Take();
}

} // namespace

platform::Image PlantingGarden(int width, int height, bool withTree) {
    platform::Image img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float t = static_cast<float>(y) / static_cast<float>(height);
            std::uint8_t* px = img.Pixel(x, y);
            px[0] = static_cast<std::uint8_t>(150 + 70 * t);
            px[1] = static_cast<std::uint8_t>(210 + 30 * t);
            px[2] = 250;
            px[3] = 255;
        }
    Painter p(width, height);
    p.Paint(Union(Union(Ellipse(0.2f, 0.26f, 0.1f, 0.035f), Ellipse(0.28f, 0.245f, 0.08f, 0.04f)),
                  Ellipse(0.36f, 0.26f, 0.08f, 0.03f)),
            {255, 255, 255});
    // The hills run past the sides and below 0.55; the ground is painted after them and covers
    // their lower parts.
    p.Paint(Ellipse(0.25f, 0.52f, 0.6f, 0.1f), {140, 210, 120});
    p.Paint(Ellipse(0.85f, 0.53f, 0.5f, 0.08f), {120, 195, 105});
    p.Paint(Box(0, 0.55f, 1, 1), {110, 190, 95});
    for (int i = 0; i < 7; ++i) {
        const float x = 0.08f + 0.14f * static_cast<float>(i), y = 0.9f - 0.05f * static_cast<float>(i % 3);
        p.Paint(Circle(x, y, 0.012f), i % 2 ? Rgb{255, 120, 160} : Rgb{255, 230, 90});
    }
    if (withTree) {
        p.Outlined(Box(0.47f, 0.4f, 0.53f, 0.7f), {130, 85, 50}, 0.008f);
        p.Outlined(Union(Union(Circle(0.5f, 0.33f, 0.16f), Circle(0.37f, 0.42f, 0.12f)), Circle(0.63f, 0.42f, 0.12f)),
                   {80, 175, 80}, 0.008f);
        for (auto [x, y] : std::vector<std::pair<float, float>>{{0.42f, 0.36f}, {0.56f, 0.28f}, {0.62f, 0.44f}})
            p.Outlined(Circle(x, y, 0.025f), {255, 140, 40}, 0.006f);
    }
    const platform::Image over = p.Take();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* o = over.Pixel(x, y);
            std::uint8_t* px = img.Pixel(x, y);
            const float a = o[3] / 255.0f;
            // The sky is opaque, so a plain mix is enough and px[3] stays 255. At a half-covered
            // cloud edge the alpha is 128, and a sky red of 180 becomes 218.
            for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(std::lround(o[c] * a + px[c] * (1 - a)));
        }
    return img;
}

std::vector<PlantingPicture> PlantingPictures() {
    std::vector<PlantingPicture> out;
    out.push_back({"Garden", PlantingGarden(540, 960, false)});
    out.push_back({"Seed", Seed()});
    out.push_back({"Soil", Soil()});
    out.push_back({"Tools", Tools()});
    out.push_back({"Bucket", Bucket()});
    // Painted once for both sides. It is not moved into the list, because Mirrored still reads it
    // afterwards.
    platform::Image pouring = BucketPouring();
    out.push_back({"BucketPouringLeft", pouring});
    out.push_back({"BucketPouringRight", Mirrored(pouring)});
    out.push_back({"Sun", Sun()});
    out.push_back({"SunRays", SunRays()});
    for (int stage = 0; stage < 3; ++stage) out.push_back({"TreeStage" + std::to_string(stage + 1), TreeStage(stage)});
    out.push_back({"Fruit", Fruit()});
    out.push_back({"Zadadod", Zadadod(Mood::Still)});
    out.push_back({"ZadadodSmile", Zadadod(Mood::Smile)});
    out.push_back({"ZadadodJump", Zadadod(Mood::Jump)});
    out.push_back({"Hand", Hand()});
    out.push_back({"Star", Star()});
    return out;
}

} // namespace democontent
