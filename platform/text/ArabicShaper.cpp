#include "platform/text/ArabicShaper.h"

#include "platform/text/Utf8.h"

#include <fribidi.h>

#include <vector>

namespace platform::text {
namespace {

// Marks of the Arabic script that are dropped when diacritics are not wanted: the harakat,
// shadda, sukun, the superscript alef and the Quranic annotation marks.
bool IsArabicMark(char32_t c) {
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || (c >= 0x06E7 && c <= 0x06E8) ||
           (c >= 0x06EA && c <= 0x06ED) || (c >= 0x08D3 && c <= 0x08FF);
}

// Invisible controls that only steer joining or bidi; once the line is shaped and ordered they
// have done their work, and fonts draw most of them as boxes.
bool IsInvisibleControl(char32_t c) {
    return c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// Canonical composition of hamza and madda written as marks, so that "alef + hamza above" joins
// and ligates like the precomposed letter (and survives when marks are dropped).
char32_t Compose(char32_t base, char32_t mark) {
    switch (mark) {
    case 0x0653: return base == 0x0627 ? 0x0622 : 0;
    case 0x0654:
        switch (base) {
        case 0x0627: return 0x0623;
        case 0x0648: return 0x0624;
        case 0x064A: return 0x0626;
        case 0x06C1: return 0x06C2;
        case 0x06D2: return 0x06D3;
        case 0x06D5: return 0x06C0;
        default: return 0;
        }
    case 0x0655: return base == 0x0627 ? 0x0625 : 0;
    default: return 0;
    }
}

std::u32string Prepare(std::u32string_view line, bool keepDiacritics, bool useHindiDigits) {
    std::u32string out;
    out.reserve(line.size());
    for (char32_t c : line) {
        if (c == 0xFEFF) continue; // a byte-order mark; FriBiDi also uses this value as its filler
        if (!out.empty()) {
            if (char32_t composed = Compose(out.back(), c)) {
                out.back() = composed;
                continue;
            }
        }
        if (!keepDiacritics && IsArabicMark(c)) continue;
        if (useHindiDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        out.push_back(c);
    }
    return out;
}

} // namespace

std::u32string ArabicShaper::ShapeLine(std::u32string_view line, bool keepDiacritics, bool useHindiDigits) {
    std::u32string str = Prepare(line, keepDiacritics, useHindiDigits);
    if (str.empty()) return str;
    const auto len = static_cast<FriBidiStrIndex>(str.size());
    std::vector<FriBidiChar> chars(str.begin(), str.end());
    std::vector<FriBidiCharType> types(str.size());
    std::vector<FriBidiBracketType> brackets(str.size());
    std::vector<FriBidiLevel> levels(str.size());
    std::vector<FriBidiArabicProp> joining(str.size());

    fribidi_get_bidi_types(chars.data(), len, types.data());
    fribidi_get_bracket_types(chars.data(), len, types.data(), brackets.data());
    // The labels are Arabic labels: every line is a right-to-left paragraph, whatever it starts with.
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction, levels.data())) return str;
    fribidi_get_joining_types(chars.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    // Mirroring swaps brackets at right-to-left levels, so "(" keeps opening towards its text once
    // the line is drawn left to right.
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), len, joining.data(), chars.data());
    // FRIBIDI_FLAG_REORDER_NSM (in the defaults) keeps each mark after its letter in visual order.
    if (!fribidi_reorder_line(flags, types.data(), len, 0, direction, levels.data(), chars.data(), nullptr)) return str;

    std::u32string out;
    out.reserve(chars.size());
    for (FriBidiChar c : chars)
        if (!IsInvisibleControl(c)) out.push_back(c);
    return out;
}

std::string ArabicShaper::Shape(std::string_view text, bool keepDiacritics, bool useHindiDigits) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        const bool carriageReturn = !line.empty() && line.back() == '\r';
        if (carriageReturn) line.remove_suffix(1);
        out += EncodeUtf8(ShapeLine(DecodeUtf8(line), keepDiacritics, useHindiDigits));
        if (carriageReturn) out.push_back('\r');
        if (end == std::string_view::npos) break;
        out.push_back('\n');
        start = end + 1;
    }
    return out;
}

} // namespace platform::text
