/*
 * Checks how text becomes positioned lines and runs: measuring, breaking, aligning, right-to-left
 * order, style tags and the choice of a face for each glyph. The tests set fields of one settings
 * object, pass it to MeasureText or LayoutText, and inspect the result. Glyph widths depend on the
 * installed fonts, so box widths are mostly derived from measured words and the expectations are
 * relations between results, not fixed pixel counts. The font library is shared by the whole
 * process, while the settings start fresh in each test.
 */
#include "platform/text/ArabicShaper.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::text {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so without fonts each test
    // stops here with this message.
    void SetUp() override { ASSERT_TRUE(FontLibrary::Shared().Ready()) << "no fonts installed"; }
    TextSettings settings_;
};

TEST_F(TextLayoutTest, MeasureGrowsWithTextAndSize) {
    const Vector2 short_ = MeasureText("Hello", settings_);
    const Vector2 long_ = MeasureText("Hello there", settings_);
    EXPECT_GT(short_.x, 0);
    EXPECT_GT(short_.y, 0);
    EXPECT_GT(long_.x, short_.x);
    // The height is that of the line, not of the letters' ink, so more text on one line leaves it
    // unchanged.
    EXPECT_EQ(long_.y, short_.y);
    settings_.size = 64;
    EXPECT_GT(MeasureText("Hello", settings_).x, short_.x * 1.5f);
    EXPECT_EQ(MeasureText("", settings_).x, 0);
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndSpacingScalesTheirDistance) {
    const TextLayout two = LayoutText("one\ntwo", settings_);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[0].y, 0);
    // y counts downwards from the top of the box, and at the default spacing the second line
    // starts exactly where the first ends.
    EXPECT_EQ(two.lines[1].y, two.lines[0].height);
    EXPECT_EQ(two.content.height, 2 * two.lines[0].height);
    // "\r\n" has to count as one break: if each character broke the line, lines[1] would be the
    // empty line between them.
    EXPECT_EQ(LayoutText("one\r\ntwo", settings_).lines[1].runs[0].text, "two");
    settings_.lineSpacing = 2;
    EXPECT_EQ(LayoutText("one\ntwo", settings_).lines[1].y, 2 * two.lines[0].height);
}

TEST_F(TextLayoutTest, WordWrapKeepsLinesInsideTheBox) {
    const int wordWidth = static_cast<int>(MeasureText("alpha beta", settings_).x);
    // The cast drops the fraction of the measured width; the slack makes sure that "alpha beta"
    // still fits, without making room for "gamma".
    settings_.width = wordWidth + 5;
    const TextLayout layout = LayoutText("alpha beta gamma delta epsilon", settings_);
    ASSERT_GE(layout.lines.size(), 3u);
    // The space at which the line broke belongs to neither line, so the run ends with the letter.
    EXPECT_EQ(layout.lines[0].runs[0].text, "alpha beta");
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, settings_.width);
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxIsCutBetweenLetters) {
    settings_.width = static_cast<int>(MeasureText("abcd", settings_).x);
    const TextLayout layout = LayoutText("abcdefghijkl", settings_);
    // Twelve letters at four a line make three lines; the truncated width may let fewer fit, hence
    // a lower bound.
    ASSERT_GE(layout.lines.size(), 3u);
    std::string joined;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, settings_.width);
        for (const GlyphRun& run : line.runs) joined += run.text;
    }
    // Nothing is lost at a cut, and no hyphen is put in.
    EXPECT_EQ(joined, "abcdefghijkl");
}

// Cutting a long run without spaces measures each line's letters a few times over, not the rest
// of the run once per line: ten times the text costs about ten times the measuring.
TEST_F(TextLayoutTest, CuttingALongRunIsLinearInItsLength) {
    settings_.width = 40;
    auto measured = [&](size_t length, size_t& lines) {
        // The counter belongs to the shared library and already holds the work of earlier layouts,
        // so a cost is the difference of two readings.
        const std::uint64_t before = FontLibrary::Shared().MeasuredBytes();
        const TextLayout layout = LayoutText(std::string(length, 'm'), settings_);
        lines = layout.lines.size();
        size_t letters = 0;
        for (const TextLine& line : layout.lines) {
            EXPECT_LE(line.width, settings_.width);
            for (const GlyphRun& run : line.runs) letters += run.text.size();
        }
        EXPECT_EQ(letters, length);
        return static_cast<double>(FontLibrary::Shared().MeasuredBytes() - before);
    };
    size_t shortLines = 0, longLines = 0;
    const double shortCost = measured(800, shortLines);
    const double longCost = measured(8000, longLines);
    EXPECT_GT(shortLines, 20u);
    // The last line may be partly filled, so the ratio is not exact: at 3 letters a line, 267 and
    // 2667 lines give 9.99.
    EXPECT_NEAR(static_cast<double>(longLines) / shortLines, 10.0, 0.2);
    // Measuring the whole rest for each line would grow with the square of the length, about 100
    // times here, far beyond this limit.
    EXPECT_LT(longCost / shortCost, 12.0)
        << shortCost << " bytes measured for 800 letters, " << longCost << " for 8000";
    // The ratio alone would accept any constant factor, however large. This 40 is a count of bytes
    // measured per letter, not the box width.
    EXPECT_LT(longCost, 8000.0 * 40) << "a line's letters are measured a bounded number of times";
}

TEST_F(TextLayoutTest, HyphenIsABreak) {
    // The box fits the wider half but not both. The hyphen is measured with "well" because it
    // stays at the end of the first line.
    settings_.width =
        static_cast<int>(std::max(MeasureText("well-", settings_).x, MeasureText("known", settings_).x)) + 2;
    const TextLayout layout = LayoutText("well-known", settings_);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].runs[0].text, "well-");
    EXPECT_EQ(layout.lines[1].runs[0].text, "known");
}

TEST_F(TextLayoutTest, OverflowKeepsLongLinesAndTruncateDropsLinesBelowTheBox) {
    settings_.width = 60;
    settings_.overflow = TextOverflow::Overflow;
    const TextLayout overflow = LayoutText("a long line of words", settings_);
    ASSERT_EQ(overflow.lines.size(), 1u);
    EXPECT_GT(overflow.lines[0].width, 60);

    settings_.overflow = TextOverflow::Truncate;
    settings_.width = 400;
    const int lineHeight = LayoutText("x", settings_).lines[0].height;
    // Two and a half lines high: with lines of 40 the box is 100, and the third would span 80 to
    // 120. A line that fits only in part is dropped whole.
    settings_.height = lineHeight * 2 + lineHeight / 2;
    const TextLayout truncated = LayoutText("one\ntwo\nthree\nfour", settings_);
    EXPECT_EQ(truncated.lines.size(), 2u);
    EXPECT_TRUE(truncated.clipToBox);
}

struct AlignCase {
    TextAlignment alignment;
    int column; // 0 left, 1 centre, 2 right
    int row;    // 0 upper, 1 middle, 2 lower
};

class TextAlignmentCases : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentCases, PlacesTheBlockInTheBox) {
    settings_.width = 400;
    settings_.height = 300;
    settings_.alignment = GetParam().alignment;
    // Lines of different widths show that each is aligned by its own width, while the block is
    // placed vertically as one.
    const TextLayout layout = LayoutText("Hi\nHello", settings_);
    ASSERT_EQ(layout.lines.size(), 2u);
    const int blockHeight = static_cast<int>(layout.content.height);
    // Integer division has to round as the layout does: a block 75 high in the middle row starts
    // at (300 - 75) / 2 = 112.
    const int expectedTop = GetParam().row == 0 ? 0 : GetParam().row == 1 ? (300 - blockHeight) / 2 : 300 - blockHeight;
    EXPECT_EQ(layout.lines[0].y, expectedTop);
    for (const TextLine& line : layout.lines) {
        const int w = line.width;
        const int expectedX = GetParam().column == 0 ? 0 : GetParam().column == 1 ? (400 - w) / 2 : 400 - w;
        EXPECT_EQ(line.x, expectedX);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nine, TextAlignmentCases,
    ::testing::Values(AlignCase{TextAlignment::UpperLeft, 0, 0}, AlignCase{TextAlignment::UpperCenter, 1, 0},
                      AlignCase{TextAlignment::UpperRight, 2, 0}, AlignCase{TextAlignment::MiddleLeft, 0, 1},
                      AlignCase{TextAlignment::MiddleCenter, 1, 1}, AlignCase{TextAlignment::MiddleRight, 2, 1},
                      AlignCase{TextAlignment::LowerLeft, 0, 2}, AlignCase{TextAlignment::LowerCenter, 1, 2},
                      AlignCase{TextAlignment::LowerRight, 2, 2}));

TEST_F(TextLayoutTest, RightToLeftLaysEachLineOutFromTheRight) {
    settings_.rightToLeft = true;
    // Letters are reversed within each line, after breaking. Reversing the whole text first would
    // give "ed" as the first line.
    const TextLayout layout = LayoutText("abc\nde", settings_);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].runs[0].text, "cba");
    EXPECT_EQ(layout.lines[1].runs[0].text, "ed");

    // Wrapping takes the words in text order: the first words stay on the first line.
    settings_.width = static_cast<int>(MeasureText("abc", settings_).x) + 2;
    const TextLayout wrapped = LayoutText("abc def", settings_);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].runs[0].text, "cba");
    EXPECT_EQ(wrapped.lines[1].runs[0].text, "fed");
}

TEST_F(TextLayoutTest, MixedLineSplitsIntoRunsWhoseFacesHaveEveryGlyph) {
    FontLibrary& fonts = FontLibrary::Shared();
    const std::string line = ArabicShaper::Shape("\u0645\u0631\u062D\u0628\u0627 Hello 42", true, true);
    const TextLayout layout = LayoutText(line, settings_);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    ASSERT_GE(runs.size(), 2u);
    bool sawArabic = false, sawLatin = false;
    std::string joined;
    for (const GlyphRun& run : runs) {
        joined += run.text;
        // Glyphs are looked up by code point, so the UTF-8 bytes are decoded first; spaces and
        // digits need a glyph in their run's face too.
        for (char32_t c : DecodeUtf8(run.text)) {
            EXPECT_TRUE(fonts.HasGlyph(run.face, c))
                << std::hex << static_cast<unsigned>(c) << " in " << fonts.FacePath(run.face);
            sawArabic = sawArabic || IsArabic(c);
            sawLatin = sawLatin || (c >= U'A' && c <= U'z');
        }
    }
    EXPECT_TRUE(sawArabic && sawLatin);
    // Splitting by face only cuts the line: the runs joined in order give back the shaped text,
    // with nothing reordered.
    EXPECT_EQ(joined, line);
    EXPECT_NE(runs.front().face, runs[1].face);
}

TEST_F(TextLayoutTest, RichTextRunsCarryTheirStyles) {
    settings_.richText = true;
    settings_.color = Color::Black();
    const TextLayout layout = LayoutText("a<color=red>b</color><size=60>c</size>", settings_);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].color, Color::Black());
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[2].size, 60);
    // Runs sit side by side, each starting where the one before it ends, even when the size
    // changes.
    EXPECT_EQ(runs[2].x, runs[1].x + runs[1].width);
    // The largest run raises the ascent of the whole line, so that differently sized runs can
    // share a baseline.
    EXPECT_GT(layout.lines[0].ascent, FontLibrary::Shared().Metrics(runs[0].face, settings_.size).ascent);
}

TEST_F(TextLayoutTest, FontNamesResolveThroughFontconfigAndUnknownNamesFallBack) {
    FontLibrary& fonts = FontLibrary::Shared();
    EXPECT_NE(fonts.FindFontFile("DejaVu Sans").find("DejaVuSans"), std::string::npos);
    EXPECT_EQ(fonts.FindFontFile("No Such Font Family"), "");
    // A name that looks like a path is only looked up as a font name, never returned as a file.
    EXPECT_EQ(fonts.FindFontFile("../../etc/passwd"), "");
    settings_.font = "DejaVu Sans";
    const auto& chain = fonts.Chain(settings_.font, false);
    ASSERT_FALSE(chain.faces.empty());
    // The named font leads the chain.
    EXPECT_NE(fonts.FacePath(chain.faces.front()).find("DejaVuSans"), std::string::npos);
    EXPECT_GT(MeasureText("x", settings_).x, 0);
}

} // namespace
} // namespace platform::text
