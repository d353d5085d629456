/*
 * Paints small storybook pictures onto an SDL surface: a title is matched against keywords to give
 * a subject, and the subject picks a scene that draws itself with layered shapes. Shapes reduce to
 * a signed distance function that Canvas::Fill turns into blended pixels, so scenes know only
 * stage units and adapt to the picture's size through Left, Right, Top and Bottom. There is no
 * depth: what is drawn later covers what came before, so the order of calls is part of each
 * drawing. Scatter comes from fixed seeds, which lets the same subject at the same size repeat its
 * picture.
 */
#include "tools/democontent/DemoIllustrations.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace democontent {
namespace {

constexpr float kPi = 3.14159265f;

// Channels and alpha run from 0 to 1 and are not premultiplied; alpha is opaque unless given.
// Nothing clamps them here, and the packing into bytes in Canvas relies on the range being kept.
struct Colour {
    float r, g, b, a = 1;
};

// Takes 0xRRGGBB, with alpha as a separate fraction. 0xFF8FA3 gives r = 255/255 = 1, g = 143/255 =
// 0.56 and b = 163/255 = 0.64. Bits above the lower 24 are dropped, so an alpha byte placed in
// front of the colour has no effect.
constexpr Colour Hex(std::uint32_t rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

// Linear blend of all four channels: t = 0 gives x and t = 1 gives y. t is not clamped, so a value
// outside 0..1 would leave the channel range that the pixel packing needs.
Colour Mix(Colour x, Colour y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

struct Point {
    float x, y;
};

// Shapes are given in stage units: the centred square of the picture is 0..1 on both axes, and the
// sky and ground reach past it on the long side. Every edge is smoothed over one pixel.
class Canvas {
public:
    // unit is the short side in pixels and ox, oy are half of what the long side has over. For
    // 1600 x 900 that is unit 900, ox 350, oy 0. The initialisers rely on w and h being declared
    // before unit, ox and oy. Only the size is read here, so the surface need not be locked yet,
    // but it must outlive the canvas.
    explicit Canvas(SDL_Surface* surface)
        : s(surface),
          w(surface->w),
          h(surface->h),
          unit(static_cast<float>(std::min(w, h))),
          ox(static_cast<float>(w - std::min(w, h)) / 2),
          oy(static_cast<float>(h - std::min(w, h)) / 2) {}

    // The picture's edges in stage units. With 1600 x 900, Left is -350/900 = -0.39 and Right is
    // 1.39, while Top and Bottom stay 0 and 1. A square picture has 0 and 1 on both axes, so
    // scenery that should reach the border must use these and not constants.
    float Left() const { return -ox / unit; }
    float Right() const { return 1 + ox / unit; }
    float Top() const { return -oy / unit; }
    float Bottom() const { return 1 + oy / unit; }
    // True only when the picture is wider than high; square and tall ones both give false.
    bool Wide() const { return ox > 0; }
    // Later shapes paint only between these stage columns.
    void Clip(float left, float right) { clipLeft = left, clipRight = right; }

    // Paints colour where sdf (stage units, negative inside) covers, within the given bounds.
    void Fill(float x0, float y0, float x1, float y1, Colour c, const std::function<float(float, float)>& sdf) {
        // Only columns are clipped. The default limits are so far out that they change nothing
        // until Clip is called.
        x0 = std::max(x0, clipLeft), x1 = std::min(x1, clipRight);
        // Two extra pixels on each side leave room for the soft edge, which reaches half a pixel
        // past the shape, and for rounding. Clamping to the surface keeps every write inside it,
        // so shapes may hang over the border or lie wholly outside, where the loops simply don't
        // run. Bounds that are too small cut the shape off; bounds that are too large only cost
        // time, as sdf is called for each pixel in them.
        const int px0 = std::max(0, static_cast<int>(std::floor(ox + x0 * unit)) - 2);
        const int py0 = std::max(0, static_cast<int>(std::floor(oy + y0 * unit)) - 2);
        const int px1 = std::min(w - 1, static_cast<int>(std::ceil(ox + x1 * unit)) + 2);
        const int py1 = std::min(h - 1, static_cast<int>(std::ceil(oy + y1 * unit)) + 2);
        for (int py = py0; py <= py1; ++py) {
            // Rows are found by pitch, in bytes, because a row may be longer than w pixels. The
            // cast requires a surface with 32 bits per pixel, with red, green and blue in bits 16,
            // 8 and 0.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + py * s->pitch);
            // Samples are taken at the pixel's centre, hence the half. At 1600 x 900, column 800
            // becomes (800.5 - 350) / 900 = 0.5006 in stage units.
            const float sy = (static_cast<float>(py) + 0.5f - oy) / unit;
            for (int px = px0; px <= px1; ++px) {
                const float sx = (static_cast<float>(px) + 0.5f - ox) / unit;
                // The bounds above were widened by two pixels, so without this test a clipped
                // shape would spill over the clip line.
                if (sx < clipLeft || sx > clipRight) continue;
                // The distance is turned into pixels and then into coverage: 0.5 on the outline,
                // full from half a pixel inside, none from half a pixel outside. A pixel centre
                // lying 0.25 pixels inside gets 0.75, and with alpha 0.5 that becomes 0.375. An
                // sdf that doesn't grow by about one unit per unit of distance makes the edge
                // softer or harder than this.
                const float cover = std::clamp(0.5f - sdf(sx, sy) * unit, 0.0f, 1.0f) * c.a;
                if (cover <= 0) continue;
                const Uint32 old = row[px];
                // Moves one channel from its old value towards the new one. Since cover and both
                // values lie in 0..1, the result stays within 0..255 and can't run into the
                // neighbouring channel. Over black, value 1 with cover 0.75 gives 191.
                auto blend = [cover](Uint32 channel, float value) {
                    const float was = static_cast<float>(channel & 0xFF) / 255.0f;
                    return static_cast<Uint32>(std::lround((was + (value - was) * cover) * 255.0f));
                };
                // The top byte is written as full each time, so the surface ends up opaque
                // wherever a shape touched it and its former alpha is never used. Translucency
                // comes from blending with what is already painted.
                row[px] = 0xFF000000u | blend(old >> 16, c.r) << 16 | blend(old >> 8, c.g) << 8 | blend(old, c.b);
            }
        }
    }

    // The whole picture, from one colour at the top to another at the bottom.
    void Gradient(Colour top, Colour bottom) {
        // Ignores both the clip and what was there, and treats the colours as opaque, so it
        // belongs at the start of a scene. Rows run over the real picture height, not the stage
        // square: the last row has t = 1, and the max keeps a picture one pixel high from dividing
        // by zero.
        for (int py = 0; py < h; ++py) {
            const Colour c = Mix(top, bottom, static_cast<float>(py) / static_cast<float>(std::max(1, h - 1)));
            const Uint32 v = 0xFF000000u | static_cast<Uint32>(std::lround(c.r * 255)) << 16 |
                             static_cast<Uint32>(std::lround(c.g * 255)) << 8 |
                             static_cast<Uint32>(std::lround(c.b * 255));
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + py * s->pitch);
            std::fill(row, row + w, v);
        }
    }

    // The distance to the centre less the radius is an exact signed distance, so the edge is
    // equally sharp all round.
    void Circle(float x, float y, float r, Colour c) {
        Fill(x - r, y - r, x + r, y + r, c, [=](float px, float py) { return std::hypot(px - x, py - y) - r; });
    }

    // rx and ry are radii along the ellipse's own axes and must not be zero, as the distance
    // divides by them. Angle is in radians; because y grows downwards, a positive angle turns
    // clockwise on the picture.
    void Ellipse(float x, float y, float rx, float ry, Colour c, float angle = 0) {
        // The larger radius bounds the ellipse at any angle, which saves working out the turned
        // extent.
        const float cs = std::cos(angle), sn = std::sin(angle), m = std::max(rx, ry);
        Fill(x - m, y - m, x + m, y + m, c, [=](float px, float py) {
            // Turns the pixel back by angle into the ellipse's own axes. Scaling by the radii
            // makes the outline a unit circle, and the smaller radius brings the result back to
            // stage units. This is exact along the short axis and an approximation elsewhere, with
            // the sign right everywhere.
            const float lx = (px - x) * cs + (py - y) * sn, ly = -(px - x) * sn + (py - y) * cs;
            return (std::hypot(lx / rx, ly / ry) - 1) * std::min(rx, ry);
        });
    }

    // A box of half sizes hw, hh with rounded corners, turned by angle.
    void Box(float x, float y, float hw, float hh, float radius, Colour c, float angle = 0) {
        // The half diagonal, so that the corners stay in bounds however the box is turned.
        const float cs = std::cos(angle), sn = std::sin(angle), m = std::hypot(hw, hh);
        Fill(x - m, y - m, x + m, y + m, c, [=](float px, float py) {
            // Folds the four corners into one with fabs and measures from an inner box that is
            // smaller by radius. With hw = 0.2 and radius = 0.05, a point 0.2 to the right of the
            // centre has lx = 0.05 and a negative ly, so the result is 0.05 + 0 - 0.05 = 0, on the
            // outline. The radius must not exceed hw or hh; equal to the smaller one it gives a
            // pill shape, and 0 gives sharp corners.
            const float lx = std::fabs((px - x) * cs + (py - y) * sn) - (hw - radius);
            const float ly = std::fabs(-(px - x) * sn + (py - y) * cs) - (hh - radius);
            return std::hypot(std::max(lx, 0.0f), std::max(ly, 0.0f)) + std::min(std::max(lx, ly), 0.0f) - radius;
        });
    }

    // A thick line with round ends.
    void Line(float x0, float y0, float x1, float y1, float r, Colour c) {
        Fill(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, c,
             [=](float px, float py) {
                 // Distance to the segment less r makes r half the thickness, and rounds the ends
                 // by the same amount. Equal end points give a disc.
                 return SegmentDistance(px, py, {x0, y0}, {x1, y1}) - r;
             });
    }

    // The outline is closed from the last point back to the first and may be concave, as the stars
    // are. The list must hold at least one point, since the bounds start from points[0].
    void Polygon(const std::vector<Point>& points, Colour c) {
        float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
        for (const Point& p : points) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        // Capturing the points by reference is enough because Fill uses the function before it
        // returns and keeps no copy.
        Fill(x0, y0, x1, y1, c, [&points](float px, float py) {
            float d = 1e9f;
            bool inside = false;
            // Each edge runs from point j to point i, with j starting at the last point, which
            // closes the outline. The smallest distance to an edge gives the size of the result,
            // and the crossing count gives its sign.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Point a = points[i], b = points[j];
                d = std::min(d, SegmentDistance(px, py, a, b));
                // Counts the edges crossed by a ray going right from the pixel; an odd number
                // means inside. An edge counts only if its ends lie on different sides of py,
                // which also rules out level edges, so the division by b.y - a.y never meets zero.
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            return inside ? -d : d;
        });
    }

    // A band of a circle; half > 0 keeps only the lower half, half < 0 the upper one.
    void Arc(float x, float y, float r, float thickness, Colour c, int half) {
        Fill(x - r - thickness, y - r - thickness, x + r + thickness, y + r + thickness, c, [=](float px, float py) {
            // The band is centred on r: r = 0.25 with thickness 0.02 covers distances from 0.24 to
            // 0.26. The max with a half plane then keeps what lies in both, leaving flat cuts at
            // the height of the centre. As y grows downwards, y - py is negative below the centre,
            // which is why half > 0 keeps the lower part.
            const float ring = std::fabs(std::hypot(px - x, py - y) - r) - thickness / 2;
            if (half == 0) return ring;
            return std::max(ring, half > 0 ? y - py : py - y);
        });
    }

    // Corners alternate between the outer and the inner radius, so five points give ten corners 36
    // degrees apart. With turn = 0 the first tip points straight up, and a positive turn in
    // radians goes clockwise. Equal radii give a plain polygon with twice as many corners as
    // points.
    void Star(float x, float y, float outer, float inner, int points, Colour c, float turn = 0) {
        std::vector<Point> p;
        for (int i = 0; i < points * 2; ++i) {
            const float a = turn - kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
            const float r = i % 2 == 0 ? outer : inner;
            p.push_back({x + r * std::cos(a), y + r * std::sin(a)});
        }
        Polygon(p, c);
    }

private:
    // len is the squared length. The pixel is projected onto the line, t is clamped so that the
    // nearest point stays between a and b, and the rest is a plain distance. A segment of no
    // length takes t = 0 and measures to a, which avoids a division by zero for repeated points.
    static float SegmentDistance(float px, float py, Point a, Point b) {
        const float dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
        const float t = len > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
    }

    SDL_Surface* s;
    int w, h;
    float unit, ox, oy;
    // Limits that no stage position reaches, which means no clip. A clip stays in force for all
    // later shapes of the same canvas until it is set again, but never reaches the next picture,
    // because PaintScene makes a new canvas for each.
    float clipLeft = -1e9f, clipRight = 1e9f;
};

const Colour kInk = Hex(0x3B2F4A);
const Colour kWhite = Hex(0xFFFFFF);
const Colour kCheek = Hex(0xFF8FA3, 0.55f);

// ---- Pieces of scenery ----

void Face(Canvas& k, float x, float y, float s, bool happy = true) {
    k.Circle(x - s * 0.35f, y - s * 0.1f, s * 0.11f, kInk);
    k.Circle(x + s * 0.35f, y - s * 0.1f, s * 0.11f, kInk);
    // Both glints shift up and to the right, not mirrored, as if lit from one side. They must
    // follow the eyes, which would otherwise cover them.
    k.Circle(x - s * 0.32f, y - s * 0.14f, s * 0.04f, kWhite);
    k.Circle(x + s * 0.38f, y - s * 0.14f, s * 0.04f, kWhite);
    k.Circle(x - s * 0.6f, y + s * 0.15f, s * 0.12f, kCheek);
    k.Circle(x + s * 0.6f, y + s * 0.15f, s * 0.12f, kCheek);
    // The smile is the lower half of a ring, the sad mouth the upper half of one placed further
    // down. Both end up in the same area: the smile's lowest point is near y + 0.27 * s and the
    // frown's highest near y + 0.18 * s.
    if (happy) k.Arc(x, y + s * 0.05f, s * 0.22f, s * 0.07f, kInk, 1);
    else k.Arc(x, y + s * 0.38f, s * 0.2f, s * 0.07f, kInk, -1);
}

// Fills the whole picture, so each scene calls it first, directly or through DayMeadow, NightSky
// or Seabed. Whatever was on the surface before is therefore gone.
void Sky(Canvas& k, std::uint32_t top, std::uint32_t bottom) { k.Gradient(Hex(top), Hex(bottom)); }

// y is the level of the flat ground. The two hills come first and rise to y - 0.11 and y - 0.07,
// and the box then hides their lower parts. Things standing further back must be drawn before this
// call, and things on the ground after it.
void Ground(Canvas& k, float y, std::uint32_t colour, std::uint32_t hill) {
    k.Ellipse(0.2f, y + 0.05f, 0.75f, 0.16f, Hex(hill));
    k.Ellipse(0.95f, y + 0.07f, 0.7f, 0.14f, Hex(hill));
    // The offsets cancel out so that the box's top edge is exactly y and its bottom edge is 0.1
    // below the picture, whatever Bottom() is. Box takes half sizes, so passing the full width
    // makes it reach well past both sides.
    k.Box(0.5f, (y + 0.06f + k.Bottom()) / 2 + 0.02f, k.Right() - k.Left(), (k.Bottom() - y) / 2 + 0.05f, 0,
          Hex(colour));
}

// Ten rays, 36 degrees apart, run from 1.3 to 1.7 times r. With their round ends the whole sun
// needs about 1.8 * r on each side: a radius of 0.07 takes 0.125, so it fits at 0.15 from the
// border.
void Sun(Canvas& k, float x, float y, float r) {
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * kPi / 5;
        k.Line(x + std::cos(a) * r * 1.3f, y + std::sin(a) * r * 1.3f, x + std::cos(a) * r * 1.7f,
               y + std::sin(a) * r * 1.7f, r * 0.09f, Hex(0xFFC93C));
    }
    k.Circle(x, y, r, Hex(0xFFD54F));
}

// s is about half the width. The outer puffs and the rounded box all end at y + 0.48 * s, which
// gives the flat underside; moving one of them breaks that line. A translucent colour is laid on
// more than once where the parts overlap.
void Cloud(Canvas& k, float x, float y, float s, Colour c = Hex(0xFFFFFF, 0.95f)) {
    k.Circle(x - s * 0.55f, y + s * 0.1f, s * 0.38f, c);
    k.Circle(x, y - s * 0.12f, s * 0.5f, c);
    k.Circle(x + s * 0.55f, y + s * 0.08f, s * 0.4f, c);
    k.Box(x, y + s * 0.3f, s * 0.9f, s * 0.18f, s * 0.18f, c);
}

// Spreads stars over the full width, from just below the top edge down to bottom + 0.03 at most.
// The seed fixes the scatter for a given standard library; the distribution's exact numbers may
// differ between libraries.
void Stars(Canvas& k, int count, float bottom, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < count; ++i) {
        // Each star takes four numbers in a fixed order: x, y, size and turn. Separate statements
        // keep that order, whereas several draws inside one call's arguments could be evaluated in
        // any order and change the picture.
        const float x = k.Left() + unit(random) * (k.Right() - k.Left());
        const float y = k.Top() + 0.03f + unit(random) * (bottom - k.Top());
        const float r = 0.012f + 0.018f * unit(random);
        k.Star(x, y, r, r * 0.45f, 5, Hex(0xFFF3B0), unit(random));
    }
}

void Grass(Canvas& k, float y, unsigned seed, std::uint32_t colour = 0x4CAF50) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    // The step varies between 0.05 and 0.09, so the number of blades follows the picture's width.
    // Blades are 0.03 to 0.06 high with a tip that leans at most 0.008 sideways. Adding or
    // removing a random draw shifts every blade after it.
    for (float x = k.Left() + 0.02f; x < k.Right(); x += 0.05f + 0.04f * unit(random)) {
        const float t = 0.03f + 0.03f * unit(random);
        k.Polygon({{x - 0.012f, y}, {x + 0.012f, y}, {x + 0.004f * (unit(random) - 0.5f) * 4, y - t}}, Hex(colour));
    }
}

// x, y is the centre of the blossom, not the foot: the stem goes down 2.2 * s, so a flower of size
// 0.07 at 0.55 ends at about 0.70. Petals sit 0.55 * s from the centre with radius 0.42 * s, so
// neighbours overlap, and the yellow middle comes last to cover where they meet.
void Flower(Canvas& k, float x, float y, float s, std::uint32_t petals) {
    k.Line(x, y, x, y + s * 2.2f, s * 0.12f, Hex(0x43A047));
    k.Ellipse(x + s * 0.4f, y + s * 1.4f, s * 0.35f, s * 0.15f, Hex(0x66BB6A), -0.5f);
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * kPi / 3;
        k.Circle(x + std::cos(a) * s * 0.55f, y + std::sin(a) * s * 0.55f, s * 0.42f, Hex(petals));
    }
    k.Circle(x, y, s * 0.38f, Hex(0xFFD54F));
}

void Tree(Canvas& k, float x, float y, float s, std::uint32_t fruit, bool fruits) {
    k.Box(x, y + s * 0.9f, s * 0.14f, s * 0.6f, s * 0.05f, Hex(0x8D6E63));
    const Colour leaves = Hex(0x43A047), light = Hex(0x66BB6A);
    k.Circle(x - s * 0.45f, y + s * 0.1f, s * 0.5f, leaves);
    k.Circle(x + s * 0.45f, y + s * 0.1f, s * 0.5f, leaves);
    k.Circle(x, y - s * 0.3f, s * 0.6f, leaves);
    k.Circle(x - s * 0.15f, y - s * 0.45f, s * 0.3f, light);
    // Without fruits the fruit colour is never read, so callers may pass anything for it.
    if (!fruits) return;
    const std::array<Point, 6> at{
        {{-0.5f, 0.1f}, {0.35f, -0.35f}, {0.55f, 0.25f}, {-0.2f, -0.1f}, {0.1f, 0.3f}, {-0.55f, -0.3f}}};
    for (const Point p : at) k.Ellipse(x + p.x * s, y + p.y * s, s * 0.13f, s * 0.1f, Hex(fruit));
}

void House(Canvas& k, float x, float y, float s, std::uint32_t wall, std::uint32_t roof) {
    k.Box(x, y, s * 0.5f, s * 0.4f, s * 0.03f, Hex(wall));
    // The roof's base lies 0.05 * s below the top of the wall, which hides the wall's upper edge.
    // The door ends at y + 0.4 * s, level with the foot of the wall.
    k.Polygon({{x - s * 0.62f, y - s * 0.35f}, {x + s * 0.62f, y - s * 0.35f}, {x, y - s * 0.9f}}, Hex(roof));
    k.Box(x, y + s * 0.17f, s * 0.13f, s * 0.23f, s * 0.04f, Hex(0x8D6E63));
    k.Box(x - s * 0.3f, y - s * 0.08f, s * 0.11f, s * 0.1f, s * 0.02f, Hex(0xB3E5FC));
    k.Box(x + s * 0.3f, y - s * 0.08f, s * 0.11f, s * 0.1f, s * 0.02f, Hex(0xB3E5FC));
}

void Waves(Canvas& k, float y, std::uint32_t colour) {
    // Discs of radius 0.07 stand 0.12 apart, so they overlap and form scallops: crests reach y -
    // 0.07 and the dips lie near y - 0.036. The loop runs 0.1 past the right edge so that the last
    // one still covers the border.
    for (float x = k.Left(); x < k.Right() + 0.1f; x += 0.12f) k.Circle(x, y, 0.07f, Hex(colour));
    // Starts at y - 0.01, just under the dips, and ends 0.05 below the picture, so no gap shows
    // between the scallops and the water.
    k.Box(0.5f, (y + k.Bottom()) / 2 + 0.02f, k.Right() - k.Left(), (k.Bottom() - y) / 2 + 0.03f, 0, Hex(colour));
}

// x, y is the lowest and smallest bubble. Each next one is 0.07 higher and a little larger, from
// 0.012 to 0.036, and i % 2 shifts every other one sideways.
void Bubbles(Canvas& k, float x, float y) {
    for (int i = 0; i < 4; ++i) {
        const float r = 0.012f + 0.008f * static_cast<float>(i);
        k.Arc(x + 0.02f * static_cast<float>(i % 2), y - 0.07f * static_cast<float>(i), r, 0.006f, Hex(0xFFFFFF, 0.8f),
              0);
    }
}

void Note(Canvas& k, float x, float y, float s, std::uint32_t colour) {
    k.Ellipse(x, y, s * 0.3f, s * 0.22f, Hex(colour), -0.4f);
    k.Line(x + s * 0.26f, y - s * 0.05f, x + s * 0.26f, y - s * 1.1f, s * 0.07f, Hex(colour));
    k.Line(x + s * 0.26f, y - s * 1.1f, x + s * 0.6f, y - s * 0.8f, s * 0.09f, Hex(colour));
}

// The cover is painted twice with the pages between. The front cover sits slightly higher and ends
// at y + 0.24 * s while the pages go on to y + 0.32 * s, so a strip of paper shows along the
// bottom, with the back cover below it. The boxes turn about their own centres and the offsets
// don't turn with them; the scenes here tilt books by 0.1 at most.
void Book(Canvas& k, float x, float y, float s, std::uint32_t cover, float angle = 0) {
    k.Box(x, y, s * 0.5f, s * 0.36f, s * 0.05f, Hex(cover), angle);
    k.Box(x + s * 0.04f, y + s * 0.05f, s * 0.44f, s * 0.27f, s * 0.03f, Hex(0xFFF8E1), angle);
    k.Box(x, y - s * 0.06f, s * 0.5f, s * 0.3f, s * 0.05f, Hex(cover), angle);
    k.Box(x, y - s * 0.06f, s * 0.3f, s * 0.14f, s * 0.04f, Hex(0xFFFFFF, 0.5f), angle);
}

// ---- Characters ----

void Cat(Canvas& k, float x, float y, float s, std::uint32_t fur) {
    const Colour c = Hex(fur);
    k.Line(x + s * 0.5f, y + s * 0.7f, x + s * 0.95f, y + s * 0.2f, s * 0.09f, c);
    k.Ellipse(x, y + s * 0.65f, s * 0.5f, s * 0.42f, c);
    k.Polygon({{x - s * 0.5f, y - s * 0.2f}, {x - s * 0.45f, y - s * 0.75f}, {x - s * 0.1f, y - s * 0.4f}}, c);
    k.Polygon({{x + s * 0.5f, y - s * 0.2f}, {x + s * 0.45f, y - s * 0.75f}, {x + s * 0.1f, y - s * 0.4f}}, c);
    k.Circle(x, y, s * 0.5f, c);
    k.Polygon({{x - s * 0.42f, y - s * 0.32f}, {x - s * 0.4f, y - s * 0.6f}, {x - s * 0.2f, y - s * 0.4f}},
              Hex(0xFFB6C1));
    k.Polygon({{x + s * 0.42f, y - s * 0.32f}, {x + s * 0.4f, y - s * 0.6f}, {x + s * 0.2f, y - s * 0.4f}},
              Hex(0xFFB6C1));
    Face(k, x, y + s * 0.05f, s * 0.42f);
    k.Polygon({{x - s * 0.05f, y + s * 0.04f}, {x + s * 0.05f, y + s * 0.04f}, {x, y + s * 0.1f}}, Hex(0xFF7A9A));
}

void Fish(Canvas& k, float x, float y, float s, std::uint32_t body, bool left = false) {
    // Every sideways offset is multiplied by d, which mirrors the fish for left. A new detail
    // needs the same factor or it stays on the wrong side. Without left, the fish faces right.
    const float d = left ? -1.0f : 1.0f;
    k.Polygon({{x - d * s * 0.55f, y}, {x - d * s * 1.0f, y - s * 0.4f}, {x - d * s * 1.0f, y + s * 0.4f}}, Hex(body));
    k.Ellipse(x, y, s * 0.7f, s * 0.45f, Hex(body));
    k.Polygon({{x - d * s * 0.1f, y - s * 0.35f}, {x + d * s * 0.2f, y - s * 0.7f}, {x + d * s * 0.35f, y - s * 0.3f}},
              Hex(body));
    k.Arc(x + d * s * 0.15f, y, s * 0.3f, s * 0.06f, Hex(0xFFFFFF, 0.5f), 0);
    k.Circle(x + d * s * 0.38f, y - s * 0.08f, s * 0.1f, kWhite);
    k.Circle(x + d * s * 0.4f, y - s * 0.08f, s * 0.06f, kInk);
    k.Arc(x + d * s * 0.5f, y + s * 0.08f, s * 0.1f, s * 0.04f, kInk, 1);
}

void Elephant(Canvas& k, float x, float y, float s) {
    const Colour grey = Hex(0x9FA8DA), dark = Hex(0x7986CB);
    for (float lx : {-0.45f, -0.15f, 0.2f, 0.45f})
        k.Box(x + lx * s, y + s * 0.6f, s * 0.11f, s * 0.25f, s * 0.06f, grey);
    k.Ellipse(x, y + s * 0.25f, s * 0.65f, s * 0.45f, grey);
    // The ear is drawn before the head, so the head covers the part where they meet and the ear
    // appears behind it. Legs come before the body for the same reason.
    k.Ellipse(x + s * 0.35f, y - s * 0.2f, s * 0.32f, s * 0.42f, dark, 0.3f);
    k.Circle(x + s * 0.6f, y - s * 0.2f, s * 0.38f, grey);
    k.Line(x + s * 0.85f, y - s * 0.05f, x + s * 1.0f, y + s * 0.35f, s * 0.09f, grey);
    k.Line(x + s * 1.0f, y + s * 0.35f, x + s * 1.12f, y + s * 0.3f, s * 0.08f, grey);
    k.Circle(x + s * 0.7f, y - s * 0.3f, s * 0.06f, kInk);
    k.Circle(x + s * 0.72f, y - s * 0.32f, s * 0.02f, kWhite);
    k.Circle(x + s * 0.62f, y - s * 0.1f, s * 0.07f, kCheek);
}

void Rabbit(Canvas& k, float x, float y, float s) {
    const Colour fur = Hex(0xFAFAFA), inner = Hex(0xFFC1D0);
    // Both layers of the ears come before the head, which hides their lower ends. The angles have
    // opposite signs, so the tips spread apart.
    k.Ellipse(x - s * 0.2f, y - s * 0.85f, s * 0.13f, s * 0.45f, fur, -0.15f);
    k.Ellipse(x + s * 0.2f, y - s * 0.85f, s * 0.13f, s * 0.45f, fur, 0.15f);
    k.Ellipse(x - s * 0.2f, y - s * 0.85f, s * 0.06f, s * 0.33f, inner, -0.15f);
    k.Ellipse(x + s * 0.2f, y - s * 0.85f, s * 0.06f, s * 0.33f, inner, 0.15f);
    k.Ellipse(x, y + s * 0.55f, s * 0.45f, s * 0.45f, fur);
    k.Circle(x + s * 0.45f, y + s * 0.75f, s * 0.14f, fur);
    k.Circle(x, y - s * 0.1f, s * 0.42f, fur);
    Face(k, x, y - s * 0.05f, s * 0.35f);
    k.Circle(x, y - s * 0.04f, s * 0.05f, Hex(0xFF7A9A));
}

// Also the base for Rooster and Duck, so a change here alters them too. The bird faces right; its
// feet are at about y + 0.85 * s.
void Bird(Canvas& k, float x, float y, float s, std::uint32_t body, std::uint32_t beak) {
    k.Ellipse(x, y + s * 0.2f, s * 0.55f, s * 0.45f, Hex(body));
    k.Circle(x + s * 0.35f, y - s * 0.3f, s * 0.32f, Hex(body));
    // The wing is the body colour taken a fifth of the way to the ink colour, so it stands out on
    // any body without a colour of its own.
    k.Ellipse(x - s * 0.1f, y + s * 0.2f, s * 0.3f, s * 0.2f, Mix(Hex(body), kInk, 0.2f), -0.4f);
    k.Polygon({{x + s * 0.6f, y - s * 0.35f}, {x + s * 0.9f, y - s * 0.25f}, {x + s * 0.6f, y - s * 0.15f}}, Hex(beak));
    k.Circle(x + s * 0.45f, y - s * 0.38f, s * 0.06f, kInk);
    k.Line(x - s * 0.1f, y + s * 0.62f, x - s * 0.1f, y + s * 0.85f, s * 0.04f, Hex(beak));
    k.Line(x + s * 0.15f, y + s * 0.62f, x + s * 0.15f, y + s * 0.85f, s * 0.04f, Hex(beak));
}

void Rooster(Canvas& k, float x, float y, float s) {
    // The tail feathers must come before Bird, whose body covers their roots. The comb and the red
    // below the beak come after it and lie on top of the head.
    for (int i = 0; i < 3; ++i)
        k.Ellipse(x - s * 0.55f, y - s * 0.1f + s * 0.15f * static_cast<float>(i), s * 0.35f, s * 0.12f,
                  Hex(i == 1 ? 0x2E7D32 : 0x1565C0), -0.9f + 0.3f * static_cast<float>(i));
    Bird(k, x, y, s, 0xFFF3E0, 0xFFA000);
    for (int i = 0; i < 3; ++i)
        k.Circle(x + s * (0.25f + 0.12f * static_cast<float>(i)), y - s * 0.65f, s * 0.09f, Hex(0xE53935));
    k.Ellipse(x + s * 0.62f, y - s * 0.05f, s * 0.06f, s * 0.1f, Hex(0xE53935));
}

void Duck(Canvas& k, float x, float y, float s) { Bird(k, x, y, s, 0xFFEB3B, 0xFF9800); }

void Horse(Canvas& k, float x, float y, float s) {
    const Colour coat = Hex(0xFFFFFF), shade = Hex(0xE0E0E0), mane = Hex(0xF48FB1);
    for (float lx : {-0.5f, -0.3f, 0.25f, 0.45f})
        k.Box(x + lx * s, y + s * 0.55f, s * 0.07f, s * 0.32f, s * 0.05f, shade);
    k.Line(x - s * 0.7f, y - s * 0.05f, x - s * 0.9f, y + s * 0.45f, s * 0.09f, mane);
    k.Ellipse(x, y + s * 0.1f, s * 0.7f, s * 0.35f, coat);
    k.Polygon({{x + s * 0.35f, y - s * 0.05f},
               {x + s * 0.6f, y - s * 0.7f},
               {x + s * 0.85f, y - s * 0.55f},
               {x + s * 0.7f, y + s * 0.1f}},
              coat);
    k.Ellipse(x + s * 0.85f, y - s * 0.6f, s * 0.3f, s * 0.17f, coat, 0.5f);
    k.Polygon({{x + s * 0.6f, y - s * 0.85f}, {x + s * 0.68f, y - s * 1.05f}, {x + s * 0.75f, y - s * 0.82f}}, coat);
    // Four overlapping discs run down the back of the neck, from 0.70 * s above y at the head to
    // 0.19 * s above it at the body. They follow the neck and head so that the mane isn't covered.
    for (int i = 0; i < 4; ++i)
        k.Circle(x + s * (0.55f - 0.05f * static_cast<float>(i)), y - s * (0.7f - 0.17f * static_cast<float>(i)),
                 s * 0.1f, mane);
    k.Circle(x + s * 0.83f, y - s * 0.68f, s * 0.05f, kInk);
    k.Circle(x + s * 1.03f, y - s * 0.5f, s * 0.03f, Hex(0x9E9E9E));
}

void Ant(Canvas& k, float x, float y, float s) {
    const Colour body = Hex(0xD84315);
    for (int i = 0; i < 3; ++i) {
        // Leg pairs start at -0.35, -0.1 and 0.15 times s from x. They are drawn before the body
        // parts, which cover the upper ends.
        const float lx = x - s * 0.1f + s * 0.25f * static_cast<float>(i - 1);
        k.Line(lx, y, lx - s * 0.15f, y + s * 0.4f, s * 0.035f, kInk);
        k.Line(lx, y, lx + s * 0.15f, y + s * 0.4f, s * 0.035f, kInk);
    }
    k.Ellipse(x - s * 0.6f, y, s * 0.35f, s * 0.27f, body);
    k.Circle(x, y - s * 0.02f, s * 0.2f, body);
    k.Circle(x + s * 0.45f, y - s * 0.15f, s * 0.28f, body);
    k.Line(x + s * 0.5f, y - s * 0.4f, x + s * 0.45f, y - s * 0.7f, s * 0.03f, kInk);
    k.Line(x + s * 0.6f, y - s * 0.38f, x + s * 0.75f, y - s * 0.65f, s * 0.03f, kInk);
    Face(k, x + s * 0.5f, y - s * 0.13f, s * 0.22f);
}

void Butterfly(Canvas& k, float x, float y, float s, std::uint32_t wings, std::uint32_t spots) {
    // d mirrors one wing, its spots and its feeler to the other side. The angle has to change sign
    // along with the offset, otherwise both wings would lean the same way. The body comes last and
    // covers where the wings meet.
    for (float d : {-1.0f, 1.0f}) {
        k.Ellipse(x + d * s * 0.45f, y - s * 0.3f, s * 0.45f, s * 0.35f, Hex(wings), d * 0.5f);
        k.Ellipse(x + d * s * 0.35f, y + s * 0.3f, s * 0.3f, s * 0.25f, Hex(wings), -d * 0.5f);
        k.Circle(x + d * s * 0.5f, y - s * 0.35f, s * 0.14f, Hex(spots));
        k.Circle(x + d * s * 0.35f, y + s * 0.32f, s * 0.08f, Hex(spots));
        k.Line(x, y - s * 0.45f, x + d * s * 0.25f, y - s * 0.85f, s * 0.025f, kInk);
        k.Circle(x + d * s * 0.25f, y - s * 0.85f, s * 0.05f, kInk);
    }
    k.Ellipse(x, y, s * 0.08f, s * 0.5f, kInk);
}

// x, y is the head's centre, and the legs end at y + 1.35 * s: a child of size 0.1 at 0.65 stands
// at about 0.79. The full hair disc is drawn first, the smaller and lower face over it leaves a
// rim of hair, and a last ellipse adds the fringe.
void Child(Canvas& k, float x, float y, float s, std::uint32_t dress, std::uint32_t hair) {
    k.Polygon({{x, y + s * 0.2f}, {x - s * 0.45f, y + s * 1.1f}, {x + s * 0.45f, y + s * 1.1f}}, Hex(dress));
    k.Line(x - s * 0.15f, y + s * 1.1f, x - s * 0.15f, y + s * 1.35f, s * 0.06f, Hex(0xA1887F));
    k.Line(x + s * 0.15f, y + s * 1.1f, x + s * 0.15f, y + s * 1.35f, s * 0.06f, Hex(0xA1887F));
    k.Line(x - s * 0.2f, y + s * 0.45f, x - s * 0.55f, y + s * 0.15f, s * 0.06f, Hex(0xD7A98C));
    k.Line(x + s * 0.2f, y + s * 0.45f, x + s * 0.55f, y + s * 0.15f, s * 0.06f, Hex(0xD7A98C));
    k.Circle(x, y - s * 0.12f, s * 0.42f, Hex(hair));
    k.Circle(x, y - s * 0.05f, s * 0.34f, Hex(0xF1C6A6));
    k.Ellipse(x, y - s * 0.33f, s * 0.36f, s * 0.15f, Hex(hair));
    Face(k, x, y - s * 0.02f, s * 0.25f);
}

void Giraffe(Canvas& k, float x, float y, float s) {
    const Colour coat = Hex(0xFFCA28), spot = Hex(0xD4892A);
    for (float lx : {-0.4f, -0.2f, 0.2f, 0.4f}) k.Box(x + lx * s, y + s * 0.75f, s * 0.06f, s * 0.3f, s * 0.04f, coat);
    k.Ellipse(x, y + s * 0.4f, s * 0.55f, s * 0.3f, coat);
    k.Line(x + s * 0.35f, y + s * 0.3f, x + s * 0.55f, y - s * 0.6f, s * 0.12f, coat);
    k.Ellipse(x + s * 0.7f, y - s * 0.7f, s * 0.25f, s * 0.15f, coat, 0.3f);
    k.Line(x + s * 0.55f, y - s * 0.85f, x + s * 0.5f, y - s * 1.0f, s * 0.03f, spot);
    k.Line(x + s * 0.68f, y - s * 0.85f, x + s * 0.68f, y - s * 1.0f, s * 0.03f, spot);
    for (const Point p : std::array<Point, 6>{
             {{-0.3f, 0.35f}, {0.0f, 0.5f}, {0.2f, 0.3f}, {-0.1f, 0.25f}, {0.45f, -0.1f}, {0.5f, -0.4f}}})
        k.Circle(x + p.x * s, y + p.y * s, s * 0.07f, spot);
    k.Circle(x + s * 0.75f, y - s * 0.75f, s * 0.04f, kInk);
}

void Starfish(Canvas& k, float x, float y, float s, std::uint32_t colour) {
    k.Star(x, y, s, s * 0.5f, 5, Hex(colour), 0.2f);
    k.Circle(x, y, s * 0.45f, Hex(colour));
    for (int i = 0; i < 5; ++i) {
        // The angle repeats the 0.2 turn given to Star above and steps by 72 degrees, so each dot
        // lies on the middle line of an arm. Changing one turn means changing the other.
        const float a = 0.2f - kPi / 2 + static_cast<float>(i) * 2 * kPi / 5;
        k.Circle(x + std::cos(a) * s * 0.6f, y + std::sin(a) * s * 0.6f, s * 0.05f, Hex(0xFFFFFF, 0.7f));
    }
    Face(k, x, y + s * 0.02f, s * 0.3f);
}

void Boat(Canvas& k, float x, float y, float s, std::uint32_t hull) {
    // The mast goes down to y + 0.2 * s, and the hull, drawn later from y + 0.15 * s, covers its
    // foot.
    k.Line(x, y + s * 0.2f, x, y - s * 0.95f, s * 0.03f, Hex(0x6D4C41));
    k.Polygon({{x + s * 0.04f, y - s * 0.9f}, {x + s * 0.6f, y + s * 0.05f}, {x + s * 0.04f, y + s * 0.05f}}, kWhite);
    k.Polygon({{x - s * 0.04f, y - s * 0.7f}, {x - s * 0.45f, y + s * 0.05f}, {x - s * 0.04f, y + s * 0.05f}},
              Hex(0xFFE082));
    k.Polygon({{x - s * 0.75f, y + s * 0.15f},
               {x + s * 0.75f, y + s * 0.15f},
               {x + s * 0.5f, y + s * 0.5f},
               {x - s * 0.5f, y + s * 0.5f}},
              Hex(hull));
    k.Circle(x - s * 0.3f, y + s * 0.3f, s * 0.06f, kWhite);
    k.Circle(x + s * 0.3f, y + s * 0.3f, s * 0.06f, kWhite);
}

void Kite(Canvas& k, float x, float y, float s) {
    k.Line(x, y + s * 0.6f, x - s * 0.5f, y + s * 1.6f, s * 0.012f, kInk);
    for (int i = 0; i < 3; ++i) {
        // The bows follow the tail line: at 0.8, 1.05 and 1.3 times s below y they sit 0.12, 0.24
        // and 0.36 times s to the left, close to where the line passes. A change to the line's end
        // point needs these steps changed as well.
        const float ty = y + s * (0.8f + 0.25f * static_cast<float>(i)), tx = x - s * 0.12f * static_cast<float>(i + 1);
        k.Polygon({{tx, ty}, {tx - s * 0.1f, ty - s * 0.07f}, {tx - s * 0.1f, ty + s * 0.07f}}, Hex(0xE91E63));
        k.Polygon({{tx, ty}, {tx + s * 0.1f, ty - s * 0.07f}, {tx + s * 0.1f, ty + s * 0.07f}}, Hex(0xE91E63));
    }
    k.Polygon({{x, y - s * 0.6f}, {x + s * 0.42f, y}, {x, y + s * 0.6f}, {x - s * 0.42f, y}}, Hex(0xFF7043));
    // Repaints two opposite quarters of the diamond just drawn, using its own corners and centre,
    // which gives the chequered look.
    k.Polygon({{x, y - s * 0.6f}, {x + s * 0.42f, y}, {x, y}}, Hex(0xFFCA28));
    k.Polygon({{x, y + s * 0.6f}, {x - s * 0.42f, y}, {x, y}}, Hex(0xFFCA28));
    Face(k, x, y, s * 0.2f);
}

void Cake(Canvas& k, float x, float y, float s) {
    k.Ellipse(x, y + s * 0.55f, s * 0.8f, s * 0.1f, Hex(0xECEFF1));
    k.Box(x, y + s * 0.3f, s * 0.65f, s * 0.25f, s * 0.06f, Hex(0xF48FB1));
    k.Box(x, y - s * 0.1f, s * 0.5f, s * 0.18f, s * 0.06f, Hex(0xFFF59D));
    for (int i = 0; i < 5; ++i)
        k.Circle(x - s * 0.52f + s * 0.26f * static_cast<float>(i), y + s * 0.08f, s * 0.1f, Hex(0xFFFFFF));
    for (int i = 0; i < 3; ++i) {
        const float cx = x - s * 0.25f + s * 0.25f * static_cast<float>(i);
        k.Box(cx, y - s * 0.42f, s * 0.04f, s * 0.14f, s * 0.02f, Hex(i == 1 ? 0x81D4FA : 0xCE93D8));
        k.Ellipse(cx, y - s * 0.63f, s * 0.05f, s * 0.09f, Hex(0xFFB300));
    }
    k.Circle(x - s * 0.25f, y + s * 0.32f, s * 0.06f, Hex(0xE53935));
    k.Circle(x + s * 0.25f, y + s * 0.32f, s * 0.06f, Hex(0xE53935));
}

void Balloon(Canvas& k, float x, float y, float s, std::uint32_t colour) {
    k.Line(x, y + s * 0.5f, x + s * 0.1f, y + s * 1.5f, s * 0.02f, kInk);
    k.Ellipse(x, y, s * 0.4f, s * 0.5f, Hex(colour));
    k.Ellipse(x - s * 0.13f, y - s * 0.18f, s * 0.08f, s * 0.14f, Hex(0xFFFFFF, 0.5f), 0.4f);
}

void Gift(Canvas& k, float x, float y, float s) {
    k.Box(x, y + s * 0.25f, s * 0.55f, s * 0.4f, s * 0.04f, Hex(0x7E57C2));
    k.Box(x, y - s * 0.2f, s * 0.62f, s * 0.12f, s * 0.04f, Hex(0x9575CD));
    k.Box(x, y + s * 0.1f, s * 0.1f, s * 0.55f, 0, Hex(0xFFD54F));
    k.Ellipse(x - s * 0.22f, y - s * 0.42f, s * 0.22f, s * 0.12f, Hex(0xFFD54F), 0.4f);
    k.Ellipse(x + s * 0.22f, y - s * 0.42f, s * 0.22f, s * 0.12f, Hex(0xFFD54F), -0.4f);
    for (const Point p : std::array<Point, 4>{{{-0.8f, -0.6f}, {0.85f, -0.5f}, {-0.7f, 0.6f}, {0.8f, 0.4f}}})
        k.Star(x + p.x * s, y + p.y * s, s * 0.12f, s * 0.04f, 4, Hex(0xFFF176));
}

void Pencil(Canvas& k, float x, float y, float s, std::uint32_t colour, float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Turns pencil coordinates, u along the shaft and v across it, into stage points. The
    // direction of turning matches Box, so tip, lead and end stay attached to the shaft at any
    // angle. The point lies at positive u: an angle of -0.7 makes it point up and to the right.
    auto at = [&](float u, float v) { return Point{x + u * cs - v * sn, y + u * sn + v * cs}; };
    k.Box(x, y, s * 0.7f, s * 0.12f, s * 0.03f, Hex(colour), angle);
    const Point a = at(s * 0.68f, -s * 0.12f), b = at(s * 0.68f, s * 0.12f), tip = at(s * 1.0f, 0);
    k.Polygon({a, b, tip}, Hex(0xFFE0B2));
    const Point lead = at(s * 0.92f, 0);
    k.Circle(lead.x, lead.y, s * 0.04f, Hex(colour));
    const Point end = at(-s * 0.72f, 0);
    k.Box(end.x, end.y, s * 0.08f, s * 0.12f, s * 0.04f, Hex(0xF48FB1), angle);
}

void Sandcastle(Canvas& k, float x, float y, float s) {
    const Colour sand = Hex(0xE8B96A), dark = Hex(0xC99A4E);
    k.Box(x, y + s * 0.35f, s * 0.7f, s * 0.3f, s * 0.03f, sand);
    k.Box(x - s * 0.45f, y - s * 0.05f, s * 0.18f, s * 0.4f, s * 0.03f, sand);
    k.Box(x + s * 0.45f, y - s * 0.05f, s * 0.18f, s * 0.4f, s * 0.03f, sand);
    k.Box(x, y - s * 0.15f, s * 0.22f, s * 0.55f, s * 0.03f, sand);
    for (float tx : {-0.45f, 0.0f, 0.45f}) {
        // The roofs start exactly at the tower tops: the middle tower reaches 0.15 + 0.55 = 0.7
        // above y, the side ones 0.05 + 0.4 = 0.45. Comparing with 0.0f is exact because tx is
        // taken straight from the list.
        const float top = tx == 0.0f ? -0.7f : -0.45f;
        k.Polygon({{x + (tx - 0.2f) * s, y + top * s},
                   {x + (tx + 0.2f) * s, y + top * s},
                   {x + tx * s, y + (top - 0.3f) * s}},
                  Hex(0xE57373));
    }
    k.Box(x, y + s * 0.45f, s * 0.12f, s * 0.2f, s * 0.1f, dark);
    k.Line(x, y - s * 1.0f, x, y - s * 1.25f, s * 0.015f, kInk);
    k.Polygon({{x, y - s * 1.25f}, {x + s * 0.2f, y - s * 1.18f}, {x, y - s * 1.1f}}, Hex(0x42A5F5));
}

// y is the foot of the range. Only the outer slopes use the picture's edges, so they stretch with
// the width while the peaks stay in the stage square. The snow caps repeat the peaks' coordinates
// and must move with them.
void Mountains(Canvas& k, float y) {
    k.Polygon({{k.Left() - 0.1f, y}, {0.15f, y - 0.45f}, {0.55f, y}}, Hex(0x7E8CC2));
    k.Polygon({{0.2f, y}, {0.6f, y - 0.6f}, {1.05f, y}}, Hex(0x6A7BB8));
    k.Polygon({{0.7f, y}, {1.0f, y - 0.38f}, {k.Right() + 0.1f, y}}, Hex(0x8E9BCC));
    k.Polygon({{0.6f, y - 0.6f},
               {0.5f, y - 0.45f},
               {0.56f, y - 0.47f},
               {0.6f, y - 0.42f},
               {0.65f, y - 0.47f},
               {0.7f, y - 0.45f}},
              kWhite);
    k.Polygon({{0.15f, y - 0.45f}, {0.08f, y - 0.35f}, {0.15f, y - 0.37f}, {0.22f, y - 0.35f}}, kWhite);
}

void Planet(Canvas& k, float x, float y, float s, std::uint32_t colour) {
    k.Ellipse(x, y, s * 1.5f, s * 0.35f, Hex(0xFFE082), -0.3f);
    k.Circle(x, y, s, Hex(colour));
    // Stripe across the disc: the max of two distances keeps only what lies inside both the circle
    // and a level band around y + 0.2 * s. The stripe therefore ends at the planet's rim without
    // any clip. The ring was drawn before the disc and so appears to pass behind it.
    k.Fill(x - s, y - s, x + s, y + s, Hex(0xFFFFFF, 0.25f), [=](float px, float py) {
        return std::max(std::hypot(px - x, py - y) - s, std::fabs(py - y - s * 0.2f) - s * 0.12f);
    });
}

void Rocket(Canvas& k, float x, float y, float s) {
    k.Polygon({{x - s * 0.2f, y + s * 0.45f}, {x - s * 0.45f, y + s * 0.75f}, {x - s * 0.2f, y + s * 0.2f}},
              Hex(0xE53935));
    k.Polygon({{x + s * 0.2f, y + s * 0.45f}, {x + s * 0.45f, y + s * 0.75f}, {x + s * 0.2f, y + s * 0.2f}},
              Hex(0xE53935));
    k.Ellipse(x, y + s * 0.85f, s * 0.12f, s * 0.25f, Hex(0xFFB300));
    // Drawn after the fins and the flame, so the hull covers the flame's upper end and the inner
    // edges of the fins.
    k.Ellipse(x, y, s * 0.25f, s * 0.75f, Hex(0xECEFF1));
    k.Circle(x, y - s * 0.15f, s * 0.13f, Hex(0x4FC3F7));
    k.Arc(x, y - s * 0.15f, s * 0.13f, s * 0.04f, Hex(0x90A4AE), 0);
}

void Blocks(Canvas& k, float x, float y, float s, bool dots) {
    const std::array<std::uint32_t, 3> colours{0xEF5350, 0x42A5F5, 0x66BB6A};
    const std::array<Point, 3> at{{{-0.55f, 0.35f}, {0.55f, 0.35f}, {0.0f, -0.45f}}};
    for (size_t i = 0; i < at.size(); ++i) {
        const float bx = x + at[i].x * s, by = y + at[i].y * s;
        k.Box(bx, by, s * 0.42f, s * 0.42f, s * 0.08f, Hex(colours[i]));
        k.Box(bx, by, s * 0.32f, s * 0.32f, s * 0.06f, Hex(0xFFFFFF, 0.3f));
        const int n = static_cast<int>(i) + 1;
        for (int d = 0; d < n; ++d) {
            // Centres the row of dots on the block: with three dots the offsets are -0.22, 0 and
            // 0.22 times s, with two they are -0.11 and 0.11. The vertical part is 0.6 of that,
            // which makes the row slant. Block i shows i + 1 dots.
            const float off = (static_cast<float>(d) - static_cast<float>(n - 1) / 2) * s * 0.22f;
            if (dots) k.Circle(bx + off, by + off * 0.6f, s * 0.07f, kWhite);
        }
        if (!dots) k.Star(bx, by, s * 0.2f, s * 0.09f, 5, kWhite);
    }
}

void PuzzlePiece(Canvas& k, float x, float y, float s, std::uint32_t colour) {
    k.Box(x, y, s * 0.4f, s * 0.4f, s * 0.05f, Hex(colour));
    k.Circle(x + s * 0.4f, y, s * 0.14f, Hex(colour));
    k.Circle(x, y - s * 0.4f, s * 0.14f, Hex(colour));
}

void Palette(Canvas& k, float x, float y, float s) {
    k.Ellipse(x, y, s * 0.8f, s * 0.6f, Hex(0xF5DEB3), -0.2f);
    k.Circle(x + s * 0.35f, y + s * 0.25f, s * 0.12f, Hex(0xFFF8E1));
    const std::array<std::uint32_t, 5> paints{0xE53935, 0xFDD835, 0x43A047, 0x1E88E5, 0x8E24AA};
    for (size_t i = 0; i < paints.size(); ++i) {
        // Angles from -2.6 to -0.4 have a negative sine, so the paints lie along the upper rim,
        // clear of the hole at the lower right. Paw places its toes with the same kind of steps.
        const float a = -2.6f + 0.55f * static_cast<float>(i);
        k.Circle(x + std::cos(a) * s * 0.5f, y + std::sin(a) * s * 0.35f, s * 0.13f, Hex(paints[i]));
    }
}

void Paw(Canvas& k, float x, float y, float s, std::uint32_t colour) {
    k.Ellipse(x, y + s * 0.25f, s * 0.42f, s * 0.35f, Hex(colour));
    for (int i = 0; i < 4; ++i) {
        const float a = -2.5f + 0.55f * static_cast<float>(i);
        k.Ellipse(x + std::cos(a) * s * 0.62f, y + std::sin(a) * s * 0.55f, s * 0.16f, s * 0.2f, Hex(colour));
    }
}

void Heart(Canvas& k, float x, float y, float s, std::uint32_t colour) {
    k.Circle(x - s * 0.27f, y - s * 0.1f, s * 0.32f, Hex(colour));
    k.Circle(x + s * 0.27f, y - s * 0.1f, s * 0.32f, Hex(colour));
    // The triangle's upper edge is nearly as wide as the two discs, 0.57 against 0.59 times s, so
    // the sides run on with hardly a step.
    k.Polygon({{x - s * 0.57f, y}, {x + s * 0.57f, y}, {x, y + s * 0.6f}}, Hex(colour));
}

void Television(Canvas& k, float x, float y, float s) {
    k.Line(x - s * 0.2f, y - s * 0.55f, x - s * 0.45f, y - s * 0.9f, s * 0.03f, kInk);
    k.Line(x + s * 0.2f, y - s * 0.55f, x + s * 0.45f, y - s * 0.9f, s * 0.03f, kInk);
    k.Box(x, y, s * 0.85f, s * 0.6f, s * 0.12f, Hex(0xFF7043));
    k.Box(x, y, s * 0.7f, s * 0.45f, s * 0.08f, Hex(0x81D4FA));
    k.Polygon({{x - s * 0.15f, y - s * 0.22f}, {x + s * 0.25f, y}, {x - s * 0.15f, y + s * 0.22f}}, kWhite);
}

// ---- Scenes ----

void DayMeadow(Canvas& k, unsigned seed) {
    Sky(k, 0x8FD3FF, 0xDDF3FF);
    Cloud(k, k.Left() + 0.2f, 0.14f, 0.09f);
    Cloud(k, k.Right() - 0.25f, 0.2f, 0.07f);
    Ground(k, 0.78f, 0x8BC34A, 0x9CCC65);
    Grass(k, 0.8f, seed);
}

void NightSky(Canvas& k, unsigned seed, std::uint32_t ground) {
    Sky(k, 0x1A237E, 0x5C6BC0);
    // A wide picture gets more stars because the same number would look sparse over the larger
    // sky. Their centres end at 0.68, above the hills, whose crests are at 0.71. The ground passes
    // one colour for plain and hills, so they merge into a single silhouette.
    Stars(k, k.Wide() ? 26 : 14, 0.65f, seed);
    Ground(k, 0.82f, ground, ground);
}

void Seabed(Canvas& k) {
    Sky(k, 0x4FC3F7, 0x0277BD);
    // The sand's crest is 0.15 above the bottom edge, and its width follows the picture's.
    k.Ellipse(0.5f, k.Bottom() + 0.05f, (k.Right() - k.Left()) * 0.7f, 0.2f, Hex(0xFFE0B2));
    // Two plants are tied to the edges and two to the stage square. On a square picture they pair
    // up, at 0.10 and 0.12 and at 0.90 and 0.92, while on a wide one they spread over the width.
    for (float x : {k.Left() + 0.1f, 0.12f, 0.9f, k.Right() - 0.08f}) {
        k.Ellipse(x, k.Bottom() - 0.12f, 0.03f, 0.14f, Hex(0x2E7D32), 0.15f);
        k.Ellipse(x + 0.04f, k.Bottom() - 0.08f, 0.025f, 0.1f, Hex(0x43A047), -0.2f);
    }
    Bubbles(k, 0.2f, 0.4f);
    Bubbles(k, 0.82f, 0.3f);
}

using Scene = std::function<void(Canvas&)>;

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The scenes hold no state and may be painted in any order and any number of times. A name used in
// the keyword list of SubjectFor has to be a key here, or PaintScene falls back to the books.
const std::map<std::string, Scene>& Scenes() {
    static const std::map<std::string, Scene> scenes{
        {"moon",
         [](Canvas& k) {
             NightSky(k, 11, 0x3949AB);
             k.Circle(0.5f, 0.43f, 0.25f, Hex(0xFFF59D));
             k.Circle(0.4f, 0.32f, 0.04f, Hex(0xFFEE58));
             k.Circle(0.62f, 0.55f, 0.03f, Hex(0xFFEE58));
             Face(k, 0.5f, 0.45f, 0.14f);
             House(k, 0.15f, 0.8f, 0.16f, 0x5C6BC0, 0x283593);
         }},
        {"fish",
         [](Canvas& k) {
             Seabed(k);
             Fish(k, 0.48f, 0.5f, 0.2f, 0xFF8A65);
             Fish(k, 0.2f, 0.25f, 0.07f, 0xFFD54F, true);
             Fish(k, 0.85f, 0.72f, 0.06f, 0xBA68C8, true);
         }},
        {"garden",
         [](Canvas& k) {
             DayMeadow(k, 3);
             Sun(k, 0.85f, 0.15f, 0.07f);
             House(k, 0.78f, 0.66f, 0.22f, 0xFFE0B2, 0xE57373);
             Flower(k, 0.2f, 0.55f, 0.07f, 0xF06292);
             Flower(k, 0.42f, 0.62f, 0.06f, 0xBA68C8);
             Flower(k, 0.58f, 0.7f, 0.05f, 0xFFB74D);
             Flower(k, 0.06f, 0.66f, 0.05f, 0x4FC3F7);
         }},
        {"cat",
         [](Canvas& k) {
             NightSky(k, 5, 0x7E57C2);
             k.Star(0.72f, 0.2f, 0.12f, 0.055f, 5, Hex(0xFFEB3B), 0.15f);
             Face(k, 0.72f, 0.21f, 0.05f);
             Cat(k, 0.4f, 0.5f, 0.2f, 0xFFB74D);
         }},
        {"zorizaz",
         [](Canvas& k) {
             // Zorizaz, round and purple with two antennae, under three balloons.
             Sky(k, 0xFFE0B2, 0xFFF3E0);
             Ground(k, 0.78f, 0xC4926A, 0xD7A27A);
             Balloon(k, 0.2f, 0.22f, 0.09f, 0x8AC341);
             Balloon(k, 0.8f, 0.18f, 0.09f, 0x2BB5C4);
             Balloon(k, 0.68f, 0.32f, 0.08f, 0xED3D84);
             k.Line(0.43f, 0.3f, 0.41f, 0.42f, 0.012f, Hex(0x9669D7));
             k.Line(0.57f, 0.3f, 0.59f, 0.42f, 0.012f, Hex(0x9669D7));
             k.Circle(0.43f, 0.3f, 0.025f, Hex(0xFFC846));
             k.Circle(0.57f, 0.3f, 0.025f, Hex(0xFFC846));
             k.Ellipse(0.42f, 0.8f, 0.07f, 0.035f, Hex(0xFA963C));
             k.Ellipse(0.58f, 0.8f, 0.07f, 0.035f, Hex(0xFA963C));
             k.Circle(0.5f, 0.6f, 0.2f, Hex(0x9669D7));
             k.Ellipse(0.5f, 0.67f, 0.12f, 0.1f, Hex(0xC8AAF0));
             Face(k, 0.5f, 0.53f, 0.26f);
         }},
        {"seasons",
         [](Canvas& k) {
             Sky(k, 0x81D4FA, 0xE1F5FE);
             Sun(k, 0.82f, 0.16f, 0.06f);
             Cloud(k, 0.22f, 0.14f, 0.07f);
             Ground(k, 0.74f, 0x7CB342, 0x9CCC65);
             // One tree a season, from blossom to snow.
             Tree(k, 0.14f, 0.52f, 0.14f, 0xF8BBD0, true);
             Tree(k, 0.38f, 0.5f, 0.15f, 0xE53935, true);
             Tree(k, 0.62f, 0.52f, 0.14f, 0xFB8C00, true);
             Tree(k, 0.86f, 0.5f, 0.15f, 0xFFFFFF, true);
         }},
        {"mountain",
         [](Canvas& k) {
             Sky(k, 0x81D4FA, 0xE1F5FE);
             Sun(k, 0.2f, 0.18f, 0.07f);
             Cloud(k, 0.75f, 0.15f, 0.07f);
             Mountains(k, 0.8f);
             Ground(k, 0.8f, 0x7CB342, 0x8BC34A);
             // The path is drawn after the ground, starts at the picture's real bottom edge and
             // narrows from 0.13 to 0.02, which makes it lead into the distance.
             k.Polygon({{0.45f, k.Bottom()}, {0.58f, k.Bottom()}, {0.52f, 0.82f}, {0.5f, 0.82f}}, Hex(0xD7CCC8));
         }},
        {"rain",
         [](Canvas& k) {
             Sky(k, 0x90A4AE, 0xCFD8DC);
             Ground(k, 0.84f, 0x81C784, 0x81C784);
             Cloud(k, 0.5f, 0.25f, 0.2f, Hex(0xECEFF1));
             Face(k, 0.5f, 0.27f, 0.1f);
             for (int i = 0; i < 9; ++i) {
                 // Nine drops go from 0.22 to 0.78 and cycle through three heights, 0.50, 0.58 and
                 // 0.66. Each is a disc with a triangle whose tip points up.
                 const float x = 0.22f + 0.07f * static_cast<float>(i), y = 0.5f + 0.08f * static_cast<float>(i % 3);
                 k.Circle(x, y, 0.018f, Hex(0x4FC3F7));
                 k.Polygon({{x - 0.017f, y - 0.005f}, {x + 0.017f, y - 0.005f}, {x, y - 0.05f}}, Hex(0x4FC3F7));
             }
             Flower(k, 0.15f, 0.78f, 0.045f, 0xF06292);
             Flower(k, 0.85f, 0.8f, 0.04f, 0xFFD54F);
         }},
        {"elephant",
         [](Canvas& k) {
             DayMeadow(k, 7);
             Sun(k, 0.15f, 0.15f, 0.06f);
             Elephant(k, 0.38f, 0.52f, 0.26f);
             Flower(k, 0.85f, 0.68f, 0.05f, 0xFF8A65);
         }},
        {"sandcastle",
         [](Canvas& k) {
             Sky(k, 0x4FC3F7, 0xB3E5FC);
             Sun(k, 0.85f, 0.15f, 0.07f);
             k.Box(0.5f, 0.6f, k.Right() - k.Left(), 0.06f, 0, Hex(0x29B6F6));
             Ground(k, 0.68f, 0xFFE0B2, 0xFFE0B2);
             Sandcastle(k, 0.45f, 0.62f, 0.22f);
             k.Polygon({{0.77f, 0.8f}, {0.9f, 0.8f}, {0.88f, 0.92f}, {0.79f, 0.92f}}, Hex(0xEF5350));
             k.Arc(0.835f, 0.8f, 0.06f, 0.01f, Hex(0xEF5350), -1);
         }},
        {"kite",
         [](Canvas& k) {
             DayMeadow(k, 9);
             Kite(k, 0.6f, 0.3f, 0.22f);
             Child(k, 0.22f, 0.65f, 0.1f, 0x42A5F5, 0x5D4037);
         }},
        {"butterfly",
         [](Canvas& k) {
             DayMeadow(k, 13);
             Butterfly(k, 0.62f, 0.35f, 0.17f, 0xBA68C8, 0xFFEB3B);
             Child(k, 0.28f, 0.56f, 0.13f, 0xF06292, 0x3E2723);
             Flower(k, 0.8f, 0.7f, 0.05f, 0xFF8A65);
         }},
        {"box",
         [](Canvas& k) {
             Sky(k, 0xFFE0F0, 0xFFF8E1);
             // The sum puts the table's upper edge at 0.755 and its lower one 0.075 below the
             // picture, whatever Bottom() is. The cake scene builds its table in the same way,
             // with the upper edge at 0.79.
             k.Box(0.5f, (0.83f + k.Bottom()) / 2, k.Right() - k.Left(), (k.Bottom() - 0.78f) / 2 + 0.05f, 0,
                   Hex(0xD7B899));
             Gift(k, 0.5f, 0.5f, 0.28f);
         }},
        {"rabbit",
         [](Canvas& k) {
             DayMeadow(k, 17);
             Sun(k, 0.82f, 0.15f, 0.06f);
             for (int i = 0; i < 3; ++i)
                 k.Line(0.08f + 0.02f * static_cast<float>(i), 0.55f + 0.06f * static_cast<float>(i), 0.22f,
                        0.55f + 0.06f * static_cast<float>(i), 0.008f, Hex(0xFFFFFF, 0.8f));
             Rabbit(k, 0.48f, 0.55f, 0.2f);
             k.Line(0.78f, 0.7f, 0.72f, 0.85f, 0.02f, Hex(0xFF9800));
             k.Ellipse(0.8f, 0.66f, 0.03f, 0.07f, Hex(0x66BB6A), 0.4f);
         }},
        {"desert",
         [](Canvas& k) {
             Sky(k, 0x283593, 0x7986CB);
             Stars(k, k.Wide() ? 24 : 14, 0.55f, 21);
             k.Circle(0.75f, 0.2f, 0.09f, Hex(0xFFF59D));
             // A second disc, close to the sky's colour at that height on a square picture, covers
             // most of the moon and leaves a crescent. If the sky's colours change, this one has
             // to change too, or the disc becomes visible.
             k.Circle(0.79f, 0.18f, 0.08f, Hex(0x31409A));
             k.Ellipse(0.15f, 0.9f, 0.7f, 0.25f, Hex(0xE0A96D));
             k.Ellipse(0.9f, 0.95f, 0.7f, 0.28f, Hex(0xD4935A));
             k.Polygon({{0.3f, 0.78f}, {0.6f, 0.78f}, {0.45f, 0.55f}}, Hex(0xEF6C00));
             k.Polygon({{0.42f, 0.78f}, {0.48f, 0.78f}, {0.45f, 0.64f}}, Hex(0xFFD54F));
             k.Line(0.8f, 0.85f, 0.78f, 0.6f, 0.015f, Hex(0x795548));
             // Five leaves in steps of 1.25 radians go almost exactly once round the top of the
             // trunk, each turned in the direction it points.
             for (int i = 0; i < 5; ++i)
                 k.Ellipse(0.78f + 0.07f * std::cos(static_cast<float>(i) * 1.25f),
                           0.6f + 0.03f * std::sin(static_cast<float>(i) * 1.25f), 0.07f, 0.02f, Hex(0x2E7D32),
                           static_cast<float>(i) * 1.25f);
         }},
        {"boat",
         [](Canvas& k) {
             Sky(k, 0x81D4FA, 0xE1F5FE);
             Sun(k, 0.2f, 0.17f, 0.07f);
             Cloud(k, 0.75f, 0.16f, 0.06f);
             Waves(k, 0.68f, 0x29B6F6);
             // The boat is painted over the back waves and floats in the band before the front
             // ones: the hull ends at 0.69 and the front crests begin at 0.73.
             Boat(k, 0.5f, 0.55f, 0.28f, 0xE53935);
             Waves(k, 0.8f, 0x0288D1);
             k.Arc(0.8f, 0.35f, 0.03f, 0.008f, kInk, -1);
             k.Arc(0.86f, 0.35f, 0.03f, 0.008f, kInk, -1);
         }},
        {"cloud",
         [](Canvas& k) {
             Sky(k, 0xB0BEC5, 0xECEFF1);
             Ground(k, 0.84f, 0xA5D6A7, 0xA5D6A7);
             Cloud(k, 0.5f, 0.38f, 0.24f, Hex(0xCFD8DC));
             Face(k, 0.5f, 0.4f, 0.12f, false);
             k.Circle(0.42f, 0.48f, 0.012f, Hex(0x4FC3F7));
             for (int i = 0; i < 4; ++i)
                 k.Ellipse(0.35f + 0.1f * static_cast<float>(i), 0.7f, 0.012f, 0.025f, Hex(0x4FC3F7));
         }},
        {"city",
         [](Canvas& k) {
             Sky(k, 0xFFF3E0, 0xFFE0B2);
             // Each band is 0.05 thick and its radius 0.05 smaller than the last, so the bands
             // touch. They are cut off level at 0.72, and the houses drawn afterwards start at
             // 0.55, 0.63 or 0.71 and hide most of that cut.
             for (int i = 0; i < 4; ++i)
                 k.Arc(
                     0.5f, 0.72f, 0.42f - 0.05f * static_cast<float>(i), 0.05f,
                     Hex(std::array<std::uint32_t, 4>{0xEF5350, 0xFFCA28, 0x66BB6A, 0x42A5F5}[static_cast<size_t>(i)]),
                     -1);
             const std::array<std::uint32_t, 6> walls{0xF06292, 0x4FC3F7, 0xFFD54F, 0x81C784, 0xBA68C8, 0xFF8A65};
             int n = 0;
             // Houses are 0.14 wide and 0.16 apart, as many as the picture's width needs. Heights
             // repeat every three and colours every six, taken from the count n, so no random
             // numbers are involved. The windows fill each house down to just above the bottom
             // edge.
             for (float x = k.Left() + 0.08f; x < k.Right(); x += 0.16f, ++n) {
                 const float top = 0.55f + 0.08f * static_cast<float>(n % 3);
                 k.Box(x, (top + k.Bottom()) / 2, 0.07f, (k.Bottom() - top) / 2 + 0.02f, 0.01f,
                       Hex(walls[static_cast<size_t>(n) % 6]));
                 for (float wy = top + 0.05f; wy < k.Bottom() - 0.04f; wy += 0.08f)
                     k.Box(x, wy, 0.025f, 0.02f, 0.005f, Hex(0xFFFDE7));
             }
         }},
        {"rooster",
         [](Canvas& k) {
             Sky(k, 0xFFCC80, 0xFFF3E0);
             Sun(k, 0.78f, 0.62f, 0.12f);
             Ground(k, 0.78f, 0x9CCC65, 0xAED581);
             for (float x = k.Left() + 0.05f; x < k.Right(); x += 0.1f)
                 k.Box(x, 0.78f, 0.02f, 0.08f, 0.01f, Hex(0xA1887F));
             k.Box(0.5f, 0.74f, k.Right() - k.Left(), 0.012f, 0, Hex(0xA1887F));
             Rooster(k, 0.42f, 0.5f, 0.22f);
         }},
        {"lemon",
         [](Canvas& k) {
             DayMeadow(k, 19);
             Sun(k, 0.15f, 0.15f, 0.06f);
             Tree(k, 0.5f, 0.42f, 0.28f, 0xFFEB3B, true);
         }},
        {"cake",
         [](Canvas& k) {
             Sky(k, 0xFCE4EC, 0xF8BBD0);
             Balloon(k, 0.18f, 0.25f, 0.1f, 0x42A5F5);
             Balloon(k, 0.82f, 0.22f, 0.1f, 0xFFCA28);
             Balloon(k, 0.7f, 0.35f, 0.08f, 0x66BB6A);
             k.Box(0.5f, (0.86f + k.Bottom()) / 2, k.Right() - k.Left(), (k.Bottom() - 0.82f) / 2 + 0.05f, 0,
                   Hex(0xBCAAA4));
             Cake(k, 0.45f, 0.6f, 0.27f);
         }},
        {"ant",
         [](Canvas& k) {
             DayMeadow(k, 23);
             Sun(k, 0.85f, 0.15f, 0.06f);
             k.Ellipse(0.2f, 0.8f, 0.16f, 0.1f, Hex(0xA1887F));
             k.Ellipse(0.62f, 0.48f, 0.13f, 0.06f, Hex(0x66BB6A), -0.5f);
             Ant(k, 0.5f, 0.66f, 0.16f);
         }},
        {"pencil",
         [](Canvas& k) {
             Sky(k, 0xFFFDE7, 0xFFF9C4);
             k.Arc(0.45f, 0.55f, 0.25f, 0.02f, Hex(0xE91E63), 1);
             k.Arc(0.5f, 0.5f, 0.32f, 0.02f, Hex(0x2196F3), 1);
             Pencil(k, 0.48f, 0.45f, 0.28f, 0xFFA000, -0.7f);
             for (const Point p :
                  std::array<Point, 5>{{{0.2f, 0.2f}, {0.8f, 0.18f}, {0.85f, 0.6f}, {0.15f, 0.72f}, {0.72f, 0.85f}}})
                 k.Star(p.x, p.y, 0.04f, 0.015f, 4, Hex(0xFFC107));
         }},
        {"duck",
         [](Canvas& k) {
             Sky(k, 0xB3E5FC, 0xE1F5FE);
             int n = 0;
             for (float x = k.Left() + 0.06f; x < k.Right(); x += 0.18f, ++n) {
                 const float top = 0.35f + 0.1f * static_cast<float>(n % 3);
                 // The houses go down to 0.8 and the ground, drawn next, begins at 0.78, so it
                 // hides their feet.
                 k.Box(x, (top + 0.8f) / 2, 0.08f, (0.8f - top) / 2, 0.01f, Hex(n % 2 ? 0xB0BEC5 : 0x90A4AE));
             }
             Ground(k, 0.78f, 0xBDBDBD, 0xBDBDBD);
             k.Ellipse(0.5f, 0.86f, 0.3f, 0.05f, Hex(0x4FC3F7));
             Duck(k, 0.45f, 0.6f, 0.18f);
         }},
        {"horse",
         [](Canvas& k) {
             DayMeadow(k, 29);
             Sun(k, 0.15f, 0.14f, 0.06f);
             Horse(k, 0.42f, 0.55f, 0.24f);
         }},
        {"starfish",
         [](Canvas& k) {
             Seabed(k);
             Starfish(k, 0.5f, 0.55f, 0.24f, 0xFF7043);
             k.Ellipse(0.8f, 0.85f, 0.06f, 0.04f, Hex(0xF8BBD0));
             Fish(k, 0.2f, 0.25f, 0.06f, 0xFFEB3B);
         }},
        {"letters",
         [](Canvas& k) {
             Sky(k, 0xE8EAF6, 0xC5CAE9);
             Blocks(k, 0.5f, 0.58f, 0.3f, false);
             Note(k, 0.15f, 0.3f, 0.08f, 0x7E57C2);
             Note(k, 0.85f, 0.25f, 0.07f, 0xEC407A);
         }},
        {"colours",
         [](Canvas& k) {
             Sky(k, 0xFFFFFF, 0xF3E5F5);
             const std::array<std::uint32_t, 6> bands{0xEF5350, 0xFFA726, 0xFFEE58, 0x66BB6A, 0x42A5F5, 0xAB47BC};
             // The radius shrinks by 0.045 while each band is 0.047 thick. That small overlap
             // matters: two soft edges that only touch would each cover half a pixel and let a
             // quarter of the sky through as a thin line.
             for (size_t i = 0; i < bands.size(); ++i)
                 k.Arc(0.5f, 0.75f, 0.42f - 0.045f * static_cast<float>(i), 0.047f, Hex(bands[i]), -1);
             Cloud(k, 0.14f, 0.72f, 0.08f);
             Cloud(k, 0.86f, 0.72f, 0.08f);
             Note(k, 0.5f, 0.58f, 0.1f, 0x5E35B1);
         }},
        {"week",
         [](Canvas& k) {
             Sky(k, 0x81D4FA, 0x1A237E);
             Sun(k, 0.28f, 0.3f, 0.1f);
             k.Circle(0.72f, 0.32f, 0.1f, Hex(0xFFF59D));
             k.Circle(0.76f, 0.29f, 0.09f, Hex(0x4A5AA8));
             const std::array<std::uint32_t, 7> days{0xEF5350, 0xFFA726, 0xFFEE58, 0x66BB6A,
                                                     0x42A5F5, 0x7E57C2, 0xEC407A};
             for (size_t i = 0; i < days.size(); ++i)
                 k.Circle(0.14f + 0.12f * static_cast<float>(i), 0.72f, 0.045f, Hex(days[i]));
         }},
        {"numbers",
         [](Canvas& k) {
             Sky(k, 0xE0F7FA, 0xB2EBF2);
             Blocks(k, 0.5f, 0.58f, 0.3f, true);
             Note(k, 0.14f, 0.28f, 0.08f, 0x00897B);
             Note(k, 0.86f, 0.22f, 0.07f, 0xF4511E);
         }},
        {"morning",
         [](Canvas& k) {
             Sky(k, 0xFFE082, 0xFFF8E1);
             // Comes before the ground so that the hills cover the lowest rim: the disc reaches
             // 0.71, and the hills rise to about 0.68 at its middle.
             Sun(k, 0.5f, 0.55f, 0.16f);
             Face(k, 0.5f, 0.56f, 0.09f);
             Ground(k, 0.78f, 0x9CCC65, 0xAED581);
             Bird(k, 0.2f, 0.3f, 0.05f, 0x4FC3F7, 0xFF9800);
             Note(k, 0.82f, 0.3f, 0.06f, 0xE65100);
         }},
        {"animals",
         [](Canvas& k) {
             Sky(k, 0xFFE0B2, 0xFFF3E0);
             Sun(k, 0.8f, 0.15f, 0.07f);
             Ground(k, 0.82f, 0xC5E1A5, 0xDCE775);
             k.Line(0.12f, 0.82f, 0.12f, 0.5f, 0.02f, Hex(0x795548));
             k.Ellipse(0.12f, 0.48f, 0.15f, 0.05f, Hex(0x689F38));
             Giraffe(k, 0.5f, 0.52f, 0.24f);
         }},
        {"plant",
         [](Canvas& k) {
             Sky(k, 0xB3E5FC, 0xE1F5FE);
             Sun(k, 0.8f, 0.18f, 0.08f);
             k.Polygon({{0.36f, 0.62f}, {0.64f, 0.62f}, {0.6f, 0.85f}, {0.4f, 0.85f}}, Hex(0xD84315));
             k.Box(0.5f, 0.62f, 0.16f, 0.03f, 0.01f, Hex(0xE64A19));
             k.Line(0.5f, 0.6f, 0.5f, 0.38f, 0.012f, Hex(0x43A047));
             k.Ellipse(0.44f, 0.42f, 0.07f, 0.035f, Hex(0x66BB6A), 0.5f);
             k.Ellipse(0.57f, 0.36f, 0.07f, 0.035f, Hex(0x66BB6A), -0.5f);
             for (int i = 0; i < 3; ++i)
                 k.Ellipse(0.22f + 0.04f * static_cast<float>(i), 0.35f + 0.07f * static_cast<float>(i), 0.012f, 0.022f,
                           Hex(0x29B6F6));
         }},
        {"space",
         [](Canvas& k) {
             Sky(k, 0x0D1B4C, 0x311B92);
             Stars(k, k.Wide() ? 30 : 18, 1.0f, 31);
             Planet(k, 0.3f, 0.65f, 0.16f, 0xFF7043);
             k.Circle(0.82f, 0.8f, 0.06f, Hex(0x80DEEA));
             Rocket(k, 0.66f, 0.38f, 0.2f);
         }},
        {"puzzle",
         [](Canvas& k) {
             Sky(k, 0xE8F5E9, 0xC8E6C9);
             PuzzlePiece(k, 0.36f, 0.42f, 0.42f, 0x66BB6A);
             PuzzlePiece(k, 0.68f, 0.7f, 0.3f, 0xFFB74D);
             Flower(k, 0.34f, 0.38f, 0.08f, 0xF06292);
         }},
        {"colouring",
         [](Canvas& k) {
             Sky(k, 0xFFFFFF, 0xFFF3E0);
             // Half coloured in, half still to colour.
             Butterfly(k, 0.5f, 0.42f, 0.22f, 0x4FC3F7, 0xFFEB3B);
             // From here only the right half is painted. The dark butterfly is slightly larger
             // than the white one on top of it, 0.235 against 0.22, and what remains visible of it
             // forms the outline.
             k.Clip(0.5f, k.Right());
             Butterfly(k, 0.5f, 0.42f, 0.235f, 0x3B2F4A, 0x3B2F4A);
             Butterfly(k, 0.5f, 0.42f, 0.22f, 0xFFFFFF, 0xF5F5F5);
             // Opens the clip up to the picture's edges again; without this the pencils on the
             // left would be missing or cut in half.
             k.Clip(k.Left(), k.Right());
             for (int i = 0; i < 3; ++i)
                 Pencil(k, 0.3f + 0.2f * static_cast<float>(i), 0.82f, 0.12f,
                        std::array<std::uint32_t, 3>{0xE53935, 0x43A047, 0x1E88E5}[static_cast<size_t>(i)], -0.3f);
         }},
        {"drawing",
         [](Canvas& k) {
             Sky(k, 0xFFFFFF, 0xF5F5F5);
             House(k, 0.42f, 0.55f, 0.35f, 0xFFF59D, 0xEF5350);
             Sun(k, 0.15f, 0.15f, 0.06f);
             Pencil(k, 0.75f, 0.72f, 0.2f, 0x7E57C2, -0.9f);
         }},
        {"shadow",
         [](Canvas& k) {
             Sky(k, 0xFFF8E1, 0xFFECB3);
             Cat(k, 0.3f, 0.5f, 0.14f, 0xFFB74D);
             Fish(k, 0.72f, 0.3f, 0.08f, 0x546E7A);
             // The min of the two distances joins head and body into one shape that is painted in
             // a single pass. The body uses the same scaled distance as Ellipse. The ears are
             // added as triangles in the same colour.
             k.Fill(0.5f, 0.3f, 1.0f, 0.95f, Hex(0x546E7A), [](float px, float py) {
                 const float head = std::hypot(px - 0.72f, py - 0.55f) - 0.07f;
                 const float body = (std::hypot((px - 0.72f) / 0.07f, (py - 0.71f) / 0.06f) - 1) * 0.06f;
                 return std::min(head, body);
             });
             k.Polygon({{0.65f, 0.52f}, {0.66f, 0.44f}, {0.7f, 0.49f}}, Hex(0x546E7A));
             k.Polygon({{0.79f, 0.52f}, {0.78f, 0.44f}, {0.74f, 0.49f}}, Hex(0x546E7A));
         }},
        {"tree",
         [](Canvas& k) {
             DayMeadow(k, 37);
             Sun(k, 0.85f, 0.14f, 0.06f);
             Tree(k, 0.62f, 0.45f, 0.2f, 0xE53935, true);
             k.Line(0.25f, 0.55f, 0.3f, 0.85f, 0.012f, Hex(0x8D6E63));
             k.Box(0.31f, 0.88f, 0.04f, 0.03f, 0.01f, Hex(0x90A4AE));
             Child(k, 0.15f, 0.62f, 0.09f, 0xFFB74D, 0x212121);
         }},
        {"books",
         [](Canvas& k) {
             Sky(k, 0xFFF3E0, 0xFFE0B2);
             Book(k, 0.5f, 0.72f, 0.42f, 0xE57373);
             Book(k, 0.48f, 0.55f, 0.36f, 0x64B5F6, -0.05f);
             Book(k, 0.52f, 0.4f, 0.3f, 0x81C784, 0.06f);
             k.Star(0.2f, 0.2f, 0.05f, 0.02f, 5, Hex(0xFFCA28));
             k.Star(0.82f, 0.28f, 0.04f, 0.016f, 5, Hex(0xFFCA28));
         }},
        {"openbook",
         [](Canvas& k) {
             Sky(k, 0xE8EAF6, 0xC5CAE9);
             k.Circle(0.5f, 0.32f, 0.14f, Hex(0xFFF59D));
             Face(k, 0.5f, 0.33f, 0.08f);
             k.Star(0.25f, 0.22f, 0.04f, 0.016f, 5, Hex(0xFFCA28));
             k.Star(0.76f, 0.2f, 0.035f, 0.014f, 5, Hex(0xFFCA28));
             k.Box(0.5f, 0.7f, 0.36f, 0.16f, 0.03f, Hex(0x5C6BC0));
             // The pages turn in opposite directions, so they mirror each other about x = 0.5; the
             // text lines below are mirrored and slanted in the same way.
             k.Box(0.33f, 0.66f, 0.17f, 0.13f, 0.02f, Hex(0xFFFDE7), 0.08f);
             k.Box(0.67f, 0.66f, 0.17f, 0.13f, 0.02f, Hex(0xFFFDE7), -0.08f);
             for (int i = 0; i < 3; ++i) {
                 const float y = 0.62f + 0.04f * static_cast<float>(i);
                 k.Line(0.24f, y - 0.01f, 0.42f, y + 0.005f, 0.006f, Hex(0xB0BEC5));
                 k.Line(0.58f, y + 0.005f, 0.76f, y - 0.01f, 0.006f, Hex(0xB0BEC5));
             }
         }},
        {"newbooks",
         [](Canvas& k) {
             Sky(k, 0xE1F5FE, 0xB3E5FC);
             Book(k, 0.5f, 0.58f, 0.5f, 0xBA68C8, -0.1f);
             for (const Point p :
                  std::array<Point, 5>{{{0.18f, 0.2f}, {0.82f, 0.18f}, {0.86f, 0.66f}, {0.14f, 0.7f}, {0.5f, 0.16f}}})
                 k.Star(p.x, p.y, 0.05f, 0.02f, 4, Hex(0xFFC107));
         }},
        {"music",
         [](Canvas& k) {
             Sky(k, 0xF3E5F5, 0xE1BEE7);
             Note(k, 0.38f, 0.62f, 0.22f, 0x7E57C2);
             Note(k, 0.7f, 0.5f, 0.14f, 0xEC407A);
             Note(k, 0.2f, 0.3f, 0.08f, 0x42A5F5);
         }},
        {"video",
         [](Canvas& k) {
             Sky(k, 0xE0F2F1, 0xB2DFDB);
             Television(k, 0.5f, 0.55f, 0.32f);
         }},
        {"paint",
         [](Canvas& k) {
             Sky(k, 0xFFFDE7, 0xFFF9C4);
             Palette(k, 0.45f, 0.55f, 0.3f);
             Pencil(k, 0.72f, 0.3f, 0.18f, 0x43A047, 2.3f);
         }},
        {"puzzles",
         [](Canvas& k) {
             Sky(k, 0xEDE7F6, 0xD1C4E9);
             PuzzlePiece(k, 0.3f, 0.38f, 0.32f, 0x42A5F5);
             PuzzlePiece(k, 0.7f, 0.42f, 0.3f, 0xFFCA28);
             k.Ellipse(0.5f, 0.8f, 0.25f, 0.08f, Hex(0x5E35B1, 0.35f));
             Rabbit(k, 0.5f, 0.68f, 0.08f);
         }},
        {"lab",
         [](Canvas& k) {
             Sky(k, 0xE0F7FA, 0xB2EBF2);
             k.Polygon({{0.44f, 0.25f}, {0.56f, 0.25f}, {0.56f, 0.45f}, {0.72f, 0.8f}, {0.28f, 0.8f}, {0.44f, 0.45f}},
                       Hex(0xFFFFFF, 0.8f));
             // The contents follow the glass: at height 0.6 the flask's sides are at about 0.37
             // and 0.63, and the lower corners are the same points. A new flask shape needs new
             // corners here.
             k.Polygon({{0.37f, 0.6f}, {0.63f, 0.6f}, {0.72f, 0.8f}, {0.28f, 0.8f}}, Hex(0x66BB6A));
             Bubbles(k, 0.5f, 0.5f);
         }},
        {"banner",
         [](Canvas& k) {
             DayMeadow(k, 43);
             // Everything is placed from the left or right edge, so the layout depends on a wide
             // picture. At three times as wide as high, Left() is -1 and Right() is 2: the sun
             // lands at -0.6, the books at 0.1 and 1.0, and the butterfly at 0.7. No keyword gives
             // this subject, so a caller has to name it.
             Sun(k, k.Left() + 0.4f, 0.3f, 0.16f);
             Book(k, k.Left() + 1.1f, 0.68f, 0.4f, 0xE57373, -0.1f);
             Book(k, k.Right() - 1.0f, 0.7f, 0.38f, 0x64B5F6, 0.1f);
             Kite(k, k.Right() - 0.45f, 0.35f, 0.22f);
             Butterfly(k, k.Left() + 1.7f, 0.35f, 0.12f, 0xBA68C8, 0xFFEB3B);
         }},
        {"paw",
         [](Canvas& k) {
             Sky(k, 0xFFE0B2, 0xFFCC80);
             Paw(k, 0.5f, 0.5f, 0.3f, 0x8D6E63);
         }},
        {"dice",
         [](Canvas& k) {
             Sky(k, 0xE3F2FD, 0xBBDEFB);
             Blocks(k, 0.5f, 0.58f, 0.3f, true);
         }},
        {"sea",
         [](Canvas& k) {
             Sky(k, 0x81D4FA, 0xE1F5FE);
             Waves(k, 0.55f, 0x29B6F6);
             Waves(k, 0.72f, 0x0288D1);
             Fish(k, 0.5f, 0.75f, 0.12f, 0xFFB74D);
         }},
        {"friends",
         [](Canvas& k) {
             Sky(k, 0xFCE4EC, 0xF8BBD0);
             Child(k, 0.32f, 0.42f, 0.2f, 0x42A5F5, 0x5D4037);
             Child(k, 0.68f, 0.42f, 0.2f, 0xFFCA28, 0x212121);
             Heart(k, 0.5f, 0.18f, 0.08f, 0xE91E63);
         }},
        {"nature",
         [](Canvas& k) {
             DayMeadow(k, 41);
             // The fruit colour is 0 because a tree without fruits doesn't read it.
             Tree(k, 0.5f, 0.42f, 0.28f, 0, false);
         }},
        {"adventure",
         [](Canvas& k) {
             Sky(k, 0x81D4FA, 0xE1F5FE);
             Mountains(k, 0.85f);
             Ground(k, 0.85f, 0x7CB342, 0x8BC34A);
             k.Star(0.6f, 0.1f, 0.05f, 0.02f, 4, Hex(0xFFC107));
         }},
        {"food",
         [](Canvas& k) {
             Sky(k, 0xFFF8E1, 0xFFECB3);
             k.Circle(0.5f, 0.55f, 0.28f, Hex(0xE53935));
             k.Line(0.5f, 0.28f, 0.53f, 0.16f, 0.02f, Hex(0x6D4C41));
             k.Ellipse(0.6f, 0.2f, 0.08f, 0.04f, Hex(0x66BB6A), -0.4f);
             k.Ellipse(0.4f, 0.45f, 0.05f, 0.09f, Hex(0xFFFFFF, 0.35f), 0.4f);
         }},
        {"school",
         [](Canvas& k) {
             Sky(k, 0xE8EAF6, 0xC5CAE9);
             Book(k, 0.45f, 0.6f, 0.45f, 0x42A5F5);
             Pencil(k, 0.55f, 0.3f, 0.2f, 0xFFCA28, -0.4f);
         }},
        {"weather",
         [](Canvas& k) {
             Sky(k, 0x81D4FA, 0xE1F5FE);
             Sun(k, 0.62f, 0.38f, 0.16f);
             Cloud(k, 0.42f, 0.6f, 0.2f);
         }},
        {"games",
         [](Canvas& k) {
             Sky(k, 0xE8F5E9, 0xC8E6C9);
             k.Circle(0.5f, 0.55f, 0.28f, Hex(0xFFFFFF));
             k.Arc(0.5f, 0.55f, 0.28f, 0.02f, kInk, 0);
             k.Star(0.5f, 0.55f, 0.1f, 0.1f, 5, kInk, 0.0f);
             k.Circle(0.5f, 0.55f, 0.09f, kInk);
         }},
    };
    return scenes;
}

} // namespace

// Turns a title into the subject that PaintScene expects. The match is on any part of the title,
// not on whole words, and list order decides when several keywords occur. An empty title matches
// nothing and gets the fallback.
std::string SubjectFor(const std::string& title) {
    std::string lower;
    // Works byte by byte. The cast to unsigned char is required, because tolower is undefined for
    // negative values, which the bytes of Arabic letters can be where char is signed. In the
    // default C locale only A to Z change, so the Arabic names are compared unaltered and must be
    // encoded in the same way on both sides.
    for (const char c : title) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Keywords of the demo's titles (English titles, collection names, tag names), in order: the
    // first that occurs names the picture.
    static const std::vector<std::pair<std::string, std::string>> keywords{
        // Contents' English titles; longer words first where one holds another ("starfish", "plants").
        {"starfish", "starfish"},
        {"i know", "school"},
        {"plant a tree", "tree"},
        {"plants", "plant"},
        {"elephant", "elephant"},
        {"moon", "moon"},
        {"fish", "fish"},
        {"garden puzzle", "puzzle"},
        {"garden", "garden"},
        {"cat", "cat"},
        {"mountain", "mountain"},
        {"season", "seasons"},
        {"zorizaz", "zorizaz"},
        {"rain", "rain"},
        {"sand", "sandcastle"},
        {"kite", "kite"},
        {"colour the", "colouring"},
        {"butterfly", "butterfly"},
        {"box", "box"},
        {"rabbit", "rabbit"},
        {"desert", "desert"},
        {"boat", "boat"},
        {"cloud", "cloud"},
        {"city", "city"},
        {"rooster", "rooster"},
        {"lemon", "lemon"},
        {"fruit", "food"},
        {"birthday", "cake"},
        {"ant", "ant"},
        {"pencil", "pencil"},
        {"duck", "duck"},
        {"horse", "horse"},
        {"letters", "letters"},
        {"colours song", "colours"},
        {"week", "week"},
        {"numbers song", "numbers"},
        {"morning", "morning"},
        {"animal", "animals"},
        {"space", "space"},
        {"draw", "drawing"},
        {"shadow", "shadow"},
        // Collections' names.
        {"قصص عربية", "books"},
        {"stories in english", "openbook"},
        {"قصص جديدة", "newbooks"},
        {"أغاني", "music"},
        {"فيديو", "video"},
        {"رسم وتلوين", "paint"},
        {"ألغاز وظلال", "puzzles"},
        {"تجربة", "lab"},
        // Tags' names.
        {"حيوانات", "paw"},
        {"أرقام", "dice"},
        {"بحر", "sea"},
        {"أصدقاء", "friends"},
        {"طبيعة", "nature"},
        {"مغامرة", "adventure"},
        {"طعام", "food"},
        {"مدرسة", "school"},
        {"طقس", "weather"},
        {"ألعاب", "games"},
    };
    // The first hit wins, so a new keyword must stand before any shorter one that it contains.
    // "Elephant" and "Plants" both contain "ant" and are found correctly only because their own
    // entries come earlier, and "Colour the butterfly" gives the colouring scene since "colour
    // the" precedes "butterfly". Keywords must be written in lower case, or they can't match.
    for (const auto& [word, subject] : keywords)
        if (lower.find(word) != std::string::npos) return subject;
    // Deliberately not a key of Scenes(); PaintScene answers it with the books.
    return "storybook";
}

// The surface must not be null and needs the pixel layout that Canvas writes: 32 bits with red,
// green and blue in bits 16, 8 and 0. The subject is matched exactly, including its case. The
// scene covers the full surface, so it needn't be cleared first.
void PaintScene(SDL_Surface* surface, const std::string& subject) {
    Canvas canvas(surface);
    const auto& scenes = Scenes();
    const auto it = scenes.find(subject);
    // SDL requires the lock before the pixels of some surfaces may be touched. It has to come
    // before the scene runs; the canvas looks up the pixel pointer for each row it paints, so
    // creating it earlier does no harm.
    SDL_LockSurface(surface);
    (it != scenes.end() ? it->second : scenes.at("books"))(canvas); // "storybook": a title of no known subject
    SDL_UnlockSurface(surface);
}

} // namespace democontent
