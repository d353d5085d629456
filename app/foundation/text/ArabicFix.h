#pragma once
// Shaping of Arabic text for labels that lay text out left to right, with an optional word wrap
// that breaks long words with a hyphen.
#include <string>
#include <vector>

class ArabicFix {
public:
    // Diacritics dropped, Hindi digits on.
    static std::string Fix(const std::string& text);
    static std::string Fix(const std::string& text, bool UseTshkel, bool useHindiNumbers);
    // Word-wrapped to a width in pixels (rounded half to even) before shaping.
    static std::string Fix(const std::string& text, float width);
    static std::string Fix(const std::string& text, bool UseTshkel, bool useHindiNumbers, float width);

    // Lines of at most width / 10 characters; a word longer than a line is cut with a "-".
    static std::string WordWrap(const std::string& text, int width);
    // Splits at any of the split characters: a white-space split character is a token of its
    // own, any other stays at the end of the piece before it. The rest is the last token.
    static std::vector<std::string> Explode(const std::string& text, const std::u32string& splitCharacters);
};
