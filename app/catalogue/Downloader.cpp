#include "app/catalogue/Downloader.h"

namespace {

// UTF-8 to UTF-16 code units; a malformed sequence stands for U+FFFD, as a decoder would give.
std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else {
            size_t need = 0;
            char32_t min = 0;
            if ((c & 0xE0) == 0xC0) { need = 1; cp = c & 0x1F; min = 0x80; }
            else if ((c & 0xF0) == 0xE0) { need = 2; cp = c & 0x0F; min = 0x800; }
            else if ((c & 0xF8) == 0xF0) { need = 3; cp = c & 0x07; min = 0x10000; }
            bool ok = need > 0 && i + need < s.size();
            for (size_t k = 1; ok && k <= need; ++k) {
                const unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80) { ok = false; break; }
                cp = (cp << 6) | (cc & 0x3F);
            }
            if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
            if (ok) len = need + 1;
            else cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

} // namespace

std::int32_t Downloader::StringHash32(std::u16string_view text) {
    std::uint32_t h1 = 5381, h2 = 5381;
    for (size_t i = 0; i < text.size() && text[i] != 0; ++i) {
        std::uint32_t& h = (i % 2 == 0) ? h1 : h2;
        h = (h * 33u) ^ static_cast<std::uint32_t>(text[i]);
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::int32_t Downloader::StringHash32(std::string_view utf8) { return StringHash32(std::u16string_view(ToUtf16(utf8))); }

std::string Downloader::FileNameFromURL(std::string_view url) {
    const size_t slash = url.rfind('/');
    const std::string_view fileName = slash == std::string_view::npos ? url : url.substr(slash + 1);
    const size_t dot = fileName.rfind('.');
    // A name that ends in "." has no extension.
    const std::string_view extension =
        (dot == std::string_view::npos || dot + 1 == fileName.size()) ? std::string_view() : fileName.substr(dot);
    return std::to_string(StringHash32(url)) + "_" + std::string(fileName) + std::string(extension);
}
