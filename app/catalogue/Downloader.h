#pragma once
// The fetch-and-cache service. For now only its naming of stored files lives here: the names must
// stay exactly as they are, because files stored by earlier runs are found by them.
#include <cstdint>
#include <string>
#include <string_view>

class Downloader {
public:
    // A 32-bit hash over UTF-16 code units: two accumulators from 5381, even units into the first
    // and odd units into the second (h = h * 33 ^ unit), ending at the text's end or a unit of 0;
    // the result h1 + h2 * 1566083941 read as signed.
    static std::int32_t StringHash32(std::u16string_view text);
    // The same over a UTF-8 text, taken as the UTF-16 units it stands for.
    static std::int32_t StringHash32(std::string_view utf8);
    // The hash in decimal, "_", the URL's file name (after the last "/") and its extension (from
    // the file name's last "." on).
    static std::string FileNameFromURL(std::string_view url);
};
