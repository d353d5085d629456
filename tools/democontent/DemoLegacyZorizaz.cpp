// The Zorizaz demo story: eleven tappable pages whose scene scripts, markers, word lists and clip
// fields come from the story's own scene tables. Each page is a room (or the garden) painted here,
// with Zorizaz, a small purple friend, and the things the child names: each thing a marked object
// with its collider, its animator (whose triggers and states are the names the scripts test), its
// word card, its spoken word (espeak-ng) and its effect; the fires, sparks and sparkles are
// particle emitters.
#include "app/players/legacy/Zorizaz.h"
#include "platform/storage/Codecs.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/TextRenderer.h"
#include "tools/democontent/DemoArchives.h"
#include "tools/democontent/DemoShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace democontent {
namespace {

using json = nlohmann::json;
using platform::Image;
using shapes::Box;
using shapes::Circle;
using shapes::Ellipse;
using shapes::Polygon;
using shapes::Shape;
using Velmoro::Engine::Ver_2::Content;

// Holds colour only; opacity travels separately as the alpha argument of Paint. Being a plain
// aggregate, it lets callers write a colour as a bare list such as {255, 200, 70}.
struct Rgb {
    std::uint8_t r, g, b;
};

// ---- painting ----

// Paints a shape given in the unit square over the image, with 4x4 samples a pixel for soft edges.
void Paint(Image& img, const Shape& shape, Rgb c, float alpha = 1) {
    // Shapes are tested in coordinates from 0 to 1 on both axes, with y growing downwards, so a
    // Circle is round only on a square image. On the 360 by 200 colour cloud, a radius of 0.2
    // comes out 72 pixels wide and 40 high.
    const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // The loops walk the whole image however small the shape is, so the cost follows the image
    // size. One call on a 1080 by 1080 room tests about 18.7 million sample points.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Counts how many of the 16 sample points fall in the shape. The points sit at 1/8,
            // 3/8, 5/8 and 7/8 of the pixel on each axis, so none lies on the pixel's border.
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    inside += shape((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) / w,
                                    (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) / h);
            // An untouched pixel keeps its old colour and alpha exactly, without a trip through
            // the rounding below.
            if (!inside) continue;
            // Coverage scales the opacity: 8 of 16 samples at alpha 0.6 give a = 0.3.
            const float a = alpha * static_cast<float>(inside) / 16;
            std::uint8_t* p = img.Pixel(x, y);
            // This is the usual "over" blend with colour not multiplied by alpha. Both old and new
            // alpha are taken before the pixel is written. On an empty pixel with a = 0.5, oa is
            // 0.5, the colour becomes the full source colour and the stored alpha 128; on an
            // opaque pixel oa stays 1 and the two colours are averaged.
            const float da = p[3] / 255.0f, oa = a + da * (1 - a);
            auto mix = [&](std::uint8_t dst, std::uint8_t src) {
                // Dividing by oa undoes the weighting, so colour stays independent of alpha. The
                // floor of 1e-6 avoids 0/0 when a fully transparent paint meets a fully
                // transparent pixel; the result is then 0.
                return static_cast<std::uint8_t>(std::lround((src * a + dst * da * (1 - a)) / std::max(oa, 1e-6f)));
            };
            p[0] = mix(p[0], c.r);
            p[1] = mix(p[1], c.g);
            p[2] = mix(p[2], c.b);
            p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
        }
}

// The band lies inwards from r: Ring(x, y, 0.09, 0.03) accepts distances from 0.06 to 0.09, both
// ends included. The values are captured by copy, so the returned shape stays valid after the
// arguments are gone.
Shape Ring(float cx, float cy, float r, float width) {
    return [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        return d <= r && d >= r - width;
    };
}

// A room: a wall with soft stripes over a wooden floor; or the garden.
Image Room(int size, Rgb wall, Rgb stripe, bool garden) {
    // The image is square, so shapes keep their proportions here. Layers go from back to front, as
    // a later Paint covers an earlier one.
    Image img(size, size);
    // The garden returns early and ignores wall and stripe. The two hills are ellipses centred
    // below the bottom edge, so only their tops show: the first is centred at 1.05 with a vertical
    // radius of 0.4 and peaks at 0.65. The lawn from 0.78 down then covers their lower parts.
    if (garden) {
        Paint(img, Box(0, 0, 1, 1), {170, 220, 250});
        Paint(img, Ellipse(0.25f, 1.05f, 0.7f, 0.4f), {140, 200, 110});
        Paint(img, Ellipse(0.85f, 1.1f, 0.6f, 0.45f), {120, 185, 95});
        Paint(img, Box(0, 0.78f, 1, 1), {130, 195, 105});
        // Each cloud is two overlapping white circles, the second shifted right by 0.05 and up by
        // 0.01.
        for (float cx : {0.15f, 0.55f, 0.82f}) {
            Paint(img, Circle(cx, 0.16f, 0.05f), {255, 255, 255});
            Paint(img, Circle(cx + 0.05f, 0.15f, 0.06f), {255, 255, 255});
        }
        return img;
    }
    Paint(img, Box(0, 0, 1, 0.7f), wall);
    // Stepping by 2 paints the tenths 0, 2, 4, 6 and 8, which leaves bands of plain wall between
    // them. The low alpha lets the wall colour through, so a stripe is a tint and not the full
    // stripe colour.
    for (int i = 0; i < 10; i += 2)
        Paint(img, Box(static_cast<float>(i) / 10, 0, static_cast<float>(i + 1) / 10, 0.7f), stripe, 0.35f);
    Paint(img, Box(0, 0.7f, 1, 1), {196, 146, 100});
    // Draws thin board lines at 0.70, 0.75 and so on to 0.95. Each is 0.003 high, a little over 3
    // pixels on a 1080 pixel room.
    for (int i = 0; i < 6; ++i)
        Paint(img, Box(0, 0.7f + static_cast<float>(i) * 0.05f, 1, 0.703f + static_cast<float>(i) * 0.05f),
              {170, 120, 80});
    // Painted last so that the skirting, from 0.69 to 0.715, hides both the seam between wall and
    // floor at 0.7 and the first board line.
    Paint(img, Box(0, 0.69f, 1, 0.715f), {250, 240, 225});
    return img;
}

// Zorizaz: round and purple, with two antennae; `arms` up in the second pose.
void PaintZorizaz(Image& img, bool arms) {
    // The order of the calls below makes the figure. Antennae, arms and feet come first so that
    // the body covers their inner ends; belly, eyes, mouth and cheeks come after it, since the
    // body would otherwise hide them.
    const Rgb body{150, 105, 215}, light{200, 170, 240}, dark{60, 40, 90};
    Paint(img, Box(0.36f, 0.08f, 0.38f, 0.26f), body);
    Paint(img, Box(0.62f, 0.08f, 0.64f, 0.26f), body);
    Paint(img, Circle(0.37f, 0.08f, 0.045f), {255, 200, 70});
    Paint(img, Circle(0.63f, 0.08f, 0.045f), {255, 200, 70});
    // The poses differ only in the arms: raised ones are centred at y 0.36, lowered ones at 0.62
    // and slightly shorter. All else stays in place, so one pose can replace the other without a
    // jump.
    if (arms) {
        Paint(img, Ellipse(0.15f, 0.36f, 0.07f, 0.16f), body);
        Paint(img, Ellipse(0.85f, 0.36f, 0.07f, 0.16f), body);
    } else {
        Paint(img, Ellipse(0.14f, 0.62f, 0.07f, 0.14f), body);
        Paint(img, Ellipse(0.86f, 0.62f, 0.07f, 0.14f), body);
    }
    Paint(img, Ellipse(0.36f, 0.92f, 0.12f, 0.06f), {250, 150, 60});
    Paint(img, Ellipse(0.64f, 0.92f, 0.12f, 0.06f), {250, 150, 60});
    Paint(img, Ellipse(0.5f, 0.56f, 0.36f, 0.36f), body);
    Paint(img, Ellipse(0.5f, 0.68f, 0.22f, 0.2f), light);
    // Eye white, pupil and glint are stacked in that order. The pupil sits a little right of and
    // below the centre of the white, and the glint a little above the pupil's centre.
    for (float ex : {0.38f, 0.62f}) {
        Paint(img, Circle(ex, 0.44f, 0.085f), {255, 255, 255});
        Paint(img, Circle(ex + 0.015f, 0.455f, 0.04f), dark);
        Paint(img, Circle(ex + 0.03f, 0.435f, 0.012f), {255, 255, 255});
    }
    // The smile is made by covering. The dark ellipse spans y 0.50 to 0.62, and the slightly wider
    // body-coloured one painted next spans 0.485 to 0.585, so at the centre only a crescent from
    // 0.585 to 0.62 remains. Moving one without the other changes the mouth's shape.
    Paint(img, Ellipse(0.5f, 0.56f, 0.1f, 0.06f), dark);
    Paint(img, Ellipse(0.5f, 0.535f, 0.11f, 0.05f), body);
    Paint(img, Circle(0.29f, 0.55f, 0.04f), {240, 130, 170}, 0.6f);
    Paint(img, Circle(0.71f, 0.55f, 0.04f), {240, 130, 170}, 0.6f);
}

// Every picture the pages use, by name.
Image Picture(const std::string& name) {
    // The tests below run from top to bottom and the first match returns, which matters where a
    // branch matches a prefix or a part of a name. Sizes are in pixels, and ZorizazStory counts
    // 200 pixels to a page unit, so a picture's size here also sets how large the thing is on the
    // page and how large its collider gets.
    auto sized = [](int w, int h) { return Image(w, h); };
    // Both poses share one 260 by 280 canvas, so they line up when one stands in the other's
    // place.
    if (name == "Zorizaz" || name == "Zorizaz2") {
        Image img = sized(260, 280);
        PaintZorizaz(img, name == "Zorizaz2");
        return img;
    }
    if (name == "Guitar" || name == "GuitarRed") {
        Image img = sized(140, 300);
        // The two guitars differ in the wood colour alone, so the red one can replace the other
        // through the sprite renderer that page 1 hands to its script.
        const Rgb wood = name == "Guitar" ? Rgb{235, 150, 60} : Rgb{225, 70, 80};
        Paint(img, Box(0.43f, 0.04f, 0.57f, 0.5f), {120, 75, 40});
        Paint(img, Box(0.38f, 0.0f, 0.62f, 0.08f), {90, 55, 30});
        Paint(img, Circle(0.5f, 0.62f, 0.3f), wood);
        Paint(img, Circle(0.5f, 0.82f, 0.4f), wood);
        Paint(img, Circle(0.5f, 0.68f, 0.12f), {80, 50, 30});
        // Three strings, each 0.01 wide, run over neck, body and sound hole, so they must be
        // painted after all of these.
        for (float x : {0.45f, 0.5f, 0.55f}) Paint(img, Box(x - 0.005f, 0.05f, x + 0.005f, 0.9f), {250, 245, 230});
        Paint(img, Box(0.35f, 0.88f, 0.65f, 0.92f), {90, 55, 30});
        return img;
    }
    if (name == "Rocket") {
        Image img = sized(150, 260);
        Paint(img, Polygon({{0.5f, 0.0f}, {0.75f, 0.3f}, {0.25f, 0.3f}}), {230, 70, 70});
        Paint(img, Box(0.25f, 0.28f, 0.75f, 0.8f), {240, 240, 245});
        Paint(img, Circle(0.5f, 0.45f, 0.12f), {90, 170, 230});
        Paint(img, Polygon({{0.25f, 0.6f}, {0.05f, 0.88f}, {0.25f, 0.8f}}), {230, 70, 70});
        Paint(img, Polygon({{0.75f, 0.6f}, {0.95f, 0.88f}, {0.75f, 0.8f}}), {230, 70, 70});
        Paint(img, Polygon({{0.35f, 0.8f}, {0.65f, 0.8f}, {0.5f, 1.0f}}), {255, 180, 40});
        return img;
    }
    if (name == "Window") {
        Image img = sized(260, 240);
        Paint(img, Box(0, 0, 1, 1), {250, 245, 235});
        Paint(img, Box(0.06f, 0.06f, 0.94f, 0.94f), {150, 205, 250});
        Paint(img, Circle(0.7f, 0.35f, 0.12f), {255, 215, 70});
        Paint(img, Ellipse(0.3f, 0.3f, 0.14f, 0.06f), {255, 255, 255});
        Paint(img, Box(0.48f, 0.06f, 0.52f, 0.94f), {250, 245, 235});
        Paint(img, Box(0.06f, 0.48f, 0.94f, 0.52f), {250, 245, 235});
        return img;
    }
    if (name == "Curtain") {
        Image img = sized(110, 300);
        Paint(img, Box(0, 0, 1, 0.06f), {150, 100, 70});
        // The four folds are 0.25 apart and 0.28 wide at the top, widening to 0.32 at the bottom,
        // so neighbours overlap and no gap opens between them. The alternating pinks keep the
        // folds apart to the eye.
        for (int i = 0; i < 4; ++i) {
            const float x = 0.12f + static_cast<float>(i) * 0.25f;
            Paint(img, Polygon({{x - 0.14f, 0.05f}, {x + 0.14f, 0.05f}, {x + 0.16f, 1.0f}, {x - 0.16f, 1.0f}}),
                  i % 2 ? Rgb{240, 110, 130} : Rgb{250, 140, 155});
        }
        return img;
    }
    if (name == "Carpet") {
        Image img = sized(420, 120);
        Paint(img, Ellipse(0.5f, 0.5f, 0.5f, 0.48f), {200, 70, 90});
        Paint(img, Ellipse(0.5f, 0.5f, 0.4f, 0.36f), {245, 190, 80});
        Paint(img, Ellipse(0.5f, 0.5f, 0.25f, 0.22f), {70, 150, 170});
        return img;
    }
    // Matches a name that starts with Heart. Heart0 and Heart1 have their own colours and any
    // other ending gets the violet, so a further heart needs a colour of its own here.
    if (name.rfind("Heart", 0) == 0) {
        Image img = sized(110, 100);
        const Rgb c = name == "Heart0" ? Rgb{240, 70, 110} : name == "Heart1" ? Rgb{255, 150, 60} : Rgb{140, 110, 230};
        // A heart is two circles side by side with a triangle below whose point is at 0.98. The
        // top edge of the triangle, at 0.42, runs through the circles, so the parts join without a
        // notch.
        Paint(img, Circle(0.3f, 0.32f, 0.26f), c);
        Paint(img, Circle(0.7f, 0.32f, 0.26f), c);
        Paint(img, Polygon({{0.06f, 0.42f}, {0.94f, 0.42f}, {0.5f, 0.98f}}), c);
        Paint(img, Circle(0.28f, 0.26f, 0.07f), {255, 255, 255}, 0.6f);
        return img;
    }
    // Matches the spelling Ballon anywhere in the name, as the colour comes first. A name that is
    // neither green nor blue gets pink.
    if (name.find("Ballon") != std::string::npos) {
        Image img = sized(130, 250);
        const Rgb c = name == "GreenBallon"  ? Rgb{138, 195, 65}
                      : name == "BlueBallon" ? Rgb{43, 181, 196}
                                             : Rgb{237, 61, 132};
        Paint(img, Box(0.49f, 0.55f, 0.51f, 1.0f), {120, 120, 120});
        Paint(img, Ellipse(0.5f, 0.3f, 0.45f, 0.29f), c);
        Paint(img, Polygon({{0.45f, 0.6f}, {0.55f, 0.6f}, {0.5f, 0.56f}}), c);
        Paint(img, Ellipse(0.36f, 0.2f, 0.08f, 0.06f), {255, 255, 255}, 0.6f);
        return img;
    }
    if (name == "Star" || name == "Mark") {
        Image img = sized(160, 160);
        std::vector<std::pair<float, float>> p;
        // Ten points, 36 degrees apart, alternate between radius 0.48 and 0.2. The start angle of
        // minus a quarter turn puts the first point at the top, at (0.5, 0.04), because y grows
        // downwards.
        for (int i = 0; i < 10; ++i) {
            const float a = -1.5707963f + static_cast<float>(i) * 3.14159265f / 5, r = i % 2 ? 0.2f : 0.48f;
            p.push_back({0.5f + std::cos(a) * r, 0.52f + std::sin(a) * r});
        }
        // White, so the balloon's tint shows its own colour.
        Paint(img, Polygon(p), name == "Star" ? Rgb{255, 255, 255} : Rgb{255, 220, 80});
        return img;
    }
    if (name == "Oven") {
        Image img = sized(260, 260);
        Paint(img, Box(0.05f, 0.1f, 0.95f, 1.0f), {225, 228, 235});
        Paint(img, Box(0.05f, 0.1f, 0.95f, 0.25f), {180, 185, 195});
        for (float x : {0.2f, 0.4f, 0.6f, 0.8f}) Paint(img, Circle(x, 0.175f, 0.04f), {70, 70, 80});
        Paint(img, Box(0.15f, 0.35f, 0.85f, 0.88f), {90, 90, 100});
        // Half-transparent orange over the dark door reads as a glowing pane, so it has to follow
        // the door.
        Paint(img, Box(0.2f, 0.4f, 0.8f, 0.83f), {255, 170, 80}, 0.5f);
        Paint(img, Box(0.3f, 0.3f, 0.7f, 0.33f), {70, 70, 80});
        return img;
    }
    if (name == "Wall") {
        Image img = sized(300, 220);
        // Odd rows shift by half a brick. Column -1 exists for them: it starts at -1/6, so its
        // right half fills the gap at the left edge. In even rows that column lies wholly outside
        // the picture and paints nothing.
        for (int row = 0; row < 5; ++row)
            for (int col = -1; col < 4; ++col) {
                const float x0 = (static_cast<float>(col) + (row % 2 ? 0.5f : 0)) / 3, y0 = static_cast<float>(row) / 5;
                // Each brick is drawn smaller than its cell by 0.01 at the sides and 0.015 above
                // and below. The joints, about 6 pixels wide, are therefore pixels that nothing
                // paints.
                Paint(img, Box(x0 + 0.01f, y0 + 0.015f, x0 + 1.0f / 3 - 0.01f, y0 + 0.2f - 0.015f),
                      (row + col) % 2 ? Rgb{200, 95, 70} : Rgb{215, 115, 85});
            }
        return img;
    }
    if (name == "Pot") {
        Image img = sized(220, 170);
        Paint(img, Box(0.02f, 0.3f, 0.16f, 0.4f), {70, 70, 80});
        Paint(img, Box(0.84f, 0.3f, 0.98f, 0.4f), {70, 70, 80});
        Paint(img, Box(0.12f, 0.22f, 0.88f, 0.92f), {120, 130, 150});
        Paint(img, Ellipse(0.5f, 0.92f, 0.38f, 0.07f), {100, 110, 130});
        Paint(img, Ellipse(0.5f, 0.22f, 0.4f, 0.08f), {160, 170, 185});
        Paint(img, Circle(0.5f, 0.12f, 0.06f), {70, 70, 80});
        return img;
    }
    if (name == "Palette") {
        Image img = sized(240, 180);
        Paint(img, Ellipse(0.5f, 0.5f, 0.48f, 0.45f), {230, 200, 150});
        Paint(img, Circle(0.72f, 0.62f, 0.1f), {0, 0, 0}, 0);
        const Rgb dots[] = {{230, 60, 60}, {250, 200, 50}, {70, 170, 90}, {60, 130, 220}, {160, 90, 210}};
        // The five dots follow an arc from 3.6 to 5.8 radians. The sine is negative over that
        // whole range, so with y growing downwards they lie along the upper half of the palette.
        for (int i = 0; i < 5; ++i) {
            const float a = 3.6f + static_cast<float>(i) * 0.55f;
            Paint(img, Circle(0.5f + std::cos(a) * 0.3f, 0.5f + std::sin(a) * 0.28f, 0.08f), dots[i]);
        }
        return img;
    }
    if (name == "PaintPots") {
        Image img = sized(260, 150);
        const Rgb c[] = {{230, 60, 60}, {250, 200, 50}, {60, 130, 220}};
        // The pot, its coloured band and its opening share the same x. The opening is an ellipse
        // centred on the pot's top edge at 0.3, so half of it rises above the pot.
        for (int i = 0; i < 3; ++i) {
            const float x = 0.18f + static_cast<float>(i) * 0.32f;
            Paint(img, Box(x - 0.13f, 0.3f, x + 0.13f, 0.95f), {235, 235, 240});
            Paint(img, Box(x - 0.13f, 0.3f, x + 0.13f, 0.45f), c[i]);
            Paint(img, Ellipse(x, 0.3f, 0.13f, 0.06f), c[i]);
        }
        return img;
    }
    if (name == "ColourCloud") {
        Image img = sized(360, 200);
        const Rgb c[] = {{250, 120, 150}, {255, 200, 80}, {120, 200, 120}, {110, 170, 240}, {180, 130, 230}};
        // The circles are 0.16 apart with a radius of 0.2, and their centres alternate between y
        // 0.6 and 0.38. They overlap into one cloud, and at 0.9 alpha a little of each earlier
        // colour shows through the next.
        for (int i = 0; i < 5; ++i)
            Paint(img, Circle(0.18f + static_cast<float>(i) * 0.16f, 0.5f + (i % 2 ? -0.12f : 0.1f), 0.2f), c[i], 0.9f);
        return img;
    }
    // The two light sources share a canvas size but no shapes. The lantern has its flame painted
    // in, while the fireplace shows just a log, since its flames are a separate emitter on the
    // page.
    if (name == "Fireplace" || name == "Lantern") {
        Image img = sized(200, 220);
        if (name == "Fireplace") {
            Paint(img, Box(0.02f, 0.1f, 0.98f, 1.0f), {170, 90, 70});
            Paint(img, Box(0.0f, 0.05f, 1.0f, 0.16f), {120, 70, 55});
            Paint(img, Box(0.22f, 0.4f, 0.78f, 1.0f), {50, 35, 35});
            Paint(img, Box(0.3f, 0.85f, 0.7f, 0.92f), {130, 80, 45});
        } else {
            Paint(img, Box(0.46f, 0.0f, 0.54f, 0.12f), {70, 70, 80});
            Paint(img, Box(0.25f, 0.12f, 0.75f, 0.2f), {70, 70, 80});
            Paint(img, Box(0.3f, 0.2f, 0.7f, 0.85f), {255, 235, 170}, 0.8f);
            Paint(img, Ellipse(0.5f, 0.55f, 0.1f, 0.18f), {255, 150, 40});
            Paint(img, Box(0.25f, 0.85f, 0.75f, 0.95f), {70, 70, 80});
        }
        return img;
    }
    if (name == "Plate") {
        Image img = sized(260, 150);
        Paint(img, Ellipse(0.5f, 0.7f, 0.48f, 0.22f), {245, 245, 250});
        // The multiplications with a remainder scatter the noodles without random numbers, so the
        // plate is the same on each run. For i = 1 the ring is centred at (0.62, 0.58), for i = 2
        // at (0.49, 0.51).
        for (int i = 0; i < 14; ++i) {
            const float x = 0.25f + static_cast<float>((i * 37) % 50) / 100,
                        y = 0.35f + static_cast<float>((i * 23) % 30) / 100;
            Paint(img, Ring(x, y, 0.09f, 0.03f), {250, 210, 90});
        }
        Paint(img, Circle(0.45f, 0.4f, 0.06f), {220, 60, 50});
        Paint(img, Circle(0.6f, 0.45f, 0.05f), {220, 60, 50});
        return img;
    }
    if (name == "Garland") {
        Image img = sized(520, 120);
        // The string is the set of points within 0.03 of a sine arc. It starts at y 0.2 at the
        // edges and sags to 0.55 in the middle.
        Paint(img, [](float x, float y) { return std::abs(y - (0.2f + 0.35f * std::sin(x * 3.14159f))) < 0.03f; },
              {120, 90, 70});
        const Rgb c[] = {{250, 110, 110}, {255, 210, 80}, {110, 200, 140}, {110, 160, 240}};
        for (int i = 0; i < 8; ++i) {
            // The flags use the same sine as the string, with the top edge 0.02 above its centre
            // line and so within its thickness; this keeps them attached all along the sag. If the
            // arc above changes, the three corner formulas have to change with it.
            const float x = 0.06f + static_cast<float>(i) * 0.125f;
            Paint(img,
                  Polygon({{x - 0.04f, 0.18f + 0.35f * std::sin(x * 3.14159f)},
                           {x + 0.04f, 0.18f + 0.35f * std::sin(x * 3.14159f)},
                           {x, 0.48f + 0.35f * std::sin(x * 3.14159f)}}),
                  c[i % 4]);
        }
        return img;
    }
    // The open picture shows the inside alone, without frame or feet, and is meant to lie over the
    // closed one: both use a 260 by 360 canvas, and the inside spans the same area as the two
    // doors, 0.08 to 0.92 by 0.06 to 0.9.
    if (name == "Cabinet" || name == "CabinetOpen") {
        Image img = sized(260, 360);
        if (name == "Cabinet") {
            Paint(img, Box(0.04f, 0.02f, 0.96f, 0.95f), {180, 120, 80});
            Paint(img, Box(0.08f, 0.06f, 0.49f, 0.9f), {205, 145, 100});
            Paint(img, Box(0.51f, 0.06f, 0.92f, 0.9f), {205, 145, 100});
            Paint(img, Circle(0.44f, 0.5f, 0.025f), {250, 220, 120});
            Paint(img, Circle(0.56f, 0.5f, 0.025f), {250, 220, 120});
            Paint(img, Box(0.1f, 0.95f, 0.2f, 1.0f), {120, 80, 55});
            Paint(img, Box(0.8f, 0.95f, 0.9f, 1.0f), {120, 80, 55});
        } else {
            // The open wardrobe's inside, with a shelf of shoes.
            Paint(img, Box(0.08f, 0.06f, 0.92f, 0.9f), {110, 70, 50});
            Paint(img, Box(0.08f, 0.55f, 0.92f, 0.58f), {205, 145, 100});
            Paint(img, Ellipse(0.35f, 0.51f, 0.12f, 0.04f), {230, 80, 120});
            Paint(img, Ellipse(0.65f, 0.51f, 0.12f, 0.04f), {230, 80, 120});
            Paint(img, Box(0.2f, 0.12f, 0.8f, 0.14f), {200, 200, 210});
        }
        return img;
    }
    if (name == "Shoes" || name == "MagicShoes" || name == "Shoe") {
        Image img = sized(240, 120);
        // Shoes are blue; MagicShoes and the single Shoe share one pink, so a lone shoe matches
        // the magic pair.
        const Rgb c = name == "Shoes" ? Rgb{70, 130, 210} : Rgb{230, 80, 140};
        // Counts the shoes drawn, not pairs: one for Shoe, two for the others.
        const int pairs = name == "Shoe" ? 1 : 2;
        for (int i = 0; i < pairs; ++i) {
            // Two shoes are centred at 0.27 and 0.73 with a half width of 0.22, which leaves a gap
            // of 0.02 between them. A single one is centred with a half width of 0.4 and so fills
            // most of the canvas.
            const float x = pairs == 1 ? 0.5f : 0.27f + static_cast<float>(i) * 0.46f, half = pairs == 1 ? 0.4f : 0.22f;
            Paint(img, Ellipse(x, 0.72f, half, 0.22f), c);
            Paint(img, Box(x - half, 0.72f, x + half, 0.92f), c);
            Paint(img, Ellipse(x - half * 0.3f, 0.45f, half * 0.55f, 0.28f), c);
            Paint(img, Box(x - half, 0.88f, x + half, 0.96f), {250, 250, 250});
        }
        // The pink shoes get five yellow sparkles above them, alternating between two heights;
        // plain Shoes get none.
        if (name != "Shoes")
            for (int i = 0; i < 5; ++i)
                Paint(img,
                      Circle(0.12f + static_cast<float>(i) * 0.19f, 0.1f + static_cast<float>(i % 2) * 0.12f, 0.035f),
                      {255, 230, 90});
        return img;
    }
    if (name == "Bird") {
        Image img = sized(180, 140);
        Paint(img, Ellipse(0.45f, 0.58f, 0.3f, 0.25f), {250, 200, 60});
        Paint(img, Circle(0.7f, 0.38f, 0.17f), {250, 200, 60});
        Paint(img, Polygon({{0.84f, 0.36f}, {0.99f, 0.42f}, {0.84f, 0.47f}}), {250, 130, 40});
        Paint(img, Circle(0.73f, 0.34f, 0.035f), {40, 30, 40});
        Paint(img, Ellipse(0.38f, 0.55f, 0.16f, 0.1f), {235, 170, 40});
        Paint(img, Polygon({{0.18f, 0.55f}, {0.0f, 0.45f}, {0.05f, 0.65f}}), {235, 170, 40});
        return img;
    }
    if (name == "Sofa") {
        Image img = sized(380, 200);
        Paint(img, Box(0.1f, 0.15f, 0.9f, 0.6f), {90, 160, 170});
        Paint(img, Box(0.05f, 0.5f, 0.95f, 0.85f), {70, 140, 150});
        Paint(img, Ellipse(0.08f, 0.55f, 0.08f, 0.25f), {60, 125, 135});
        Paint(img, Ellipse(0.92f, 0.55f, 0.08f, 0.25f), {60, 125, 135});
        Paint(img, Box(0.12f, 0.85f, 0.16f, 1.0f), {100, 70, 50});
        Paint(img, Box(0.84f, 0.85f, 0.88f, 1.0f), {100, 70, 50});
        Paint(img, Ellipse(0.3f, 0.4f, 0.1f, 0.12f), {250, 200, 90});
        return img;
    }
    if (name == "Chick") {
        Image img = sized(150, 160);
        Paint(img, Ellipse(0.5f, 0.62f, 0.36f, 0.32f), {255, 220, 80});
        Paint(img, Circle(0.5f, 0.3f, 0.22f), {255, 225, 90});
        Paint(img, Polygon({{0.44f, 0.33f}, {0.56f, 0.33f}, {0.5f, 0.42f}}), {250, 140, 40});
        Paint(img, Circle(0.42f, 0.26f, 0.03f), {40, 30, 40});
        Paint(img, Circle(0.58f, 0.26f, 0.03f), {40, 30, 40});
        Paint(img, Box(0.4f, 0.92f, 0.44f, 1.0f), {250, 140, 40});
        Paint(img, Box(0.56f, 0.92f, 0.6f, 1.0f), {250, 140, 40});
        return img;
    }
    if (name == "Painting") {
        Image img = sized(240, 190);
        Paint(img, Box(0, 0, 1, 1), {190, 140, 60});
        Paint(img, Box(0.08f, 0.1f, 0.92f, 0.9f), {180, 225, 250});
        Paint(img, Polygon({{0.08f, 0.9f}, {0.4f, 0.4f}, {0.7f, 0.9f}}), {100, 170, 110});
        Paint(img, Polygon({{0.4f, 0.9f}, {0.68f, 0.5f}, {0.92f, 0.9f}}), {80, 150, 95});
        Paint(img, Circle(0.75f, 0.3f, 0.09f), {255, 200, 60});
        return img;
    }
    if (name == "Sun") {
        Image img = sized(200, 200);
        // Twelve dots, 30 degrees apart at radius 0.4, form the rays. They reach in to 0.34, so
        // they stay clear of the disc of radius 0.3.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6;
            Paint(img, Circle(0.5f + std::cos(a) * 0.4f, 0.5f + std::sin(a) * 0.4f, 0.06f), {255, 170, 30});
        }
        Paint(img, Circle(0.5f, 0.5f, 0.3f), {255, 205, 50});
        Paint(img, Circle(0.42f, 0.45f, 0.03f), {120, 70, 30});
        Paint(img, Circle(0.58f, 0.45f, 0.03f), {120, 70, 30});
        Paint(img, Ring(0.5f, 0.5f, 0.15f, 0.03f), {120, 70, 30});
        Paint(img, Box(0.3f, 0.3f, 0.7f, 0.56f), {255, 205, 50});
        return img;
    }
    // Must be tested before the Bead prefix below, because BeadBox starts with Bead too. In the
    // later branch its last letter would be read as a colour number and a single bead would come
    // back.
    if (name == "BeadBox") {
        Image img = sized(200, 150);
        Paint(img, Box(0.05f, 0.35f, 0.95f, 0.95f), {240, 140, 170});
        Paint(img, Box(0.0f, 0.25f, 1.0f, 0.4f), {220, 110, 150});
        const Rgb c[] = {{250, 220, 80}, {110, 200, 240}, {150, 230, 120}, {250, 120, 100}};
        for (int i = 0; i < 4; ++i) Paint(img, Circle(0.2f + static_cast<float>(i) * 0.2f, 0.18f, 0.08f), c[i]);
        return img;
    }
    // The last character of the name is read as a digit that picks the colour, so Bead2 takes
    // entry 2. The remainder keeps larger digits in the table: a Bead5 would take entry 1. A name
    // given to this branch should end in a digit.
    if (name.rfind("Bead", 0) == 0) {
        Image img = sized(70, 70);
        const Rgb c[] = {{250, 220, 80}, {110, 200, 240}, {150, 230, 120}, {250, 120, 100}};
        Paint(img, Circle(0.5f, 0.5f, 0.42f), c[(name.back() - '0') % 4]);
        Paint(img, Circle(0.38f, 0.38f, 0.1f), {255, 255, 255}, 0.7f);
        return img;
    }
    if (name == "Crayons") {
        Image img = sized(220, 140);
        const Rgb c[] = {{230, 60, 60}, {250, 180, 40}, {70, 170, 90}, {60, 130, 220}};
        for (int i = 0; i < 4; ++i) {
            const float x = 0.15f + static_cast<float>(i) * 0.23f;
            Paint(img, Box(x - 0.07f, 0.3f, x + 0.07f, 0.95f), c[i]);
            Paint(img, Polygon({{x - 0.07f, 0.3f}, {x + 0.07f, 0.3f}, {x, 0.08f}}), c[i]);
        }
        return img;
    }
    if (name == "Elephant") {
        Image img = sized(240, 190);
        const Rgb g{160, 170, 195};
        Paint(img, Ellipse(0.45f, 0.55f, 0.33f, 0.27f), g);
        Paint(img, Circle(0.75f, 0.4f, 0.18f), g);
        Paint(img, Box(0.84f, 0.42f, 0.93f, 0.85f), g);
        Paint(img, Ellipse(0.65f, 0.38f, 0.1f, 0.15f), {200, 170, 190});
        for (float x : {0.22f, 0.4f, 0.55f, 0.68f}) Paint(img, Box(x - 0.05f, 0.7f, x + 0.05f, 0.97f), g);
        Paint(img, Circle(0.79f, 0.35f, 0.025f), {40, 30, 40});
        return img;
    }
    if (name == "Socks") {
        Image img = sized(180, 180);
        const Rgb c[] = {{240, 100, 120}, {120, 190, 240}};
        for (int i = 0; i < 2; ++i) {
            const float x = 0.3f + static_cast<float>(i) * 0.38f;
            Paint(img, Box(x - 0.12f, 0.05f, x + 0.12f, 0.7f), c[i]);
            Paint(img, Ellipse(x + 0.06f, 0.78f, 0.2f, 0.13f), c[i]);
            Paint(img, Box(x - 0.12f, 0.05f, x + 0.12f, 0.15f), {255, 255, 255});
        }
        return img;
    }
    if (name == "Ball") {
        Image img = sized(150, 150);
        Paint(img, Circle(0.5f, 0.5f, 0.46f), {250, 250, 250});
        // Colours the upper left quarter of the ball; the next call does the lower right one. Both
        // repeat the circle test with the white disc's radius of 0.46 so that the colour stops at
        // its edge.
        Paint(img, [](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f) < 0.46f && x < 0.5f && y < 0.5f; },
              {235, 70, 70});
        Paint(img, [](float x, float y) { return std::hypot(x - 0.5f, y - 0.5f) < 0.46f && x > 0.5f && y > 0.5f; },
              {60, 130, 220});
        return img;
    }
    if (name == "Table") {
        Image img = sized(420, 200);
        Paint(img, Box(0.0f, 0.1f, 1.0f, 0.25f), {190, 125, 75});
        Paint(img, Box(0.06f, 0.25f, 0.12f, 1.0f), {160, 100, 60});
        Paint(img, Box(0.88f, 0.25f, 0.94f, 1.0f), {160, 100, 60});
        return img;
    }
    // As with the beads, the digit at the end of the name picks one of the four colours.
    if (name.rfind("Block", 0) == 0) {
        Image img = sized(80, 80);
        const Rgb c[] = {{230, 60, 60}, {250, 190, 40}, {70, 170, 90}, {60, 130, 220}};
        Paint(img, Box(0.05f, 0.05f, 0.95f, 0.95f), c[(name.back() - '0') % 4]);
        // A quarter-opaque white square lightens the middle and leaves a darker rim, which gives
        // the block its bevel.
        Paint(img, Box(0.15f, 0.15f, 0.85f, 0.85f), {255, 255, 255}, 0.25f);
        return img;
    }
    if (name == "Pinwheel") {
        Image img = sized(160, 160);
        const Rgb c[] = {{230, 70, 80}, {250, 200, 50}, {70, 170, 220}, {120, 200, 100}};
        // Each blade is a triangle from the hub to a tip at radius 0.46 and on to a corner 0.7
        // radians further round at radius 0.3. The slanted outer edge makes it look like a
        // pinwheel, and a quarter turn between blades spaces them evenly.
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * 1.5707963f;
            Paint(img,
                  Polygon({{0.5f, 0.5f},
                           {0.5f + std::cos(a) * 0.46f, 0.5f + std::sin(a) * 0.46f},
                           {0.5f + std::cos(a + 0.7f) * 0.3f, 0.5f + std::sin(a + 0.7f) * 0.3f}}),
                  c[i]);
        }
        Paint(img, Circle(0.5f, 0.5f, 0.06f), {255, 255, 255});
        return img;
    }
    if (name == "Piano") {
        Image img = sized(360, 250);
        Paint(img, Box(0.02f, 0.05f, 0.98f, 0.6f), {60, 45, 50});
        Paint(img, Box(0.05f, 0.55f, 0.95f, 0.78f), {250, 250, 250});
        // Eleven dividers cut the white strip, from 0.05 to 0.95, into twelve keys of 0.075 each.
        for (int i = 1; i < 12; ++i)
            Paint(img,
                  Box(0.05f + static_cast<float>(i) * 0.075f - 0.003f, 0.55f,
                      0.05f + static_cast<float>(i) * 0.075f + 0.003f, 0.78f),
                  {150, 150, 160});
        // Each black key lies across the divider between white keys i and i + 1. Skipping
        // remainders 2 and 6 leaves the two gaps an octave has when the first key is a C: between
        // E and F, and between B and C. Of the eleven places, 2, 6 and 9 stay empty and eight keys
        // are drawn.
        for (int i = 0; i < 11; ++i)
            if (i % 7 != 2 && i % 7 != 6)
                Paint(img,
                      Box(0.1f + static_cast<float>(i) * 0.075f, 0.55f, 0.135f + static_cast<float>(i) * 0.075f, 0.68f),
                      {40, 35, 40});
        Paint(img, Box(0.05f, 0.78f, 0.1f, 1.0f), {60, 45, 50});
        Paint(img, Box(0.9f, 0.78f, 0.95f, 1.0f), {60, 45, 50});
        return img;
    }
    // Matches any name starting with Bubble; 0 shows Zorizaz, 1 the painting, and any other ending
    // the chick.
    if (name.rfind("Bubble", 0) == 0) {
        // The speech bubble, with the picture of what it says.
        Image img = sized(220, 200);
        Paint(img, Ellipse(0.5f, 0.42f, 0.47f, 0.38f), {255, 255, 255});
        Paint(img, Polygon({{0.25f, 0.7f}, {0.42f, 0.75f}, {0.12f, 0.98f}}), {255, 255, 255});
        // Picture calls itself for the inner picture. None of the three names starts with Bubble,
        // so the recursion ends after one step.
        Image inner = Picture(name == "Bubble0" ? "Zorizaz" : name == "Bubble1" ? "Painting" : "Chick");
        // Pasted small in the middle.
        const int iw = 110, ih = iw * inner.height / inner.width, ox = 110 - iw / 2, oy = 84 - ih / 2;
        for (int y = 0; y < ih; ++y)
            for (int x = 0; x < iw; ++x) {
                // Takes the nearest source pixel by integer division. As x stays below iw and y
                // below ih, the result stays within the inner picture.
                const std::uint8_t* s = inner.Pixel(x * inner.width / iw, y * inner.height / ih);
                if (s[3] == 0) continue;
                std::uint8_t* d = img.Pixel(ox + x, oy + y);
                const float a = s[3] / 255.0f;
                // Mixes colour only and leaves the bubble's alpha as it is, so the paste has to
                // land where the bubble is already opaque. Even the corners of the tallest inner
                // picture, 55 across and 59 down from the centre, fall inside the ellipse. A
                // larger iw could push them out.
                for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>(d[k] + (s[k] - d[k]) * a);
            }
        return img;
    }
    // A name that no branch knows gives a tiny 8 by 8 image with nothing painted on it, not an
    // error. After adding a thing, check that its picture name has a branch.
    return Image(8, 8);
}

// The word picture: the word on a white rounded card.
Image WordCard(const std::string& word) {
    // The word is shaped before it is rendered, because Arabic letters change form with their
    // neighbours and the line runs from right to left.
    platform::text::TextSettings settings;
    settings.size = 56;
    settings.bold = true;
    settings.color = platform::Color{61 / 255.0f, 44 / 255.0f, 94 / 255.0f, 1};
    const platform::text::RenderedText text =
        platform::text::RenderText(platform::text::ShapeArabic(word, false, false), settings);
    // The card grows with the word, leaving at least 24 pixels at each side and 14 above and
    // below. The minimum of 160 by 96 keeps short words from getting a tiny card.
    const int w = std::max(160, text.image.width + 48), h = std::max(96, text.image.height + 28);
    Image card(w, h);
    const float r = 28;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // dx and dy tell how far the pixel's centre lies beyond the card's inner rectangle,
            // which is 28 pixels in from each edge; inside it both are 0. Only near a corner are
            // both above 0, and the distance then traces the round corner.
            const float dx = std::max(
                {r - static_cast<float>(x) - 0.5f, static_cast<float>(x) + 0.5f - (static_cast<float>(w) - r), 0.0f});
            const float dy = std::max(
                {r - static_cast<float>(y) - 0.5f, static_cast<float>(y) + 0.5f - (static_cast<float>(h) - r), 0.0f});
            std::uint8_t* p = card.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            // Alpha falls from 1 to 0 over one pixel around the radius, which smooths the corners.
            // The middle of a straight edge has a distance of 27.5 and stays fully opaque, while
            // the outermost corner pixel has about 38.9 and becomes transparent.
            p[3] = static_cast<std::uint8_t>(std::clamp(r + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f) * 255);
        }
    // Centres the word. The sizes above guarantee that the offsets are not negative, so writing at
    // ox + x and oy + y stays on the card.
    const int ox = (w - text.image.width) / 2, oy = (h - text.image.height) / 2;
    for (int y = 0; y < text.image.height; ++y)
        for (int x = 0; x < text.image.width; ++x) {
            const std::uint8_t* src = text.image.Pixel(x, y);
            const float a = src[3] / 255.0f;
            std::uint8_t* dst = card.Pixel(ox + x, oy + y);
            // The text is mixed into the white and the card's alpha is left alone, so the letters
            // don't cut holes in the card.
            for (int k = 0; k < 3; ++k) dst[k] = static_cast<std::uint8_t>(dst[k] + (src[k] - dst[k]) * a);
        }
    return card;
}

// A short effect: a rising chime, a pop or a soft whoosh, by the clip's name.
platform::AudioData Effect(const std::string& name) {
    platform::AudioData a;
    a.sampleRate = 22050;
    a.channels = 1;
    // Turns the name into a number so that a given clip has the same sound on each run. Unsigned
    // arithmetic may wrap here without harm, and the cast makes the result independent of whether
    // char is signed.
    unsigned seed = 0;
    for (char c : name) seed = seed * 31 + static_cast<unsigned char>(c);
    // One of nine base pitches, from 420 to 740 Hz in steps of 40. One formula serves all names
    // and only this pitch varies, so two clips can end up sounding alike.
    const double base = 420 + 40 * (seed % 9);
    // 22050 * 3 / 10 gives 6615 samples, or 0.3 seconds. Multiplying before dividing keeps the
    // integer result exact.
    const int n = a.sampleRate * 3 / 10;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / a.sampleRate, fade = 1 - static_cast<double>(i) / n;
        // The first sine rises: its phase grows with 1 + 0.8t, so its pitch at time t is base * (1
        // + 1.6t), and 420 Hz ends near 622 Hz. The second is a quieter octave above the base that
        // doesn't move.
        const double tone =
            std::sin(2 * 3.14159265 * base * (1 + 0.8 * t) * t) + 0.4 * std::sin(2 * 3.14159265 * base * 2 * t);
        // The squared fade brings the sound down to almost nothing at the end, so it doesn't stop
        // with a click. The two sines add up to at most 1.4, and 0.22 of that is about 0.31, well
        // below clipping.
        a.samples.push_back(static_cast<float>(0.22 * tone * fade * fade));
    }
    return a;
}

// The words the pages say, by marker value (their cards) and by clip (their voices).
const std::map<std::string, std::string>& ValueWords() {
    // The keys have to match the marker values letter for letter, odd spellings included: both
    // MagicalShoos and MagiclShoos are needed because different pages use them. The map is built
    // on the first call and then shared.
    static const std::map<std::string, std::string> words = {{"Guitar", "جيتار"},
                                                             {"Velmori", "صاروخ"},
                                                             {"Zorizaz", "زوريزاز"},
                                                             {"Zorizaz1", "زوريزاز"},
                                                             {"Shoubak", "شباك"},
                                                             {"Sijada", "سجادة"},
                                                             {"Sitara", "ستارة"},
                                                             {"Balloon", "بالون"},
                                                             {"Gaz", "فرن"},
                                                             {"Fourn", "فرن"},
                                                             {"Jidar", "جدار"},
                                                             {"Kidir", "قدر"},
                                                             {"Fire", "نار"},
                                                             {"Fire2", "نار"},
                                                             {"Colors", "ألوان"},
                                                             {"Colors2", "ألوان"},
                                                             {"Ma3karoona", "معكرونة"},
                                                             {"Cabinet", "خزانة"},
                                                             {"Shoos", "حذاء"},
                                                             {"MagicalShoos", "حذاء سحري"},
                                                             {"MagiclShoos", "حذاء سحري"},
                                                             {"Bird", "عصفور"},
                                                             {"Kanaba", "كنبة"},
                                                             {"KikiElHira", "كيكي"},
                                                             {"KikiEkHira", "كيكي"},
                                                             {"Lawha", "لوحة"},
                                                             {"Sun", "شمس"},
                                                             {"Feel", "فيل"},
                                                             {"Sucks", "جوارب"},
                                                             {"Game", "كرة"},
                                                             {"Beed", "خرز"},
                                                             {"Table", "طاولة"},
                                                             {"Piano", "بيانو"}};
    return words;
}

// Expects a clip field name that starts with a_, which its caller checks; substr(2) drops that
// prefix and would throw on a name shorter than two characters.
std::string ClipWord(const std::string& clip) {
    std::string stem = clip.substr(2);
    // Lower case lets fields that differ only in capitals share one entry. The lambda takes an
    // unsigned char because tolower is undefined for negative values.
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    // Kept apart from ValueWords because the two spell the same thing differently: the carpet is
    // Sijada there and sjada here. A new word usually needs an entry in both, or its card and its
    // voice will not agree.
    static const std::map<std::string, std::string> words = {{"guitar", "جيتار"},
                                                             {"velmori", "صاروخ"},
                                                             {"zorizaz", "زوريزاز"},
                                                             {"shoubak", "شباك"},
                                                             {"sjada", "سجادة"},
                                                             {"sitara", "ستارة"},
                                                             {"ballon", "بالون"},
                                                             {"fourn", "فرن"},
                                                             {"jidar", "جدار"},
                                                             {"kidir", "قدر"},
                                                             {"nar", "نار"},
                                                             {"fire", "نار"},
                                                             {"fire2", "نار"},
                                                             {"color", "ألوان"},
                                                             {"color2", "ألوان"},
                                                             {"ma3karona", "معكرونة"},
                                                             {"cabinet", "خزانة"},
                                                             {"shoos", "حذاء"},
                                                             {"magical_shoos", "حذاء سحري"},
                                                             {"magicalshoos", "حذاء سحري"},
                                                             {"bird", "عصفور"},
                                                             {"kanaba", "كنبة"},
                                                             {"kikielhira", "كيكي"},
                                                             {"kiki", "كيكي"},
                                                             {"lawa7a", "لوحة"},
                                                             {"law7a", "لوحة"},
                                                             {"shams", "شمس"},
                                                             {"alwan", "ألوان"},
                                                             {"feel", "فيل"},
                                                             {"sucks", "جوارب"},
                                                             {"game", "كرة"},
                                                             {"beed", "خرز"},
                                                             {"table", "طاولة"},
                                                             {"piano", "بيانو"}};
    auto it = words.find(stem);
    // A stem that isn't listed is spoken as the friend's name, so a missing entry shows up as a
    // wrong word and not as a failure. The word list in ZorizazStory falls back to the same name.
    return it == words.end() ? "زوريزاز" : it->second;
}

// One thing on a page: its object name, its picture, where it stands (page units), its sorting
// order, the marker value it carries ("" none), whether it starts hidden, and its animator.
struct Thing {
    std::string name;
    std::string picture;
    float x = 0, y = 0;
    // A higher number is drawn in front. Things on the pages stay at 9 or below, which leaves room
    // for the sparkles at 20, the bursts at 25 and the word picture at 30.
    int order = 5;
    // A value gives the thing a collider and a marker, so it can be tapped. It must be one that
    // the page's scene table knows, or building the page fails.
    std::string value = {};
    bool hidden = false;
    // The bare name of a controller, such as Guitar; the Ctl_ prefix is added when the reference
    // is written.
    std::string controller = {};
    std::vector<Thing> children = {};
    // Widths other than 1 are for a part that starts squeezed, as the wardrobe's open inside does
    // at 0.1.
    float scaleX = 1;
    // Which kind of emitter is made depends on the thing's name: Fire and Flames burn, all others
    // sparkle.
    bool emitter = false; // a particle emitter of its own (fire, sparkles)
};

struct PagePlan {
    // Counts from 1. It picks the scene table at scene - 1, gives the two-digit page number in
    // asset names and goes into the speech seed.
    int scene;
    std::string sentence;
    Rgb wall, stripe;
    bool garden = false;
    std::vector<Thing> things;
    json fields; // the scene script's own fields, by reference to the things
};

// The name has to be the one under which the asset was filed, which is not its path: a controller
// is found as Ctl_Guitar, not as animators/Guitar.controller.json.
json Ref(const std::string& name) { return {{"asset", "archive:" + name}}; }
// Points to an object by name, to a child with a slash as in ZorizazPair/Zorizaz1, or to one
// component with a colon as in Heart:platform.SpriteRenderer. These are plain strings, so renaming
// a Thing means changing the references to it by hand.
json ObjectRef(const std::string& path) { return {{"ref", path}}; }
// Leaves the fields key out when there is nothing to set, so a component without settings is
// written as just its type.
json Component(const std::string& type, json fields = json::object()) {
    return fields.empty() ? json{{"type", type}} : json{{"type", type}, {"fields", std::move(fields)}};
}

// The emitters: the fire's flames, the piano's sparkles.
json Emitter(const std::string& kind) {
    // Flames are short-lived, narrow and drawn at order 4; the other kind lives longer, spreads
    // wider and lies at 20, in front of the things. Both have a rate of 0, so neither gives off
    // particles by rate and something else has to set them going.
    if (kind == "fire")
        return Component("platform.ParticleEmitter", {{"rateOverTime", 0},
                                                      {"startLifetime", 0.5},
                                                      {"startSpeed", 0.9},
                                                      {"spreadAngle", 30},
                                                      {"startSize", 0.35},
                                                      {"endSize", 0.05},
                                                      {"startColor", {1, 0.75, 0.2, 1}},
                                                      {"endColor", {0.95, 0.25, 0.1, 0}},
                                                      {"sortingOrder", 4}});
    return Component("platform.ParticleEmitter", {{"rateOverTime", 0},
                                                  {"startLifetime", 1.6},
                                                  {"startSpeed", 0.9},
                                                  {"spreadAngle", 50},
                                                  {"startSize", 0.18},
                                                  {"endSize", 0.05},
                                                  {"startColor", {1, 0.9, 0.4, 1}},
                                                  {"endColor", {0.7, 0.5, 1, 0}},
                                                  {"sortingOrder", 20}});
}

// The data of all eleven pages, in order. A page's fields name its own things by string, and its
// marker values must be in the scene table with the same number. Pictures named by Ref but not
// shown by any thing, such as GuitarRed or Heart1, have to be in the separate list in
// ZorizazStory, or nothing files them.
std::vector<PagePlan> Plans() {
    // Wall and stripe colours that several pages share. The garden on page 7 passes sky for both
    // just to fill the places, since Room doesn't use them there.
    const Rgb cream{250, 232, 205}, peach{250, 205, 180}, mint{200, 235, 215}, lilac{225, 210, 245}, sky{200, 225, 250};
    // Entries nest as the objects do. On page 1 the rig carries the animator, Body sits inside it,
    // and the innermost Zorizaz has the picture and the value, so the tap lands on the picture
    // while the whole rig moves. Page 7 wraps its chick in the same way and hands the script the
    // outer Kiki. Places on page 8 have no picture and no value, just a position that the script
    // receives.
    std::vector<PagePlan> p;
    // 01: the living room.
    p.push_back({1,
                 "هذا زوريزاز في غرفة الجلوس",
                 cream,
                 peach,
                 false,
                 {{"Window", "Window", -1.5f, 1.3f, 2, "Shoubak"},
                  {"Curtain", "Curtain", -0.55f, 1.25f, 3, "Sitara"},
                  {"Carpet", "Carpet", 0.0f, -2.0f, 2, "Sijada"},
                  {"Guitar", "Guitar", 1.9f, -0.8f, 6, "Guitar", false, "Guitar"},
                  {"Rocket", "Rocket", -1.9f, -1.2f, 6, "Velmori", false, "Rocket"},
                  {"Heart", "Heart0", 0.25f, 1.3f, 7},
                  {"ZorizazRig",
                   "",
                   0.2f,
                   -0.6f,
                   5,
                   "",
                   false,
                   "Zorizaz",
                   {{"Body", "", 0, 0, 5, "", false, "", {{"Zorizaz", "Zorizaz", 0, 0, 8, "Zorizaz"}}}}}},
                 {{"HeartSprites", {Ref("Heart0"), Ref("Heart1"), Ref("Heart2")}},
                  {"HeartSpriteRender", ObjectRef("Heart:platform.SpriteRenderer")},
                  {"GuiterSprites", Ref("GuitarRed")},
                  {"GuiterSpriteRender", ObjectRef("Guitar:platform.SpriteRenderer")}}});
    // 02: the kitchen with balloons.
    p.push_back({2,
                 "زوريزاز في المطبخ والبالونات تطير",
                 mint,
                 {255, 255, 255},
                 false,
                 {{"Oven", "Oven", -1.7f, -1.2f, 4, "Gaz"},
                  {"Wall", "Wall", 1.6f, 1.2f, 2, "Jidar"},
                  {"Pot", "Pot", -1.7f, 0.2f, 5, "Kidir", false, "Bounce"},
                  {"Fire", "", -1.7f, -0.35f, 6, "Fire", true, "", {}, 1, true},
                  {"GreenBallon", "GreenBallon", 0.3f, 1.3f, 6, "Balloon"},
                  {"BlueBallon", "BlueBallon", 1.0f, 1.6f, 6, "Balloon"},
                  {"PinkBallon", "PinkBallon", 1.7f, 1.1f, 6, "Balloon"},
                  {"Star", "Star", -0.4f, 1.9f, 7, "", true, "Bounce"},
                  {"Zorizaz", "Zorizaz", 0.7f, -1.1f, 8, "Zorizaz", false, "Zorizaz"}},
                 {{"StarSprite", ObjectRef("Star:platform.SpriteRenderer")},
                  {"Fire", ObjectRef("Fire")},
                  {"StarPariticals", Ref("Sparkles")}}});
    // 03: painting by the fireplace.
    p.push_back({3,
                 "زوريزاز يحب الألوان",
                 lilac,
                 {255, 255, 255},
                 false,
                 {{"Palette", "Palette", -1.6f, -1.6f, 6, "Colors"},
                  {"PaintPots", "PaintPots", -0.3f, -2.1f, 6, "Colors2"},
                  {"Oven", "Oven", 1.8f, -1.3f, 4, "Fourn"},
                  {"Wall", "Wall", -1.5f, 1.4f, 2, "Jidar"},
                  {"Fireplace", "Fireplace", 0.4f, 0.9f, 3, "Fire", false, "Bounce"},
                  {"Flames", "", 0.4f, 0.45f, 6, "", true, "", {}, 1, true},
                  {"Lantern", "Lantern", 2.0f, 1.5f, 4, "Fire2"},
                  {"CloudOfColors", "ColourCloud", -0.6f, 0.6f, 7, "", true},
                  {"Zorizaz", "Zorizaz", 0.7f, -1.1f, 8, "Zorizaz", false, "Zorizaz"}},
                 {{"Fire", ObjectRef("Flames")}, {"CloudOfColors", ObjectRef("CloudOfColors")}}});
    // 04: dinner.
    p.push_back({4,
                 "زوريزاز يأكل المعكرونة",
                 peach,
                 cream,
                 false,
                 {{"Garland", "Garland", 0.0f, 2.0f, 3, "", false, "Strings"},
                  {"Table", "Table", 0.0f, -1.3f, 3},
                  {"Plate", "Plate", 0.6f, -0.55f, 6, "Ma3karoona"},
                  {"Pot", "Pot", -0.9f, -0.45f, 6, "Kidir"},
                  {"Zorizaz", "Zorizaz", -1.7f, -0.4f, 8, "Zorizaz", false, "Zorizaz"}},
                 {{"Strings", ObjectRef("Garland:platform.Animator")}}});
    // 05: the magic wardrobe.
    p.push_back(
        {5,
         "في الخزانة حذاء سحري",
         sky,
         {255, 255, 255},
         false,
         {{"Cabinet",
           "Cabinet",
           -1.2f,
           0.3f,
           3,
           "Cabinet",
           false,
           "Cabinet5",
           {{"Open", "CabinetOpen", 0, 0, 4, "", false, "", {}, 0.1f}}},
          {"SparkMark", "Mark", -1.2f, 1.5f, 9, "", true},
          {"Shoes", "Shoes", 1.9f, -2.0f, 6, "Shoos"},
          {"MagicShoes", "MagicShoes", 0.3f, -2.1f, 6, "MagicalShoos"},
          {"NewShoe1", "Shoe", -1.6f, -1.7f, 7, "", true},
          {"NewShoe2", "Shoe", -0.8f, -1.7f, 7, "", true},
          {"ZorizazRig", "", 1.1f, -0.3f, 5, "", false, "Zorizaz", {{"Zorizaz", "Zorizaz", 0, 0, 8, "Zorizaz"}}}},
         {{"Cabinet", ObjectRef("Cabinet")},
          {"Sparks", Ref("Sparks")},
          {"sparkpos", ObjectRef("SparkMark")},
          {"Shoos1", ObjectRef("NewShoe1")},
          {"Shoos2", ObjectRef("NewShoe2")}}});
    // 06: trying the shoes on.
    p.push_back({6,
                 "زوريزاز يلبس الحذاء",
                 sky,
                 cream,
                 false,
                 {{"Cabinet", "Cabinet", -1.5f, 0.3f, 3, "Cabinet", false, "Bounce"},
                  {"Shoes", "MagicShoes", 1.4f, -2.0f, 6, "Shoos", false, "Bounce"},
                  {"Zorizaz", "Zorizaz", 0.6f, -0.5f, 8, "Zorizaz"}},
                 json::object()});
    // 07: the garden, where things turn.
    p.push_back({7,
                 "في الحديقة كل شيء يدور",
                 sky,
                 sky,
                 true,
                 {{"Sun", "Sun", 1.9f, 1.9f, 3, "Sun"},
                  {"Bird", "Bird", -1.9f, 1.7f, 5, "Bird"},
                  {"Wall", "Wall", -1.6f, -1.6f, 2, "Jidar"},
                  {"Sofa", "Sofa", 1.3f, -1.7f, 5, "Kanaba"},
                  {"Painting", "Painting", 0.0f, 1.5f, 4, "Lawha"},
                  {"Kiki", "", -0.2f, -1.9f, 6, "", false, "", {{"KikiChick", "Chick", 0, 0, 7, "KikiElHira"}}},
                  {"Zorizaz", "Zorizaz", -0.1f, -0.3f, 8, "Zorizaz", false, "Zorizaz"}},
                 {{"Kiki", ObjectRef("Kiki")},
                  {"Kanaba", ObjectRef("Sofa")},
                  {"Lawha", ObjectRef("Painting")},
                  {"Zorizaz", ObjectRef("Zorizaz")}}});
    // 08: the playroom.
    p.push_back({8,
                 "زوريزاز يلعب في غرفة الألعاب",
                 mint,
                 cream,
                 false,
                 {{"Table", "Table", 0.9f, -0.9f, 3, "Table"},
                  {"Block0", "Block0", -2.2f, -2.3f, 6},
                  {"Block1", "Block1", -1.6f, -2.35f, 6},
                  {"Block2", "Block2", -1.0f, -2.3f, 6},
                  {"Block3", "Block3", -0.4f, -2.35f, 6},
                  {"Place0", "", 0.2f, -0.3f, 1},
                  {"Place1", "", 0.7f, -0.3f, 1},
                  {"Place2", "", 1.2f, -0.3f, 1},
                  {"Place3", "", 1.7f, -0.3f, 1},
                  {"Crayons", "Crayons", -2.0f, 0.2f, 6, "Colors"},
                  {"CrayonPlace", "", -0.9f, 0.1f, 1},
                  {"Elephant", "Elephant", 1.8f, 1.4f, 5, "Feel"},
                  {"Socks", "Socks", -1.9f, 1.5f, 5, "Sucks"},
                  {"Ball", "Ball", 2.1f, -2.2f, 6, "Game"},
                  {"BeadBox", "BeadBox", 0.2f, 1.5f, 5, "Beed"},
                  {"Bead0", "Bead0", -0.35f, 2.3f, 6, "", true},
                  {"Bead1", "Bead1", 0.0f, 2.4f, 6, "", true},
                  {"Bead2", "Bead2", 0.35f, 2.4f, 6, "", true},
                  {"Bead3", "Bead3", 0.7f, 2.3f, 6, "", true},
                  {"Pinwheel0", "Pinwheel", -2.3f, -0.8f, 4},
                  {"Pinwheel1", "Pinwheel", 2.3f, 0.3f, 4},
                  {"Zorizaz", "Zorizaz", -0.9f, -1.0f, 8, "Zorizaz", false, "Zorizaz"}},
                 {{"Zorizaz", ObjectRef("Zorizaz")},
                  {"BeedIthem", {ObjectRef("Bead0"), ObjectRef("Bead1"), ObjectRef("Bead2"), ObjectRef("Bead3")}},
                  {"color", {ObjectRef("Block0"), ObjectRef("Block1"), ObjectRef("Block2"), ObjectRef("Block3")}},
                  {"Spawn", {ObjectRef("Place0"), ObjectRef("Place1"), ObjectRef("Place2"), ObjectRef("Place3")}},
                  {"mySpawn", ObjectRef("CrayonPlace")},
                  {"RaotatingObj", {ObjectRef("Pinwheel0"), ObjectRef("Pinwheel1")}}}});
    // 09: the piano.
    p.push_back(
        {9,
         "زوريزاز يعزف على البيانو",
         lilac,
         cream,
         false,
         {{"Piano", "Piano", 0.9f, -0.9f, 4, "Piano"},
          {"Wall", "Wall", -1.6f, 1.4f, 2, "Jidar"},
          {"MagicShoes", "MagicShoes", -1.9f, -2.1f, 6, "MagiclShoos"},
          {"Notes1", "", 0.3f, 0.1f, 9, "", false, "", {{"Glow", "", 0, 0, 9, "", false, "", {}, 1, true}}, 1, true},
          {"Notes2", "", 1.5f, 0.1f, 9, "", false, "", {{"Glow", "", 0, 0, 9, "", false, "", {}, 1, true}}, 1, true},
          {"DanceShoe1", "Shoe", -1.4f, -1.0f, 7, "", true},
          {"DanceShoe2", "Shoe", -0.6f, -1.0f, 7, "", true},
          {"Zorizaz", "Zorizaz", -1.0f, -0.2f, 8, "Zorizaz", false, "Zorizaz"}},
         {{"ZorizazAnimator", ObjectRef("Zorizaz:platform.Animator")},
          {"shoos1", ObjectRef("DanceShoe1")},
          {"shoos2", ObjectRef("DanceShoe2")},
          {"PS1", ObjectRef("Notes1")},
          {"PS2", ObjectRef("Notes2")}}});
    // 10: back to the wardrobe.
    p.push_back({10,
                 "زوريزاز يعيد الحذاء إلى الخزانة",
                 sky,
                 {255, 255, 255},
                 false,
                 {{"Cabinet", "Cabinet", -1.4f, 0.3f, 3, "Cabinet", false, "Cabinet10"},
                  {"Shoes", "Shoes", 1.9f, -2.1f, 6, "Shoos"},
                  {"MagicShoes", "MagicShoes", 0.4f, -2.2f, 6, "MagiclShoos"},
                  {"ZorizazPair",
                   "",
                   0.9f,
                   -0.3f,
                   5,
                   "",
                   false,
                   "Zorizaz",
                   {{"Zorizaz1", "", 0, 0, 5, "", false, "", {{"Zorizaz", "Zorizaz", 0, 0, 8, "Zorizaz"}}},
                    {"Zorizaz2", "", 0, 0, 5, "", false, "", {{"Zorizaz", "Zorizaz2", 0, 0, 8, "Zorizaz"}}}}}},
                 {{"ZorizazAnimator", ObjectRef("ZorizazPair:platform.Animator")},
                  {"Zorizaz1", ObjectRef("ZorizazPair/Zorizaz1")},
                  {"Zorizaz2", ObjectRef("ZorizazPair/Zorizaz2")}}});
    // 11: goodnight, with the talking bubble.
    p.push_back({11,
                 "في آخر النهار يحكي زوريزاز لأصدقائه عن يومه الجميل",
                 lilac,
                 {255, 255, 255},
                 false,
                 {{"Painting", "Painting", 1.6f, 1.5f, 4, "Lawha"},
                  {"Chick", "Chick", 1.8f, -1.9f, 6, "KikiEkHira"},
                  {"BeadBox", "BeadBox", -1.9f, -2.0f, 6, "Beed"},
                  {"Bubble", "Bubble0", -0.9f, 1.4f, 9, "Zorizaz1", false, "Bubble"},
                  {"Zorizaz", "Zorizaz", -0.3f, -0.7f, 8, "Zorizaz", false, "Zorizaz"}},
                 {{"Bubbles", {Ref("Bubble0"), Ref("Bubble1"), Ref("Bubble2")}},
                  {"Bubble", ObjectRef("Bubble:platform.SpriteRenderer")},
                  {"BubbleAnimator", ObjectRef("Bubble:platform.Animator")},
                  {"BubbleType", ObjectRef("Bubble:Legacy.Zorizaz.M_Obj_Scenc_11")}}});
    return p;
}

// An animation clip of a bounce, a hop, a wiggle or a door opening.
json Motion(const std::string& name, const std::string& kind, const std::string& path = "") {
    // Starts empty, so a kind that isn't listed below gives a valid clip that moves nothing and
    // lasts 0.6 seconds.
    json curves = json::array();
    // All curves of one clip share its path. An empty path leaves the target to the object that
    // plays the clip; a name such as Open selects a child.
    auto curve = [&](const std::string& type, const std::string& property, json keys) {
        curves.push_back({{"path", path}, {"type", type}, {"property", property}, {"keys", std::move(keys)}});
    };
    // Each branch keeps the length equal to the time of its last key. If keys are moved, the
    // length must follow, or the motion is cut short or waits at its end.
    float length = 0.6f;
    if (kind == "bounce") {
        curve("Transform", "localScale.x", {{0, 1}, {0.2, 1.2}, {0.6, 1}});
        curve("Transform", "localScale.y", {{0, 1}, {0.2, 1.2}, {0.6, 1}});
    } else if (kind == "hop") {
        length = 0.8f;
        curve("Transform", "localPosition.y", {{0, 0}, {0.3, 0.35}, {0.8, 0}});
    } else if (kind == "wiggle") {
        length = 1.0f;
        curve("Transform", "localRotation", {{0, 0}, {0.25, 10}, {0.5, -10}, {0.75, 6}, {1.0, 0}});
    } else if (kind == "open") {
        length = 0.6f;
        // The first key, 0.1, equals the scaleX that the Open child has on page 5, so the opening
        // starts from where the child already is.
        curve("Transform", "localScale.x", {{0, 0.1}, {0.6, 1}});
    } else if (kind == "fly") {
        length = 1.2f;
        curve("Transform", "localPosition.y", {{0, 0}, {0.6, 0.6}, {1.2, 0}});
    }
    json clip = {{"name", name}, {"length", length}, {"curves", curves}};
    // Holds the last key, so the wardrobe's inside stays at full width after the clip ends.
    if (kind == "open") clip["wrapMode"] = "ClampForever";
    return clip;
}

// A controller: per (trigger, state, clip) a state entered by the trigger from any state of its
// layer and left for "Idle" at its end (unless it holds).
struct Move {
    // The state is the name that scripts test, the trigger the one they set, and the clip has the
    // form Z_ plus a kind that Motion knows.
    std::string trigger, state, clip;
    int layer = 0;
    // A state that holds gets no way back to Idle and so can be entered once; the wardrobe on page
    // 5 uses it to stay open.
    bool holds = false;
};
json Controller(const std::string& name, const std::vector<Move>& moves, int layers) {
    json parameters = json::array();
    // Remembers the triggers already listed, so that two moves sharing one declare it a single
    // time.
    std::vector<std::string> seen;
    for (const Move& m : moves)
        if (std::find(seen.begin(), seen.end(), m.trigger) == seen.end()) {
            seen.push_back(m.trigger);
            parameters.push_back({{"name", m.trigger}, {"type", "Trigger"}});
        }
    // The controller carries its clips.
    json clips = {{"Idle", {{"name", "Idle"}, {"length", 1}, {"curves", json::array()}}}};
    for (const Move& m : moves) {
        // Drops the first two characters: Z_bounce becomes bounce. For the open kind the curves
        // target a child named Open, so that controller only suits a thing with such a child.
        const std::string kind = m.clip.substr(2);
        // Clips are stored by name. When several moves use Z_bounce, each writes the same content
        // again, and the controller still holds one copy.
        clips[m.clip] = Motion(m.clip, kind, kind == "open" ? "Open" : "");
    }
    json layerList = json::array();
    for (int l = 0; l < layers; ++l) {
        // The extra braces matter: they make a list holding one state. With one pair fewer, the
        // result would be a single object and the push_back calls below would not add states to
        // it.
        json states = {{{"name", "Idle"}, {"clip", "Idle"}}};
        json transitions = json::array();
        for (const Move& m : moves) {
            // A move whose layer is not below the layers argument matches no pass of the loop. Its
            // trigger and clip are still written, but no state is, so the count passed in must
            // cover the highest layer used.
            if (m.layer != l) continue;
            states.push_back({{"name", m.state}, {"clip", m.clip}});
            // A state is entered from Idle and from nowhere else, at once and without blending.
            // One state therefore does not lead straight into another; the layer passes through
            // Idle between them.
            transitions.push_back({{"from", "Idle"},
                                   {"to", m.state},
                                   {"conditions", {{{"parameter", m.trigger}, {"mode", "If"}}}},
                                   {"hasExitTime", false},
                                   {"duration", 0}});
            // Exit time 1 means the state plays its clip to the end before it returns to Idle.
            if (!m.holds)
                transitions.push_back(
                    {{"from", m.state}, {"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}, {"duration", 0}});
        }
        // The middle layer gets weight 0, so it has no effect unless something raises it. It still
        // has to exist, because layers go by position and the leg moves are placed on layer 2.
        layerList.push_back({{"name", l == 0   ? "Base"
                                      : l == 1 ? "Arms"
                                               : "Legs"},
                             {"defaultState", "Idle"},
                             {"weight", l == 1 ? 0 : 1},
                             {"states", states},
                             {"transitions", transitions}});
    }
    return {{"name", name}, {"parameters", parameters}, {"clips", clips}, {"layers", layerList}};
}

} // namespace

bool ArchiveBuilder::ZorizazStory(const Content& c, Entries& entries, json& manifest, std::string* error) {
    // Works on the caller's entries, manifest and error text, so what is filed through it lands
    // straight in them.
    Archive archive{entries, manifest, error, {}};
    const Voice voice{"ar", 50, 140};
    // Fixes the voice for the whole story, so the narration and the single words sound alike. It
    // returns a reference; callers that move the bytes on must first take a copy, as both uses
    // below do.
    auto spoken = [&](const std::string& text, unsigned seed) -> const std::string& {
        return Spoken(text, voice, seed, false);
    };
    auto clipFile = [&](const std::string& name, const json& clip) {
        archive.File("clips/" + name + ".json", clip.dump(), true, name, {{"type", "animationclip"}});
    };
    auto controllerFile = [&](const std::string& name, const json& controller) {
        // Named apart from the pictures of the same things.
        archive.File("animators/" + name + ".controller.json", controller.dump(), true, "Ctl_" + name,
                     {{"type", "animator"}});
    };

    // The motions and the controllers with the states the scripts test.
    controllerFile("Bounce", Controller("Bounce", {{"IsPlay", "Play", "Z_bounce"}}, 1));
    // The state names are given as the scripts expect them, including 1_Rocket and the space in
    // 11_BubbleAnim 0. They look arbitrary but must not be tidied.
    controllerFile("Guitar", Controller("Guitar", {{"IsPlay", "IsPlay", "Z_wiggle"}}, 1));
    controllerFile("Rocket", Controller("Rocket", {{"IsPlay", "1_Rocket", "Z_fly"}}, 1));
    controllerFile("Strings", Controller("Strings", {{"IsPlay", "MawhooStringsAnimation", "Z_wiggle"}}, 1));
    // The last argument makes this state hold, so once opened the wardrobe stays open. Page 10 has
    // its own controller, which wiggles and returns.
    controllerFile("Cabinet5", Controller("Cabinet5", {{"IsPlay", "5_Cabinet", "Z_open", 0, true}}, 1));
    controllerFile("Cabinet10", Controller("Cabinet10", {{"IsPlay", "10_Cabinet", "Z_wiggle"}}, 1));
    controllerFile("Bubble", Controller("Bubble", {{"IsPlay", "11_BubbleAnim 0", "Z_bounce"}}, 1));
    // One controller serves every page that animates the friend, so it carries the triggers of
    // them all. It needs three layers because the two IsPlay_9 leg moves sit on layer 2, where
    // they can play while the base layer does something else.
    controllerFile("Zorizaz", Controller("Zorizaz",
                                         {{"IsPlay_1", "IsPlay_1", "Z_hop"},
                                          {"IsPlay_5", "IsPlay_5", "Z_bounce"},
                                          {"IsPlay_9", "IsPlay_9", "Z_bounce"},
                                          {"IsPlay_10", "IsPlay_10", "Z_bounce"},
                                          {"IsPlay", "Play", "Z_hop"},
                                          {"IsPlay_9_1", "MawhooLegsMoveAnimation", "Z_wiggle", 2},
                                          {"IsPlay_9_2", "MawhooLegsMove2Animation", "Z_hop", 2}},
                                         3));

    // The word picture rises, fades and removes itself.
    clipFile("WordPictureClip", {{"name", "WordPictureClip"},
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
                                 {"events", {{{"time", 1.6}, {"function", "DestroyME"}}}}});
    // A template with an empty renderer on its Word child; the cards themselves reach the script
    // through WordsList. The colour starts at alpha 0, like the first key of the clip, so nothing
    // flashes before the animation begins. The child's name must stay Word, since the clip's
    // curves and the textSprite reference both use it.
    json wordPicture = {
        {"format", "velmoro-prefab/1"},
        {"objects",
         {{{"name", "WordPicture"},
           {"components",
            {Component("Legacy.TextFading", {{"textSprite", {{"ref", "Word:platform.SpriteRenderer"}}}}),
             Component("platform.Animation", {{"clip", Ref("WordPictureClip")}})}},
           {"children",
            {{{"name", "Word"},
              {"components",
               {Component("platform.SpriteRenderer", {{"color", {1, 1, 1, 0}}, {"sortingOrder", 30}})}}}}}}}}};
    archive.File("templates/WordPicture.prefab.json", wordPicture.dump(1), true, "WordPicture", {{"type", "prefab"}});
    // The balloon's sparkles and the cabinet's sparks: a burst that removes itself.
    for (const auto& [name, colour] :
         std::vector<std::pair<std::string, json>>{{"Sparkles", {1, 1, 1, 1}}, {"Sparks", {1, 0.85, 0.3, 1}}}) {
        // Both bursts differ in colour alone. Each throws 24 particles at once and 12 a second for
        // 1.5 seconds, about 18 more, in all directions. Looping is off, so the effect comes to an
        // end, the last particles living 0.7 seconds longer.
        json effect = {{"format", "velmoro-prefab/1"},
                       {"objects",
                        {{{"name", name},
                          {"components",
                           {Component("platform.ParticleEmitter", {{"rateOverTime", 12},
                                                                   {"burstCount", 24},
                                                                   {"duration", 1.5},
                                                                   {"looping", false},
                                                                   {"startLifetime", 0.7},
                                                                   {"startSpeed", 1.4},
                                                                   {"spreadAngle", 360},
                                                                   {"startSize", 0.22},
                                                                   {"endSize", 0.04},
                                                                   {"startColor", colour},
                                                                   {"endColor", {1, 1, 1, 0}},
                                                                   {"sortingOrder", 25}}),
                            Component("Legacy.Zorizaz.AutoDestructShuriken")}}}}}};
        archive.File("templates/" + name + ".prefab.json", effect.dump(1), true, name, {{"type", "prefab"}});
    }
    manifest["PageMaterial"] = {{"type", "material"}, {"shader", "Sprites/Default"}};
    // The pictures the scripts swap in.
    for (const char* name : {"Heart0", "Heart1", "Heart2", "GuitarRed", "Bubble0", "Bubble1", "Bubble2"})
        if (!archive.Picture(name, Picture(name), 200)) return archive.Fail("cannot draw " + std::string(name));

    // The words and effects of every page, from the tables.
    const auto& tables = Legacy::Zorizaz::SceneTables();
    const auto& valueWords = ValueWords();
    // Collects the story's page data: the same object goes to the Page call of each page and at
    // the end to Finish.
    json data = {{"Data", json::array()}};
    for (const PagePlan& plan : Plans()) {
        // Tables are found by position, so they must be in scene order with one for each plan;
        // at() throws if one is lacking.
        const Legacy::SceneTable& table = *tables.at(static_cast<size_t>(plan.scene - 1));
        // Twelve bytes hold any int that %02d can print, with its sign and the closing zero. Page
        // 3 gives 03, which keeps names sorted and of equal length.
        char nn[12];
        std::snprintf(nn, sizeof nn, "%02d", plan.scene);
        const std::string name = std::string("Page") + nn;
        // Sets the seed apart by story and by page: story 3, page 5 gives 3 * 1013 + 5 = 3044. All
        // speech on one page shares it.
        const unsigned seed = static_cast<unsigned>(c.ID) * 1013u + static_cast<unsigned>(plan.scene);

        // The word list: each row's card at its index.
        int words = 0;
        // The list must reach the highest word index in the table. Rows with indices 0 and 2 give
        // three cards; a table without rows gives an empty list.
        for (const auto& [value, row] : table.rows) words = std::max(words, row.word + 1);
        json wordList = json::array();
        for (int k = 0; k < words; ++k) {
            // Used for an index that no row names and for a value ValueWords doesn't have. The
            // slot is filled and never skipped, since leaving one out would shift the cards after
            // it.
            std::string word = "زوريزاز";
            for (const auto& [value, row] : table.rows)
                if (row.word == k) {
                    auto it = valueWords.find(table.values[static_cast<size_t>(value)]);
                    if (it != valueWords.end()) word = it->second;
                    break;
                }
            // The page number is part of the name because the indices start again at 0 on each
            // page.
            const std::string card = "Word_" + std::string(nn) + "_" + std::to_string(k);
            if (!archive.Picture(card, WordCard(word), 200)) return archive.Fail("cannot draw a word card");
            wordList.push_back(Ref(card));
        }
        // A copy, as the plan is constant. The entries added below use the script's own field
        // names and would replace plan entries of the same name.
        json fields = plan.fields;
        fields["WordsList"] = wordList;
        fields["TextTemplate"] = Ref("WordPicture");
        for (const auto& f : table.fields) {
            // Other kinds of field are not made here; those a page needs come from its plan.
            if (f.kind != Legacy::FieldKind::Clip) continue;
            const std::string clip = "Z" + std::string(nn) + "_" + f.name;
            // The a_ prefix separates spoken words from effects and is also what ClipWord relies
            // on. The bytes are a copy of the speech, so moving them into the archive does not
            // empty the string that spoken refers to.
            std::string bytes = f.name.rfind("a_", 0) == 0 ? spoken(ClipWord(f.name), seed) : Wav(Effect(f.name));
            archive.File("audio/" + clip + ".wav", std::move(bytes), true, clip, {{"type", "audioclip"}});
            fields[f.name] = Ref(clip);
        }

        // The things, drawn; the marked ones with their collider and marker.
        std::function<json(const Thing&)> object = [&](const Thing& t) -> json {
            json components = json::array();
            // The size for a thing without a picture, such as the fire on page 2, which can still
            // be tapped. With a picture, the real size replaces it.
            float w = 0.6f, h = 0.6f;
            if (!t.picture.empty()) {
                const Image img = Picture(t.picture);
                if (!archive.Picture(t.picture, img, 200)) return nullptr;
                // 200 pixels make one page unit, the same number that is given to Picture above. A
                // 260 pixel wide oven is 1.3 units wide; if the two numbers differed, the collider
                // would no longer fit the picture.
                w = static_cast<float>(img.width) / 200, h = static_cast<float>(img.height) / 200;
                components.push_back(
                    Component("platform.SpriteRenderer", {{"sprite", Ref(t.picture)}, {"sortingOrder", t.order}}));
            }
            // Chosen by the thing's name, so renaming Fire or Flames would turn the flames into
            // sparkles.
            if (t.emitter) components.push_back(Emitter(t.name == "Fire" || t.name == "Flames" ? "fire" : "notes"));
            if (!t.controller.empty())
                components.push_back(Component("platform.Animator", {{"controller", Ref("Ctl_" + t.controller)}}));
            if (!t.value.empty()) {
                // Stops the build when the plan uses a value that the scene's table doesn't list,
                // so a misspelt value is noticed here and not as a thing that ignores taps.
                if (table.Value(t.value) < 0) return nullptr;
                // The collider is a tenth smaller than the picture in each direction, which trims
                // the mostly empty margin and keeps neighbours from overlapping as much.
                components.push_back(Component("platform.BoxCollider2D", {{"size", {w * 0.9f, h * 0.9f}}}));
                // Marker type and field name come from the table because they differ from scene to
                // scene.
                components.push_back(Component(table.marker, {{table.markerField, t.value}}));
            }
            json o = {{"name", t.name},
                      {"transform", {{"position", {t.x, t.y, 0}}, {"scale", {t.scaleX, 1, 1}}}},
                      {"components", components}};
            if (t.hidden) o["active"] = false;
            if (!t.children.empty()) {
                o["children"] = json::array();
                for (const Thing& child : t.children) {
                    json made = object(child);
                    if (made.is_null()) return nullptr;
                    o["children"].push_back(made);
                }
            }
            return o;
        };
        json children = json::array();
        for (const Thing& t : plan.things) {
            json made = object(t);
            // Names the outermost thing, even when it was one of its children that could not be
            // built.
            if (made.is_null()) return archive.Fail("cannot build " + t.name + " on " + name);
            children.push_back(made);
        }
        // 1080 pixels at 200 to the unit make the room 5.4 units across. The plans place things
        // within about 2.4 units of 0 on both axes, which fits that width.
        if (!archive.Picture("Room" + std::string(nn), Room(1080, plan.wall, plan.stripe, plan.garden), 200))
            return archive.Fail("cannot draw the room");

        // The narration; the page reports its end a moment after it, which lets the taps sound.
        std::string wav = spoken(plan.sentence, seed);
        // The length assumed when the narration can't be decoded, so that the page still gets an
        // end.
        float seconds = 2;
        {
            platform::AudioData audio;
            std::string why;
            // Measures the real length of the speech. The samples of all channels are counted
            // together, hence the division by rate times channels: 66150 samples at 22050 Hz in
            // mono are 3 seconds. Testing both for more than 0 prevents a division by zero. This
            // must come before wav is moved into the archive below, which leaves the string
            // without its content.
            if (platform::storage::AudioCodec::Decode(reinterpret_cast<const std::uint8_t*>(wav.data()), wav.size(),
                                                      audio, why) &&
                audio.sampleRate > 0 && audio.channels > 0)
                seconds =
                    static_cast<float>(audio.samples.size()) / static_cast<float>(audio.sampleRate * audio.channels);
        }
        archive.File("audio/" + name + "_Narration.wav", std::move(wav), true, name + "_Narration",
                     {{"type", "audioclip"}});
        // The narration is a child object that starts by itself when the page wakes. Its VO tag
        // marks it as the voice-over, which sets it apart from the word and effect clips.
        children.push_back(
            {{"name", "Narration"},
             {"components",
              {Component("platform.AudioSource", {{"clip", Ref(name + "_Narration")}, {"playOnAwake", true}}),
               Component("AudioTag", {{"TagType", "VO"}})}}});
        // A clip without curves that serves as a timer: a narration of 3 seconds puts PageFinished
        // at 3.5. The event sits exactly at the clip's end, so length and event time must change
        // together.
        clipFile(name + "_End", {{"name", name + "_End"},
                                 {"length", seconds + 0.5f},
                                 {"events", {{{"time", seconds + 0.5f}, {"function", "PageFinished"}}}}});
        // These components sit on the page's root. The end timer plays from here, next to the Page
        // component, and the scene script comes last with the fields gathered above. The room is
        // the root's own sprite and is given no sorting order, while the things have orders from 1
        // up.
        json components = {
            Component("platform.SpriteRenderer",
                      {{"sprite", Ref("Room" + std::string(nn))}, {"sharedMaterial", Ref("PageMaterial")}}),
            Component("Velmoro.Engine.Contents.Story.Page"),
            Component("platform.Animation", {{"clip", Ref(name + "_End")}}), Component(table.script, fields)};
        archive.Page(name, components, children, data);
    }
    return archive.Finish(data);
}

} // namespace democontent
