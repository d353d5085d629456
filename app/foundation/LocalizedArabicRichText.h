#pragma once
// Rich-text labels in right-to-left mode: the text is shaped around its tags, which stay in place.
#include <string>

class LocalizedArabicRichText {
public:
    // Per line: the tags are lifted out, the rest is shaped (diacritics kept, Latin digits) and
    // put back in logical order, and the tags go back at their places.
    static std::string FixText(const std::string& text);
};
