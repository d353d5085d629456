#pragma once
// Turns logical Arabic text into text a left-to-right label can draw as is: letters in their
// joined presentation forms (U+FE70..U+FEFF, U+FB50..U+FDFF) with lam-alef ligatures, and every
// line in display order. Labels draw code points left to right, so each line comes back as the
// visual line of a right-to-left paragraph: Arabic reads from the right, while Latin words and
// numbers inside it keep their own order.
#include <string>
#include <string_view>

namespace platform::text {

class ArabicShaper {
public:
    // keepDiacritics keeps the harakat (they stay after the letter they mark); without it every
    // Arabic non-spacing mark is dropped. useHindiDigits turns 0-9 into U+0660..U+0669.
    // Lines are split at "\n" and keep their order; a line's "\r" stays at its end. An empty text
    // gives an empty text.
    static std::string Shape(std::string_view text, bool keepDiacritics, bool useHindiDigits);
    static std::u32string ShapeLine(std::u32string_view line, bool keepDiacritics, bool useHindiDigits);
};

inline std::string ShapeArabic(std::string_view text, bool keepDiacritics, bool useHindiDigits) {
    return ArabicShaper::Shape(text, keepDiacritics, useHindiDigits);
}

} // namespace platform::text
