#pragma once
// CPU-side pictures and sound samples: what decoders produce and what textures, labels and audio
// clips are made from. Shared here so that facilities need not depend on each other for them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Interleaved 32-bit float samples in -1..1.
struct AudioData {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }
};

} // namespace platform
