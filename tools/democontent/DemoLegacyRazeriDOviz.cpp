// The "I Know, Says the Elephant" demo story: the older series' 23 tappable picture scenes, one per page, built from
// the scenes' own tables. Every value with a reaction is a drawn thing carrying the scene's marker
// under the name its row tests, inside a group and a body with animators of their own (the rows
// that act on a parent's or grandparent's animator find one); every other field of the scene
// points at a drawn friend, phone, bubble or effect of the page. The animators' played states
// carry the names the guarded triggers test. Words are spoken by espeak-ng.
#include "app/players/legacy/RazeriDOviz.h"
#include "tools/democontent/DemoArchives.h"
#include "tools/democontent/DemoShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace democontent {
namespace {

using platform::Image;
using Velmoro::Engine::Ver_2::Content;
using json = nlohmann::json;
namespace sh = shapes;

// A colour without opacity; the opacity is given to Paint separately.
struct Rgb {
    std::uint8_t r, g, b;
};

// Paints a shape given over the unit square, with 3 x 3 samples a pixel for soft edges.
void Paint(Image& img, const sh::Shape& shape, Rgb c, float alpha = 1) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The samples sit at 1/6, 1/2 and 5/6 of the pixel in each direction, and the count of
            // those inside the shape, 0 to 9, becomes its coverage. Dividing by the image's own
            // width and height is what lets one shape serve any picture size, but it also
            // stretches the shape when the picture is not square.
            int in = 0;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx)
                    in += shape((x + (sx + 0.5f) / 3) / img.width, (y + (sy + 0.5f) / 3) / img.height);
            if (!in) continue;
            const float a = alpha * static_cast<float>(in) / 9;
            std::uint8_t* p = img.Pixel(x, y);
            // Source-over blending on colours that are not premultiplied, hence the division by
            // the resulting opacity. On an empty pixel with 5 of 9 samples inside, the colour
            // keeps its full strength and the opacity becomes 141. Half-opaque white over an
            // opaque red channel of 230 gives 242. The test for out guards the division when both
            // the paint and the pixel are fully transparent.
            const float under = p[3] / 255.0f, out = a + under * (1 - a);
            auto mix = [&](std::uint8_t& d, std::uint8_t s) {
                d = static_cast<std::uint8_t>(out > 0 ? (s * a + d * under * (1 - a)) / out : 0);
            };
            mix(p[0], c.r);
            mix(p[1], c.g);
            mix(p[2], c.b);
            p[3] = static_cast<std::uint8_t>(out * 255);
        }
}

// Scales the three channels alike, so the hue stays. The factor must lie between 0 and 1: a larger
// one could push a channel past 255, which does not fit the byte.
Rgb Darker(Rgb c, float f = 0.7f) {
    return {static_cast<std::uint8_t>(c.r * f), static_cast<std::uint8_t>(c.g * f), static_cast<std::uint8_t>(c.b * f)};
}

// The shapes ThingPicture can draw. Many words share one look and differ in colour alone, so a new
// word usually needs a table row and no new drawing; a new look needs its own case in
// ThingPicture, or its picture stays empty.
enum class Look {
    Fruit,
    Ball,
    Star,
    Heart,
    Cloud,
    Sun,
    Moon,
    Flower,
    Person,
    Animal,
    Box,
    Vehicle,
    Boat,
    Water,
    Note,
    Hat,
    Balloon,
    Wall,
    Cards,
    Drop,
    Turn,
    Carrot
};

// One table row: the text that is both shown on the word card and spoken, and how the thing is
// drawn. The text is a pointer to a string literal, so rows can be copied freely.
struct Word {
    const char* arabic;
    Look look;
    Rgb colour;
};

// Every data field's word and picture, by the field's name in lower case.
const std::map<std::string, Word>& Words() {
    // Built on the first call and kept for the whole run, so references into it stay valid. Keys
    // must be in lower case, because WordOf lowers the name before it looks. Different spellings
    // of one thing, such as hamburger and humburger, have a row each, since the lookup is exact.
    static const std::map<std::string, Word> words = {
        {"wall", {"جدار", Look::Wall, {230, 190, 150}}},
        {"info", {"معلومة", Look::Person, {240, 150, 180}}},
        {"color", {"ألوان", Look::Drop, {120, 90, 220}}},
        {"colours", {"ألوان", Look::Drop, {60, 170, 230}}},
        {"papers", {"أوراق", Look::Box, {250, 250, 240}}},
        {"alphabet", {"حروف", Look::Cards, {250, 200, 90}}},
        {"numbers", {"أرقام", Look::Cards, {120, 200, 240}}},
        {"numberone", {"واحد", Look::Cards, {250, 140, 120}}},
        {"apples", {"تفاح", Look::Fruit, {230, 60, 60}}},
        {"apple", {"تفاحة", Look::Fruit, {230, 60, 60}}},
        {"salt3oon", {"سلطعون", Look::Animal, {240, 100, 70}}},
        {"dragon", {"تنين", Look::Animal, {90, 190, 110}}},
        {"icecream", {"بوظة", Look::Drop, {250, 180, 200}}},
        {"monky", {"قرد", Look::Animal, {170, 120, 80}}},
        {"cat", {"قطة", Look::Animal, {250, 170, 80}}},
        {"dog", {"كلب", Look::Animal, {200, 160, 120}}},
        {"eyes", {"عيون", Look::Person, {120, 180, 240}}},
        {"magicaldust", {"غبار سحري", Look::Star, {200, 150, 250}}},
        {"mrforget", {"السيد نسيان", Look::Person, {130, 170, 230}}},
        {"mrangry", {"السيد غضبان", Look::Person, {230, 110, 100}}},
        {"eraser", {"ممحاة", Look::Box, {250, 160, 190}}},
        {"hat", {"قبعة", Look::Hat, {90, 90, 160}}},
        {"glass", {"كأس", Look::Drop, {170, 220, 250}}},
        {"mobile", {"هاتف", Look::Box, {80, 90, 110}}},
        {"phone", {"هاتف", Look::Box, {80, 90, 110}}},
        {"carrot", {"جزرة", Look::Carrot, {250, 140, 40}}},
        {"bus", {"حافلة", Look::Vehicle, {250, 200, 50}}},
        {"sandwish", {"شطيرة", Look::Box, {230, 190, 120}}},
        {"worm", {"دودة", Look::Animal, {240, 140, 170}}},
        {"closet", {"خزانة", Look::Box, {180, 120, 80}}},
        {"watermelon", {"بطيخ", Look::Fruit, {70, 170, 80}}},
        {"star", {"نجمة", Look::Star, {255, 210, 60}}},
        {"stars", {"نجوم", Look::Star, {255, 210, 60}}},
        {"scissors", {"مقص", Look::Box, {200, 80, 80}}},
        {"football", {"كرة قدم", Look::Ball, {250, 250, 250}}},
        {"orange", {"برتقالة", Look::Fruit, {250, 150, 40}}},
        {"heart", {"قلب", Look::Heart, {240, 70, 100}}},
        {"flower", {"زهرة", Look::Flower, {240, 110, 160}}},
        {"bone", {"عظمة", Look::Box, {245, 240, 225}}},
        {"sun", {"شمس", Look::Sun, {255, 200, 40}}},
        {"cheese", {"جبن", Look::Box, {255, 210, 80}}},
        {"lemon", {"ليمونة", Look::Fruit, {250, 230, 80}}},
        {"car", {"سيارة", Look::Vehicle, {230, 70, 70}}},
        {"duck", {"بطة", Look::Animal, {250, 220, 70}}},
        {"cherries", {"كرز", Look::Fruit, {200, 30, 60}}},
        {"spider", {"عنكبوت", Look::Animal, {90, 80, 100}}},
        {"hamburger", {"برغر", Look::Box, {200, 130, 60}}},
        {"humburger", {"برغر", Look::Box, {200, 130, 60}}},
        {"basketball", {"كرة سلة", Look::Ball, {240, 130, 40}}},
        {"racket", {"مضرب", Look::Balloon, {90, 170, 220}}},
        {"dice", {"نرد", Look::Cards, {250, 250, 250}}},
        {"balloon", {"بالون", Look::Balloon, {240, 80, 120}}},
        {"stair", {"درج", Look::Wall, {200, 170, 130}}},
        {"moon", {"قمر", Look::Moon, {250, 235, 160}}},
        {"button", {"زر", Look::Ball, {240, 90, 90}}},
        {"turn", {"أدر", Look::Turn, {250, 170, 60}}},
        {"boat", {"قارب", Look::Boat, {220, 110, 70}}},
        {"velmori", {"فلموري", Look::Person, {160, 120, 220}}},
        {"water", {"ماء", Look::Water, {80, 160, 230}}},
        {"clouds", {"غيوم", Look::Cloud, {255, 255, 255}}},
        {"banana", {"موزة", Look::Fruit, {250, 220, 60}}},
        {"elelphant", {"فيل", Look::Animal, {160, 170, 190}}},
        {"elephant", {"فيل", Look::Animal, {160, 170, 190}}},
        {"music", {"موسيقى", Look::Note, {120, 100, 220}}},
        {"book", {"كتاب", Look::Box, {70, 130, 210}}},
        {"mouse", {"فأر", Look::Animal, {170, 170, 180}}},
        {"sign", {"لافتة", Look::Box, {240, 220, 160}}},
        {"theater", {"مسرح", Look::Wall, {200, 60, 80}}},
        {"microphone", {"ميكروفون", Look::Balloon, {90, 90, 100}}},
        {"door", {"باب", Look::Box, {170, 110, 70}}},
        {"ski", {"تزلج", Look::Vehicle, {90, 160, 230}}},
        {"road", {"طريق", Look::Wall, {130, 130, 140}}},
        {"right", {"يمين", Look::Box, {150, 200, 150}}},
        {"left", {"يسار", Look::Box, {150, 200, 150}}},
    };
    return words;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// An unknown name is no error: it gets a grey box and a general word, so a field without a row
// still has a picture and a sound. The fallback is static because the function returns a
// reference.
const Word& WordOf(const std::string& name) {
    static const Word plain{"شيء", Look::Box, {200, 200, 200}};
    auto it = Words().find(Lower(name));
    return it == Words().end() ? plain : it->second;
}

// A thing's picture, 200 x 200 on nothing.
Image ThingPicture(Look look, Rgb c, unsigned seed) {
    // The shapes below are painted back to front in unit coordinates, with y growing downwards.
    // What no shape touches stays transparent, so the scene behind shows through. The seed matters
    // to the Cards look alone; every other look gives the same picture for the same colour.
    Image img(200, 200);
    const Rgb dark = Darker(c), ink{60, 45, 80};
    switch (look) {
    case Look::Fruit:
        Paint(img, sh::Circle(0.5f, 0.55f, 0.36f), c);
        Paint(img, sh::Ellipse(0.62f, 0.16f, 0.12f, 0.06f), {80, 170, 80});
        Paint(img, sh::Box(0.48f, 0.1f, 0.52f, 0.22f), {120, 80, 50});
        Paint(img, sh::Ellipse(0.38f, 0.42f, 0.07f, 0.1f), {255, 255, 255}, 0.5f);
        break;
    case Look::Ball:
        Paint(img, sh::Circle(0.5f, 0.5f, 0.4f), c);
        Paint(img, sh::Box(0.1f, 0.47f, 0.9f, 0.53f), dark);
        Paint(img, sh::Box(0.47f, 0.1f, 0.53f, 0.9f), dark);
        break;
    case Look::Star: {
        std::vector<std::pair<float, float>> p;
        // Ten corners, 36 degrees apart, starting straight up at -90 degrees. Even corners lie at
        // radius 0.45 and odd ones at 0.2, which makes the five points and the notches between
        // them.
        for (int i = 0; i < 10; ++i) {
            const float a = -1.5708f + static_cast<float>(i) * 3.14159f / 5, r = i % 2 ? 0.2f : 0.45f;
            p.push_back({0.5f + std::cos(a) * r, 0.53f + std::sin(a) * r});
        }
        Paint(img, sh::Polygon(p), c);
        break;
    }
    case Look::Heart:
        // Both lobes go into one shape so that they are painted in a single pass; the triangle
        // then overlaps their lower halves and closes the heart to a point.
        Paint(img, sh::Union(sh::Circle(0.34f, 0.38f, 0.2f), sh::Circle(0.66f, 0.38f, 0.2f)), c);
        Paint(img, sh::Polygon({{0.15f, 0.45f}, {0.85f, 0.45f}, {0.5f, 0.88f}}), c);
        break;
    case Look::Cloud:
        // The pale blue puffs are painted first and stick out on both sides of the main body,
        // where they read as its shaded part.
        Paint(img, sh::Union(sh::Circle(0.3f, 0.58f, 0.2f), sh::Circle(0.7f, 0.58f, 0.2f)), {215, 230, 245});
        Paint(img, sh::Union(sh::Circle(0.5f, 0.45f, 0.25f), sh::Box(0.3f, 0.55f, 0.7f, 0.78f)), c);
        break;
    case Look::Sun:
        // Twelve dots, 30 degrees apart, stand for the rays. They reach from 0.32 to 0.44 of the
        // width from the centre, so a gap of 0.04 stays between them and the disc of radius 0.28.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159f / 6;
            Paint(img, sh::Circle(0.5f + std::cos(a) * 0.38f, 0.5f + std::sin(a) * 0.38f, 0.06f), {255, 160, 30});
        }
        Paint(img, sh::Circle(0.5f, 0.5f, 0.28f), c);
        break;
    case Look::Moon:
        Paint(img, sh::Circle(0.5f, 0.5f, 0.38f), c);
        Paint(img, sh::Circle(0.66f, 0.4f, 0.3f), {0, 0, 0}, 0); // leaves the crescent
        // Paint can add opacity but not take it away, so the bite out of the moon is made by
        // clearing the alpha directly. The 0.09 is the square of the bite's radius of 0.3, and the
        // 200 is the picture's size: both must change together with the shapes or the size above.
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const float dx = (x + 0.5f) / 200 - 0.66f, dy = (y + 0.5f) / 200 - 0.4f;
                if (dx * dx + dy * dy < 0.09f) img.Pixel(x, y)[3] = 0;
            }
        break;
    case Look::Flower:
        Paint(img, sh::Box(0.47f, 0.5f, 0.53f, 0.95f), {70, 150, 70});
        // Six petals, 60 degrees apart, reach inwards to 0.05 from the flower's middle. The yellow
        // centre of radius 0.1 is painted after them to cover those ends.
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * 3.14159f / 3;
            Paint(img, sh::Circle(0.5f + std::cos(a) * 0.17f, 0.4f + std::sin(a) * 0.17f, 0.12f), c);
        }
        Paint(img, sh::Circle(0.5f, 0.4f, 0.1f), {255, 215, 70});
        break;
    case Look::Person:
        Paint(img, sh::Ellipse(0.5f, 0.86f, 0.3f, 0.16f), c);
        Paint(img, sh::Circle(0.5f, 0.45f, 0.3f), {250, 215, 180});
        Paint(img, sh::Ellipse(0.5f, 0.2f, 0.3f, 0.12f), dark);
        Paint(img, sh::Circle(0.4f, 0.43f, 0.035f), ink);
        Paint(img, sh::Circle(0.6f, 0.43f, 0.035f), ink);
        Paint(img, sh::Ellipse(0.5f, 0.57f, 0.09f, 0.04f), {220, 90, 100});
        break;
    case Look::Animal:
        Paint(img, sh::Circle(0.27f, 0.27f, 0.13f), dark);
        Paint(img, sh::Circle(0.73f, 0.27f, 0.13f), dark);
        Paint(img, sh::Circle(0.5f, 0.52f, 0.34f), c);
        Paint(img, sh::Circle(0.39f, 0.47f, 0.04f), ink);
        Paint(img, sh::Circle(0.61f, 0.47f, 0.04f), ink);
        Paint(img, sh::Ellipse(0.5f, 0.63f, 0.1f, 0.07f), Darker(c, 0.5f));
        break;
    case Look::Box:
        // The dark box lies a little lower and further left than the main one, so the strip that
        // stays visible looks like the thing's thickness.
        Paint(img, sh::Box(0.18f, 0.2f, 0.82f, 0.85f), dark);
        Paint(img, sh::Box(0.22f, 0.16f, 0.86f, 0.8f), c);
        Paint(img, sh::Box(0.32f, 0.32f, 0.76f, 0.38f), Darker(c, 0.85f));
        Paint(img, sh::Box(0.32f, 0.48f, 0.7f, 0.54f), Darker(c, 0.85f));
        break;
    case Look::Vehicle:
        Paint(img, sh::Box(0.12f, 0.35f, 0.88f, 0.72f), c);
        Paint(img, sh::Box(0.2f, 0.42f, 0.42f, 0.56f), {200, 230, 250});
        Paint(img, sh::Box(0.52f, 0.42f, 0.76f, 0.56f), {200, 230, 250});
        Paint(img, sh::Circle(0.3f, 0.76f, 0.1f), ink);
        Paint(img, sh::Circle(0.7f, 0.76f, 0.1f), ink);
        break;
    case Look::Boat:
        Paint(img, sh::Polygon({{0.1f, 0.62f}, {0.9f, 0.62f}, {0.75f, 0.82f}, {0.25f, 0.82f}}), c);
        Paint(img, sh::Box(0.48f, 0.15f, 0.52f, 0.62f), ink);
        Paint(img, sh::Polygon({{0.54f, 0.18f}, {0.54f, 0.58f}, {0.85f, 0.58f}}), {250, 250, 250});
        break;
    case Look::Water:
        // Three flat waves, each lower and darker than the one before: the factors are 1, 0.88 and
        // 0.76. A later wave covers the lower edge of the earlier one.
        for (int i = 0; i < 3; ++i)
            Paint(img, sh::Ellipse(0.5f, 0.4f + 0.16f * static_cast<float>(i), 0.42f, 0.09f),
                  Darker(c, 1 - 0.12f * static_cast<float>(i)));
        break;
    case Look::Note:
        Paint(img, sh::Ellipse(0.38f, 0.75f, 0.16f, 0.12f), c);
        Paint(img, sh::Box(0.5f, 0.18f, 0.56f, 0.75f), c);
        Paint(img, sh::Polygon({{0.56f, 0.18f}, {0.82f, 0.3f}, {0.82f, 0.4f}, {0.56f, 0.3f}}), c);
        break;
    case Look::Hat:
        Paint(img, sh::Ellipse(0.5f, 0.72f, 0.42f, 0.1f), dark);
        Paint(img, sh::Box(0.28f, 0.25f, 0.72f, 0.72f), c);
        Paint(img, sh::Box(0.28f, 0.58f, 0.72f, 0.66f), {240, 90, 90});
        break;
    case Look::Balloon:
        Paint(img, sh::Box(0.49f, 0.6f, 0.51f, 0.95f), ink);
        Paint(img, sh::Ellipse(0.5f, 0.38f, 0.28f, 0.32f), c);
        Paint(img, sh::Ellipse(0.42f, 0.28f, 0.06f, 0.09f), {255, 255, 255}, 0.5f);
        break;
    case Look::Wall:
        // Four rows of three bricks. Bricks are 0.24 wide at a step of 0.27 and 0.15 high at a
        // step of 0.18, so joints of 0.03 stay transparent. Odd rows move right by 0.1 for the
        // bond; their last brick then ends at 0.98, still inside the picture.
        for (int row = 0; row < 4; ++row)
            for (int b = 0; b < 3; ++b) {
                const float x0 = 0.1f + 0.27f * static_cast<float>(b) + (row % 2 ? 0.1f : 0);
                Paint(img,
                      sh::Box(x0, 0.15f + 0.18f * static_cast<float>(row), x0 + 0.24f,
                              0.3f + 0.18f * static_cast<float>(row)),
                      (b + row) % 2 ? c : Darker(c, 0.88f));
            }
        break;
    case Look::Cards:
        Paint(img, sh::Box(0.2f, 0.25f, 0.7f, 0.85f), Darker(c, 0.85f));
        Paint(img, sh::Box(0.3f, 0.15f, 0.8f, 0.75f), c);
        // One to three dots by the seed: a seed of 7 gives 1 + 7 % 3 = 2.
        for (int i = 0; i < 1 + static_cast<int>(seed % 3); ++i)
            Paint(img, sh::Circle(0.45f + 0.1f * static_cast<float>(i), 0.45f, 0.05f), ink);
        break;
    case Look::Carrot:
        Paint(img, sh::Ellipse(0.42f, 0.16f, 0.07f, 0.12f), {80, 170, 80});
        Paint(img, sh::Ellipse(0.58f, 0.16f, 0.07f, 0.12f), {60, 150, 70});
        Paint(img, sh::Polygon({{0.3f, 0.26f}, {0.7f, 0.26f}, {0.52f, 0.92f}}), c);
        Paint(img, sh::Box(0.4f, 0.42f, 0.5f, 0.44f), dark);
        Paint(img, sh::Box(0.46f, 0.6f, 0.56f, 0.62f), dark);
        break;
    case Look::Turn:
        Paint(img, sh::Circle(0.5f, 0.5f, 0.4f), dark);
        Paint(img, sh::Circle(0.5f, 0.47f, 0.38f), c);
        Paint(img, sh::Polygon({{0.3f, 0.36f}, {0.7f, 0.36f}, {0.5f, 0.66f}}), {255, 255, 255});
        break;
    case Look::Drop:
        Paint(img, sh::Polygon({{0.5f, 0.08f}, {0.25f, 0.55f}, {0.75f, 0.55f}}), c);
        Paint(img, sh::Circle(0.5f, 0.6f, 0.26f), c);
        Paint(img, sh::Ellipse(0.42f, 0.55f, 0.06f, 0.09f), {255, 255, 255}, 0.5f);
        break;
    }
    return img;
}

// A drum picture: the thing on an opaque card, so the card in front hides the ones behind.
Image Tile(const Image& icon) {
    // The card takes the icon's size, because the loop below reads both pictures at the same
    // coordinates.
    Image img(icon.width, icon.height);
    Paint(img, sh::Box(0.04f, 0.04f, 0.96f, 0.96f), {150, 110, 80});
    Paint(img, sh::Box(0.08f, 0.08f, 0.92f, 0.92f), {255, 252, 240});
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* src = icon.Pixel(x, y);
            std::uint8_t* dst = img.Pixel(x, y);
            // The icon is mixed in at no more than 82 percent, so a little of the cream card shows
            // through and softens it: the carrot's blue of 40 over the card's 240 becomes about
            // 76. The opacity is left as the card set it, so the thin margin round the card stays
            // transparent.
            const float a = src[3] / 255.0f * 0.82f;
            for (int k = 0; k < 3; ++k) dst[k] = static_cast<std::uint8_t>(dst[k] + (src[k] - dst[k]) * a);
        }
    return img;
}

// The page's room: a soft wall with bunting, a shelf where the friends stand, and a floor.
Image Room(int scene) {
    const int w = 1080, h = 1080;
    Image img(w, h);
    // Both the wall and the flags depend on the scene number modulo 5 alone, so there are five
    // different rooms. The caller relies on this when it names the room pictures by n % 5; a
    // detail that used the full number would break that sharing.
    const Rgb walls[] = {{250, 236, 210}, {226, 240, 250}, {236, 246, 222}, {250, 228, 236}, {240, 232, 250}};
    const Rgb flags[] = {{240, 110, 110}, {250, 200, 80}, {110, 190, 240}, {130, 200, 120}, {200, 140, 230}};
    const Rgb wall = walls[scene % 5];
    Paint(img, sh::Box(0, 0, 1, 1), wall);
    // Twelve flags at a step of 0.083. The last one begins at 0.933 and runs just past the right
    // edge, so the row has no gap there.
    for (int i = 0; i < 12; ++i) {
        const float x = 0.02f + 0.083f * static_cast<float>(i);
        Paint(img, sh::Polygon({{x, 0.0f}, {x + 0.07f, 0.0f}, {x + 0.035f, 0.045f}}), flags[(i + scene) % 5]);
    }
    Paint(img, sh::Box(0.02f, 0.196f, 0.98f, 0.214f), {190, 140, 95});
    Paint(img, sh::Box(0.02f, 0.214f, 0.98f, 0.222f), {150, 105, 70});
    Paint(img, sh::Box(0, 0.78f, 1, 1), {200, 170, 130});
    Paint(img, sh::Box(0, 0.78f, 1, 0.8f), {170, 140, 105});
    return img;
}

// A short rising tone: a thing's effect, or a note of the scale.
platform::AudioData Tone(double base, double seconds) {
    platform::AudioData a;
    a.sampleRate = 22050;
    a.channels = 1;
    // With zero seconds the count is zero, so the loop does not run and the division by seconds is
    // not reached.
    const int n = static_cast<int>(a.sampleRate * seconds);
    for (int i = 0; i < n; ++i) {
        // The phase is base * (1 + 0.3t) * t turns, and its slope gives the pitch at that moment:
        // base * (1 + 0.6t). A tone of 480 Hz lasting 0.25 seconds thus ends at 552 Hz. The volume
        // falls in a straight line from 0.3 to nothing, so the sound ends without a click.
        const double t = static_cast<double>(i) / a.sampleRate;
        a.samples.push_back(
            static_cast<float>(0.3 * std::sin(2 * 3.14159265 * base * (1 + 0.3 * t) * t) * (1 - t / seconds)));
    }
    return a;
}

// The form in which components name another entry of the archive. The name must be the one under
// which the picture, sound, clip or template is stored.
json Ref(const std::string& name) { return {{"asset", "archive:" + name}}; }
// The fields key is left out when there is nothing to put in it.
json Component(const std::string& type, json fields = json::object()) {
    return fields.empty() ? json{{"type", type}} : json{{"type", type}, {"fields", std::move(fields)}};
}

// The played states the guarded triggers test, by scene and thing (or field) name; the others play
// "Play".
std::string PlayedState(int scene, const std::string& name) {
    // The key is the scene number counted from 1 together with the exact name, upper and lower
    // case included: "Sun" has its own state in scenes 11 and 12 but plays "Play" in scene 9.
    // ScaleAnimator and scaleAnimator are likewise different names. A name here may be a thing's
    // value or a field of the scene.
    static const std::map<std::pair<int, std::string>, std::string> states = {
        {{2, "Color"}, "Colors"},
        {{2, "Apple"}, "Apple"},
        {{2, "Salta3on"}, "Salt3oon"},
        {{2, "IceCream"}, "IceCream"},
        {{3, "air1"}, "FreshAir"},
        {{4, "glass"}, "Wall"},
        {{4, "dragon"}, "DragonAnim"},
        {{9, "Scale"}, "Scale 9"},
        {{10, "Scale"}, "Shoot_9"},
        {{11, "Info"}, "Ma3loomaTaping"},
        {{11, "Flower"}, "FlowerTapping"},
        {{11, "Boat"}, "Boat"},
        {{11, "Sun"}, "Sun"},
        {{12, "Sun"}, "Sun"},
        {{12, "Mrforget"}, "MrForgetIdleClicked"},
        {{14, "Info"}, "Ma3loomaSing"},
        {{15, "ElephantAnimator"}, "elephant_anim"},
        {{15, "Cheese"}, "15Anim"},
        {{16, "ScaleAnimator"}, "16"},
        {{17, "ElephantAnimator"}, "elephant_17"},
        {{19, "scaleAnimator"}, "19_2"},
        {{20, "Scale"}, "20hat"},
        {{23, "ScaleAnimator"}, "scale_23_cliked"},
    };
    auto it = states.find({scene, name});
    return it == states.end() ? "Play" : it->second;
}

// A bounce of the object's own scale, and a lift of its second layer.
json Controller(const std::string& name, const std::string& played, bool light) {
    // One transition that takes effect at once, without waiting for the running clip. With a
    // parameter it waits for that parameter to be set.
    auto to = [](const std::string& from, const std::string& target, const char* p) {
        json t = {{"from", from}, {"to", target}, {"hasExitTime", false}, {"duration", 0}};
        if (p) t["conditions"] = {{{"parameter", p}, {"mode", "If"}}};
        return t;
    };
    // The two kinds differ in more than their names: in the light kind Play is a Bool, in the
    // other a Trigger. A trigger is used up by the transition it fires, while a Bool keeps its
    // value until it is written again.
    json parameters =
        light ? json::array({{{"name", "Play"}, {"type", "Bool"}}, {{"name", "IsPlay"}, {"type", "Trigger"}}})
              : json::array({{{"name", "Play"}, {"type", "Trigger"}},
                             {{"name", "PlayBack"}, {"type", "Trigger"}},
                             {{"name", "Hat"}, {"type", "Trigger"}},
                             {{"name", "IsPlay"}, {"type", "Trigger"}},
                             {{"name", "Num"}, {"type", "Bool"}}});
    json transitions = json::array();
    // The light kind has one way in, through IsPlay, and no way out, so it stays in the played
    // state once there. The other kind can be started by Play, Hat or IsPlay and returns on
    // PlayBack or when its clip has run to the end.
    if (light) {
        transitions.push_back(to("Idle", played, "IsPlay"));
    } else {
        for (const char* p : {"Play", "Hat", "IsPlay"}) transitions.push_back(to("Idle", played, p));
        transitions.push_back(to(played, "Idle", "PlayBack"));
    }
    json back = {{"from", played}, {"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}, {"duration", 0}};
    // A card or a mask stays open until it is sent back.
    if (!light) transitions.push_back(back);
    // In these brace lists a list whose items are all pairs starting with a string becomes an
    // object, and any other list an array. That is why a list holding a single object needs one
    // more pair of braces; without it the object itself would take the list's place. An empty path
    // in a curve means the object that carries the animator. The Bounce clip swells to 1.25 at 0.2
    // seconds and is back at 1 by 0.6. The Lift layer has weight 0, so it has no effect until the
    // weight is raised.
    return {{"name", name},
            {"parameters", parameters},
            {"clips",
             {{"Idle", {{"name", "Idle"}, {"length", 1}, {"curves", json::array()}}},
              {"Bounce",
               {{"name", "Bounce"},
                {"length", 0.6},
                {"curves",
                 {{{"path", ""},
                   {"type", "Transform"},
                   {"property", "localScale.x"},
                   {"keys", {{0, 1}, {0.2, 1.25}, {0.6, 1}}}},
                  {{"path", ""},
                   {"type", "Transform"},
                   {"property", "localScale.y"},
                   {"keys", {{0, 1}, {0.2, 1.25}, {0.6, 1}}}}}}}},
              {"Lift",
               {{"name", "Lift"},
                {"length", 1},
                {"loop", true},
                {"curves",
                 {{{"path", ""},
                   {"type", "Transform"},
                   {"property", "localPosition.y"},
                   {"keys", {{0, 0.2}, {0.5, 0.3}, {1, 0.2}}}}}}}}}},
            {"layers",
             {{{"name", "Base"},
               {"defaultState", "Idle"},
               {"states", {{{"name", "Idle"}, {"clip", "Idle"}}, {{"name", played}, {"clip", "Bounce"}}}},
               {"transitions", transitions}},
              {{"name", "Lift"},
               {"defaultState", "Up"},
               {"weight", 0},
               {"states", {{{"name", "Up"}, {"clip", "Lift"}}}}}}}};
}

// One narration per page, in the order of the scene tables: the page loop indexes this list by the
// table's position. The two must keep the same length and order, since a table beyond the last
// sentence would read outside the array.
const char* const kSentences[23] = {
    "السيد نسيان ومعلومة في الغرفة. المس الأشياء لتعرف أسماءها",
    "معلومة ترتب الحروف والأرقام",
    "امسح الشاشة لترى الغبار السحري",
    "السيد نسيان أمام الجدار والكأس",
    "رن الهاتف. من المتصل؟",
    "أدر العجلات لتجد الصور المتشابهة",
    "المس الأشياء لتسقط واحدا واحدا",
    "قبعة السيد نسيان مليئة بالأوراق",
    "في الليل نرى القمر والنجوم",
    "السيد نسيان يصعد الدرج نحو القمر",
    "قارب صغير في الماء تحت الشمس",
    "البطاقات تقلب وتظهر أرقاما",
    "السيد غضبان يأكل موزة",
    "معلومة تغني مع الفيل",
    "الفأر يحب الجبن",
    "الفيل يلبس قبعة السيد نسيان",
    "الفيل على المسرح",
    "غن مع معلومة نغمة نغمة",
    "السيد نسيان يمسك الميكروفون",
    "السيد نسيان يحب البرغر",
    "الشمس والغيوم فوق الباب",
    "السيد نسيان يتزلج على الطريق",
    "معلومة والفيل والفأر يقولون وداعا",
};

} // namespace

// Builds the whole story in two stages: first what the pages share (templates, effects, notes and
// the page material), then one page for each scene table. Pages refer to shared entries by name,
// so those names must match on both sides. A picture that cannot be drawn ends the work early
// through archive.Fail, with entries already added left in place.
bool ArchiveBuilder::RazeriDOvizStory(const Content& c, Entries& entries, json& manifest, std::string* error) {
    Archive archive{entries, manifest, error, {}};
    const Voice voice{"ar", 50, 140};
    // The return type is spelled out because a lambda would otherwise return a copy of the whole
    // sound.
    auto spoken = [&](const std::string& text, unsigned seed) -> const std::string& {
        return Spoken(text, voice, seed);
    };
    // Controllers differ in the name of their played state and in the light flag, so one is made
    // per combination and shared by all pages. A new one is named by the map's size before it is
    // added: Anim0, Anim1 and so on.
    std::map<std::string, std::string> controllers; // by played state
    auto controller = [&](const std::string& played, bool light = false) {
        // All light controllers share one key, a line break, which no played state uses. The state
        // name is thus not part of the key; this works because PlayedState has no entry for Light,
        // so the name is "Play" on every page.
        const std::string key = light ? std::string("\n") : played;
        auto it = controllers.find(key);
        if (it != controllers.end()) return it->second;
        const std::string name = "Anim" + std::to_string(controllers.size());
        archive.File("animators/" + name + ".controller.json", Controller(name, played, light).dump(), true, name,
                     {{"type", "animator"}});
        controllers[key] = name;
        return name;
    };
    // A data field's word, picture, voice and effect (each made once for the story).
    auto data = [&](const std::string& field) -> json {
        // The seed for the voice is the same for every word, unlike the narration's, so a word
        // sounds alike wherever it is used. The effect's pitch comes from the length of the name:
        // "cat" has 3 letters and gives 480 + 3 * 40 = 600 Hz, and the range is 480 to 720. A null
        // result tells the caller that the word card could not be drawn.
        const Word& w = WordOf(field);
        const std::string key = Lower(field);
        if (!archive.Picture("Word_" + key, StoryWordCard(w.arabic, true), 200)) return nullptr;
        archive.Sound("a_" + key, spoken(w.arabic, 7u));
        archive.Sound("b_" + key, Wav(Tone(480 + 40 * static_cast<double>(key.size() % 7), 0.25)));
        return {{"sprite", Ref("Word_" + key)}, {"audioClip", Ref("a_" + key)}, {"sfx", Ref("b_" + key)}};
    };
    auto thingPicture = [&](const std::string& name, unsigned seed) {
        // Returns the picture's name for Ref, or an empty string when it cannot be stored. The
        // name is made from the thing alone and leaves the seed out, so calls with different seeds
        // refer to the same entry.
        const Word& w = WordOf(name);
        const std::string key = "Pic_" + Lower(name);
        return archive.Picture(key, ThingPicture(w.look, w.colour, seed), 220) ? key : std::string();
    };

    // Two letter cards, the first and second of the alphabet.
    auto Letter = [&](int i) {
        // Zero gives the first letter and any other number the second.
        const std::string key = "Letter" + std::to_string(i);
        archive.Picture(key, StoryWordCard(i ? "ب" : "أ", true), 160);
        return key;
    };

    // Shared: the word-picture template, the effects and the scale's notes.
    archive.File("clips/WordPictureClip.json",
                 json{{"name", "WordPictureClip"},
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
                      {"events", {{{"time", 1.6}, {"function", "DestroyME"}}}}}
                     .dump(),
                 true, "WordPictureClip", {{"type", "animationclip"}});
    // The Word child starts fully transparent, and its renderer has no sprite set here.
    // WordPictureClip fades it in within 0.2 seconds, holds it until 1.2 and fades it out by 1.6
    // while it rises from 0.6 to 1.4, then calls DestroyME. The clip finds the child by the path
    // Word, so the two names must agree. Sorting order 40 puts it above everything else built
    // here: friends at 8, things at 10, letters at 11, drum pictures up to 20, dust at 30 and
    // sparkles at 35.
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
               {Component("platform.SpriteRenderer", {{"color", {1, 1, 1, 0}}, {"sortingOrder", 40}})}}}}}}}}};
    archive.File("templates/WordPicture.prefab.json", wordPicture.dump(1), true, "WordPicture", {{"type", "prefab"}});
    // Both the Sparkles template and the dust emitter on a page name this picture directly, so the
    // story stops here when it cannot be made.
    if (!archive.Picture("Sparkle", ThingPicture(Look::Star, {255, 230, 120}, 1), 600))
        return archive.Fail("cannot draw a sparkle");
    // A single burst of 24 stars: the steady rate is zero and the emitter does not loop. The stars
    // shrink from 0.35 to 0.1 as they fly.
    json sparkles = {{"format", "velmoro-prefab/1"},
                     {"objects",
                      {{{"name", "Sparkles"},
                        {"transform", {{"position", {0, 1.2, 0}}}},
                        {"components",
                         {Component("platform.ParticleEmitter", {{"looping", false},
                                                                 {"duration", 0.6},
                                                                 {"rateOverTime", 0},
                                                                 {"burstCount", 24},
                                                                 {"startLifetime", 1.2},
                                                                 {"startSpeed", 2.2},
                                                                 {"spreadAngle", 160},
                                                                 {"startSize", 0.35},
                                                                 {"endSize", 0.1},
                                                                 {"gravityModifier", 0.2},
                                                                 {"sprite", "archive:Sparkle"},
                                                                 {"sortingOrder", 35}})}}}}}};
    archive.File("templates/Sparkles.prefab.json", sparkles.dump(1), true, "Sparkles", {{"type", "prefab"}});
    // Five notes, two semitones apart, from 262 Hz: about 262, 294, 330, 371 and 416. Their
    // numbers are the names of the note objects on the page and the positions in the scene's clip
    // list, so the count of five must stay the same in all three places.
    for (int i = 0; i < 5; ++i)
        archive.Sound("Note" + std::to_string(i), Wav(Tone(262 * std::pow(2.0, (2 * i) / 12.0), 0.4)));
    // The material has no file of its own; the manifest entry is all there is to it.
    manifest["PageMaterial"] = {{"type", "material"}, {"shader", "Sprites/Default"}};

    json story = {{"Data", json::array()}};
    const auto& tables = Legacy::RazeriDOviz::SceneTables();
    for (size_t index = 0; index < tables.size(); ++index) {
        const Legacy::SceneTable& t = *tables[index];
        // Scene numbers count from 1, as the keys in PlayedState and the page tests below do,
        // while the sentences are indexed from 0.
        const int n = static_cast<int>(index) + 1;
        char nn[8];
        std::snprintf(nn, sizeof nn, "%02d", n);
        const std::string name = std::string("Page") + nn;
        // Multiplying by 1009 keeps the pages of neighbouring stories apart, because page numbers
        // stay far below it: story 2, page 3 gives 2021. The arithmetic is unsigned, so a very
        // large ID wraps round harmlessly.
        const unsigned seed = static_cast<unsigned>(c.ID) * 1009u + static_cast<unsigned>(n);
        // The fields of the scene's script are collected here and attached at the end of the loop.
        // The word template goes in first for every scene; the table's own fields are added later.
        json fields = {{"shootData", {{"TextTemplate", Ref("WordPicture")}}}};
        json children = json::array();

        // A copy, because the sound is moved into the archive below and the string behind the
        // reference must stay intact. The length has to be measured before that move.
        std::string wav = spoken(kSentences[index], seed);
        const float seconds = VoiceSeconds(wav);
        archive.File("audio/" + name + "_Narration.wav", std::move(wav), true, name + "_Narration",
                     {{"type", "audioclip"}});
        children.push_back(
            {{"name", "Narration"},
             {"components",
              {Component("platform.AudioSource", {{"clip", Ref(name + "_Narration")}, {"playOnAwake", true}}),
               Component("AudioTag", {{"TagType", "VO"}})}}});
        // This clip moves no object: it has no curves and serves as a timer. A narration of 4.2
        // seconds gives a clip of 4.7, with PageFinished called at its very end, half a second
        // after the voice stops.
        archive.File("clips/" + name + "_End.json",
                     json{{"name", name + "_End"},
                          {"length", seconds + 0.5f},
                          {"events", {{{"time", seconds + 0.5f}, {"function", "PageFinished"}}}}}
                         .dump(),
                     true, name + "_End", {{"type", "animationclip"}});

        // The things: every value with a row (the drum's pictures sit in its columns instead);
        // the notes are several, each named by its index into the scale.
        std::vector<std::pair<std::string, std::string>> things; // (object name, value)
        // The first part of a row is an index into the table's values, and the value's text
        // decides both the picture and the played state. Numbers makes two objects with the same
        // value, so the second needs a name of its own; the markers on both carry Numbers.
        for (const auto& [value, row] : t.rows) {
            const std::string& v = t.values[static_cast<size_t>(value)];
            if (v == "Note") {
                for (int i = 0; i < 5; ++i) things.push_back({std::to_string(i), v});
            } else if (v == "Numbers") {
                things.push_back({"Numbers", v});
                things.push_back({"Numbers2", v});
            } else {
                things.push_back({v, v});
            }
        }
        // Up to 9 things stand in three columns, up to 16 in four and more in five, spread over a
        // width of 5 units. Ten things thus get four columns of 1.25 units and, rounded up, three
        // rows.
        const int cols = things.size() > 16 ? 5 : things.size() > 9 ? 4 : 3;
        const float cell = 5.0f / static_cast<float>(cols);
        const int rows = (static_cast<int>(things.size()) + cols - 1) / cols;
        // On page 6 the grid starts well below the height of 0.4 at which the drum columns stand.
        const float top = n == 6 ? -1.6f : 0.9f;
        for (size_t i = 0; i < things.size(); ++i) {
            const auto& [object, v] = things[i];
            const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
            // The half puts a thing in the middle of its cell: with three columns the places are
            // about -1.67, 0 and 1.67.
            const float x = -2.5f + cell * (static_cast<float>(col) + 0.5f);
            // Rows are one cell apart unless that would take more than 3.3 units in all. Nine
            // things in three rows get a step of 1.1 instead of 1.67, at 0.9, -0.2 and -1.3.
            const float y =
                top - std::min(cell, 3.3f / static_cast<float>(std::max(rows, 1))) * static_cast<float>(row);
            // Drum rows and notes have no word of their own in the table, so they borrow the
            // pictures of turn and music. The value itself stays unchanged for the marker and the
            // played state.
            const std::string pic =
                thingPicture(v == "row1" || v == "row2" || v == "row3" ? "turn" : (v == "Note" ? "music" : v),
                             seed + static_cast<unsigned>(i));
            if (pic.empty()) return archive.Fail("cannot draw " + v);
            // The thing that is tapped: its picture, a collider for the touch, its own animator
            // and the scene's marker with the value. Only a thing whose value is Light gets the
            // light controller.
            json components = {
                Component("platform.SpriteRenderer", {{"sprite", Ref(pic)}, {"sortingOrder", 10}}),
                Component("platform.BoxCollider2D", {{"size", {0.85, 0.85}}}),
                Component("platform.Animator", {{"controller", Ref(controller(PlayedState(n, v), v == "Light"))}}),
                Component(t.marker, {{"Object", v}})};
            // A kinematic body is not moved by gravity, so on page 7 the things stay in the grid
            // until the body's type is changed.
            if (n == 7) components.push_back(Component("platform.Rigidbody2D", {{"bodyType", "Kinematic"}}));
            // The group and the body get the ordinary controller even when the thing is a Light,
            // so a parent can be sent back although the light itself cannot.
            const std::string group = controller(PlayedState(n, v));
            // The place on the page belongs to the group, and the thing's own local position stays
            // zero. The Lift curve writes fixed local heights of 0.2 to 0.3, so it raises a thing
            // relative to its place instead of moving it to the middle of the page.
            children.push_back(
                {{"name", object + "Group"},
                 {"transform", {{"position", {x, y, 0}}}},
                 {"components", {Component("platform.Animator", {{"controller", Ref(group)}})}},
                 {"children",
                  {{{"name", object + "Body"},
                    {"components", {Component("platform.Animator", {{"controller", Ref(group)}})}},
                    {"children", {{{"name", object}, {"components", components}, {"children", json::array()}}}}}}}});
            // The letters' card shows one of two letters; a tap shows the other.
            if (v == "Alphabet" && n == 2)
                children.back()["children"][0]["children"][0]["children"].push_back(
                    {{"name", "Letter"},
                     {"transform", {{"position", {0.05, 0.08, 0}}, {"scale", {0.55, 0.55, 1}}}},
                     {"components",
                      {Component("platform.SpriteRenderer", {{"sprite", Ref(Letter(0))}, {"sortingOrder", 11}})}}});
        }

        // The other fields: friends with animators along the top, the things they name.
        float fx = -2.1f;
        auto place = [&](const std::string& object, const std::string& look, json components, bool shown = true) {
            // The number of children so far varies the seed from friend to friend.
            const std::string pic = thingPicture(look, seed + static_cast<unsigned>(children.size()));
            // The renderer goes in at the front, and later code counts on it: the apple's colour
            // is changed through component 0. The components must come as an array, even an empty
            // one, since inserting into a null value throws.
            components.insert(components.begin(),
                              Component("platform.SpriteRenderer", {{"sprite", Ref(pic)}, {"sortingOrder", 8}}));
            children.push_back({{"name", object},
                                {"active", shown},
                                {"transform", {{"position", {fx, 2.0, 0}}, {"scale", {0.8, 0.8, 1}}}},
                                {"components", components}});
            // Friends stand 0.85 apart from -2.1 on, six in the first pass up to 2.15. The next
            // one starts again at -1.7, which puts it in the gap after the first friend. The
            // position is shared by all calls on a page, so the order of the table's fields
            // decides who stands where.
            fx += 0.85f;
            if (fx > 2.3f) fx = -1.7f;
        };
        // Each field becomes an entry under its own name, in the form its kind calls for. A
        // component is referred to as the object's name, a colon and the component's type; an
        // object by its name alone. The prefix F_ keeps a friend's name apart from a thing's, for
        // example when a field and a value are both called glass.
        for (const auto& f : t.fields) {
            using K = Legacy::FieldKind;
            const std::string& fn = f.name;
            switch (f.kind) {
            case K::Tapping: {
                // These fields make no object on the page: they hold the word, its voice and its
                // effect.
                json d = data(fn);
                if (d.is_null()) return archive.Fail("cannot draw the word of " + fn);
                fields[fn] = d;
                break;
            }
            case K::Animator: {
                // The first match wins, and the comparisons are exact except for the elephant,
                // where the search for lephant finds it with a large or a small first letter. A
                // name that matches nothing gets the music picture. The look has no influence on
                // the played state, which is taken from the field's name.
                const std::string look = fn == "Ma3looma" || fn == "air1"          ? "info"
                                         : fn == "hat" || fn == "hatAnimator"      ? "hat"
                                         : fn == "glass"                           ? "glass"
                                         : fn == "dragon"                          ? "dragon"
                                         : fn.find("lephant") != std::string::npos ? "elephant"
                                         : fn == "Star"                            ? "star"
                                         : fn == "Clock"                           ? "sun"
                                         : fn == "myAnimator"                      ? "mrforget"
                                                                                   : "music";
                place("F_" + fn, look,
                      {Component("platform.Animator", {{"controller", Ref(controller(PlayedState(n, fn)))}})});
                fields[fn] = {{"ref", "F_" + fn + ":platform.Animator"}};
                break;
            }
            case K::Object: {
                json comps = json::array();
                // The rate is zero, so the dust gives no steady stream of its own when the page
                // opens.
                if (fn == "dust")
                    comps.push_back(Component("platform.ParticleEmitter", {{"rateOverTime", 0},
                                                                           {"startLifetime", 1},
                                                                           {"startSpeed", 1.5},
                                                                           {"spreadAngle", 120},
                                                                           {"startSize", 0.3},
                                                                           {"endSize", 0.05},
                                                                           {"sprite", "archive:Sparkle"},
                                                                           {"sortingOrder", 30}}));
                // A find that returns 0 means the name begins with that text, so numbered fields
                // such as cat1 and cat2 share one picture. The other comparisons need the whole
                // name.
                const std::string look = fn.find("cat") == 0         ? "cat"
                                         : fn.find("mrForget") == 0  ? "mrforget"
                                         : fn.find("humburger") == 0 ? "humburger"
                                         : fn == "mobile"            ? "mobile"
                                         : fn == "Bubble"            ? "clouds"
                                         : fn == "apple"             ? "apple"
                                         : fn == "icecream"          ? "icecream"
                                         : fn == "Colora"            ? "color"
                                                                     : "magicaldust";
                place("F_" + fn, look, comps);
                fields[fn] = {{"ref", "F_" + fn}};
                break;
            }
            case K::SpriteRenderer: {
                json comps = json::array();
                place("F_" + fn,
                      fn == "ma3lomaBody" || fn == "faceSpriteRenderer" ? "info"
                      : fn == "appleSpriteRender"                       ? "apple"
                      : fn == "Ma3loomat"                               ? "book"
                                                                        : "magicaldust",
                      comps);
                // The apple fades in while the dust is held.
                if (fn == "appleSpriteRender") children.back()["components"][0]["fields"]["color"] = {1, 1, 1, 0};
                // The reference leads to the renderer itself, so the script can change the picture
                // or its colour without searching for it.
                fields[fn] = {{"ref", "F_" + fn + ":platform.SpriteRenderer"}};
                break;
            }
            case K::Objects: {
                json list = json::array();
                // Lists of objects have three members, in order. The field receives references to
                // them, while the objects themselves are children of the page.
                for (int i = 0; i < 3; ++i) {
                    const std::string item = "F_" + fn + std::to_string(i);
                    if (fn == "Coloms") {
                        // A column of four slots stacked in one place: only the front one shows.
                        json slots = json::array();
                        const char* const drum[] = {"Carrot", "Bus", "Sandwish", "Worm"};
                        for (int s = 0; s < 4; ++s) {
                            const Word& w = WordOf(drum[s]);
                            // The prefix Tile_ keeps the card version apart from the plain picture
                            // of the same thing, which is stored under Pic_. The fixed seed makes
                            // no difference here, because none of the four uses the Cards look.
                            const std::string pic = std::string("Tile_") + drum[s];
                            if (!archive.Picture(pic, Tile(ThingPicture(w.look, w.colour, 1)), 180))
                                return archive.Fail("cannot draw the drum");
                            // The Holder is 1.65 up and the picture 1.65 down from it, so they
                            // cancel out and all four pictures lie at the column's own place.
                            // Turning a Holder swings its picture about a point 1.65 above it. The
                            // sorting orders are 20, 17, 14 and 11, so the carrot starts in front.
                            // Every picture carries the scene's marker with its own name, which
                            // tells which one was reached.
                            slots.push_back({{"name", "Slot" + std::to_string(s)},
                                             {"children",
                                              {{{"name", "Holder"},
                                                {"transform", {{"position", {0, 1.65, 0}}}},
                                                {"children",
                                                 {{{"name", std::string(drum[s])},
                                                   {"transform", {{"position", {0, -1.65, 0}}}},
                                                   {"components",
                                                    {Component("platform.SpriteRenderer",
                                                               {{"sprite", Ref(pic)}, {"sortingOrder", 20 - 3 * s}}),
                                                     Component(t.marker, {{"Object", drum[s]}})}}}}}}}}});
                        }
                        // The three columns stand at -1.6, 0 and 1.6 and start with the same order
                        // of pictures.
                        children.push_back(
                            {{"name", item},
                             {"transform", {{"position", {-1.6f + 1.6f * static_cast<float>(i), 0.4f, 0}}}},
                             {"children", slots}});
                    } else {
                        const char* const animals[] = {"cat", "dog", "monky"};
                        // The three animals play the plain state, whatever the field's name is.
                        place(item, animals[i],
                              {Component("platform.Animator", {{"controller", Ref(controller("Play"))}})});
                    }
                    list.push_back({{"ref", item}});
                }
                fields[fn] = list;
                break;
            }
            case K::Sprite: fields[fn] = Ref(thingPicture(fn == "dragonSprite" ? "dragon" : "mrangry", seed)); break;
            case K::Sprites: {
                json list = json::array();
                // The picture list below has six entries, which is as many as the longest field
                // takes; the remainder keeps a larger count inside it.
                const int count = fn == "dustSprite" ? 6 : fn == "sprites" ? 3 : 2;
                const char* const looks[] = {"star", "heart", "flower", "sun", "moon", "balloon"};
                for (int i = 0; i < count; ++i) {
                    // The position in the list matters: the body's normal picture comes first and
                    // its dusty one second, and the letter list starts with the letter the card
                    // shows at first.
                    const std::string look = fn == "ma3lomaBodySprites" ? (i ? "magicaldust" : "info") : looks[i % 6];
                    list.push_back(Ref(
                        fn == "alphabet_spriteList" ? Letter(i) : thingPicture(look, seed + static_cast<unsigned>(i))));
                }
                fields[fn] = list;
                break;
            }
            case K::Clips: {
                json list = json::array();
                // In the order of the scale, so that note object 3 plays the entry at position 3.
                for (int i = 0; i < 5; ++i) list.push_back(Ref("Note" + std::to_string(i)));
                fields[fn] = list;
                break;
            }
            // The scene gets the template by name, not an object on the page.
            case K::Template: fields[fn] = Ref("Sparkles"); break;
            // A kind not handled above leaves its field unset.
            default: break;
            }
        }
        // Pages 1 and 6 both use Room1, since the drawing is the same for numbers that agree
        // modulo 5.
        if (!archive.Picture("Room" + std::to_string(n % 5), Room(n), 200)) return archive.Fail("cannot draw the room");
        // These sit on the page's root object: the background, the page itself, the timer clip and
        // the scene's script with the fields gathered above. The script is added last in the loop
        // because its fields are complete only after the switch has run over the whole table.
        json components = {
            Component("platform.SpriteRenderer",
                      {{"sprite", Ref("Room" + std::to_string(n % 5))}, {"sharedMaterial", Ref("PageMaterial")}}),
            Component("Velmoro.Engine.Contents.Story.Page"),
            Component("platform.Animation", {{"clip", Ref(name + "_End")}}), Component(t.script, fields)};
        archive.Page(name, components, children, story);
    }
    // Closes the archive with the finished story, so it has to come after the last page.
    return archive.Finish(story);
}

} // namespace democontent
