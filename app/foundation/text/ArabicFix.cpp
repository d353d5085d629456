/*
 * Wraps text and hands it to ArabicShaper. The short Fix overloads only fill in defaults, and the
 * width overload runs WordWrap before it shapes. WordWrap takes its tokens from Explode and counts
 * decoded code points, not UTF-8 bytes, so an Arabic letter counts as one.
 */
#include "app/foundation/text/ArabicFix.h"

#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

using platform::text::DecodeUtf8;
using platform::text::EncodeUtf8;

namespace {
const std::u32string kWrapSplitCharacters = U" -\t";
bool IsWrapWhiteSpace(char32_t c) { return c == U' ' || c == U'\t'; }
int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }
} // namespace

std::string ArabicFix::Fix(const std::string& text) { return Fix(text, false, true); }

std::string ArabicFix::Fix(const std::string& text, bool UseTshkel, bool useHindiNumbers) {
    return platform::text::ArabicShaper::Shape(text, UseTshkel, useHindiNumbers);
}

std::string ArabicFix::Fix(const std::string& text, float width) { return Fix(text, false, true, width); }

std::string ArabicFix::Fix(const std::string& text, bool UseTshkel, bool useHindiNumbers, float width) {
    // Wrapping has to come first: shaping puts Arabic in display order, and cutting that into
    // lines would put the end of a sentence on the first line.
    return Fix(WordWrap(text, RoundHalfToEven(width)), UseTshkel, useHindiNumbers);
}

// With the wrap characters, "a-b c" gives "a-", "b", " ", "c". Two split characters in a row, or
// one at the end, give an empty token.
std::vector<std::string> ArabicFix::Explode(const std::string& text, const std::u32string& splitCharacters) {
    std::u32string s = DecodeUtf8(text);
    std::vector<std::string> tokens;
    size_t p = 0;
    for (;;) {
        size_t q = s.find_first_of(splitCharacters, p);
        if (q == std::u32string::npos) break;
        char32_t split = s[q];
        if (IsWrapWhiteSpace(split) || split == U'\n' || split == U'\r') {
            tokens.push_back(EncodeUtf8(s.substr(p, q - p)));
            tokens.push_back(EncodeUtf8(std::u32string(1, split)));
        } else {
            tokens.push_back(EncodeUtf8(s.substr(p, q - p + 1)));
        }
        p = q + 1;
    }
    tokens.push_back(EncodeUtf8(s.substr(p)));
    return tokens;
}

std::string ArabicFix::WordWrap(const std::string& text, int width) {
    // Below two characters a line the cut would take nothing (or less) each pass and never end.
    const size_t limit = static_cast<size_t>(std::max(width / 10, 2));
    std::u32string out;
    size_t count = 0;
    for (const std::string& token : Explode(text, kWrapSplitCharacters)) {
        std::u32string t = DecodeUtf8(token);
        if (count + t.size() > limit) {
            if (count > 0) {
                out += U'\n';
                count = 0;
            }
            // With a limit of 10, a word of 25 characters becomes 9 and a hyphen, 9 and a hyphen,
            // then 7, which stays open for the next token.
            while (t.size() > limit) {
                out += t.substr(0, limit - 1);
                out += U"-\n";
                t.erase(0, limit - 1);
            }
            // A space that did not fit is dropped here, so the new line does not start with it.
            size_t firstNonSpace = 0;
            while (firstNonSpace < t.size() &&
                   (IsWrapWhiteSpace(t[firstNonSpace]) || t[firstNonSpace] == U'\n' || t[firstNonSpace] == U'\r' ||
                    t[firstNonSpace] == U'\v' || t[firstNonSpace] == U'\f'))
                ++firstNonSpace;
            t.erase(0, firstNonSpace);
        }
        out += t;
        count += t.size();
    }
    return EncodeUtf8(out);
}
