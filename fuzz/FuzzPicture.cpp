// The picture decoder on whatever a server sends as a cover, a landing image or a banner.
#include "platform/storage/Codecs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    platform::Image image;
    std::string error;
    if (platform::storage::ImageCodec::Decode(data, size, image, error)) {
        // A decoded picture is whole and within the bounds.
        if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4 ||
            image.width > platform::storage::ImageCodec::MaxSide ||
            image.height > platform::storage::ImageCodec::MaxSide)
            __builtin_trap();
    }
    return 0;
}
