/*
 * Converts between UTF-8 and code points and classifies code points for the text layout. Decoding
 * and encoding share one policy: whatever is not a valid Unicode scalar value becomes U+FFFD, so
 * neither direction reports an error.
 */
#include "platform/text/Utf8.h"

namespace platform::text {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // Every code point uses up at least one byte, so this capacity is enough.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        // The smallest value that needs this sequence length. It exposes overlong forms: C0 80
        // decodes to 0, below 0x80, and is replaced.
        char32_t minimum = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, minimum = 0x10000;
        } else {
            // A continuation byte without a lead, or F8 and above. Each such byte gets its own
            // replacement.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // j counts the bytes accepted, lead included. For E2 82 41 it stops at 2, so one U+FFFD is
        // written and 41 is then read as "A".
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra); ++j) {
            if (i + j >= s.size()) break;
            const auto c = static_cast<unsigned char>(s[i + j]);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (j <= static_cast<size_t>(extra)) {
            // Truncated sequence: replace what was read and resume at the offending byte.
            out.push_back(0xFFFD);
            i += j;
            continue;
        }
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        // The sequence is complete here, so a bad value is replaced once and its bytes are skipped
        // together.
        out.push_back(cp < minimum || cp > 0x10FFFF || surrogate ? char32_t{0xFFFD} : cp);
        i += j;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Replacing first keeps the branches below to values they can encode; U+FFFD itself takes
    // three bytes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // For U+00E9 the upper bits give C3 and the lower six give A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size() * 2);
    for (char32_t c : codePoints) AppendUtf8(out, c);
    return out;
}

// Includes the zero-width non-joiner and joiner (U+200C, U+200D), so layout keeps them in the run
// of the letter before them.
bool IsCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) ||
           c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) ||
           (c >= 0x06E7 && c <= 0x06E8) || (c >= 0x06EA && c <= 0x06ED) || (c >= 0x08D3 && c <= 0x08FF) ||
           (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200C || c == 0x200D;
}

// The last range stops at FEFE because U+FEFF is the byte order mark, not a letter.
bool IsArabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE);
}

} // namespace platform::text
