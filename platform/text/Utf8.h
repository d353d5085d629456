#pragma once
// UTF-8 <-> code points. Text arrives from scenes, archives and the network, so decoding never
// fails: a malformed byte becomes U+FFFD and the rest of the text survives.
#include <string>
#include <string_view>

namespace platform::text {

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view codePoints);
void AppendUtf8(std::string& out, char32_t codePoint);

// Non-spacing marks that sit on the previous letter (Arabic harakat, Latin combining accents,
// joiners). Layout never separates them from their base.
bool IsCombiningMark(char32_t c);
// Letters of the Arabic script blocks, presentation forms and Arabic-Indic digits included.
bool IsArabic(char32_t c);

} // namespace platform::text
