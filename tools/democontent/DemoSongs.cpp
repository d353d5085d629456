/*
 * Makes the parts of a demo song and joins them into a video. The music is computed from a seed,
 * the spoken words are brought to the same rate and length, and a row of simple pictures is
 * painted, two for each second. WriteSongClip then puts pictures and sound into work files and
 * runs ffmpeg on them. Everything is measured against SongSeconds, so sound and pictures end
 * together.
 */
#include "tools/democontent/DemoSongs.h"

#include "platform/storage/Codecs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace democontent {
namespace {

// Used for both the music and the voice, so that the same index means the same moment in either
// track.
constexpr int kRate = 22050;

struct Paint {
    std::uint8_t r, g, b;
};

void Dot(platform::Image& img, int x, int y, Paint c) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    std::uint8_t* p = img.Pixel(x, y);
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
}

// Fills the pixels whose centre the test takes, in the box given.
template <typename Inside> void Shape(platform::Image& img, int x0, int y0, int x1, int y1, Paint c, Inside inside) {
    // The box is cut to the image here, so a shape may lie partly or wholly outside it.
    for (int y = std::max(0, y0); y <= std::min(img.height - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(img.width - 1, x1); ++x)
            if (inside(x, y)) Dot(img, x, y, c);
}

void Circle(platform::Image& img, int cx, int cy, int r, Paint c) {
    Shape(img, cx - r, cy - r, cx + r, cy + r, c,
          [&](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

void Rect(platform::Image& img, int x0, int y0, int x1, int y1, Paint c) {
    Shape(img, x0, y0, x1, y1, c, [](int, int) { return true; });
}

// A triangle with its apex at (cx, top) and its base from cx - half to cx + half at bottom.
void Roof(platform::Image& img, int cx, int top, int bottom, int half, Paint c) {
    // Compares by cross-multiplying, which avoids rounding from an integer division. With top 0,
    // bottom 40 and half 50, row 20 takes pixels up to 25 from the centre, half the base as
    // expected.
    Shape(img, cx - half, top, cx + half, bottom, c,
          [&](int x, int y) { return std::abs(x - cx) * (bottom - top) <= (y - top) * half; });
}

// One big thing a child names at once, on a sky over a meadow.
platform::Image Picture(int kind, unsigned seed, int w, int h) {
    std::mt19937 random(seed);
    platform::Image img(w, h);
    const int ground = h * 2 / 3;
    // Painted from back to front: the meadow covers the sky's last row, and the thing itself goes
    // over both.
    Rect(img, 0, 0, w - 1, ground, {120, 190, 250});
    Rect(img, 0, ground, w - 1, h - 1, {110, 190, 90});
    const int s = h / 4;
    // Keeps the centre in the middle half of the width: 160 to 479 for a width of 640. The width
    // must be at least 2, or the remainder would divide by zero.
    const int cx = w / 4 + static_cast<int>(random() % static_cast<unsigned>(w / 2));
    switch (kind % 4) {
    case 0: // the sun with its rays
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            Circle(img, cx + static_cast<int>(1.5 * s * std::cos(a)), h / 3 + static_cast<int>(1.5 * s * std::sin(a)),
                   s / 5, {255, 200, 40});
        }
        Circle(img, cx, h / 3, s, {255, 215, 50});
        break;
    case 1: // a house
        Rect(img, cx - s, ground - s * 3 / 2, cx + s, ground, {240, 120, 90});
        Roof(img, cx, ground - s * 5 / 2, ground - s * 3 / 2, s * 5 / 4, {150, 60, 60});
        Rect(img, cx - s / 4, ground - s * 3 / 4, cx + s / 4, ground, {110, 70, 40});
        break;
    case 2: // a tree
        Rect(img, cx - s / 5, ground - s * 3 / 2, cx + s / 5, ground, {130, 85, 45});
        Circle(img, cx, ground - s * 2, s, {40, 140, 60});
        break;
    default: // a fish in a pond
        // The pond is taller than the meadow and is cut at the lower edge: at height 240 its
        // centre is row 200 and its radius 60, so it runs from row 140 to the last one.
        Circle(img, cx, ground + (h - ground) / 2, s, {70, 140, 230});
        Circle(img, cx, ground + (h - ground) / 2, s / 2, {255, 140, 40});
        // The fish's tail, a small triangle that starts inside the body so that no gap shows.
        Roof(img, cx + s / 2, ground + (h - ground) / 2 - s / 3, ground + (h - ground) / 2 + s / 3, s / 3,
             {255, 140, 40});
        break;
    }
    return img;
}

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

} // namespace

platform::AudioData SongMusic(unsigned seed) {
    // A major triad per bar, played as an arpeggio over its root an octave down.
    static const double roots[] = {261.63, 349.23, 392.00, 220.00};
    std::mt19937 random(seed);
    platform::AudioData audio;
    audio.sampleRate = kRate;
    audio.channels = 1;
    const size_t frames = static_cast<size_t>(SongSeconds * kRate);
    // A quarter of a second, rounded down to 5512 samples, so a bar of four beats is 22048.
    const size_t beat = kRate / 4;
    audio.samples.resize(frames);
    // The seed only chooses the root of the first bar; the others follow in table order. There are
    // thus four different tunes, and seeds that agree here sound the same.
    const unsigned start = random() % 4;
    for (size_t i = 0; i < frames; ++i) {
        const size_t bar = i / (beat * 4), step = (i / beat) % 4;
        const double root = roots[(start + bar) % 4];
        // Ratios to the root: the root itself, its major third, its fifth and the octave.
        static const double steps[] = {1.0, 1.25, 1.5, 2.0};
        // local runs from 0 to just under 1 within each beat, and the note fades with it, so every
        // beat is struck afresh. Sample 5512 starts step 1 at full strength.
        const double t = static_cast<double>(i) / kRate, local = static_cast<double>(i % beat) / beat;
        const double note = std::sin(2 * M_PI * root * steps[step] * t) * (1 - local);
        const double bass = std::sin(2 * M_PI * root / 2 * t) * 0.5;
        // The sum cannot exceed 0.3 + 0.15 x 0.5 = 0.375, which leaves headroom for a voice on
        // top.
        audio.samples[i] = static_cast<float>(0.3 * note + 0.15 * bass);
    }
    return audio;
}

platform::AudioData SongVoice(const platform::AudioData& spoken) {
    platform::AudioData voice;
    voice.sampleRate = kRate;
    voice.channels = 1;
    // Silence for the whole song first: words that are too short are followed by silence, and
    // words that are too long are cut at the end.
    voice.samples.assign(static_cast<size_t>(SongSeconds * kRate), 0.0f);
    const size_t frames = spoken.Frames();
    if (frames == 0 || spoken.sampleRate <= 0) return voice;
    for (size_t i = 0; i < voice.samples.size(); ++i) {
        // Nearest sample of the spoken words, channels mixed.
        const size_t from = static_cast<size_t>(static_cast<double>(i) * spoken.sampleRate / kRate);
        // Speech at 44100 is read at every second frame, so sample 100 takes frame 200. Past the
        // last frame the rest stays silent.
        if (from >= frames) break;
        float sum = 0;
        // The samples are interleaved by channel. Their mean is taken, not their sum, so stereo
        // speech comes out no louder than mono.
        for (int ch = 0; ch < spoken.channels; ++ch) sum += spoken.samples[from * spoken.channels + ch];
        voice.samples[i] = sum / static_cast<float>(spoken.channels);
    }
    return voice;
}

std::vector<platform::Image> SongPictures(unsigned seed, int width, int height) {
    std::vector<platform::Image> pictures;
    const int count = static_cast<int>(SongSeconds * 2);
    // i / 2 sets both the kind and the seed, so the two pictures of a second are identical and the
    // scene changes once a second. Seed 6 starts with kinds 2, 2, 3, 3 and then goes round to 0.
    // Taking seed % 4 before the cast keeps the kind small and never negative.
    for (int i = 0; i < count; ++i)
        pictures.push_back(
            Picture(static_cast<int>(seed % 4) + i / 2, seed + static_cast<unsigned>(i / 2), width, height));
    return pictures;
}

bool WriteSongClip(const std::string& workDir, const std::vector<platform::Image>& pictures,
                   const platform::AudioData& sound, const std::string& path, std::string* error) {
    using platform::storage::AudioCodec;
    using platform::storage::ImageCodec;
    const std::string frames = workDir + "/clip-frames";
    std::error_code ec;
    // ffmpeg reads numbered frames until one is missing, so pictures left from a longer clip would
    // be taken as part of this one.
    std::filesystem::remove_all(frames, ec);
    std::filesystem::create_directories(frames, ec);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string why;
    for (size_t i = 0; i < pictures.size(); ++i) {
        std::vector<std::uint8_t> png;
        // The numbers start at 0 without padding, to match frame%d in the command. The stream
        // closes at the end of each round, so the picture is complete before ffmpeg runs.
        std::ofstream out(frames + "/frame" + std::to_string(i) + ".png", std::ios::binary | std::ios::trunc);
        if (!ImageCodec::EncodePng(pictures[i], png, why)) return Fail(error, "cannot encode a clip picture: " + why);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) return Fail(error, "cannot write the clip's pictures");
    }
    const std::string tune = workDir + "/clip-sound.wav";
    {
        std::vector<std::uint8_t> wav;
        if (!AudioCodec::Encode(sound, AudioCodec::Format::Wav, wav, why))
            return Fail(error, "cannot encode the clip's sound: " + why);
        // The enclosing block closes this stream, which flushes the sound to disk before ffmpeg
        // opens it.
        std::ofstream out(tune, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        if (!out) return Fail(error, "cannot write the clip's sound");
    }
    // Two pictures a second, shown at 10 frames a second: SongSeconds x 10 frames exactly; the
    // index at the front, so a player can start before the whole file is there.
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -y -framerate 2 -i '" + frames + "/frame%d.png' -i '" + tune +
        "' -c:v libx264 -preset fast -pix_fmt yuv420p -r 10 -c:a aac -b:a 48k -t " + std::to_string(SongSeconds) +
        " -movflags +faststart -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1 -threads 1 -f "
        "mp4 '" +
        path + "' >/dev/null 2>&1";
    // A missing ffmpeg also gives a non-zero result, from the shell. Its messages are discarded by
    // the command, so the error can only name the file.
    if (std::system(command.c_str()) != 0) return Fail(error, "ffmpeg could not make " + path);
    return true;
}

// Has no leading slash, so a caller that needs a server path must add one: id "abc" gives
// "hosting/files/abc_360p.mp4".
std::string StreamClipPath(const std::string& hostingId) { return "hosting/files/" + hostingId + "_360p.mp4"; }

} // namespace democontent
