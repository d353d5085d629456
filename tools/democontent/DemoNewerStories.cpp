// The newer-story demos. "Dare And The Ant" (English): the big tree whose picture changes, whose
// crown drops a leaf and whose bush loses its leaves; the ants raised one group at a time; the
// guessing game (Dare shuffles the frames, the ant asks for a picture in a bubble, a tap on the
// right frame cheers); the numbers 8, 0 and 1 revealed by the page's own animation; and Dare's
// last painting, whose four splashes fill one after another. "Vavuv The Cat" (Arabic): Vavuv and
// the ball of string, Grandma's three outfits, the flowers that grow in name order, the town by
// day and by night, the window and the bouncing ball, and the dream in grey. Every tappable thing
// carries its reaction's name; the pictures are painted here, the sentences spoken by espeak-ng.
#include "tools/democontent/DemoArchives.h"
#include "tools/democontent/DemoShapes.h"

#include "platform/text/ArabicShaper.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

namespace democontent {
namespace {

using namespace shapes;
using book::Bar;
using book::kInk;
using book::Minus;
using book::Painter;
using book::Rgb;
using book::Turned;
using platform::Image;
using Velmoro::Engine::Ver_2::Content;
using json = nlohmann::json;

// Builds the complete archive content of two picture-book stories in memory: painted pictures,
// animation clips, prefabs, spoken audio and the page list. Painting functions give positions and
// sizes as fractions of their canvas, and small JSON helpers build the objects that refer to
// pictures, clips and sounds by manifest name. NewerStory ties them together: one branch queues
// the pictures and plans the pages, then worker threads paint and encode, and a final loop turns
// each plan into a page prefab. Names are the glue, since clip paths, manifest keys and object
// names are plain strings that must match exactly.
constexpr float kPi = 3.14159265f;

// ---- pictures ----

// The sky over hills (or a room's wall over its floor), straight into the pixels.
Image Backdrop(int size, Rgb top, Rgb bottom, Rgb ground, float horizon, unsigned wave) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(size);
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(size);
            // The wave number is both a switch and a phase. Zero keeps the edge straight, as Room
            // needs for its floor, while another value shifts a sine of height 0.03. With a
            // horizon of 0.62 the hills then stay between 0.59 and 0.65.
            const float edge = horizon + (wave ? 0.03f * std::sin(u * 9.0f + static_cast<float>(wave)) : 0.0f);
            std::uint8_t* p = img.Pixel(x, y);
            if (t > edge) {
                p[0] = ground.r, p[1] = ground.g, p[2] = ground.b;
            } else {
                // This branch has t no greater than edge, so k runs from 0 at the top to 1 at the
                // edge, and each channel stays between its two colours and fits a byte. The edge
                // must be above zero for the division. In Room, halfway down the wall, green is
                // about 226 - 12 * 0.5 = 220.
                const float k = t / edge;
                p[0] = static_cast<std::uint8_t>(top.r + (bottom.r - top.r) * k);
                p[1] = static_cast<std::uint8_t>(top.g + (bottom.g - top.g) * k);
                p[2] = static_cast<std::uint8_t>(top.b + (bottom.b - top.b) * k);
            }
            // The backdrop is fully opaque. Over blends the three colour channels and leaves the
            // base's alpha alone, so a base that was see-through here would stay so.
            p[3] = 255;
        }
    }
    return img;
}

// Lays a painted picture over another of the same size.
void Over(Image& base, const Image& over) {
    // The loops follow the base's size and read the same coordinates from the other picture, so
    // the upper picture must be at least as large. The callers use 810 by 810 for both.
    for (int y = 0; y < base.height; ++y)
        for (int x = 0; x < base.width; ++x) {
            const std::uint8_t* o = over.Pixel(x, y);
            std::uint8_t* p = base.Pixel(x, y);
            const float a = o[3] / 255.0f;
            // Plain alpha blending, with the upper colour not yet multiplied by its alpha. For
            // alpha 128, a is about 0.502, so 255 over 100 gives about 128 + 50 = 178. The result
            // lies between the two inputs, so rounding can't leave the byte range.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::lround(o[c] * a + p[c] * (1 - a)));
        }
}

// The painter must have the backdrop's size, because Over matches the two pixel by pixel. The last
// four numbers of each PaintWithin call box in the whole shape, so a cloud that is moved or
// widened needs its box changed with it.
Image Meadow() {
    Image img = Backdrop(810, {150, 200, 250}, {215, 236, 252}, {120, 196, 100}, 0.62f, 3);
    Painter p(810, 810);
    p.PaintWithin(Union(Union(Ellipse(0.2f, 0.16f, 0.09f, 0.035f), Ellipse(0.27f, 0.14f, 0.07f, 0.04f)),
                        Ellipse(0.33f, 0.16f, 0.07f, 0.03f)),
                  {255, 255, 255}, 0.1f, 0.1f, 0.42f, 0.2f);
    p.PaintWithin(Union(Ellipse(0.74f, 0.24f, 0.08f, 0.03f), Ellipse(0.8f, 0.22f, 0.06f, 0.035f)), {255, 255, 255},
                  0.64f, 0.18f, 0.88f, 0.28f);
    for (int i = 0; i < 9; ++i) {
        // The nine flowers step across from 0.06 to 0.94 while their height cycles through 0.9,
        // 0.85 and 0.8. All three lie below the lowest point of the hill line, 0.65, so no flower
        // floats in the sky. Flower 4, for example, is yellow at (0.5, 0.85).
        const float x = 0.06f + 0.11f * static_cast<float>(i), y = 0.9f - 0.05f * static_cast<float>(i % 3);
        p.PaintWithin(Circle(x, y, 0.012f), i % 2 ? Rgb{255, 120, 160} : Rgb{255, 230, 90}, x - 0.02f, y - 0.02f,
                      x + 0.02f, y + 0.02f);
    }
    Over(img, p.Take());
    return img;
}

// The order of painting gives the depth: seven floorboard lines from 0.74 to 0.98, then the rug's
// dark ellipse over them, then a smaller light one that leaves a dark border. The floor starts at
// 0.7, so every line falls on it.
Image Room() {
    Image img = Backdrop(810, {250, 226, 190}, {246, 214, 172}, {196, 140, 96}, 0.7f, 0);
    Painter p(810, 810);
    for (int i = 0; i < 7; ++i) {
        const float y = 0.74f + 0.04f * static_cast<float>(i);
        p.PaintWithin(Box(0, y, 1, y + 0.004f), {170, 118, 80}, 0, y - 0.01f, 1, y + 0.01f);
    }
    p.PaintWithin(Ellipse(0.5f, 0.88f, 0.36f, 0.07f), {214, 90, 100}, 0.1f, 0.8f, 0.9f, 0.96f);
    p.PaintWithin(Ellipse(0.5f, 0.88f, 0.3f, 0.05f), {236, 130, 130}, 0.1f, 0.8f, 0.9f, 0.96f);
    Over(img, p.Take());
    return img;
}

// Day and night share one layout and differ just in colours, so the night picture can be laid
// exactly over the day one. No sky is painted here, since the page puts a different one behind
// each.
Image Town(bool night) {
    Image img(810, 420);
    Painter p(810, 420);
    const Rgb walls[] = {{240, 170, 120}, {150, 190, 230}, {250, 220, 130}, {190, 150, 210}, {160, 210, 160}};
    const Rgb dark[] = {{70, 60, 90}, {55, 60, 95}, {75, 65, 85}, {60, 55, 90}, {55, 70, 85}};
    for (int i = 0; i < 5; ++i) {
        const float x0 = 0.02f + 0.196f * static_cast<float>(i), top = 0.25f + 0.12f * static_cast<float>(i % 3);
        // A slightly larger ink box goes down first and the wall covers its middle, which leaves a
        // rim 0.006 wide as the outline. The box runs to 1.02, past the bottom of the picture, so
        // the houses have no line under them.
        p.PaintWithin(Painter::Grow(Box(x0, top, x0 + 0.17f, 1.02f), 0.006f), kInk, x0 - 0.01f, top - 0.02f, x0 + 0.18f,
                      1);
        p.PaintWithin(Box(x0, top, x0 + 0.17f, 1.02f), night ? dark[i] : walls[i], x0, top, x0 + 0.17f, 1);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 2; ++k) {
                const float wx = x0 + 0.03f + 0.07f * static_cast<float>(k),
                            wy = top + 0.1f + 0.2f * static_cast<float>(r);
                // Drops a window row that would run off the bottom. The middle house starts at
                // 0.49, so its rows fall at 0.59, 0.79 and 0.99 and the third is skipped. The
                // houses starting at 0.25 and 0.37 keep all three rows.
                if (wy > 0.9f) continue;
                // At night a window is dark when house, row and column add up to a multiple of
                // three, and lit otherwise. In the first house's top row the left window (0) is
                // dark and the right one (1) is lit. The pattern is the same on each build.
                p.PaintWithin(Box(wx, wy, wx + 0.04f, wy + 0.1f),
                              night ? ((i + r + k) % 3 ? Rgb{255, 222, 110} : Rgb{40, 40, 60}) : Rgb{200, 230, 250}, wx,
                              wy, wx + 0.04f, wy + 0.1f);
            }
    }
    img = p.Take();
    return img;
}

Image SunAndCloud() {
    Painter p(300, 220);
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * kPi / 5;
        // The canvas is wider than it is high, so the rays need different fractions across and
        // down to form a round ring. The inner ends are 0.2 * 300 = 60 pixels across and 0.27 *
        // 220 = 59 down, and the outer ends 84 and 84. Ten rays stand 36 degrees apart.
        p.Paint(Bar(0.38f + 0.2f * std::cos(a), 0.4f + 0.27f * std::sin(a), 0.38f + 0.28f * std::cos(a),
                    0.4f + 0.38f * std::sin(a), 0.035f),
                {255, 190, 40});
    }
    p.Outlined(Circle(0.38f, 0.4f, 0.16f), {255, 214, 60}, 0.012f);
    // The cloud's three ellipses are joined before they are outlined, so the ink follows the outer
    // edge and no line crosses the inside. It is painted after the sun and therefore covers part
    // of it.
    p.Outlined(Union(Union(Ellipse(0.62f, 0.66f, 0.16f, 0.12f), Ellipse(0.76f, 0.6f, 0.14f, 0.15f)),
                     Ellipse(0.86f, 0.7f, 0.12f, 0.1f)),
               {255, 255, 255}, 0.012f);
    return p.Take();
}

Image Moon() {
    Painter p(200, 200);
    // The crescent is a disc with a second disc, shifted up and to the right, taken out of it. The
    // outline is drawn on the finished shape, so it follows the inner curve too.
    p.Outlined(Minus(Circle(0.5f, 0.5f, 0.36f), Circle(0.66f, 0.38f, 0.3f)), {250, 240, 180}, 0.02f);
    for (auto [x, y] : std::vector<std::pair<float, float>>{{0.8f, 0.75f}, {0.88f, 0.2f}, {0.15f, 0.14f}})
        p.Paint(Circle(x, y, 0.03f), {255, 250, 210});
    return p.Take();
}

// A girl with curly hair and a yellow dress, her mouth left for the page to put on.
Image Dare(bool withMouth, Rgb dress = {255, 200, 60}) {
    Painter p(300, 460);
    const Rgb skin{178, 120, 84}, hair{50, 34, 30};
    // Limbs come first so that the dress, painted later, hides where they join the body. The same
    // rule places the curls under the face and the eyes and cheeks on top of it. Changing the
    // order would expose the joints.
    p.Outlined(Bar(0.4f, 0.78f, 0.38f, 0.97f, 0.07f), skin, 0.012f);
    p.Outlined(Bar(0.6f, 0.78f, 0.62f, 0.97f, 0.07f), skin, 0.012f);
    p.Outlined(Bar(0.26f, 0.5f, 0.12f, 0.66f, 0.07f), skin, 0.012f);
    p.Outlined(Bar(0.74f, 0.5f, 0.88f, 0.4f, 0.07f), skin, 0.012f);
    p.Outlined(Polygon({{0.3f, 0.45f}, {0.7f, 0.45f}, {0.82f, 0.82f}, {0.18f, 0.82f}}), dress, 0.012f);
    for (int i = 0; i < 9; ++i) {
        // Nine curls stand 40 degrees apart on a ring that looks round in pixels: 0.19 * 300 = 57
        // across and 0.13 * 460 = 60 down. The face is painted afterwards and hides their inner
        // halves.
        const float a = static_cast<float>(i) * kPi / 4.5f;
        p.Paint(Circle(0.5f + 0.19f * std::cos(a), 0.23f + 0.13f * std::sin(a), 0.08f), hair);
    }
    p.Outlined(Ellipse(0.5f, 0.27f, 0.17f, 0.12f), skin, 0.012f);
    p.Paint(Ellipse(0.43f, 0.25f, 0.022f, 0.02f), kInk);
    p.Paint(Ellipse(0.57f, 0.25f, 0.022f, 0.02f), kInk);
    p.Paint(Ellipse(0.36f, 0.3f, 0.03f, 0.015f), {230, 120, 110}, 0.6f);
    p.Paint(Ellipse(0.64f, 0.3f, 0.03f, 0.015f), {230, 120, 110}, 0.6f);
    // Taking a higher ellipse out of a lower one leaves a thin smile. On the centre line the cut
    // ends at 0.29 + 0.03 = 0.32 and the mouth at 0.31 + 0.035 = 0.345, so that strip is what
    // shows.
    if (withMouth) p.Paint(Minus(Ellipse(0.5f, 0.31f, 0.05f, 0.035f), Ellipse(0.5f, 0.29f, 0.06f, 0.03f)), kInk);
    return p.Take();
}

enum class Mouth { Smile, Right, Wrong };
// The three mouths share one canvas size, so the page can stack them at the same spot on Dare's
// face and exchange them without any shift.
Image MouthPicture(Mouth m) {
    Painter p(120, 80);
    switch (m) {
    case Mouth::Smile:
        // On the centre line the lower ellipse ends at 0.70 and the one cut away at 0.55, which
        // leaves a curve that bends downwards in the middle.
        p.Paint(Minus(Ellipse(0.5f, 0.45f, 0.3f, 0.25f), Ellipse(0.5f, 0.3f, 0.36f, 0.25f)), kInk);
        break;
    case Mouth::Right:
        // The box removes what lies above 0.4, the ellipse's own centre line, so an open
        // half-round mouth with a flat top remains. The tongue is cut the same way at 0.55 and
        // painted second, inside it.
        p.Paint(Minus(Ellipse(0.5f, 0.4f, 0.34f, 0.38f), Box(0, 0, 1, 0.4f)), {120, 30, 40});
        p.Paint(Minus(Ellipse(0.5f, 0.6f, 0.18f, 0.1f), Box(0, 0, 1, 0.55f)), {240, 110, 120});
        break;
    case Mouth::Wrong:
        // The smile turned over: the mouth's top edge is at 0.5 and the cut starts at 0.65, so the
        // strip left between them arches upwards.
        p.Paint(Minus(Ellipse(0.5f, 0.75f, 0.3f, 0.25f), Ellipse(0.5f, 0.9f, 0.36f, 0.25f)), kInk);
        break;
    }
    return p.Take();
}

// An ant: three round body parts, six legs, feelers; the sign it may hold is drawn apart.
Image Ant(Rgb body, bool two = false) {
    // The pair gets a wider canvas so that its ants keep the size of a single one: each is drawn
    // at scale 0.62, and 0.62 * 320 is 198 pixels against the 200 of the single picture. The
    // height stays 150, which is why the scale touches horizontal measures alone.
    Painter p(two ? 320 : 200, 150);
    auto one = [&](float cx, float scale) {
        // Moves a position from the single-ant layout to an ant centred at cx. The head at 0.74
        // lands at 0.3 + 0.24 * 0.62 = 0.45 for the left ant of the pair. Widths aren't covered by
        // this and are multiplied by the scale where they are used.
        auto at = [&](float x) { return cx + (x - 0.5f) * scale; };
        for (int i = 0; i < 3; ++i) {
            const float x = at(0.38f + 0.13f * static_cast<float>(i));
            p.Paint(Bar(x, 0.6f, x - 0.06f * scale, 0.92f, 0.025f), kInk);
        }
        p.Paint(Bar(at(0.78f), 0.36f, at(0.86f), 0.1f, 0.02f), kInk);
        p.Paint(Bar(at(0.8f), 0.36f, at(0.95f), 0.14f, 0.02f), kInk);
        p.Outlined(Ellipse(at(0.24f), 0.58f, 0.16f * scale, 0.17f), body, 0.012f);
        p.Outlined(Ellipse(at(0.5f), 0.58f, 0.1f * scale, 0.12f), body, 0.012f);
        p.Outlined(Ellipse(at(0.74f), 0.46f, 0.13f * scale, 0.15f), body, 0.012f);
        p.Paint(Circle(at(0.78f), 0.42f, 0.04f), {255, 255, 255});
        p.Paint(Circle(at(0.79f), 0.42f, 0.02f), kInk);
        p.Paint(Minus(Ellipse(at(0.78f), 0.52f, 0.04f * scale, 0.035f), Ellipse(at(0.78f), 0.5f, 0.05f * scale, 0.03f)),
                kInk);
    };
    if (two) {
        // The two ants overlap in the middle of the canvas, where the left one's feeler reaches
        // about 0.58 and the right one's body starts near 0.44. The right ant is painted second
        // and so stands in front.
        one(0.3f, 0.62f);
        one(0.7f, 0.62f);
    } else {
        one(0.5f, 1);
    }
    return p.Take();
}

// A picture on a rounded card: a sun, a boat, a bee or flowers; a frame or a thought bubble.
enum class Subject { Sun, Boat, Bee, Flowers };
// Paints one subject inside a square of side k centred on (cx, cy), so the frame cards and the
// thought bubbles show the same drawing at different sizes. The switch has no default, so a value
// outside the enum paints nothing.
void PaintSubject(Painter& p, Subject s, float cx, float cy, float k) {
    // Maps the subject's own 0 to 1 space onto the card. With the centre at 0.5 and k at 0.8, 0.1
    // becomes 0.5 - 0.4 * 0.8 = 0.18. Radii and bar widths don't pass through here and must be
    // multiplied by k by hand, while outlines keep a fixed width.
    auto X = [&](float x) { return cx + (x - 0.5f) * k; };
    auto Y = [&](float y) { return cy + (y - 0.5f) * k; };
    switch (s) {
    case Subject::Sun:
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * kPi / 6;
            p.Paint(Bar(X(0.5f + 0.24f * std::cos(a)), Y(0.5f + 0.24f * std::sin(a)), X(0.5f + 0.36f * std::cos(a)),
                        Y(0.5f + 0.36f * std::sin(a)), 0.04f * k),
                    {255, 170, 30});
        }
        p.Outlined(Circle(X(0.5f), Y(0.5f), 0.2f * k), {255, 210, 50}, 0.012f);
        break;
    case Subject::Boat:
        // The water goes down before the hull. The hull reaches 0.76 and the water starts at 0.74,
        // so the boat covers the top of the water and seems to float in it.
        p.Paint(Box(X(0.1f), Y(0.74f), X(0.9f), Y(0.86f)), {110, 170, 230});
        p.Outlined(Polygon({{X(0.2f), Y(0.6f)}, {X(0.8f), Y(0.6f)}, {X(0.68f), Y(0.76f)}, {X(0.32f), Y(0.76f)}}),
                   {220, 60, 60}, 0.012f);
        p.Outlined(Box(X(0.48f), Y(0.18f), X(0.52f), Y(0.6f)), {140, 90, 50}, 0.01f);
        p.Outlined(Polygon({{X(0.53f), Y(0.2f)}, {X(0.78f), Y(0.54f)}, {X(0.53f), Y(0.54f)}}), {255, 255, 255}, 0.01f);
        break;
    case Subject::Bee:
        p.Outlined(Ellipse(X(0.4f), Y(0.32f), 0.13f * k, 0.16f * k), {230, 240, 255}, 0.01f);
        p.Outlined(Ellipse(X(0.6f), Y(0.32f), 0.13f * k, 0.16f * k), {230, 240, 255}, 0.01f);
        p.Outlined(Ellipse(X(0.5f), Y(0.58f), 0.26f * k, 0.19f * k), {255, 205, 40}, 0.012f);
        for (float x : {0.42f, 0.56f}) p.Paint(Box(X(x), Y(0.42f), X(x + 0.06f), Y(0.74f)), kInk);
        p.Paint(Circle(X(0.7f), Y(0.54f), 0.025f * k), kInk);
        break;
    case Subject::Flowers:
        for (int f = 0; f < 3; ++f) {
            // Three flowers stand at 0.28, 0.5 and 0.72, the middle one a little lower at 0.5
            // instead of 0.42. Each is painted stalk, petals, heart, so that the petals hide the
            // top of the stalk and the heart hides where the petals meet.
            const float fx = 0.28f + 0.22f * static_cast<float>(f), fy = 0.42f + 0.08f * static_cast<float>(f % 2);
            p.Paint(Bar(X(fx), Y(fy), X(fx), Y(0.86f), 0.03f * k), {60, 150, 60});
            const Rgb petal = f == 0 ? Rgb{240, 100, 150} : f == 1 ? Rgb{250, 140, 50} : Rgb{170, 110, 230};
            for (int i = 0; i < 6; ++i) {
                const float a = static_cast<float>(i) * kPi / 3;
                p.Paint(Circle(X(fx + 0.08f * std::cos(a)), Y(fy + 0.08f * std::sin(a)), 0.055f * k), petal);
            }
            p.Paint(Circle(X(fx), Y(fy), 0.045f * k), {255, 225, 80});
        }
        break;
    }
}

Image FrameCard(Subject s) {
    Painter p(240, 240);
    // Two overlapping boxes, one wide and one tall, make a card whose corners are cut back by
    // 0.06. Joined into one shape, they get a single outline.
    p.Outlined(Union(Box(0.08f, 0.14f, 0.92f, 0.86f), Box(0.14f, 0.08f, 0.86f, 0.92f)), {255, 250, 236}, 0.02f);
    PaintSubject(p, s, 0.5f, 0.5f, 0.8f);
    return p.Take();
}

Image Bubble(Subject s) {
    Painter p(300, 260);
    // The small circle low on the left is the trail of the thought bubble. The subject below is
    // centred on 0.42, the middle of the large ellipse and not of the canvas, so it must move if
    // the ellipse does.
    p.Outlined(Union(Ellipse(0.5f, 0.42f, 0.44f, 0.36f), Circle(0.2f, 0.9f, 0.05f)), {255, 255, 255}, 0.015f);
    PaintSubject(p, s, 0.5f, 0.42f, 0.6f);
    return p.Take();
}

Image Sparkle() {
    Painter p(100, 100);
    p.Outlined(Polygon({{0.5f, 0.05f},
                        {0.6f, 0.4f},
                        {0.95f, 0.5f},
                        {0.6f, 0.6f},
                        {0.5f, 0.95f},
                        {0.4f, 0.6f},
                        {0.05f, 0.5f},
                        {0.4f, 0.4f}}),
               {255, 220, 60}, 0.03f);
    return p.Take();
}

// The season changes the two leaf colours and nothing else. Both trees have the same size and
// outline, so swapping one picture for the other recolours the tree without moving it.
Image Tree(bool autumn) {
    Painter p(500, 620);
    p.Outlined(Polygon({{0.44f, 0.55f}, {0.56f, 0.55f}, {0.6f, 0.98f}, {0.4f, 0.98f}}), {130, 84, 50}, 0.01f);
    const Rgb leaf = autumn ? Rgb{235, 140, 50} : Rgb{80, 170, 80};
    const Rgb leaf2 = autumn ? Rgb{220, 100, 50} : Rgb{66, 150, 72};
    // The crown is outlined as one shape made of three circles, which keeps ink lines out of the
    // foliage. It comes after the trunk and hides the trunk's upper end.
    p.Outlined(Union(Union(Circle(0.5f, 0.3f, 0.26f), Circle(0.28f, 0.45f, 0.2f)), Circle(0.72f, 0.45f, 0.2f)), leaf,
               0.01f);
    for (auto [x, y] :
         std::vector<std::pair<float, float>>{{0.38f, 0.26f}, {0.62f, 0.36f}, {0.3f, 0.48f}, {0.7f, 0.5f}})
        p.Paint(Circle(x, y, 0.07f), leaf2);
    return p.Take();
}

Image Bush() {
    Painter p(320, 200);
    p.Outlined(Union(Union(Ellipse(0.3f, 0.64f, 0.24f, 0.3f), Ellipse(0.7f, 0.64f, 0.24f, 0.3f)),
                     Ellipse(0.5f, 0.48f, 0.24f, 0.34f)),
               {60, 140, 70}, 0.015f);
    return p.Take();
}

// A digit in a bright colour, drawn thick: 8, 0 or 1.
Image Digit(char d, Rgb colour) {
    Painter p(260, 360);
    // Any character other than 8 and 0 is drawn as a 1. The holes are cut out of the joined shape
    // before the outline is drawn, so the background shows through them and they get an inked edge
    // as well.
    if (d == '8') {
        p.Outlined(Minus(Union(Ellipse(0.5f, 0.28f, 0.3f, 0.22f), Ellipse(0.5f, 0.7f, 0.36f, 0.26f)),
                         Union(Ellipse(0.5f, 0.28f, 0.13f, 0.1f), Ellipse(0.5f, 0.7f, 0.17f, 0.12f))),
                   colour, 0.02f);
    } else if (d == '0') {
        p.Outlined(Minus(Ellipse(0.5f, 0.5f, 0.38f, 0.44f), Ellipse(0.5f, 0.5f, 0.18f, 0.28f)), colour, 0.02f);
    } else {
        p.Outlined(Union(Union(Box(0.4f, 0.08f, 0.62f, 0.92f), Polygon({{0.4f, 0.08f}, {0.42f, 0.24f}, {0.18f, 0.3f}})),
                         Box(0.24f, 0.82f, 0.78f, 0.94f)),
                   colour, 0.02f);
    }
    return p.Take();
}

Image Splash(Rgb colour, unsigned seed) {
    Painter p(300, 300);
    Shape blob = Circle(0.5f, 0.5f, 0.26f);
    for (int i = 0; i < 7; ++i) {
        // The seed turns the ring of drops by that many radians, so the same seed gives the same
        // splash.
        const float a = static_cast<float>(i) * 2 * kPi / 7 + static_cast<float>(seed);
        // The distance cycles through 0.28, 0.36 and 0.44. With seed 1 the first drops lie at
        // 0.36, 0.44 and 0.28. A drop at 0.28 merges with the middle blob of radius 0.26, while
        // one at 0.44 stands clear of it and reads as spatter.
        const float r = 0.28f + 0.08f * static_cast<float>((seed + static_cast<unsigned>(i)) % 3);
        blob = Union(blob,
                     Circle(0.5f + r * std::cos(a), 0.5f + r * std::sin(a), 0.07f + 0.02f * static_cast<float>(i % 2)));
    }
    p.Paint(blob, colour);
    return p.Take();
}

// Vavuv: an orange cat sitting, seen from the front.
Image Vavuv() {
    Painter p(340, 360);
    const Rgb fur{245, 150, 60}, light{255, 210, 150};
    // The tail is painted first and the body over it, so it seems to come from behind. The head
    // likewise covers the lower parts of both ears, and the paws go on last.
    p.Outlined(Bar(0.78f, 0.9f, 0.92f, 0.5f, 0.07f), fur, 0.012f);
    p.Outlined(Ellipse(0.5f, 0.72f, 0.28f, 0.26f), fur, 0.012f);
    p.Paint(Ellipse(0.5f, 0.76f, 0.15f, 0.18f), light);
    p.Outlined(Polygon({{0.24f, 0.3f}, {0.28f, 0.04f}, {0.44f, 0.2f}}), fur, 0.012f);
    p.Outlined(Polygon({{0.76f, 0.3f}, {0.72f, 0.04f}, {0.56f, 0.2f}}), fur, 0.012f);
    p.Outlined(Ellipse(0.5f, 0.33f, 0.27f, 0.22f), fur, 0.012f);
    for (float x : {0.4f, 0.6f}) {
        p.Paint(Ellipse(x, 0.3f, 0.045f, 0.055f), {90, 170, 90});
        p.Paint(Ellipse(x, 0.3f, 0.015f, 0.045f), kInk);
    }
    p.Paint(Polygon({{0.47f, 0.38f}, {0.53f, 0.38f}, {0.5f, 0.41f}}), {240, 120, 140});
    for (float dy : {-0.02f, 0.02f}) {
        // Doubling dy at the outer end makes the whiskers fan out. The upper one runs from 0.39
        // beside the nose to 0.35 at its tip, while the lower one stays level at 0.43. The next
        // line mirrors both on the other side.
        p.Paint(Bar(0.36f, 0.41f + dy, 0.16f, 0.39f + dy * 2, 0.008f), kInk);
        p.Paint(Bar(0.64f, 0.41f + dy, 0.84f, 0.39f + dy * 2, 0.008f), kInk);
    }
    p.Outlined(Ellipse(0.38f, 0.95f, 0.08f, 0.04f), light, 0.01f);
    p.Outlined(Ellipse(0.62f, 0.95f, 0.08f, 0.04f), light, 0.01f);
    return p.Take();
}

Image YarnBall() {
    Painter p(140, 140);
    const Shape ball = Circle(0.5f, 0.5f, 0.4f);
    p.Outlined(ball, {220, 80, 120}, 0.03f);
    // The wound strands, kept inside the ball.
    for (int i = 0; i < 4; ++i) {
        // The four strand centres are 0.3, 0.4, 0.5 and 0.6. The first ring reaches left to 0.3 -
        // 0.32 = -0.02 while the ball ends at 0.1, so without the test against the ball below it
        // would stick out.
        const float cx = 0.5f + 0.1f * static_cast<float>(i - 2);
        const Shape strand = Minus(Circle(cx, 0.5f, 0.32f), Circle(cx, 0.5f, 0.3f));
        p.Paint([=](float x, float y) { return strand(x, y) && ball(x, y); }, {250, 150, 180});
    }
    return p.Take();
}

Image OrangeFlower() {
    Painter p(140, 240);
    p.Outlined(Bar(0.5f, 0.35f, 0.5f, 0.98f, 0.06f), {60, 150, 60}, 0.012f);
    p.Outlined(Ellipse(0.32f, 0.7f, 0.14f, 0.05f), {80, 170, 80}, 0.01f);
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 7;
        // Seven petals lie on a ring that is even in pixels: 0.2 * 140 = 28 across and 0.12 * 240
        // = 29 down. The yellow heart is painted last to cover the place where they overlap.
        p.Outlined(Circle(0.5f + 0.2f * std::cos(a), 0.28f + 0.12f * std::sin(a), 0.14f), {250, 140, 40}, 0.01f);
    }
    p.Paint(Circle(0.5f, 0.28f, 0.13f), {255, 215, 80});
    return p.Take();
}

// The windows with and without the bear share size, frame and glass, so a clip can exchange their
// pictures in place and just the bear appears.
Image Window(bool withBear) {
    Painter p(320, 320);
    p.Outlined(Box(0.08f, 0.08f, 0.92f, 0.92f), {150, 100, 60}, 0.02f);
    p.Paint(Box(0.14f, 0.14f, 0.86f, 0.86f), {170, 215, 250});
    if (withBear) {
        p.Outlined(Union(Circle(0.32f, 0.42f, 0.08f), Circle(0.68f, 0.42f, 0.08f)), {150, 100, 60}, 0.012f);
        p.Outlined(Ellipse(0.5f, 0.64f, 0.24f, 0.22f), {170, 115, 70}, 0.012f);
        p.Paint(Ellipse(0.5f, 0.72f, 0.1f, 0.07f), {230, 190, 150});
        p.Paint(Circle(0.42f, 0.6f, 0.025f), kInk);
        p.Paint(Circle(0.58f, 0.6f, 0.025f), kInk);
        p.Paint(Ellipse(0.5f, 0.69f, 0.035f, 0.025f), kInk);
    }
    // The crossbars come after the bear, so that it seems to stand behind the glass. Painted
    // earlier, they would vanish under its head.
    p.Paint(Box(0.48f, 0.14f, 0.52f, 0.86f), {150, 100, 60});
    p.Paint(Box(0.14f, 0.48f, 0.86f, 0.52f), {150, 100, 60});
    return p.Take();
}

Image Curtain() {
    Painter p(160, 320);
    p.Outlined(Polygon({{0.1f, 0.04f}, {0.9f, 0.04f}, {0.8f, 0.96f}, {0.2f, 0.96f}}), {214, 90, 100}, 0.03f);
    for (float x : {0.35f, 0.55f, 0.72f}) p.Paint(Bar(x, 0.06f, x - 0.04f, 0.94f, 0.02f), {180, 60, 80});
    return p.Take();
}

Image NumberTwo() {
    Painter p(200, 260);
    p.Outlined(Union(Minus(Ellipse(0.5f, 0.34f, 0.32f, 0.26f), Ellipse(0.5f, 0.36f, 0.14f, 0.12f)),
                     Union(Polygon({{0.66f, 0.5f}, {0.82f, 0.6f}, {0.34f, 0.82f}, {0.2f, 0.82f}}),
                           Box(0.2f, 0.78f, 0.84f, 0.94f))),
               {90, 140, 230}, 0.025f);
    p.Paint(Circle(0.4f, 0.3f, 0.03f), kInk);
    p.Paint(Circle(0.6f, 0.3f, 0.03f), kInk);
    return p.Take();
}

Image Ball() {
    Painter p(140, 140);
    p.Outlined(Circle(0.5f, 0.5f, 0.42f), {255, 255, 255}, 0.03f);
    // The red covers the whole disc except a band from 0.36 to 0.64, which leaves a white belt.
    // The button is painted after it, on the middle of that belt.
    p.Paint(Minus(Circle(0.5f, 0.5f, 0.42f), Box(0, 0.36f, 1, 0.64f)), {230, 70, 70});
    p.Outlined(Circle(0.5f, 0.5f, 0.1f), {255, 255, 255}, 0.02f);
    return p.Take();
}

Image Cushion() {
    Painter p(300, 140);
    p.Outlined(Ellipse(0.5f, 0.55f, 0.46f, 0.36f), {120, 160, 220}, 0.025f);
    return p.Take();
}

// ---- templates ----

json Ref(const std::string& name) { return {{"asset", "archive:" + name}}; }
// An empty set of fields is left out, so a component without settings is written as its type
// alone.
json Component(const std::string& type, json fields = json::object()) {
    return fields.empty() ? json{{"type", type}} : json{{"type", type}, {"fields", std::move(fields)}};
}
json Sprite(const std::string& sprite, int order, json extra = json::object()) {
    json fields = {{"sprite", Ref(sprite)}, {"sortingOrder", order}};
    // The extras are merged last and win over a field of the same name, so a caller can add a
    // colour or material or replace the sorting order. Higher orders are drawn in front, which the
    // pages use to layer their things.
    fields.update(extra);
    return Component("platform.SpriteRenderer", fields);
}
json Collider(float w, float h) { return Component("platform.BoxCollider2D", {{"size", {w, h}}}); }
json Click(const std::string& reaction, json extra = json::object()) {
    json fields = {{"functionName", reaction}};
    fields.update(extra);
    return Component("ElementsClick", fields);
}
// A clip player with its default clip and named clips, waiting for a tap.
json Clips(const std::string& def, const std::vector<std::string>& named = {}, bool autoPlay = false) {
    json all = json::array();
    for (const auto& n : named) all.push_back(Ref(n));
    // The clip and clips fields are written only when there is something to name, so an object can
    // carry a default clip, a set of named ones, or both. The names must be those given to the
    // clip helper, because Ref turns them into archive references unchecked.
    json fields = {{"playAutomatically", autoPlay}};
    if (!def.empty()) fields["clip"] = Ref(def);
    if (!all.empty()) fields["clips"] = all;
    return Component("platform.Animation", fields);
}
json Thing(const std::string& name, float x, float y, json components, json children = json::array(), float scale = 1) {
    // Empty braces from a caller arrive here as null. Turning that into an empty array lets a
    // plain container such as BubbleBig still have a components list.
    if (!components.is_array()) components = json::array();
    json o = {{"name", name}, {"transform", {{"position", {x, y, 0}}}}, {"components", std::move(components)}};
    // A scale of 1 is left out, but 0 is written. The pages use 0 for things that start unseen,
    // such as the sparkle and the number two, whose clips then grow them.
    if (scale != 1) o["transform"]["scale"] = {scale, scale, scale};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

// Curves of a clip.
json Curve(const std::string& path, const std::string& type, const std::string& property, json keys) {
    return {{"path", path}, {"type", type}, {"property", property}, {"keys", std::move(keys)}};
}
json Pop(const std::string& path = "", float length = 0.6f, float peak = 1.2f) {
    // The size peaks a third of the way through and then settles more slowly. With the defaults it
    // goes from 1 to 1.2 at 0.2 seconds and back to 1 at 0.6, and it ends where it began so that
    // it can be replayed without a jump.
    return json::array({Curve(path, "Transform", "localScale.x", {{0, 1}, {length / 3, peak}, {length, 1}}),
                        Curve(path, "Transform", "localScale.y", {{0, 1}, {length / 3, peak}, {length, 1}})});
}

} // namespace

// Plans the pages first, then paints, then files everything, and passes on the result of Finish.
// An encoding failure stops it early through Fail, by which time clips, prefabs and word sounds
// are already in the entries, so a caller shouldn't use them after a false result.
bool ArchiveBuilder::NewerStory(const Content& c, Entries& entries, json& manifest, std::string* error) {
    // The title picks the story and the language picks the voice and the text shaping,
    // independently of each other. Any title other than the one compared here gets the Vavuv
    // pages.
    const bool dare = c.EnglishTitle == DareStoryTitle;
    const bool arabic = c.ContentLanguage == Content::Language::Arabic;
    Archive archive{entries, manifest, error, {}};
    // The pictures are painted and encoded by a few workers side by side (each depends on nothing
    // else), and filed once all are done.
    struct Painting {
        std::string name;
        float pixelsPerUnit;
        std::function<Image()> draw;
        std::string png;
    };
    std::vector<Painting> paintings;
    auto paint = [&](const std::string& name, std::function<Image()> draw, float pixelsPerUnit) {
        // Nothing is painted yet: the function is stored and run later on a worker, after the
        // story's branch has ended. It must therefore own copies of what it uses, which is why the
        // callers capture by value.
        paintings.push_back({name, pixelsPerUnit, std::move(draw), {}});
        manifest[name] = json::object(); // taken, so a label's card is painted once
    };
    auto picture = [&](const std::string& name, const Image& img, float pixelsPerUnit) {
        // The closure takes its own copy of the picture, since the caller's image may be a
        // temporary that is gone when the workers start.
        paint(
            name, [img] { return img; }, pixelsPerUnit);
    };
    // Files a clip under its name, which is also what Clips and Ref use to find it. Curve keys are
    // pairs of time and value, and a curve's path is the name of a child below the object that
    // plays the clip, empty for the object itself.
    auto clip = [&](const std::string& name, float length, json curves, json events = json::array()) {
        json doc = {{"name", name}, {"length", length}, {"curves", std::move(curves)}};
        if (!events.empty()) doc["events"] = std::move(events);
        archive.File("clips/" + name + ".json", doc.dump(), true, name, {{"type", "animationclip"}});
        return name;
    };
    auto prefab = [&](const std::string& name, const json& root) {
        archive.File("templates/" + name + ".prefab.json",
                     json{{"format", "velmoro-prefab/1"}, {"objects", {root}}}.dump(1), true, name,
                     {{"type", "prefab"}});
    };
    const Voice voice = arabic ? Voice{"ar", 50, 140} : Voice{"en", 50, 140};
    auto spoken = [&](const std::string& text, unsigned seed) -> const std::string& {
        return Spoken(text, voice, seed);
    };
    // A word label: the card over the thing and the word spoken alone.
    auto label = [&](const std::string& word, float height, int order) {
        const std::string card = "Card_" + word;
        // A word used twice shares one card and one recording. The test works because picture puts
        // the card's name into the manifest at once, long before the card is encoded.
        if (!manifest.contains(card)) {
            picture(card, StoryWordCard(word, arabic), 200);
            archive.File("audio/Word_" + word + ".wav", spoken(word, 11u), true, "Word_" + word,
                         {{"type", "audioclip"}});
        }
        // The card starts with alpha 0 and its sound doesn't play by itself, so the label is
        // neither seen nor heard until something activates it. The object must be called Word,
        // because the words helper builds its path with that name.
        return json{{"name", "Word"},
                    {"transform", {{"position", {0, height, 0}}}},
                    {"components",
                     {Sprite(card, order, {{"color", {1, 1, 1, 0}}}),
                      Component("platform.AudioSource", {{"clip", Ref("Word_" + word)}, {"playOnAwake", false}}),
                      Component("AudioTag", {{"TagType", "Labels"}})}}};
    };
    // The path is that of the labelled thing and not of the label. For the sun's frame,
    // Frames/SunFrame becomes Frames/SunFrame/Word, so renaming a frame or its parent breaks the
    // link.
    auto words = [](const std::string& path) {
        return Component("Velmoro.Engine.Contents.Story.WordsManager", {{"Word", {{"ref", path + "/Word"}}}});
    };

    // What one page needs before its narration length is known. The constructor lets the simple
    // pages give just a sentence, a background and children, while the final loop adds the parts
    // common to all pages.
    struct PagePlan {
        PagePlan(std::string s, std::string b, json c, json r = json::array(), json e = json::array(),
                 std::string t = "")
            : sentence(std::move(s)),
              background(std::move(b)),
              children(std::move(c)),
              rootComponents(std::move(r)),
              events(std::move(e)),
              rootTag(std::move(t)) {}
        // The sentence in its logical, unshaped form. It is spoken as it stands, and shaped for
        // display later if the story is Arabic.
        std::string sentence;
        std::string background;
        json children;
        json rootComponents;
        json events;                // of the page's own clip, besides the end of its narration
        std::string rootTag;        // the page object's own tag
        bool narrationFirst = true; // the narration as the first child, else after the page's own
    };
    std::vector<PagePlan> pages;
    manifest["PageMaterial"] = {{"type", "material"}, {"shader", "Sprites/Default"}};

    if (dare) {
        // The last number is pixels per unit and sets the size in the scene. The 810-pixel
        // backdrop at 150 is 5.4 units wide, so x runs from -2.7 to 2.7 on a page, and Dare at 200
        // is 1.5 by 2.3 units. Positions and collider sizes below depend on these numbers.
        paint(
            "Meadow", [=] { return Meadow(); }, 150);
        paint(
            "Dare", [=] { return Dare(true); }, 200);
        paint(
            "DareNoMouth", [=] { return Dare(false); }, 200);
        paint(
            "DarePainter",
            [=] {
                return Dare(true, {120, 200, 240});
            },
            200);
        paint(
            "AntPurple",
            [=] {
                return Ant({150, 90, 200});
            },
            200);
        paint(
            "AntBlue",
            [=] {
                return Ant({80, 140, 230});
            },
            200);
        paint(
            "AntsTogether",
            [=] {
                return Ant({230, 110, 80}, true);
            },
            200);
        paint(
            "TreeSummer", [=] { return Tree(false); }, 200);
        paint(
            "TreeAutumn", [=] { return Tree(true); }, 200);
        paint(
            "Bush", [=] { return Bush(); }, 200);
        paint(
            "Sparkle", [=] { return Sparkle(); }, 200);
        paint(
            "MouthSmile", [=] { return MouthPicture(Mouth::Smile); }, 300);
        paint(
            "MouthRightAnswer", [=] { return MouthPicture(Mouth::Right); }, 300);
        paint(
            "MouthWrongAnswer", [=] { return MouthPicture(Mouth::Wrong); }, 300);
        // The names must stand in the order of the Subject values, because the loop casts its
        // index to Subject. Index 2 gives both BeeCard and BubbleBee, showing the bee. The
        // guessing game builds its frame, bubble and curve names from the same list.
        const char* subjects[] = {"Sun", "Boat", "Bee", "Flowers"};
        for (int i = 0; i < 4; ++i) {
            paint(
                std::string(subjects[i]) + "Card", [=] { return FrameCard(static_cast<Subject>(i)); }, 200);
            paint(
                std::string("Bubble") + subjects[i], [=] { return Bubble(static_cast<Subject>(i)); }, 200);
        }
        paint(
            "Eight",
            [=] {
                return Digit('8', {240, 90, 110});
            },
            150);
        paint(
            "Zero",
            [=] {
                return Digit('0', {80, 170, 230});
            },
            150);
        paint(
            "One",
            [=] {
                return Digit('1', {250, 180, 40});
            },
            150);
        // The painting functions take a copy of this whole array, since they run after this block
        // has ended. The seeds are 1, 4, 7 and 10, which leave the same remainder by three, so the
        // splashes share one pattern of drop distances and differ in turn and colour.
        const Rgb splashes[] = {{240, 80, 90}, {250, 190, 40}, {80, 180, 110}, {90, 130, 230}};
        for (unsigned i = 0; i < 4; ++i)
            paint(
                "Splash" + std::to_string(i + 1), [=] { return Splash(splashes[i], i * 3 + 1); }, 200);
        paint(
            "SunPainted", [=] { return FrameCard(Subject::Sun); }, 200);
        // Hidden until revealed: the eight and the zero from their right, the one from its left.
        manifest["HiddenFromRight"] = {
            {"type", "material"}, {"shader", "Sprites/Clipping"}, {"floats", {{"_MinX", 1}}}};
        // The eight and the zero use the material above, and the one and the four splashes use
        // this one.
        manifest["HiddenFromLeft"] = {{"type", "material"}, {"shader", "Sprites/Clipping"}, {"floats", {{"_MaxX", 0}}}};

        // The tree: the sign changes its picture, the crown drops a leaf, the bush loses its leaves.
        clip("CrownShake", 0.5f,
             {Curve("", "Transform", "localEulerAngles.z", {{0, 0}, {0.12, 3}, {0.25, -3}, {0.38, 2}, {0.5, 0}})});
        // Three leaves at -0.45, 0 and 0.45, the middle one a little higher. Their sorting order 6
        // puts them in front of the bush at 5 and behind Dare at 7.
        json bushLeaves = json::array();
        for (int i = 0; i < 3; ++i)
            bushLeaves.push_back(Thing("Leaf" + std::to_string(i + 1), -0.45f + 0.45f * static_cast<float>(i),
                                       0.25f + 0.1f * static_cast<float>(i % 2),
                                       {Component("platform.SpriteRenderer",
                                                  {{"sprite", {{"asset", "res:Dare And The Ant/Sprites/BigTreeLeaf"}}},
                                                   {"sortingOrder", 6}})}));
        // The crown is a tap area without a picture, laid over the painted foliage. The tree is
        // 3.1 units high and centred at 0.4, and its main circle sits 0.2 of the height above the
        // middle, at 0.4 + 0.62 = 1.02, which the crown's 1.0 matches. The sign shows in small the
        // same autumn picture that it names as SwitchImage.
        pages.push_back({"Dare loved the big tree. Tap the tree, its leaves and the sign.",
                         "Meadow",
                         {Thing("MainTree", -0.6f, 0.4f, {Sprite("TreeSummer", 3)}),
                          Thing("Crown", -0.6f, 1.0f, {Collider(2.2f, 1.6f), Click("CreateLeaf"), Clips("CrownShake")}),
                          Thing("Sign", 1.7f, -0.6f,
                                {Sprite("TreeAutumn", 4), Collider(1.0f, 1.2f),
                                 Click("ChangeTree", {{"SwitchImage", Ref("TreeAutumn")}})},
                                {}, 0.4f),
                          Thing("LeafyBush", 1.4f, -1.9f,
                                {Sprite("Bush", 5), Collider(1.6f, 1.0f), Click("RemoveFrontLeaf")}, bushLeaves),
                          Thing("Dare", -1.7f, -1.4f, {Sprite("Dare", 7)}, {}, 0.8f)}});

        // The ants: each group rises when tapped, lowering the one raised before.
        for (const char* ant : {"AntPurple", "AntBlue", "AntsTogether"}) {
            // Each group has its own rising clip but they share the same heights, from -1.3 to
            // -0.3. These must agree with the starting height of the ants below, or an ant would
            // jump when it is tapped.
            clip(std::string(ant) + "Up", 0.6f, {Curve("", "Transform", "localPosition.y", {{0, -1.3}, {0.6, -0.3}})});
        }
        // One lowering clip serves all three groups, because it starts exactly where each rising
        // clip ends.
        clip("AntDown", 0.6f, {Curve("", "Transform", "localPosition.y", {{0, -0.3}, {0.6, -1.3}})});
        json ants = json::array();
        const float antX[] = {-1.1f, 0.3f, 1.7f};
        const char* antNames[] = {"AntPurple", "AntBlue", "AntsTogether"};
        // The picture, the object and the rising clip all take their names from the same entry, so
        // AntBlue plays AntBlueUp by default and AntDown by name. The third picture holds two ants
        // and gets a wider tap area.
        for (int i = 0; i < 3; ++i)
            ants.push_back(Thing(antNames[i], antX[i], -1.3f,
                                 {Sprite(antNames[i], 5), Collider(i == 2 ? 1.6f : 1.0f, 0.8f), Click("AntUp"),
                                  Clips(std::string(antNames[i]) + "Up", {"AntDown"})}));
        ants.push_back(Thing("Dare", -2.0f, 0.2f, {Sprite("Dare", 3)}, {}, 0.7f));
        pages.push_back({"The ants came to play. Tap each group to lift it up.", "Meadow", ants});

        // The guessing game.
        for (int i = 1; i <= 4; ++i) {
            // The frames trade places: each shuffle ends in its own order.
            static const float orders[4][4] = {{1, 0, 3, 2}, {3, 2, 1, 0}, {2, 3, 0, 1}, {1, 3, 0, 2}};
            json curves = json::array();
            for (int f = 0; f < 4; ++f) {
                // Frame f starts in slot f, at -1.95, -0.65, 0.65 or 1.95, the same places the
                // page gives the frames. Each clip starts from this first layout and not from
                // where another shuffle ended.
                const float from = -1.95f + 1.3f * static_cast<float>(f);
                // A row of the table says in which slot each frame ends, so it must hold each slot
                // once or two frames would land on each other. In the first shuffle frame 0 goes
                // to slot 1, at -1.95 + 1.3 = -0.65. In no row does a frame keep its own slot.
                const float to = -1.95f + 1.3f * orders[i - 1][f];
                curves.push_back(Curve(std::string(subjects[f]) + "Frame", "Transform", "localPosition.x",
                                       {{0, from}, {0.7, from}, {1.6, to}, {2.6, to}}));
                // The frames wait until 0.7, cross until 1.6 and then rest. Halfway, at 1.15, odd
                // frames are 0.5 above the row and even ones 0.5 below, so two neighbours changing
                // places pass over and under each other.
                curves.push_back(Curve(std::string(subjects[f]) + "Frame", "Transform", "localPosition.y",
                                       {{0, 0}, {0.7, 0}, {1.15, f % 2 ? 0.5 : -0.5}, {1.6, 0}, {2.6, 0}}));
            }
            clip("Shuffle" + std::to_string(i), 2.6f, curves);
        }
        clip("FrameCheer", 0.6f, Pop());
        // The sparkle starts and ends at size 0, matching its scale in the Frame prefab, so it is
        // unseen before and after each cheer.
        clip("SparkleCheer", 1.2f,
             {Curve("", "Transform", "localScale.x", {{0, 0}, {0.3, 1.3}, {0.9, 1}, {1.2, 0}}),
              Curve("", "Transform", "localScale.y", {{0, 0}, {0.3, 1.3}, {0.9, 1}, {1.2, 0}})});
        // Starts at alpha 0, as the bubbles do on the page, and ends at full size and alpha, so
        // the bubble stays visible when the clip is over.
        clip("BubbleRise", 0.5f,
             {Curve("", "SpriteRenderer", "color.a", {{0, 0}, {0.3, 1}, {0.5, 1}}),
              Curve("", "Transform", "localScale.x", {{0, 0.5}, {0.5, 1}}),
              Curve("", "Transform", "localScale.y", {{0, 0.5}, {0.5, 1}})});
        // The ant walks in with its sign; its last frame draws the first picture.
        clip("AntAsks", 1.0f, {Curve("", "Transform", "localPosition.x", {{0, 3.4}, {1, 1.9}})},
             {{{"time", 1.0}, {"function", "showImage"}}});
        // A common pattern for the four frames. The SunCard picture is just a starting value,
        // since each frame's overrides below put in its own card, position and word link.
        prefab("Frame",
               Thing("Frame", 0, 0,
                     {Sprite("SunCard", 5), Collider(1.15f, 1.15f), Click("CheckGuessOrAnimate"), Clips("FrameCheer")},
                     {Thing("Sparkle", 0.45f, 0.45f, {Sprite("Sparkle", 7), Clips("SparkleCheer")}, {}, 0)}));
        json frames = json::array();
        json bubbles = json::array();
        for (int f = 0; f < 4; ++f) {
            // This name ties three places together: the curve paths of the shuffles, the word link
            // and the object itself. The bubbles and cards also follow from the bare subject name.
            const std::string s = subjects[f], frame = s + "Frame";
            frames.push_back({{"prefab", "archive:Frame"},
                              {"name", frame},
                              {"overrides",
                               {{"transform", {{"position", {-1.95f + 1.3f * static_cast<float>(f), 0, 0}}}},
                                {".:platform.SpriteRenderer", {{"sprite", Ref(s + "Card")}}},
                                {"components", {words("Frames/" + frame)}}}},
                              {"children", {label(s, 0.85f, 9)}}});
            bubbles.push_back(Thing("Bubble" + s, 0, 0,
                                    {Sprite("Bubble" + s, 8, {{"color", {255, 255, 255, 0}}}), Clips("BubbleRise")}));
        }
        // The three mouths lie on the same spot, and two of them start at scale 0 so that just the
        // smile shows. The asking ant starts at 3.4, outside the backdrop's edge at 2.7, where its
        // clip begins. The corner ant's local -0.3 is the start of AntDown, so under its parent at
        // -1.5 it sinks from -1.8 to -2.8.
        pages.push_back(
            {"Tap Dare to mix the pictures, then find the one the ant asks for.",
             "Meadow",
             {Thing("Dare9", -1.5f, 1.3f, {Sprite("DareNoMouth", 4), Collider(1.2f, 2.0f), Click("DareShuffle")},
                    {Thing("MouthSmile", 0, 0.42f, {Sprite("MouthSmile", 5)}),
                     Thing("MouthRightAnswer", 0, 0.42f, {Sprite("MouthRightAnswer", 5)}, {}, 0),
                     Thing("MouthWrongAnswer", 0, 0.42f, {Sprite("MouthWrongAnswer", 5)}, {}, 0)},
                    0.9f),
              Thing("BubbleBig", 1.0f, 1.9f, {}, bubbles),
              Thing("Frames", 0, -0.7f, {Clips("", {"Shuffle1", "Shuffle2", "Shuffle3", "Shuffle4"})}, frames),
              Thing("AntPurple9", 3.4f, -2.0f,
                    {Sprite("AntPurple", 6), Clips("AntAsks"), Component("GlobalFunctions")}),
              // The ant that lowers itself when the game is over.
              Thing("AntCorner", -2.2f, -1.5f, {},
                    {Thing("AntPurple", 0, -0.3f, {Sprite("AntBlue", 6), Clips("", {"AntDown"})}, {}, 0.8f)})}});

        // The numbers, revealed by the page's own clip.
        json numbers = json::array();
        // These names reach into four places: the picture, the object, the component such as
        // EightClip, and the page event such as activateEightClip. A new digit needs all of them.
        const char* digits[] = {"Eight", "Zero", "One"};
        for (int i = 0; i < 3; ++i) {
            json components = {
                Sprite(digits[i], 5, {{"sharedMaterial", Ref(i == 2 ? "HiddenFromLeft" : "HiddenFromRight")}})};
            components.push_back(Component(std::string(digits[i]) + "Clip"));
            numbers.push_back(Thing(digits[i], -1.7f + 1.7f * static_cast<float>(i), 0.3f, components));
        }
        // The events are 0.8 seconds apart and run from left to right, in the order the digits
        // stand on the page.
        pages.push_back({"Eight, zero and one: watch the numbers paint themselves.",
                         "Meadow",
                         numbers,
                         {Click("")},
                         {{{"time", 0.6}, {"function", "activateEightClip"}},
                          {{"time", 1.4}, {"function", "activateZeroClip"}},
                          {{"time", 2.2}, {"function", "activateOneClip"}}}});

        // Dare's last painting.
        clip("DareBrush", 0.9f, Pop("", 0.9f, 1.1f));
        // The splashes are children of Canvas, which stands at the same point as the sun's frame,
        // so their positions spread around that frame. Sorting order 4 keeps them behind the sun
        // at 5.
        json splashChildren = json::array();
        const float splashAt[4][2] = {{-0.9f, 0.5f}, {0.8f, 0.6f}, {-0.7f, -0.6f}, {0.9f, -0.5f}};
        for (int i = 0; i < 4; ++i)
            splashChildren.push_back(
                Thing("Splash" + std::to_string(i + 1), splashAt[i][0], splashAt[i][1],
                      {Sprite("Splash" + std::to_string(i + 1), 4, {{"sharedMaterial", Ref("HiddenFromLeft")}})}));
        pages.push_back(
            {"Dare painted the sun for the ants. Tap Dare to paint.",
             "Meadow",
             {Thing("Canvas", 0.6f, 0.9f, {Component("Splashes")}, splashChildren),
              Thing("SunFrame", 0.6f, 0.9f, {Sprite("SunPainted", 5), Collider(1.15f, 1.15f), Click("")},
                    {Thing("SunWord", 0, 0.8f, {Sprite("Sparkle", 8)})}),
              Thing("Dare10", -1.5f, -1.3f,
                    {Sprite("DarePainter", 6), Collider(1.3f, 2.2f), Click("DarePaintsFinal"), Clips("DareBrush")},
                    {Thing("GirlWord", 0, 1.4f, {Sprite("Sparkle", 8)})}, 0.9f)}});
    } else {
        paint(
            "Room", [=] { return Room(); }, 150);
        paint(
            "Vavuv", [=] { return Vavuv(); }, 200);
        paint(
            "YarnBall", [=] { return YarnBall(); }, 200);
        paint(
            "OrangeFlower", [=] { return OrangeFlower(); }, 200);
        paint(
            "TownDay", [=] { return Town(false); }, 150);
        paint(
            "TownNight", [=] { return Town(true); }, 150);
        paint(
            "SunAndCloud", [=] { return SunAndCloud(); }, 200);
        paint(
            "Moon", [=] { return Moon(); }, 200);
        paint(
            "Window", [=] { return Window(false); }, 200);
        paint(
            "WindowBear", [=] { return Window(true); }, 200);
        paint(
            "Curtain", [=] { return Curtain(); }, 200);
        paint(
            "NumberTwo", [=] { return NumberTwo(); }, 200);
        paint(
            "Ball", [=] { return Ball(); }, 200);
        paint(
            "Cushion", [=] { return Cushion(); }, 200);
        // Night and DaySky have the same horizon and wave, so their hill lines match and the
        // landscape stays still when night covers day. This picture is also the background of the
        // dream page.
        paint(
            "Night",
            [=] {
                return Backdrop(810, {40, 50, 110}, {90, 90, 160}, {60, 90, 70}, 0.62f, 5);
            },
            150);
        paint(
            "DaySky",
            [=] {
                return Backdrop(810, {120, 190, 250}, {200, 230, 252}, {130, 190, 110}, 0.62f, 5);
            },
            150);
        // The dream page hands this material to its GlobalFunctions component, while its pictures
        // themselves start in full colour.
        manifest["GreyMaterial"] = {{"type", "material"}, {"shader", "Sprites/Greyscale"}};

        // Vavuv and the ball of string: it plays, then the ball rolls away.
        clip("VavuvPlayString", 1.0f,
             {Curve("YarnBall", "Transform", "localPosition.y", {{0, -0.55}, {0.3, 0.2}, {0.6, -0.3}, {1, -0.55}}),
              Curve("YarnBall", "Transform", "localEulerAngles.z", {{0, 0}, {1, 360}})});
        // The first keys, 0.9 and -0.55, are where the play clip leaves the ball, so the two clips
        // join without a jump. Rolling to the right, the ball makes one and a half turns.
        clip("VavuvStringBallFall", 1.0f,
             {Curve("YarnBall", "Transform", "localPosition.x", {{0, 0.9}, {1, 1.6}}),
              Curve("YarnBall", "Transform", "localPosition.y", {{0, -0.55}, {0.4, -0.9}, {1, -1.0}}),
              Curve("YarnBall", "Transform", "localEulerAngles.z", {{0, 0}, {1, -540}})});
        // The ball is a child of Vavuv because both clips address it by the path YarnBall from the
        // object that plays them. Moving it out of the cat would leave those curves without a
        // target.
        pages.push_back({"هذا فافوف القط. المس فافوف ليلعب بالكرة",
                         "Room",
                         {Thing("Vavuv", 0, -0.6f,
                                {Sprite("Vavuv", 5), Collider(1.6f, 1.8f), Click("VavuvStringsAnimation"),
                                 Clips("", {"VavuvPlayString", "VavuvStringBallFall"})},
                                {Thing("YarnBall", 0.9f, -0.55f, {Sprite("YarnBall", 6)})})}});

        // Grandma's outfits, from the app's own pictures.
        pages.push_back({"جدة فافوف تحب الثياب الجميلة. المس الجدة لتغير ثوبها",
                         "Room",
                         {Thing("Grandma", -0.3f, -0.2f,
                                {Component("platform.SpriteRenderer",
                                           {{"sprite", {{"asset", "res:Vavuv The Cat/Sprites/Page9/Grandma1"}}},
                                            {"sortingOrder", 5}}),
                                 Collider(2.0f, 2.8f), Click("ChangeGrandmaOutfit")}),
                          Thing("Vavuv", 1.6f, -1.6f, {Sprite("Vavuv", 6)}, {}, 0.6f)}});

        // The flowers: the page grows them in name order, and the pot shows its hidden ones.
        clip("FlowerGrow", 0.8f,
             {Curve("", "Transform", "localScale.x", {{0, 0}, {0.6, 1.1}, {0.8, 1}}),
              Curve("", "Transform", "localScale.y", {{0, 0}, {0.6, 1.1}, {0.8, 1}}),
              Curve("", "Animation", "enabled", {{0, 1}, {0.79, 1}, {0.8, 0}})});
        // A flower starts at size 0 and FlowerGrow brings it to 1, overshooting to 1.1 on the way.
        // The clip's last key also switches off the flower's own Animation at 0.8 seconds. The
        // shared tag marks all flowers made from this template as one set.
        prefab("FlowerTemplate", {{"name", "OrangeFlower"},
                                  {"tag", "OrangeFlowers"},
                                  {"transform", {{"scale", {0, 0, 0}}}},
                                  {"components", {Sprite("OrangeFlower", 5), Clips("FlowerGrow")}}});
        json flowers = json::array();
        // Written out of order: they grow by name, left to right.
        const char* flowerNames[] = {"Flower3", "Flower1", "Flower4", "Flower2"};
        // Goes with the names above entry by entry. Sorted by name, the places are -1.9, -0.7, 0.5
        // and 1.7, so the flowers stand 1.2 units apart from left to right. Changing one list
        // means changing the other.
        const float flowerX[] = {0.5f, -1.9f, 1.7f, -0.7f};
        for (int i = 0; i < 4; ++i)
            flowers.push_back(
                {{"prefab", "archive:FlowerTemplate"},
                 {"name", flowerNames[i]},
                 {"overrides", {{"transform", {{"position", {flowerX[i], -1.2f, 0}}, {"scale", {0, 0, 0}}}}}}});
        flowers.push_back(Thing("Vavuv", -0.1f, -0.5f, {Sprite("Vavuv", 4)}, {}, 0.6f));
        // There is one GrowFlower event for each of the four flowers, so a fifth flower needs a
        // fifth event. They come one second apart and a flower takes 0.8, so each has finished
        // before the next begins.
        pages.push_back({"زرع فافوف أزهارا برتقالية. انظر كيف تكبر واحدة بعد واحدة",
                         "Room",
                         flowers,
                         {Component("GlobalFunctions")},
                         {{{"time", 0.8}, {"function", "GrowFlower"}},
                          {{"time", 1.8}, {"function", "GrowFlower"}},
                          {{"time", 2.8}, {"function", "GrowFlower"}},
                          {{"time", 3.8}, {"function", "GrowFlower"}}}});

        // The town by day and by night (this page's template is named Page04).
        pages.push_back({"في النهار تشرق الشمس وفي الليل يطلع القمر. المس السماء",
                         "DaySky",
                         {Thing("Sky", 0, 0, {}, {Thing("SunCloud", 1.2f, 1.6f, {Sprite("SunAndCloud", 3)})}),
                          // By night the dark sky, the moon and the lit town cover the day.
                          Thing("Buildings", 0, -0.8f, {Sprite("TownDay", 4, {{"color", {1, 1, 1, 1}}})},
                                {{{"name", "NightTown"},
                                  {"active", false},
                                  {"components", {Sprite("TownNight", 5)}},
                                  {"children",
                                   {Thing("NightSky", 0, 0.8f, {Sprite("Night", 1)}),
                                    Thing("MoonSky", -1.4f, 2.6f, {Sprite("Moon", 2)})}}}}),
                          Thing("SkyButton", 0, 1.7f, {Collider(5.4f, 1.8f), Click("ChangeBackground")})}});
        pages.back().narrationFirst = false; // the sky stays the page's first child

        // The window and the ball.
        clip("Bear13", 1.2f,
             {Curve("Curtain", "Transform", "localPosition.x", {{0, 0}, {0.5, -0.7}, {1.2, -0.7}}),
              Curve("Peek", "SpriteRenderer", "sprite", {{{"time", 0}, {"value", Ref("WindowBear")}}})});
        // Starts from scale 0, the scale the number has on the page, and stops at its full size,
        // so it stays in view afterwards.
        clip("NumbTwo13", 1.2f,
             {Curve("NumberTwo", "Transform", "localScale.x", {{0, 0}, {0.6, 1.1}, {1.2, 1}}),
              Curve("NumberTwo", "Transform", "localScale.y", {{0, 0}, {0.6, 1.1}, {1.2, 1}})});
        for (int i = 1; i <= 3; ++i) {
            // The three bounces rise by 0.9, 1.3 and 1.7 units, to -0.9, -0.5 and -0.1. Each
            // starts and lands at -1.8, the ball's own height on the page, so they can follow one
            // another in any order.
            const double h = 0.5 + 0.4 * i;
            clip("Ball13_" + std::to_string(i), 0.8f,
                 {Curve("", "Transform", "localPosition.y", {{0, -1.8}, {0.4, -1.8 + h}, {0.8, -1.8}})});
        }
        // Peek, Curtain and NumberTwo must keep these names and stay children of Window13, since
        // its clips find them by those paths. The curtain is sorted in front of Peek, and the clip
        // exchanges Peek's picture at time 0, before the curtain has moved.
        pages.push_back({"من خلف النافذة؟ المس النافذة، ثم المس الكرة لتقفز",
                         "Room",
                         {Thing("Window13", -0.8f, 0.9f,
                                {Collider(1.6f, 1.6f), Click("Window13"), Clips("", {"Bear13", "NumbTwo13"})},
                                {Thing("Peek", 0, 0, {Sprite("Window", 3)}),
                                 Thing("Curtain", 0, 0, {Sprite("Curtain", 4)}, {}, 1.0f),
                                 Thing("NumberTwo", 1.5f, -0.3f, {Sprite("NumberTwo", 5)}, {}, 0)}),
                          Thing("Ball13", 1.3f, -1.8f,
                                {Sprite("Ball", 6), Collider(0.8f, 0.8f), Click("Ball13"),
                                 Clips("", {"Ball13_1", "Ball13_2", "Ball13_3"})}),
                          Thing("Cushion", -1.2f, -2.0f, {Sprite("Cushion", 5)}),
                          Thing("Vavuv", -1.2f, -1.5f, {Sprite("Vavuv", 6)}, {}, 0.6f)}});

        // The dream in grey: the page's clip takes the colours away.
        json tagged = json::array();
        // Adds the tag by hand, because Thing has no parameter for it. A picture added to the page
        // without this helper would lack the tag the others share.
        auto greyed = [&](const std::string& name, float x, float y, const std::string& sprite, int order) {
            json o = Thing(name, x, y, {Sprite(sprite, order)});
            o["tag"] = "GreyScaled";
            tagged.push_back(o);
        };
        greyed("Vavuv", 0, -0.8f, "Vavuv", 5);
        greyed("YarnBall", 1.2f, -1.5f, "YarnBall", 6);
        greyed("Moon", -1.4f, 1.8f, "Moon", 2);
        // The page object carries the tag as well as its pictures, because the background is drawn
        // by the page itself. The event at 1.5 seconds lets the colours be seen first.
        pages.push_back({"ونام فافوف وحلم حلما بلا ألوان",
                         "Night",
                         tagged,
                         {Component("GlobalFunctions", {{"test", Ref("GreyMaterial")}})},
                         {{{"time", 1.5}, {"function", "SwitchToGreyScaleAll"}}},
                         "GreyScaled"});
    }
    {
        std::atomic<size_t> next{0};
        auto work = [&] {
            // Each index is handed out once by the atomic counter, so a worker writes to a
            // painting no other worker touches and no lock is needed. This holds because the list
            // no longer grows and the painting functions share no changing state.
            for (size_t i = next++; i < paintings.size(); i = next++) paintings[i].png = Png(paintings[i].draw());
        };
        std::vector<std::thread> workers;
        for (int k = 0; k < 4; ++k) workers.emplace_back(work);
        // All workers must be joined before the loop below reads the encoded pictures, and before
        // the counter and the list they refer to go away.
        for (std::thread& t : workers) t.join();
    }
    // Filing is done on one thread, since it changes the entries and the manifest that all
    // pictures share. It follows the order in which they were queued, whichever worker finished
    // first, so the result doesn't depend on timing.
    for (Painting& p : paintings) {
        std::string png = std::move(p.png);
        // An empty result means that encoding failed. The first such picture ends the build with
        // its name in the message, and no page is written.
        if (png.empty()) return archive.Fail("cannot encode the picture " + p.name);
        archive.File("pictures/" + p.name + ".png", std::move(png), false, p.name,
                     {{"type", "sprite"}, {"pivot", {0.5, 0.5}}, {"pixelsPerUnit", p.pixelsPerUnit}});
    }

    json data = {{"Data", json::array()}};
    for (size_t i = 0; i < pages.size(); ++i) {
        PagePlan& plan = pages[i];
        char buffer[16];
        // Page numbers start at 1 and have two digits, so index 0 becomes Page01. The buffer of 16
        // holds even the longest int, with 4 letters, 11 characters and the closing zero.
        std::snprintf(buffer, sizeof buffer, "Page%02d", static_cast<int>(i + 1));
        const std::string name = buffer;
        // Gives each page of each story its own seed, which stays the same from build to build.
        // Story 2, page 3 gets 2 * 1009 + 3 = 2021. The arithmetic is unsigned, so a large ID just
        // wraps round.
        const unsigned seed = static_cast<unsigned>(c.ID) * 1009u + static_cast<unsigned>(i + 1);
        // This is a copy on purpose: the helper returns a reference to a constant string, and the
        // copy is moved into the archive below. The length has to be measured before that move.
        std::string wav = spoken(plan.sentence, seed);
        const float seconds = VoiceSeconds(wav);
        archive.File("audio/" + name + "_Narration.wav", std::move(wav), true, name + "_Narration",
                     {{"type", "audioclip"}});
        json children = plan.children;
        const json narration = {
            {"name", "Narration"},
            {"components",
             {Component("platform.AudioSource", {{"clip", Ref(name + "_Narration")}, {"playOnAwake", true}}),
              Component("AudioTag", {{"TagType", "VO"}})}}};
        // The order of children matters on a page whose own first child must stay first, and there
        // the narration goes behind the page's things. The text is added after this in both cases,
        // so it never shifts their places.
        if (plan.narrationFirst) children.insert(children.begin(), narration);
        else children.push_back(narration);
        // The sentence, on a band low on the page.
        const std::string shown = arabic ? platform::text::ShapeArabic(plan.sentence, false, false) : plan.sentence;
        // The text has its own canvas, laid out for a 1080 by 1920 screen. The band takes 90
        // percent of the width between 0.15 and 0.27 of the height, and the sentence is 70 units
        // narrower and 24 lower than the band, which leaves a margin around the words.
        children.push_back(
            {{"name", "Text"},
             {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
             {"components",
              {Component("platform.ui.Canvas", {{"sortingOrder", 1}}),
               Component("platform.ui.CanvasScaler", {{"uiScaleMode", "ScaleWithScreenSize"},
                                                      {"referenceResolution", {1080, 1920}},
                                                      {"matchWidthOrHeight", 0.5}})}},
             {"children",
              {{{"name", "Band"},
                {"rect", {{"anchorMin", {0.05, 0.15}}, {"anchorMax", {0.95, 0.27}}, {"sizeDelta", {0, 0}}}},
                {"components",
                 {Component("platform.ui.Image", {{"color", "#FFFFFFE6"},
                                                  {"sprite", {{"asset", "builtin:Pill"}}},
                                                  {"type", "Sliced"},
                                                  {"pixelsPerUnitMultiplier", 0.6},
                                                  {"raycastTarget", false}})}},
                {"children",
                 {{{"name", "Sentence"},
                   {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-70, -24}}}},
                   {"components",
                    {Component("platform.ui.Label", {{"text", shown},
                                                     {"fontSize", 50},
                                                     {"bold", true},
                                                     {"color", "#3D2C5EFF"},
                                                     {"alignment", "MiddleCenter"},
                                                     {"raycastTarget", false}})}}}}}}}}});
        json events = plan.events;
        // The end of the page comes half a second after the narration stops. It is added behind
        // the page's own events, so the list isn't necessarily in order of time.
        events.push_back({{"time", seconds + 0.5f}, {"function", "PageFinished"}});
        float length = seconds + 0.5f;
        // Stretches the clip to its latest event, so that none lies beyond its end. With a
        // narration of 2 seconds, PageFinished comes at 2.5, but the flower page's last event at
        // 3.8 makes the clip 3.8 long.
        for (const auto& e : events) length = std::max(length, e["time"].get<float>());
        clip(name + "_End", length, json::array(), events);
        json components = json::array();
        if (!plan.background.empty())
            components.push_back(Component("platform.SpriteRenderer", {{"sprite", Ref(plan.background)},
                                                                       {"sharedMaterial", Ref("PageMaterial")}}));
        components.push_back(Component("Velmoro.Engine.Contents.Story.Page"));
        // Plays the clip that carries the page's events. The page's extra components are added to
        // this same object, next to the Page component, so they sit beside the player that fires
        // those events.
        components.push_back(Component("platform.Animation", {{"clip", Ref(name + "_End")}}));
        for (const auto& extra : plan.rootComponents) components.push_back(extra);
        // The page is raised by 1.2 units, so its 5.4-unit backdrop covers -1.5 to 3.9 and leaves
        // room at the bottom for the sentence. Child positions are relative to this point.
        json page = {{"format", "velmoro-prefab/1"},
                     {"objects",
                      {{{"name", name},
                        {"tag", plan.rootTag.empty() ? "Untagged" : plan.rootTag},
                        {"transform", {{"position", {0, 1.2, 0}}}},
                        {"components", components},
                        {"children", children}}}}};
        archive.File("pages/" + name + ".prefab.json", page.dump(1), true, name, {{"type", "prefab"}});
        // The pages are listed in the order they were planned, and TemplateName must equal the
        // name under which the prefab was filed just above.
        data["Data"].push_back({{"TemplateName", name},
                                {"hasClose", true},
                                {"CloseOffset", {0, 0}},
                                {"PrevOffset", {0, 0}},
                                {"NextOffset", {0, 0}}});
    }
    // The music's entry and its manifest record are written by hand here, as are those of Main
    // below, so the path must be the same in both lines. The seed comes from the story's ID, which
    // gives a story the same tune on each build.
    entries["audio/Music.wav"] = {Wav(Melody(static_cast<unsigned>(c.ID) * 5003u, 8.0, 0.5, 0.3f)), true};
    manifest["Music"] = {{"type", "audioclip"}, {"entry", "audio/Music.wav"}};
    json main = {
        {"format", "velmoro-prefab/1"},
        {"objects",
         {{{"name", "StoryMain"},
           {"components",
            {Component("platform.AudioSource", {{"clip", Ref("Music")}, {"loop", true}, {"playOnAwake", true}}),
             Component("AudioTag", {{"TagType", "BGM"}})}}}}}};
    entries["Main.prefab.json"] = {main.dump(1), true};
    manifest["Main"] = {{"type", "prefab"}, {"entry", "Main.prefab.json"}};
    // Filled in beside the page list before Finish receives the data, so the book's description
    // names both its pages and the object that plays the looping music.
    data["MainTemplate"] = Ref("Main");
    return archive.Finish(data);
}

} // namespace democontent
