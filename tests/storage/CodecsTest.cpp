#include "platform/storage/Codecs.h"

#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

using platform::AudioData;
using platform::Image;
using platform::storage::AudioCodec;
using platform::storage::ImageCodec;

namespace {

Image Gradient(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
            p[2] = 128;
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    }
    return image;
}

AudioData Sine(int rate, int channels, double seconds) {
    AudioData audio;
    audio.sampleRate = rate;
    audio.channels = channels;
    size_t frames = static_cast<size_t>(rate * seconds);
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            audio.samples.push_back(0.5f * std::sin(2 * M_PI * 440.0 * (c + 1) * i / rate));
    }
    return audio;
}

} // namespace

TEST(ImageCodec, PngRoundTripIsExact) {
    Image source = Gradient(37, 21);
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(ImageCodec::EncodePng(source, png, error)) << error;
    Image decoded;
    ASSERT_TRUE(ImageCodec::Decode(png, decoded, error)) << error;
    EXPECT_EQ(decoded.width, 37);
    EXPECT_EQ(decoded.height, 21);
    EXPECT_EQ(decoded.rgba, source.rgba);
}

TEST(ImageCodec, JpegRoundTripIsClose) {
    Image source = Gradient(64, 48);
    std::vector<std::uint8_t> jpeg;
    std::string error;
    ASSERT_TRUE(ImageCodec::EncodeJpeg(source, 95, jpeg, error)) << error;
    Image decoded;
    ASSERT_TRUE(ImageCodec::Decode(jpeg, decoded, error)) << error;
    ASSERT_EQ(decoded.width, 64);
    ASSERT_EQ(decoded.height, 48);
    double total = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            for (int c = 0; c < 3; ++c) total += std::abs(decoded.Pixel(x, y)[c] - source.Pixel(x, y)[c]);
            EXPECT_EQ(decoded.Pixel(x, y)[3], 255) << "JPEG has no alpha";
        }
    }
    EXPECT_LT(total / (64 * 48 * 3), 4.0);
}

TEST(ImageCodec, GarbageTruncatedAndHugePicturesAreRefused) {
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(ImageCodec::EncodePng(Gradient(16, 16), png, error));
    Image out;
    std::vector<std::uint8_t> garbage(500, 0x5a);
    EXPECT_FALSE(ImageCodec::Decode(garbage, out, error));
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    EXPECT_FALSE(ImageCodec::Decode(cut, out, error));
    EXPECT_TRUE(out.Empty());
    // A header claiming 100000 x 100000 pixels is refused before any decoding.
    std::vector<std::uint8_t> huge = png;
    huge[16] = 0;
    huge[17] = 1;
    huge[18] = 0x86;
    huge[19] = 0xa0;
    huge[20] = 0;
    huge[21] = 1;
    huge[22] = 0x86;
    huge[23] = 0xa0;
    EXPECT_FALSE(ImageCodec::Decode(huge, out, error));
    EXPECT_NE(error.find("out of bounds"), std::string::npos);
    EXPECT_FALSE(ImageCodec::Decode(nullptr, 0, out, error));
}

struct AudioCase {
    AudioCodec::Format format;
    const char* name;
    double maxError; // mean absolute sample error allowed
};

class AudioRoundTrip : public ::testing::TestWithParam<AudioCase> {};

TEST_P(AudioRoundTrip, EncodedSoundDecodesToTheSameSignal) {
    const AudioCase& c = GetParam();
    AudioData source = Sine(44100, 2, 0.5);
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(AudioCodec::Encode(source, c.format, bytes, error)) << error;
    AudioData decoded;
    ASSERT_TRUE(AudioCodec::Decode(bytes, decoded, error)) << c.name << ": " << error;
    EXPECT_EQ(decoded.sampleRate, 44100);
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_NEAR(decoded.Length(), 0.5, 0.06);
    if (c.maxError > 0) {
        double total = 0;
        size_t n = std::min(decoded.samples.size(), source.samples.size());
        for (size_t i = 0; i < n; ++i) total += std::abs(decoded.samples[i] - source.samples[i]);
        EXPECT_LT(total / n, c.maxError);
    } else {
        // Lossy codecs shift the signal in time; its loudness stays.
        double energy = 0;
        for (float s : decoded.samples) energy += s * s;
        EXPECT_NEAR(std::sqrt(energy / decoded.samples.size()), 0.5 / std::sqrt(2.0), 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioRoundTrip,
                         ::testing::Values(AudioCase{AudioCodec::Format::Wav, "wav", 1e-3},
                                           AudioCase{AudioCodec::Format::Ogg, "ogg", 0},
                                           AudioCase{AudioCodec::Format::Mp3, "mp3", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioCodec, GarbageAndTruncatedSoundsAreRefused) {
    AudioData out;
    std::string error;
    std::vector<std::uint8_t> garbage(4096);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    EXPECT_FALSE(AudioCodec::Decode(garbage, out, error));
    std::vector<std::uint8_t> wav;
    ASSERT_TRUE(AudioCodec::Encode(Sine(22050, 1, 0.2), AudioCodec::Format::Wav, wav, error));
    std::vector<std::uint8_t> header(wav.begin(), wav.begin() + 44);
    EXPECT_FALSE(AudioCodec::Decode(header, out, error));
    EXPECT_TRUE(out.samples.empty());
}

namespace {

std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Decodes here, with a watchdog that ends the run when the decoder does not return: a hang
// fails at once instead of waiting for the test's time-out. (The decode stays on this thread:
// the image library keeps per-thread state that a thread of our own would leave behind.)
bool ReturnsWithin(double seconds, const char* what, const std::function<bool()>& decode) {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return done; })) {
            std::fprintf(stderr, "the %s decoder does not return\n", what);
            std::abort();
        }
    });
    const bool decoded = decode();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    return decoded;
}

bool DecodesWithin(const std::vector<std::uint8_t>& bytes, double seconds) {
    return ReturnsWithin(seconds, "picture", [&] {
        Image out;
        std::string error;
        return ImageCodec::Decode(bytes, out, error);
    });
}

} // namespace

// The image library's PNG reader ignores short reads; a file that ends early must still end the
// decode, with an error.
TEST(ImageCodec, APngThatEndsEarlyFailsInsteadOfLoopingForEver) {
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(ImageCodec::EncodePng(Gradient(64, 64), png, error));
    const std::string whole(png.begin(), png.end());
    const size_t idat = whole.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    const std::vector<std::vector<std::uint8_t>> cases{
        // An 8x8 header, then a text chunk announcing 64 bytes of which 4 are there.
        FromHex("89504e470d0a1a0a0000000d49484452000000080000000808020000004b6d29dc000000407445587461626364"),
        {png.begin(), png.begin() + long(idat) + 4},  // before the picture data
        {png.begin(), png.begin() + long(idat) + 20}, // inside the picture data
        {png.begin(), png.begin() + long(idat) - 2},  // inside the length of the data chunk
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_FALSE(DecodesWithin(cases[i], 10));
    }
}

// Found by the fuzzer: 43 bytes of PNG announcing a 2 GB text chunk made the picture library take
// 2 GB of memory before it found the data missing. Refused before it gets there.
TEST(ImageCodec, AChunkLongerThanThePngIsRefusedWithoutMakingRoomForIt) {
    const std::vector<std::uint8_t> png =
        FromHex("89504e470d0a1a0a0000000d49484452000000080000000808020000004b6d29dc7a000000744558746364");
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    Image out;
    std::string error;
    EXPECT_FALSE(ImageCodec::Decode(png, out, error));
    EXPECT_NE(error.find("runs past the end"), std::string::npos) << error;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "kilobytes taken at the peak";
}

// A JPEG header (a frame of 257 x 257) over an SVG body that a loader chosen by content would
// draw at 12000 x 12000. No byte of the header is zero, so a text search finds the SVG.
TEST(ImageCodec, OnlyTheDetectedFormatsLoaderDecodes) {
    const std::string file =
        std::string("\xff\xd8\xff\xc0\x01\x01\x08\x01\x01\x01\x01") +
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="12000" height="12000"><rect width="9" height="9"/></svg>)";
    Image out;
    std::string error;
    EXPECT_FALSE(ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), out, error))
        << out.width << "x" << out.height;
    EXPECT_TRUE(out.Empty());
}

// A short file can hold a long sound (an hour of silence is a few hundred kilobytes of Ogg): what
// it decodes to is bounded by the setting, refused by the header's length before decoding.
TEST(AudioCodec, ASoundDecodingToMoreThanTheSettingIsRefused) {
    AudioData source = Sine(44100, 2, 3.0); // 3 s of stereo: 1,058,400 bytes of floats
    for (const AudioCodec::Format format : {AudioCodec::Format::Ogg, AudioCodec::Format::Wav}) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(AudioCodec::Encode(source, format, bytes, error)) << error;
        AudioData out;
        platform::Settings::Set("maxDecodedAudioBytes", 1000000);
        EXPECT_FALSE(AudioCodec::Decode(bytes, out, error));
        EXPECT_EQ(error, "The sound decodes to more than the 1000000 bytes allowed (the setting maxDecodedAudioBytes)");
        EXPECT_TRUE(out.samples.empty());
        platform::Settings::Set("maxDecodedAudioBytes", 1100000);
        EXPECT_TRUE(AudioCodec::Decode(bytes, out, error)) << error;
        platform::Settings::Set("maxDecodedAudioBytes", nullptr);
        EXPECT_TRUE(AudioCodec::Decode(bytes, out, error)) << error;
    }
}

// 42 bytes of FLAC header claim 10^9 frames of eight channels at 384 kHz: within the hour, but
// room for them all would be 32 GB.
TEST(AudioCodec, AHeaderClaimingAHugeLengthIsRefusedWithoutThrowing) {
    std::vector<std::uint8_t> flac{'f', 'L', 'a', 'C', 0x80, 0x00, 0x00, 34};            // the last block: STREAMINFO
    for (std::uint8_t b : {0x10, 0x00, 0x10, 0x00, 0, 0, 0, 0, 0, 0}) flac.push_back(b); // block and frame sizes
    const std::uint64_t rate = 384000, channels = 8, bits = 16, frames = 1000000000;
    const std::uint64_t packed = rate << 44 | (channels - 1) << 41 | (bits - 1) << 36 | frames;
    for (int shift = 56; shift >= 0; shift -= 8) flac.push_back(std::uint8_t(packed >> shift));
    flac.resize(flac.size() + 16, 0); // the MD5 of the samples
    ASSERT_EQ(flac.size(), 42u);
    AudioData out;
    std::string error;
    bool decoded = true;
    EXPECT_NO_THROW(decoded = AudioCodec::Decode(flac, out, error));
    EXPECT_FALSE(decoded);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.samples.empty());
}

// An Ogg Vorbis file whose headers are broken: the sound library keeps what it allocated for
// them when it refuses the file (about 5.8 KB each time), so such files must not reach it.
// Found by the fuzzer: a WAV whose "LIST" chunk claims 4 GB in a 158-byte file kept the sound
// library reading it for minutes. A chunk running past the end of the file is refused at once.
TEST(AudioCodec, AWavChunkLargerThanTheFileIsRefusedAtOnce) {
    const std::vector<std::uint8_t> list = FromHex(
        "524946466603000057415645666d7420100000000100010040010000053e0000020010004c495354ffffffffffffffffffff"
        "fffffffffffff7ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
        "ffffffffffffffffffffffffffffffffffffff1a000000494e464f695346540e0000004c67766632372e313030006461746120"
        "030000");
    // Found by the fuzzer as well: the "INFO" list fits, a sub-chunk inside it claims 4 GB.
    const std::vector<std::uint8_t> info = FromHex(
        "5249464666039c0057415645666d7420100000000100010040dd0000808461746100f0ff4c4953541a000000494e464f"
        "495346acf3ffffffb39ed4302e32372e303000000000000000");
    AudioData out;
    std::string error;
    for (const auto* file : {&list, &info}) {
        EXPECT_FALSE(ReturnsWithin(10, "sound", [&] { return AudioCodec::Decode(*file, out, error); }));
        EXPECT_NE(error.find("broken WAV"), std::string::npos) << error;
    }
    // A whole WAV, with a chunk after its samples, still decodes.
    std::vector<std::uint8_t> wav;
    ASSERT_TRUE(AudioCodec::Encode(Sine(8000, 1, 0.1), AudioCodec::Format::Wav, wav, error));
    for (char c : std::string("LIST\x04\0\0\0INFO")) wav.push_back(std::uint8_t(c));
    EXPECT_TRUE(AudioCodec::Decode(wav, out, error)) << error;
}

TEST(AudioCodec, BrokenOggVorbisHeadersLeakNothing) {
    std::vector<std::uint8_t> ogg;
    std::string error;
    ASSERT_TRUE(AudioCodec::Encode(Sine(22050, 1, 0.2), AudioCodec::Format::Ogg, ogg, error));
    // The first page holds the identification header alone; the comment and setup headers follow.
    const size_t firstPage = 27 + ogg[26] + [&] {
        size_t body = 0;
        for (int i = 0; i < ogg[26]; ++i) body += ogg[27 + i];
        return body;
    }();
    ASSERT_LT(firstPage, ogg.size());
    std::vector<std::uint8_t> damagedSetup = ogg;
    for (size_t i = firstPage + 40; i < std::min(ogg.size(), firstPage + 400); ++i) damagedSetup[i] ^= 0x5a;
    // Found by the fuzzer: a stray "OggS" before the stream, which the sound library skips to open
    // the Vorbis stream behind it (then cut after its identification header).
    const std::vector<std::uint8_t> behindDamage = FromHex(
        "4f676753c44f676753000200000000000000001457823f000000005d4bab820"
        "11e01766f726269730000000001401f00000000000080570000000000009901");
    const std::vector<std::vector<std::uint8_t>> cases{
        {ogg.begin(), ogg.begin() + long(firstPage)},      // ends after the identification header
        {ogg.begin(), ogg.begin() + long(firstPage) + 60}, // ends inside the next headers
        damagedSetup,
        behindDamage,
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        AudioData out;
        EXPECT_FALSE(AudioCodec::Decode(cases[c], out, error)); // once, for anything allocated only once
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 100; ++i) AudioCodec::Decode(cases[c], out, error);
        const size_t after = mallinfo2().uordblks;
        EXPECT_LT(after, before + 64 * 1024) << (after - before) / 100 << " bytes kept per decode";
    }
}
