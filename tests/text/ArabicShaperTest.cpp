/*
 * Checks that Arabic text in reading order comes out as joined glyph forms in the left-to-right
 * order they are drawn in. A table of short inputs runs through one parameterised test, each row
 * giving the two switches (keep diacritics, Hindi digits) and the exact result. Separate tests
 * then check properties of a whole sentence, the free function against the class, and input that
 * is not valid UTF-8.
 */
#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters and digits. In the expected text the first letter read stands rightmost: beh beh
// beh gives FE90 (final), FE92 (medial), FE91 (initial).
struct ShapeCase {
    const char* name;
    const char* input;
    bool keepDiacritics;
    bool hindiDigits;
    const char* expected;
};

// Expected texts are written as code points in display order (left to right).
const ShapeCase kCases[] = {
    {"Empty", "", false, true, ""},
    {"IsolatedBeh", "\u0628", false, true, "\uFE8F"},
    {"InitialAndFinal", "\u0628\u0628", false, true, "\uFE90\uFE91"},
    {"InitialMedialFinal", "\u0628\u0628\u0628", false, true, "\uFE90\uFE92\uFE91"},
    {"RightJoiningDalBreaksTheWord", "\u062F\u0628", false, true, "\uFE8F\uFEA9"},
    {"LamAlefIsolated", "\u0644\u0627", false, true, "\uFEFB"},
    {"LamAlefFinalAfterSeen", "\u0633\u0644\u0627\u0645", false, true, "\uFEE1\uFEFC\uFEB3"},
    {"LamAlefWithHamzaAbove", "\u0644\u0623", false, true, "\uFEF7"},
    {"LamAlefWithHamzaBelow", "\u0644\u0625", false, true, "\uFEF9"},
    {"LamAlefWithMadda", "\u0644\u0622", false, true, "\uFEF5"},
    {"CombiningHamzaComposesIntoTheLigature", "\u0644\u0627\u0654", false, true, "\uFEF7"},
    {"DiacriticDropped", "\u0628\u064E\u0628", false, true, "\uFE90\uFE91"},
    {"DiacriticKeptAfterItsLetter", "\u0628\u064E\u0628", true, true, "\uFE90\uFE91\u064E"},
    {"ShaddaAndDammatanKept", "\u0628\u0651\u064C", true, false, "\uFE8F\u0651\u064C"},
    {"HindiDigits", "123", false, true, "\u0661\u0662\u0663"},
    {"WesternDigitsKept", "123", false, false, "123"},
    {"NumberKeepsItsOrderAfterArabic", "\u0628 12", false, true, "\u0661\u0662 \uFE8F"},
    {"LatinOnlyUnchanged", "abc", false, true, "abc"},
    {"LatinWordsKeepTheirOrder", "hello world", false, false, "hello world"},
    {"LatinThenArabic", "abc \u0628\u0628", false, true, "\uFE90\uFE91 abc"},
    {"ArabicThenLatin", "\u0628\u0628 abc", false, true, "abc \uFE90\uFE91"},
    {"TwoArabicWordsReversed", "\u0628\u0628 \u062F", false, true, "\uFEA9 \uFE90\uFE91"},
    {"BracketsMirrored", "(\u0628)", false, true, "(\uFE8F)"},
    {"NeutralsOnlyReadRightToLeft", "?!", false, true, "!?"},
    {"LinesKeepTheirOrder", "\u0628\u0628\n\u0644\u0627", false, true, "\uFE90\uFE91\n\uFEFB"},
    {"EmptyLineKept", "\u0628\n\n\u062F", false, true, "\uFE8F\n\n\uFEA9"},
    {"CarriageReturnStaysAtLineEnd", "\u0628\u0628\r\n\u0628", false, true, "\uFE90\uFE91\r\n\uFE8F"},
    {"JoinersRemovedAfterJoining", "\u0628\u200D", false, true, "\uFE91"},
};

class ArabicShaperCases : public ::testing::TestWithParam<ShapeCase> {};

// The comparison is exact, so a stray joiner, a mark on the wrong side of its letter or a moved
// line break fails the row.
TEST_P(ArabicShaperCases, GivesDisplayOrderPresentationForms) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(ArabicShaper::Shape(c.input, c.keepDiacritics, c.hindiDigits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ArabicShaperCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the result by code point ranges rather than by a full expected text: no letter may be
// left in its unjoined base form, no Western digit may remain, and marks may appear only when
// asked for.
TEST(ArabicShaper, SentenceLeavesNoBaseArabicLetters) {
    // "Once upon a time there was a little girl" with harakat, and a number.
    const std::string sentence =
        "\u0643\u064E\u0627\u0646\u064E \u064A\u064E\u0627 \u0645\u064E\u0627 \u0643\u064E\u0627\u0646\u064E "
        "\u0641\u0650\u064A \u0642\u064E\u062F\u0650\u064A\u0645\u0650 "
        "\u0627\u0644\u0632\u0651\u064E\u0645\u064E\u0627\u0646\u0650 7";
    // Both settings go through the same checks, so dropping the marks must not change how the
    // letters join or where the number goes.
    for (bool keep : {false, true}) {
        const std::u32string shaped = DecodeUtf8(ArabicShaper::Shape(sentence, keep, true));
        int marks = 0;
        for (char32_t c : shaped) {
            EXPECT_FALSE(c >= 0x0621 && c <= 0x064A) << std::hex << static_cast<unsigned>(c);
            EXPECT_FALSE(c >= U'0' && c <= U'9');
            if (c >= 0x064B && c <= 0x0652) ++marks;
        }
        // The sentence is full of marks, so the count must be above 0 when they are kept and
        // exactly 0 when they are dropped.
        EXPECT_EQ(marks > 0, keep);
        EXPECT_EQ(shaped.front(), U'\u0667'); // the number ends the sentence, so it is leftmost
    }
}

TEST(ArabicShaper, FreeFunctionMatchesTheShaper) {
    EXPECT_EQ(ShapeArabic("\u0644\u0627 1", true, true), ArabicShaper::Shape("\u0644\u0627 1", true, true));
}

// The byte FF can never occur in UTF-8, so it must turn into U+FFFD while the letters on both
// sides stay. The literal is split after \xFF because a hex escape takes in every hex digit that
// follows, and "b" is one.
TEST(ArabicShaper, MalformedUtf8SurvivesAsReplacementCharacter) {
    EXPECT_EQ(ArabicShaper::Shape("a\xFF"
                                  "b",
                                  false, false),
              "a\uFFFD"
              "b");
}

} // namespace
} // namespace platform::text
