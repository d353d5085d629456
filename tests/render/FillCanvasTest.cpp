// The fill canvas: a region of anti-aliased line art fills with its grey edge and never leaks,
// taps on lines and outside do nothing, and the page it came from stays blank.
#include "platform/render/FillCanvas.h"
#include "platform/render/Sprite.h"
#include "tests/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// White paper with a black ring of the given line width, its edges anti-aliased over one pixel.
Image Ring(int size, float radius, float width) {
    Image img(size, size);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::fabs(std::hypot(x + 0.5f - c, y + 0.5f - c) - radius) - width / 2;
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lround(255 * (1 - coverage)));
            p[3] = 255;
        }
    return img;
}

float DistanceFromCentre(int x, int y, int size) { return std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f); }

constexpr Color32 kRed{220, 30, 40, 255};

TEST(FillCanvas, InsideARingEveryPixelUpToTheLineTakesTheColourAndNothingOutsideChanges) {
    const int size = 96;
    const float radius = 30, width = 3;
    Texture page(Ring(size, radius, width));
    FillCanvas canvas(page);
    const long painted = canvas.FloodFill(size / 2, size / 2, kRed);
    EXPECT_GT(painted, static_cast<long>(3.0 * radius * radius * 0.9));
    const Image& out = canvas.texture()->image();
    int tintedEdge = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = out.Pixel(x, y);
            const std::uint8_t* before = page.image().Pixel(x, y);
            const float d = DistanceFromCentre(x, y, size);
            if (d > radius + width) { // outside the ring: untouched, so no leak
                ASSERT_EQ(p[0], before[0]) << x << "," << y;
                ASSERT_EQ(p[1], before[1]) << x << "," << y;
            } else if (d < radius - width / 2 - 0.01f && before[0] > FillCanvas::DEFAULT_LINE_TOLERANCE) {
                // Inside: no white (or grey) pixel is left, edge pixels included; they are the
                // colour darkened by their own shade.
                ASSERT_EQ(p[0], (kRed.r * before[0] + 127) / 255) << x << "," << y;
                ASSERT_EQ(p[1], (kRed.g * before[0] + 127) / 255) << x << "," << y;
                if (before[0] < 255) ++tintedEdge;
            }
        }
    EXPECT_GT(tintedEdge, 20); // the anti-aliased rim was really there and took the colour
    EXPECT_EQ(page.image().Pixel(size / 2, size / 2)[1], 255); // the page itself stays blank
}

TEST(FillCanvas, ATapOnALineOrOutsideTheCanvasPaintsNothing) {
    const int size = 64;
    Texture page(Ring(size, 20, 4));
    FillCanvas canvas(page);
    const Image before = canvas.texture()->image();
    const struct { int x, y; } taps[] = {{size / 2 + 20, size / 2}, {-1, 5}, {5, -1}, {size, 5}, {5, size}};
    for (const auto& t : taps) EXPECT_EQ(canvas.FloodFill(t.x, t.y, kRed), 0) << t.x << "," << t.y;
    EXPECT_EQ(canvas.texture()->image().rgba, before.rgba);
}

TEST(FillCanvas, TheCornersFillTheOuterRegionAndTheInsideStaysApart) {
    const int size = 64;
    Texture page(Ring(size, 20, 4));
    // Each corner reaches the same outer region: the last fill repaints all of it.
    const struct { int x, y; } corners[] = {{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}};
    for (const auto& corner : corners) {
        FillCanvas canvas(page);
        const long outer = canvas.FloodFill(corner.x, corner.y, kRed);
        EXPECT_GT(outer, size * size / 2);
        const std::uint8_t* other = canvas.texture()->image().Pixel(size - 1 - corner.x, size - 1 - corner.y);
        EXPECT_EQ(other[1], kRed.g);
        EXPECT_EQ(canvas.texture()->image().Pixel(size / 2, size / 2)[1], 255); // inside the ring: blank
    }
}

TEST(FillCanvas, ARegionTakesANewColourWholeAndTheBlankColourRestoresThePage) {
    const int size = 64;
    Texture page(Ring(size, 20, 3));
    FillCanvas canvas(page);
    canvas.FloodFill(size / 2, size / 2, kRed);
    const long again = canvas.FloodFill(size / 2 + 3, size / 2, {0, 0, 255, 255});
    EXPECT_EQ(canvas.texture()->image().Pixel(size / 2, size / 2)[2], 255);
    EXPECT_EQ(canvas.texture()->image().Pixel(size / 2, size / 2)[0], 0);
    EXPECT_EQ(canvas.FloodFill(size / 2, size / 2, Color32::From(Color::White())), again);
    EXPECT_EQ(canvas.texture()->image().rgba, page.image().rgba);
}

TEST(FillCanvas, ColoursOfOneAreRoundedToEightBits) {
    EXPECT_EQ(Color32::From(Color(1, 0.5f, 0, 1)), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(Color32::From(Color(2, -1, 0.2f, 0.5f)), (Color32{255, 0, 51, 128}));
}

class FillCanvasDrawn : public rendertest::HeadlessScene {};

// Only the filled block is uploaded again: what was drawn elsewhere stays, what changed shows.
TEST_F(FillCanvasDrawn, EachFillShowsOnTheNextFrameAndLeavesTheRestAsDrawn) {
    Image art(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = art.Pixel(x, y);
            p[0] = p[1] = p[2] = (x == 19 || x == 20) ? 0 : 255; // a line down the middle
            p[3] = 255;
        }
    Texture page(art);
    FillCanvas canvas(page);
    canvas.texture()->filterMode = FilterMode::Point;
    auto* o = Object::Create("Page");
    o->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(canvas.texture(), {0, 0, 40, 40});
    runtime->Step(1.0 / 60); // drawn whole once: screen x 80..120 shows canvas columns 0..39
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(Frame(), 85, 100), {255, 255, 255, 255}));

    canvas.FloodFill(5, 20, kRed);
    runtime->Step(1.0 / 60);
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(Frame(), 85, 100), {kRed.r, kRed.g, kRed.b, 255}));
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(Frame(), 115, 100), {255, 255, 255, 255}));

    canvas.FloodFill(35, 20, {0, 0, 255, 255});
    runtime->Step(1.0 / 60);
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(Frame(), 115, 100), {0, 0, 255, 255}));
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(Frame(), 85, 100), {kRed.r, kRed.g, kRed.b, 255}));
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(Frame(), 100, 100), {0, 0, 0, 255})); // the line
}

} // namespace
