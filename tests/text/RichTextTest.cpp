/*
 * Checks the parser that splits markup into runs of text, each with its own bold, colour and size.
 * A table compares whole run lists, covering nesting, tags that are not understood and stray angle
 * brackets. Colour parsing is then tested on its own, since it also has to refuse bad values.
 */
#include "platform/text/RichText.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

// These helpers build the expected styles. An empty colour or size means that no tag set it, which
// differs from a tag that sets the default value.
TextStyle Bold() { return {true, std::nullopt, std::nullopt}; }
TextStyle Colored(Color c, bool bold = false) { return {bold, c, std::nullopt}; }
TextStyle Sized(int size) { return {false, std::nullopt, size}; }
const Color kRed{1, 0, 0, 1};

struct RichCase {
    const char* name;
    const char* markup;
    std::vector<StyledRun> expected;
};

class RichTextCases : public ::testing::TestWithParam<RichCase> {};

// The whole list is compared, so the number of runs counts too: "a</b>b" must give one run "ab",
// not "a" and "b".
TEST_P(RichTextCases, ParsesIntoStyledRuns) { EXPECT_EQ(ParseRichText(GetParam().markup), GetParam().expected); }

// A closing tag returns to the style outside it: size 10, then 20, then 10 again. A tag with an
// unknown name or a bad value stays in the text as written. In "a<<b>c" the first "<" opens no tag
// and is kept, so the runs are "a<" and a bold "c". The alpha digits 80 are 128 of 255.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextCases,
    ::testing::Values(RichCase{"Empty", "", {}}, RichCase{"PlainText", "hello", {{"hello", {}}}},
                      RichCase{"Bold", "a<b>b</b>c", {{"a", {}}, {"b", Bold()}, {"c", {}}}},
                      RichCase{"HexColor", "<color=#FF0000>r</color>", {{"r", Colored(kRed)}}},
                      RichCase{
                          "HexColorWithAlpha", "<color=#00FF0080>g</color>", {{"g", Colored({0, 1, 0, 128 / 255.0f})}}},
                      RichCase{"NamedColor", "<color=red>r</color>x", {{"r", Colored(kRed)}, {"x", {}}}},
                      RichCase{"Size", "<size=40>big</size>", {{"big", Sized(40)}}},
                      RichCase{"Nested", "<b><color=red>x</color>y</b>", {{"x", Colored(kRed, true)}, {"y", Bold()}}},
                      RichCase{"InnerSizeRestoresOuter",
                               "<size=10>a<size=20>b</size>c</size>",
                               {{"a", Sized(10)}, {"b", Sized(20)}, {"c", Sized(10)}}},
                      RichCase{"UnknownTagIsText", "<i>x</i>", {{"<i>x</i>", {}}}},
                      RichCase{"BadColorIsText", "<color=nope>x", {{"<color=nope>x", {}}}},
                      RichCase{"BadSizeIsText", "<size=big>x", {{"<size=big>x", {}}}},
                      RichCase{"StrayGreaterThanKept", "a > b<b>c</b>", {{"a > b", {}}, {"c", Bold()}}},
                      RichCase{"LessThanWithoutCloseKept", "1 < 2", {{"1 < 2", {}}}},
                      RichCase{"LessThanBeforeATag", "a<<b>c", {{"a<", {}}, {"c", Bold()}}},
                      RichCase{"UnmatchedClosingTagDropped", "a</b>b", {{"ab", {}}}},
                      RichCase{"TagsAreCaseInsensitive", "<B>x</B>", {{"x", Bold()}}},
                      RichCase{"ArabicText", "<b>\u0646\u0639\u0645</b>", {{"\u0646\u0639\u0645", Bold()}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A short form with one digit per channel works, a missing alpha means opaque, and names ignore
// case. A wrong number of digits, a character that is not hex, or an empty string gives no colour
// rather than a default one.
TEST(RichText, ParsesColours) {
    EXPECT_EQ(ParseColor("#FFF"), Color(1, 1, 1, 1));
    EXPECT_EQ(ParseColor("#000000"), Color(0, 0, 0, 1));
    EXPECT_EQ(ParseColor("White"), Color(1, 1, 1, 1));
    EXPECT_FALSE(ParseColor("#12345"));
    EXPECT_FALSE(ParseColor("#GG0000"));
    EXPECT_FALSE(ParseColor(""));
}

} // namespace
} // namespace platform::text
