/*
 * Checks the pixels that text is drawn as, using the same shaping and layout steps that come
 * before drawing. Most tests compare two pictures, or count the pixels with ink, instead of
 * relying on stored images, so they work with whatever fonts are installed. They cover joined
 * Arabic, lines made of several runs, right-to-left drawing, colour, bold, and the size of the
 * image with and without a box.
 */
#include "platform/text/ArabicShaper.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::text {
namespace {

// Counts the pixels in columns x0 up to but not including x1 whose alpha is above 64, so the faint
// edges of letters do not count and the text colour does not matter. A negative x1 means the right
// edge, and the range is cut to the image.
int InkPixels(const Image& image, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = image.width;
    int ink = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = std::max(0, x0); x < std::min(x1, image.width); ++x) ink += image.Pixel(x, y)[3] > 64;
    return ink;
}

class TextRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FontLibrary::Shared().Ready()) << "no fonts installed";
        settings_.size = 32;
    }
    TextSettings settings_;
};

const char* const kSalam = "\u0633\u0644\u0627\u0645"; // peace
const char* const kSalamAlaikum =
    "\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645"; // peace be upon you

// The longer greeting contains the shorter one's word, so both the width and the ink must grow.
TEST_F(TextRenderTest, ArabicTextDrawsGlyphsAndGrowsWithTheText) {
    const RenderedText one = RenderText(ArabicShaper::Shape(kSalam, false, true), settings_);
    const RenderedText two = RenderText(ArabicShaper::Shape(kSalamAlaikum, false, true), settings_);
    ASSERT_FALSE(one.image.Empty());
    EXPECT_GT(InkPixels(one.image), 50);
    EXPECT_GT(two.image.width, one.image.width);
    EXPECT_GT(InkPixels(two.image), InkPixels(one.image));
    EXPECT_EQ(one.offsetX, 0);
    EXPECT_EQ(one.offsetY, 0);
}

TEST_F(TextRenderTest, ShapedLabelMatchesTheExpectedPresentationForms) {
    // The glyphs of "salam" in display order: final meem, final lam-alef, initial seen.
    const Image expected = RenderText("\uFEE1\uFEFC\uFEB3", settings_).image;
    const Image shaped = RenderText(ArabicShaper::Shape(kSalam, false, true), settings_).image;
    const Image unshaped = RenderText(kSalam, settings_).image;
    ASSERT_FALSE(expected.Empty());
    EXPECT_EQ(shaped.width, expected.width);
    EXPECT_EQ(shaped.height, expected.height);
    EXPECT_EQ(shaped.rgba, expected.rgba);
    // Guards the comparison above: if unjoined letters gave the same picture, equal pixels would
    // say nothing about shaping.
    EXPECT_NE(unshaped.rgba, expected.rgba);
}

// Layout and drawing must agree on every run: its measured width, its place in the line, and the
// face it is drawn with.
TEST_F(TextRenderTest, MixedLineDrawsEveryRun) {
    const std::string line = ArabicShaper::Shape(std::string(kSalam) + " Hello", false, true);
    const TextLayout layout = LayoutText(line, settings_);
    const RenderedText rendered = RenderText(layout);
    ASSERT_EQ(layout.lines.size(), 1u);
    int runWidths = 0;
    for (const GlyphRun& run : layout.lines[0].runs) {
        // Drawn alone, the run has the same width and ink; in the line, its stretch has ink.
        const Image single = FontLibrary::Shared().RenderRun(run.face, run.size, run.text);
        EXPECT_EQ(single.width, run.width) << run.text;
        const int inkAlone = InkPixels(single);
        // The run's own stretch of the finished line, from its left edge to where the next run
        // starts.
        const int inkInLine = InkPixels(rendered.image, run.x, run.x + run.width);
        EXPECT_GT(inkAlone, 0) << run.text;
        // Letters may reach a little into the neighbouring run, so the counts need not be equal:
        // with 200 pixels of ink alone, up to 45 more or fewer are accepted.
        EXPECT_NEAR(inkInLine, inkAlone, inkAlone / 5 + 5) << run.text;
        runWidths += run.width;
    }
    // The image is exactly as wide as its runs together, so there are no gaps, overlaps or
    // margins.
    EXPECT_EQ(rendered.image.width, runWidths);
}

TEST_F(TextRenderTest, RightToLeftLabelOfReversedShapedTextDrawsTheShapedText) {
    // Rich labels in right-to-left mode get shaped lines reversed into logical order; laying
    // them out from the right must give back the picture of the shaped line.
    const std::string shaped = ArabicShaper::Shape("\u0628\u064E\u064A\u062A Hello (\u0644\u0627)", true, false);
    // The reversal works on code points. Reversing the UTF-8 bytes would tear every Arabic
    // character apart.
    std::u32string reversed = DecodeUtf8(shaped);
    std::reverse(reversed.begin(), reversed.end());
    const Image expected = RenderText(shaped, settings_).image;
    settings_.rightToLeft = true;
    const Image drawn = RenderText(EncodeUtf8(reversed), settings_).image;
    ASSERT_FALSE(expected.Empty());
    EXPECT_EQ(drawn.width, expected.width);
    // The sample mixes a kept vowel mark, Latin letters, brackets and a lam-alef ligature, and
    // every pixel must match, so none of them may be moved or mirrored by the second reversal.
    EXPECT_EQ(drawn.rgba, expected.rgba);
}

TEST_F(TextRenderTest, ColourIsAppliedAndAlphaComesFromTheGlyphs) {
    settings_.color = Color(0, 0, 1, 1);
    const Image image = RenderText("Hello", settings_).image;
    int opaque = 0, clear = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            // Fully clear pixels are only counted; their colour is never seen and so is not
            // checked.
            if (p[3] == 0) {
                ++clear;
                continue;
            }
            // Half-covered edge pixels must hold the full text colour as well, with only the alpha
            // lower. Colours already multiplied by alpha would fail here.
            EXPECT_EQ(p[0], 0);
            EXPECT_EQ(p[2], 255);
            opaque += p[3] == 255;
        }
    }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, opaque);
}

TEST_F(TextRenderTest, RichTextColourAndBoldShowInThePixels) {
    settings_.richText = true;
    settings_.color = Color::White();
    const TextLayout layout = LayoutText("ab<color=#FF0000>cd</color>", settings_);
    const Image image = RenderText(layout).image;
    // at() throws if the colour tag did not start a second run, so the test stops instead of
    // reading past the end.
    const GlyphRun& red = layout.lines[0].runs.at(1);
    int redInk = 0, whiteInk = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            // Soft edges are left out, so only solid pixels decide the colour.
            if (p[3] < 200) continue;
            // Red and white both have full red, so green tells them apart: 0 to the right of the
            // run's start, 255 to the left of it.
            if (x >= red.x && p[0] == 255 && p[1] == 0) ++redInk;
            if (x < red.x && p[0] == 255 && p[1] == 255) ++whiteInk;
        }
    }
    EXPECT_GT(redInk, 0);
    EXPECT_GT(whiteInk, 0);

    const int plainInk = InkPixels(RenderText("Hello", settings_).image);
    const int boldInk = InkPixels(RenderText("<b>Hello</b>", settings_).image);
    EXPECT_GT(boldInk, plainInk);
}

// With a box that is large enough, the image has the box's size and not the text's, so alignment
// shows as empty space inside the image.
TEST_F(TextRenderTest, ImageCoversTheBoxAndTruncateClipsToIt) {
    settings_.width = 300;
    settings_.height = 100;
    settings_.alignment = TextAlignment::MiddleCenter;
    const RenderedText boxed = RenderText("Hi", settings_);
    EXPECT_EQ(boxed.image.width, 300);
    EXPECT_EQ(boxed.image.height, 100);
    EXPECT_EQ(InkPixels(boxed.image, 0, 100), 0); // centred: the left third is empty
    EXPECT_GT(InkPixels(boxed.image, 100, 200), 0);

    settings_.width = 40;
    settings_.alignment = TextAlignment::UpperLeft;
    settings_.overflow = TextOverflow::Overflow;
    const RenderedText overflowing = RenderText("Overflowing text", settings_);
    // Here the image grows past the box to hold the whole line.
    EXPECT_GT(overflowing.image.width, 40);
    settings_.overflow = TextOverflow::Truncate;
    // The height leaves plenty of room, so this checks the cut at the side: the image stays
    // exactly as wide as the box.
    settings_.height = 300;
    EXPECT_EQ(RenderText("Overflowing text", settings_).image.width, 40);
}

TEST_F(TextRenderTest, EmptyTextGivesAnEmptyImage) { EXPECT_TRUE(RenderText("", settings_).image.Empty()); }

} // namespace
} // namespace platform::text
