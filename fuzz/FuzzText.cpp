// The shaper and the rich-text reader on catalogue titles and descriptions, which come from the
// server as they are.
#include "platform/text/ArabicShaper.h"
#include "platform/text/RichText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool keep = data[0] & 1, hindi = data[0] & 2;
    platform::text::ArabicShaper::Shape(text, keep, hindi);
    platform::text::ParseRichText(text);
    platform::text::ParseColor(text);
    return 0;
}
