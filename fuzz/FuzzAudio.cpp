// The sound decoder on whatever a server sends as a voice-over or an archive holds as a clip.
#include "platform/storage/Codecs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    platform::AudioData audio;
    std::string error;
    if (platform::storage::AudioCodec::Decode(data, size, audio, error)) {
        if (audio.channels <= 0 || audio.sampleRate <= 0 || audio.Length() > platform::storage::AudioCodec::MaxSeconds)
            __builtin_trap();
    }
    return 0;
}
