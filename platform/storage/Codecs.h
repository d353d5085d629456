#pragma once
// Decoders and encoders of pictures and sounds, behind our own functions so that no caller sees the
// libraries. All of them are bounded (picture size, sound length) and survive garbage: a bad input
// gives false and an error text. They may run on a worker thread.
// <cstddef> first: Image.h uses size_t without including it.
#include <cstddef>

#include "platform/core/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::storage {

class ImageCodec {
public:
    static constexpr int MaxSide = 16384;
    static constexpr std::int64_t MaxPixels = 64ll * 1024 * 1024;

    // PNG or JPEG (found by content, not by name) into straight RGBA8.
    static bool Decode(const std::uint8_t* data, size_t size, Image& out, std::string& error);
    static bool Decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error) {
        return Decode(bytes.data(), bytes.size(), out, error);
    }
    static bool EncodePng(const Image& image, std::vector<std::uint8_t>& out, std::string& error);
    // quality 1..100
    static bool EncodeJpeg(const Image& image, int quality, std::vector<std::uint8_t>& out, std::string& error);
};

class AudioCodec {
public:
    static constexpr double MaxSeconds = 60.0 * 60.0;

    // MP3, OGG Vorbis or WAV (found by content) into interleaved float samples. A sound that
    // decodes to more than the setting maxDecodedAudioBytes (its length by channels by rate, as
    // floats) is refused before a sample is decoded when its header says so, else as soon as the
    // decoded samples pass it: a small file of an hour of silence would take gigabytes.
    static bool Decode(const std::uint8_t* data, size_t size, AudioData& out, std::string& error);
    static bool Decode(const std::vector<std::uint8_t>& bytes, AudioData& out, std::string& error) {
        return Decode(bytes.data(), bytes.size(), out, error);
    }
    enum class Format { Wav, Ogg, Mp3 };
    // Writes samples in the format (test fixtures, recordings).
    static bool Encode(const AudioData& audio, Format format, std::vector<std::uint8_t>& out, std::string& error);
};

} // namespace platform::storage
