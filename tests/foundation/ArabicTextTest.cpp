#include "app/foundation/text/ArabicFix.h"
#include "app/foundation/text/BidirectionalSupport.h"
#include "app/foundation/text/LocalizedArabicRichText.h"

#include "platform/text/ArabicShaper.h"

#include <gtest/gtest.h>

namespace {
std::string Shape(const std::string& s, bool diacritics, bool hindi) {
    return platform::text::ArabicShaper::Shape(s, diacritics, hindi);
}
const std::string kSalam = "سلام"; // four letters, one word
} // namespace

TEST(BidirectionalSupport, RunsAreShapedOrKeptAndKeepTheirOrder) {
    struct Case {
        std::string name, in, out;
    };
    std::vector<Case> cases{
        // Punctuation counts as right to left, even in English text.
        {"latin with punctuation", "Hello, world 42", "Hello" + Shape(",", true, true) + " world 42"},
        {"empty", "", ""},
        {"latin then arabic", "abc " + kSalam, "abc " + Shape(kSalam, true, true)},
        {"arabic then latin", kSalam + " abc", Shape(kSalam, true, true) + " abc"},
        {"crlf", "ab\r\ncd", "ab\ncd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BidirectionalSupport::Fix(c.in), c.out);
    }
    // Plain Latin words without punctuation come back unchanged.
    EXPECT_EQ(BidirectionalSupport::Fix("abc def"), "abc def");
}

TEST(ArabicFix, WordWrapCutsLongWordsAndBreaksLines) {
    EXPECT_EQ(ArabicFix::WordWrap("abcdefghijklmnopqrstuvwxy", 100), "abcdefghi-\njklmnopqr-\nstuvwxy");
    EXPECT_EQ(ArabicFix::WordWrap("one two three four", 100), "one two \nthree four");
    EXPECT_EQ(ArabicFix::WordWrap("well-known word", 60), "well-\nknown \nword");
    // Narrow widths still end: two characters a line at the least.
    EXPECT_EQ(ArabicFix::WordWrap("abcd", 5), "a-\nb-\ncd");
    EXPECT_EQ(ArabicFix::WordWrap("abcd", -40), "a-\nb-\ncd");
}

TEST(ArabicFix, ExplodeKeepsWhiteSpaceAsTokensAndHyphensOnTheirPiece) {
    EXPECT_EQ(ArabicFix::Explode("a b-c\td", U" -\t"), (std::vector<std::string>{"a", " ", "b-", "c", "\t", "d"}));
    EXPECT_EQ(ArabicFix::Explode("ab ", U" "), (std::vector<std::string>{"ab", " ", ""}));
}

TEST(ArabicFix, FixWrapsWithTheWidthRoundedHalfToEvenThenShapes) {
    const std::string word = "abcdefghijklmnopqrstuvwxy";
    EXPECT_EQ(ArabicFix::Fix(word, 100.4f), Shape(ArabicFix::WordWrap(word, 100), false, true));
    // 25 rounds to 24 (limit 2), 35 to 36 (limit 3).
    EXPECT_EQ(ArabicFix::Fix("abcd", 25.0f), Shape(ArabicFix::WordWrap("abcd", 24), false, true));
    EXPECT_EQ(ArabicFix::Fix("abcdef", 35.0f), Shape(ArabicFix::WordWrap("abcdef", 36), false, true));
    EXPECT_EQ(ArabicFix::Fix("123"), Shape("123", false, true));
}

TEST(LocalizedArabicRichText, FixTextKeepsTagsAndReversesTheShapedText) {
    std::string shaped = Shape(kSalam, true, false);
    // The shaped word back in logical order.
    std::string logical = LocalizedArabicRichText::FixText(kSalam);
    EXPECT_NE(logical, shaped);
    EXPECT_EQ(LocalizedArabicRichText::FixText("<b>" + kSalam), "<b>" + logical);
    // A stray ">" before the first tag is dropped and the tag is still lifted out and put back.
    EXPECT_EQ(LocalizedArabicRichText::FixText(">x<b>" + kSalam), "x<b>" + LocalizedArabicRichText::FixText(kSalam));
    // Two tags: the text between them is reversed, the tags stay.
    EXPECT_EQ(LocalizedArabicRichText::FixText("<b>ab</b>"), "<b>b</b>a");
    EXPECT_EQ(LocalizedArabicRichText::FixText("<b></b>"), "<b></b>");
    EXPECT_EQ(LocalizedArabicRichText::FixText("ab\ncd"), "ba\ndc");
}
