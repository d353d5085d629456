// Reading JSON from outside: nesting past the limit is refused before it becomes a value, brackets
// inside strings do not count, and everything else reads as the library reads it.
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Depth 2 gives "[[]]", and depth 0 gives an empty text.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Json, NestingDepthCountsBracketsOutsideStringsOnly) {
    struct Case {
        const char* name;
        std::string text;
        size_t depth;
    };
    // The depth is the highest number of brackets open at once, not their total. In "]]][[]" the
    // three closing brackets have nothing to close and must not take the count below zero; the two
    // opening ones then give 2.
    const std::vector<Case> cases = {
        {"scalar", "7", 0},
        {"flat object", R"({"a":1,"b":[1,2]})", 2},
        {"brackets in a string", R"({"a":"[[[[{{{{"})", 1},
        {"escaped quote keeps the string open", R"({"a":"\"[[[["})", 1},
        {"escaped backslash closes it", R"(["\\",[[]]])", 3},
        {"closing brackets first", "]]][[]", 2},
        {"at the limit", Nested(platform::kMaxJsonDepth), platform::kMaxJsonDepth},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::JsonNestingDepth(c.text), c.depth) << c.name;
    // A deep text stops the count just past the limit.
    EXPECT_EQ(platform::JsonNestingDepth(Nested(100000)), platform::kMaxJsonDepth + 1);
}

TEST(Json, TooDeepIsRefusedWithItsReasonAndTheLimitItselfReads) {
    std::string error;
    EXPECT_FALSE(platform::ParseJson(Nested(platform::kMaxJsonDepth), &error).is_discarded()) << error;
    for (const std::string& text : {Nested(platform::kMaxJsonDepth + 1), R"({"user":)" + Nested(1000000) + "}"}) {
        // Emptied for each text, so that a message left by the one before cannot satisfy the check
        // below.
        error.clear();
        EXPECT_TRUE(platform::ParseJson(text, &error).is_discarded());
        EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
        EXPECT_TRUE(platform::ParseOrderedJson(text).is_discarded());
        try {
            platform::ReadJson(text);
            ADD_FAILURE() << "a deep text was read";
        } catch (const platform::JsonReadError& e) {
            EXPECT_NE(std::string(e.what()).find("nested too deep"), std::string::npos);
        }
    }
}

TEST(Json, OtherFailuresAreTheLibrarysAndNeverThrowFromParse) {
    std::string error;
    // The number 1e999999 follows JSON's grammar but is beyond a double, which the library reports
    // as a range error and not as a syntax error. Both kinds have to end as a discarded value with
    // a message.
    for (const char* text : {"", "{", "<html>", "1e999999", R"({"a":1,})"}) {
        error.clear();
        EXPECT_TRUE(platform::ParseJson(text, &error).is_discarded()) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_THROW(platform::ReadJson(text), platform::JsonReadError) << text;
    }
    // The closing bracket inside the string neither disturbs the depth count nor ends the list.
    EXPECT_EQ(platform::ReadJson(R"({"a":[1,"]"]})")["a"][1], "]");
}

} // namespace
