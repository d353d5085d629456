/*
 * Cuts the text into runs of one direction and joins them again in their original order. ClassOf
 * sorts each character, the loop in Fix closes a run when the direction turns, and only
 * right-to-left runs pass through ArabicShaper. White space has no direction of its own and joins
 * a neighbouring run.
 */
#include "app/foundation/text/BidirectionalSupport.h"

#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf8.h"

using platform::text::DecodeUtf8;
using platform::text::EncodeUtf8;

namespace {

enum class Direction { LTR, RTL, Neutral };

bool IsWhiteSpace(char32_t c) { return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0; }

// Punctuation by its Unicode category (connector, dash, open, close, initial, final, other) for
// the code points below 256 that the rule looks at; every code point from 256 up is right to left
// anyway.
bool IsPunctuationBelow256(char32_t c) {
    switch (c) {
    case U'!':
    case U'"':
    case U'#':
    case U'%':
    case U'&':
    case U'\'':
    case U'(':
    case U')':
    case U'*':
    case U',':
    case U'-':
    case U'.':
    case U'/':
    case U':':
    case U';':
    case U'?':
    case U'@':
    case U'[':
    case U'\\':
    case U']':
    case U'_':
    case U'{':
    case U'}':
    case 0xA1:
    case 0xA7:
    case 0xAB:
    case 0xB6:
    case 0xB7:
    case 0xBB:
    case 0xBF: return true;
    default: return false;
    }
}

// These marks count as left to right, so they do not break up a Latin run.
bool IsExcludedPunctuation(char32_t c) {
    return c == U'{' || c == U'}' || c == U'\\' || c == U'_' || c == U'^' || c == U'[' || c == U']';
}

// The order of the tests matters: code points from 256 up are settled first, then punctuation,
// then white space. What is left, such as Latin letters and the digits 0 to 9, is left to right.
Direction ClassOf(char32_t c) {
    if (c >= 256) return Direction::RTL;
    if (IsPunctuationBelow256(c) && !IsExcludedPunctuation(c)) return Direction::RTL;
    if (IsWhiteSpace(c)) return Direction::Neutral;
    return Direction::LTR;
}

// Drops a CR only when an LF follows; a lone CR stays.
void ReplaceCrLf(std::u32string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'\r' && i + 1 < s.size() && s[i + 1] == U'\n') continue;
        out += s[i];
    }
    s = std::move(out);
}

} // namespace

std::string BidirectionalSupport::Fix(const std::string& text) {
    // The first character is read below, so an empty text must leave here.
    if (text.empty()) return text;
    std::u32string s = DecodeUtf8(text);
    ReplaceCrLf(s);
    std::string result;
    // Takes the half-open range [from, to). The digits 0 to 9 are never in a right-to-left run, so
    // the shaper's digit setting does not touch them.
    auto close = [&](size_t from, size_t to, Direction dir) {
        if (to <= from) return;
        std::string run = EncodeUtf8(s.substr(from, to - from));
        if (dir == Direction::RTL) result += platform::text::ArabicShaper::Shape(run, true, true);
        else result += run;
    };
    Direction first = ClassOf(s[0]);
    // Leading white space opens a left-to-right run.
    Direction current = first == Direction::Neutral ? Direction::LTR : first;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        Direction c = ClassOf(s[i]);
        if (c != Direction::Neutral && c != current) {
            close(start, i, current);
            start = i;
            // For an Arabic word, a space and "abc", the run closes at the space and the next one
            // is " abc". With "abc" first, the space stays at the end of the Latin run.
            current = c;
        } else if (c == Direction::Neutral && current == Direction::RTL && i + 1 < s.size() &&
                   ClassOf(s[i + 1]) != Direction::RTL) {
            // The white space goes with the Latin run that follows it.
            close(start, i, current);
            start = i;
            current = Direction::LTR;
        }
    }
    // The loop closes a run only when the next one begins, so the last is still open.
    close(start, s.size(), current);
    std::u32string fixed = DecodeUtf8(result);
    ReplaceCrLf(fixed);
    return EncodeUtf8(fixed);
}
