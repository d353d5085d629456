/*
 * Makes demo archives, video clips and voice-overs from seeds, with speech where espeak-ng is
 * installed. WriteArchive picks the story, song or activity builder, which fills a table of
 * entries and a manifest that names them. It then rejects empty entries, adds the manifest and
 * passes the table to WriteZip. Narration supplies the speech through files in the work directory
 * and falls back to a short tune. Failures come back as false with a text in the optional error,
 * while the encoding helpers report theirs as an empty string.
 */
#include "tools/democontent/DemoArchives.h"
#include "tools/democontent/DemoColoring.h"
#include "tools/democontent/DemoJigsaw.h"
#include "tools/democontent/DemoShadows.h"
#include "tools/democontent/DemoSongs.h"

#include "platform/core/Image.h"
#include "platform/storage/Codecs.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace democontent {
namespace {

using Velmoro::Engine::Ver_2::Content;
using CategoryType = Velmoro::Engine::Ver_2::Category::CategoryType;
using platform::AudioData;
using platform::Image;
using platform::storage::AudioCodec;
using platform::storage::ImageCodec;

// Every entry carries this time (2024-06-01 00:00 UTC), so the zip does not depend on the day.
constexpr time_t kEntryTime = 1717200000;

// How the JSON of a level points at another asset of the same archive. The name must be a manifest
// key, as in {"asset": "archive:Level1_Background"}.
nlohmann::json Ref(const std::string& name) { return {{"asset", "archive:" + name}}; }

// An activity of kind "story" counts as a story too, so this has to be tested before the plain
// activity case: Activity has no branch for that kind and would fail.
bool IsStoryArchive(const Content& c) {
    return c.SceneCategory == CategoryType::Story ||
           (c.SceneCategory == CategoryType::Activity && c.CategoryData == "story");
}

std::string Title(const Content& c) { return c.EnglishTitle.empty() ? c.Title : c.EnglishTitle; }

// Returns false so that a caller can set the message and leave in one statement. A null error
// drops the text.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

} // namespace

// Grain in the low bits of every channel: a picture that compresses about as badly as a photo.
void Grain(Image& img, unsigned seed) {
    // The engine's sequence is fixed by the standard, so one seed gives the same grain everywhere.
    std::mt19937 random(seed);
    for (size_t i = 0; i < img.rgba.size(); ++i) {
        // Every fourth byte is alpha and stays as it was, so the grain never changes how opaque a
        // pixel is.
        if (i % 4 == 3) continue;
        // The top two bits stay and the low six are replaced: a channel of 200 keeps 192 and ends
        // up anywhere from 192 to 255.
        img.rgba[i] = static_cast<std::uint8_t>((img.rgba[i] & 0xC0) | (random() & 0x3F));
    }
}

std::string Png(const Image& img) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The encoder's message is dropped here. Callers see only the empty string, which WriteArchive
    // turns into an error naming the entry.
    if (!ImageCodec::EncodePng(img, bytes, error)) return {};
    return std::string(bytes.begin(), bytes.end());
}

std::string Wav(const AudioData& audio) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!AudioCodec::Encode(audio, AudioCodec::Format::Wav, bytes, error)) return {};
    return std::string(bytes.begin(), bytes.end());
}

// A tune of notes from a pentatonic scale, each fading out so that none clicks.
AudioData Melody(unsigned seed, double seconds, double noteSeconds, float volume) {
    static const double scale[] = {261.63, 293.66, 329.63, 392.00, 440.00, 523.25};
    std::mt19937 random(seed);
    AudioData audio;
    audio.sampleRate = 22050;
    audio.channels = 1;
    const size_t frames = static_cast<size_t>(seconds * audio.sampleRate);
    // Must come to at least one frame, since it is the divisor below. For 0.25 s it is 5512 frames
    // (5512.5 cut down), so a tune of 1.5 s, 33075 frames, has six full notes and three frames of
    // a seventh.
    const size_t noteFrames = static_cast<size_t>(noteSeconds * audio.sampleRate);
    audio.samples.resize(frames);
    double freq = scale[0];
    for (size_t i = 0; i < frames; ++i) {
        if (i % noteFrames == 0) freq = scale[random() % 6];
        // Time restarts with each note, so every note begins at the sine's zero, while the fade
        // has brought the one before it almost to silence.
        const double t = static_cast<double>(i % noteFrames) / audio.sampleRate;
        const double fade = 1.0 - static_cast<double>(i % noteFrames) / noteFrames;
        audio.samples[i] = static_cast<float>(volume * fade * std::sin(2 * M_PI * freq * t));
    }
    return audio;
}

ArchiveBuilder::ArchiveBuilder(std::string workDir) : workDir_(std::move(workDir)) {
    std::error_code ec;
    std::filesystem::create_directories(workDir_, ec);
    // Looked up once per builder. Without the tool, every narration becomes a melody.
    speech_ = Run("command -v espeak-ng >/dev/null 2>&1");
}

// An activity of an unknown kind has an empty list and therefore no archive, which agrees with
// Activity refusing it.
bool ArchiveBuilder::HasArchive(const Content& content) {
    return content.SceneCategory != CategoryType::VideoStream && !RequiredAssets(content).empty();
}

// These are manifest names, not paths in the zip. Each must match a key that the builder for that
// content writes, so rename them in both places.
std::vector<std::string> ArchiveBuilder::RequiredAssets(const Content& c) {
    if (IsStoryArchive(c)) return {"StoryData"};
    if (c.SceneCategory == CategoryType::Song) return {"Music", "VO"};
    if (c.SceneCategory != CategoryType::Activity) return {};
    if (c.CategoryData == "coloring") return {"Image", "Colors"};
    if (c.CategoryData == "drawing") return {"Colors"};
    if (c.CategoryData == "drag_drop") return {"Data"};
    if (c.CategoryData == "jigsaw") return {"Background", "Data"};
    return {};
}

std::string ArchiveBuilder::Narration(const std::string& text, bool arabic, unsigned seed) {
    return Narration(text, Voice{arabic ? "ar" : "en", 50, 140}, seed);
}

// Every call reuses the same two files in the work directory, so builders running at the same time
// need directories of their own.
std::string ArchiveBuilder::Narration(const std::string& text, const Voice& voice, unsigned seed) {
    if (speech_) {
        const std::string textFile = workDir_ + "/speech.txt";
        const std::string wavFile = workDir_ + "/speech.wav";
        {
            // The inner block closes the file before the command runs. Otherwise the text could
            // still sit in the stream's buffer when the tool reads it.
            std::ofstream out(textFile, std::ios::binary | std::ios::trunc);
            out << text;
        }
        // The text goes by file, never through the shell; the voice is the tool's own constant.
        const std::string command = "espeak-ng -v " + voice.name + " -p " + std::to_string(voice.pitch) + " -s " +
                                    std::to_string(voice.speed) + " -f '" + textFile + "' -w '" + wavFile +
                                    "' >/dev/null 2>&1";
        if (Run(command)) {
            std::ifstream in(wavFile, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            // A plain WAV header takes 44 bytes, so a file no longer than that holds no sound and
            // the melody is used instead.
            if (bytes.str().size() > 44) return bytes.str();
        }
    }
    // The seed matters only here: different seeds let lines without speech still sound different.
    return Wav(Melody(seed, 1.5, 0.25, 0.4f));
}

bool ArchiveBuilder::Song(const Content& c, Entries& entries, nlohmann::json& manifest, std::string* error) {
    // Unsigned arithmetic wraps for large IDs instead of overflowing. WriteSongVideo has to use
    // the same factor to get the same music.
    const unsigned seed = static_cast<unsigned>(c.ID) * 2003u;
    const bool arabic = c.ContentLanguage == Content::Language::Arabic;
    const std::string said = Narration(arabic ? c.Title : Title(c), arabic, seed + 1);
    AudioData spoken;
    std::string why;
    // Narration returns a whole WAV file, while SongVoice works on samples, so the speech is
    // decoded here and encoded again below.
    if (!AudioCodec::Decode(reinterpret_cast<const std::uint8_t*>(said.data()), said.size(), spoken, why))
        return Fail(error, "cannot read the voice of " + c.ID_string() + ": " + why);
    entries["audio/Music.wav"] = {Wav(SongMusic(seed)), true};
    entries["audio/VO.wav"] = {Wav(SongVoice(spoken)), true};
    manifest["Music"] = {{"type", "audioclip"}, {"entry", "audio/Music.wav"}};
    manifest["VO"] = {{"type", "audioclip"}, {"entry", "audio/VO.wav"}};
    return true;
}

// The kind in CategoryData chooses the branch. PNG entries are stored as they are because their
// data is already deflated; JSON and WAV entries are compressed.
bool ArchiveBuilder::Activity(const Content& c, Entries& entries, nlohmann::json& manifest, std::string* error) {
    const unsigned seed = static_cast<unsigned>(c.ID) * 3001u;
    const std::string& kind = c.CategoryData;
    if (kind == "coloring") {
        entries["Image.png"] = {Png(ColoringPage(1600, 1200, seed)), false};
        manifest["Image"] = {{"type", "texture"}, {"entry", "Image.png"}};
        entries["Colors.json"] = {nlohmann::json{{"Colors", ColoringPalette()}}.dump(1), true};
        manifest["Colors"] = {{"type", "json"}, {"entry", "Colors.json"}};
    } else if (kind == "drawing") {
        // The bright colouring palette: a child's felt pens.
        entries["Colors.json"] = {nlohmann::json{{"Colors", ColoringPalette()}}.dump(1), true};
        manifest["Colors"] = {{"type", "json"}, {"entry", "Colors.json"}};
    } else if (kind == "jigsaw") {
        // Three grids over upright pictures of about one size (the scene's camera frames a picture
        // of 800 x 1000 with its scattered pieces): 2 x 2; 3 x 2 over a picture that neither count
        // divides; and a wanted 6 x 4, which the loader's grid rule brings to its largest, 3 x 2.
        struct Layout {
            int width, height, rows, columns;
        };
        // For the Arabic picture, 801 = 2 x 400 + 1 across and 1001 = 3 x 333 + 2 down, so the
        // pieces cannot all be the same whole number of pixels.
        const Layout layout = c.ContentLanguage == Content::Language::Arabic    ? Layout{801, 1001, 3, 2}
                              : c.ContentLanguage == Content::Language::English ? Layout{800, 1000, 6, 4}
                                                                                : Layout{800, 1000, 2, 2};
        entries["Background.png"] = {Png(JigsawPicture(layout.width, layout.height, seed)), false};
        manifest["Background"] = {{"type", "texture"}, {"entry", "Background.png"}};
        entries["Data.json"] = {nlohmann::json{{"Rows", layout.rows}, {"Columns", layout.columns}}.dump(1), true};
        manifest["Data"] = {{"type", "json"}, {"entry", "Data.json"}};
    } else if (kind == "drag_drop") {
        // Three levels of three pictures of things, each with its word spoken in the content's
        // language; exactly one per level is the right answer, whose shadow the zone shows.
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        std::mt19937 random(seed);
        const bool arabic = c.ContentLanguage == Content::Language::Arabic;
        const auto& things = ShadowThings();
        for (int level = 1; level <= 3; ++level) {
            const std::string prefix = "Level" + std::to_string(level);
            entries["pictures/" + prefix + "_Background.png"] = {Png(ShadowBackground(960, 840, level - 1)), false};
            manifest[prefix + "_Background"] = {{"type", "sprite"},
                                                {"entry", "pictures/" + prefix + "_Background.png"}};
            nlohmann::ordered_json objects = nlohmann::ordered_json::array();
            // Drawn once per level, before its objects, so each level has exactly one right answer
            // and a given seed always picks the same ones.
            const int right = static_cast<int>(random() % 3);
            for (int o = 0; o < 3; ++o) {
                // Runs from 0 to 8 without repeating: level 2, object 1 gives 4. The list of
                // things needs at least nine entries, and a further level would need three more.
                const size_t index = static_cast<size_t>((level - 1) * 3 + o);
                const ShadowThing& thing = things[index];
                const std::string name = prefix + "_" + thing.name;
                entries["pictures/" + name + ".png"] = {Png(ShadowPicture(index, 256)), false};
                // The added numbers are 17 to 19, 34 to 36 and 51 to 53 for the three levels, so
                // no two words share a fallback melody's seed.
                entries["audio/" + name + ".wav"] = {
                    Narration(arabic ? thing.arabic : thing.english, arabic, seed + 17u * level + o), true};
                manifest[name] = {{"type", "sprite"}, {"entry", "pictures/" + name + ".png"}};
                // Picture and sound have the same base name, and the suffix keeps the sound from
                // replacing the picture's record in the manifest.
                manifest[name + "_Sound"] = {{"type", "audioclip"}, {"entry", "audio/" + name + ".wav"}};
                nlohmann::ordered_json object;
                object["Image"] = Ref(name);
                object["Sound"] = Ref(name + "_Sound");
                object["isRightAnswer"] = o == right;
                objects.push_back(object);
            }
            nlohmann::ordered_json record;
            record["Background"] = Ref(prefix + "_Background");
            // Both colour tables have one row per level and are indexed by level - 1, so a fourth
            // level needs a row in each.
            static const std::array<std::array<double, 4>, 3> frames{
                {{1.0, 0.96, 0.85, 1.0}, {0.9, 0.97, 1.0, 1.0}, {0.95, 1.0, 0.9, 1.0}}};
            static const std::array<std::array<double, 4>, 3> borders{
                {{1.0, 0.48, 0.42, 1.0}, {0.31, 0.7, 1.0, 1.0}, {0.36, 0.82, 0.54, 1.0}}};
            record["ContainerColor"] = frames[static_cast<size_t>(level - 1)];
            record["ContainerBorderColor"] = borders[static_cast<size_t>(level - 1)];
            record["Objects"] = objects;
            levels.push_back(record);
        }
        entries["Data.json"] = {nlohmann::ordered_json{{"Levels", levels}}.dump(1), true};
        manifest["Data"] = {{"type", "json"}, {"entry", "Data.json"}};
    } else {
        return Fail(error, "no archive for the activity kind \"" + kind + "\"");
    }
    return true;
}

bool ArchiveBuilder::WriteArchive(const Content& c, const std::string& path, std::string* error) {
    Entries entries;
    nlohmann::json manifest = nlohmann::json::object();
    bool ok = false;
    if (IsStoryArchive(c)) ok = Story(c, entries, manifest, error);
    else if (c.SceneCategory == CategoryType::Song) ok = Song(c, entries, manifest, error);
    else if (c.SceneCategory == CategoryType::Activity) ok = Activity(c, entries, manifest, error);
    else return Fail(error, "a " + platform::EnumToName(c.SceneCategory) + " has no archive");
    if (!ok) return false;
    // Png and Wav report failure only through empty bytes, and this is where it is caught, before
    // anything is written to the path.
    for (const auto& [name, entry] : entries)
        if (entry.bytes.empty()) return Fail(error, "cannot make " + name + " of " + c.ID_string());
    // Added last, when the builder has finished the manifest.
    entries["manifest.json"] = {manifest.dump(1), true};
    return WriteZip(path, entries, error);
}

// An existing file at the path is replaced. The entries must stay unchanged until zip_close,
// because libzip reads their buffers only then.
bool ArchiveBuilder::WriteZip(const std::string& path, const Entries& entries, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return Fail(error, "cannot create " + path);
    // Entries in name order, one fixed time, no extra fields: the same bytes on every run.
    for (const auto& [name, entry] : entries) {
        // The final 0 leaves the bytes owned by the entry table: libzip neither copies nor frees
        // them.
        zip_source_t* source = zip_source_buffer(z, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(z, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive takes over the source only when adding it succeeds; after a failure it
            // is still ours to free.
            if (source) zip_source_free(source);
            zip_discard(z);
            return Fail(error, "cannot add " + name + " to " + path);
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // Level 9 is the strongest deflate setting and means nothing for stored entries.
        zip_set_file_compression(z, i, entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9);
        zip_file_set_mtime(z, i, kEntryTime, 0);
    }
    if (zip_close(z) != 0) {
        // A failed close leaves the handle open, so the message has to be read before zip_discard
        // frees it.
        const std::string why = zip_strerror(z);
        zip_discard(z);
        return Fail(error, "cannot write " + path + ": " + why);
    }
    return true;
}

bool ArchiveBuilder::WriteSongVideo(const Content& c, const std::string& path, std::string* error) {
    // The same music as the song's archive, so picture and tracks are one length.
    const unsigned seed = static_cast<unsigned>(c.ID) * 2003u;
    return WriteSongClip(workDir_, SongPictures(seed, 320, 180), SongMusic(seed), path, error);
}

// The factor differs from the songs': ID 7 gives seed 35021 here and 14021 there, so a stream does
// not repeat the tune of the song with that ID.
bool ArchiveBuilder::WriteStreamClip(const Content& c, const std::string& path, std::string* error) {
    const unsigned seed = static_cast<unsigned>(c.ID) * 5003u;
    return WriteSongClip(workDir_, SongPictures(seed, 640, 360), SongMusic(seed), path, error);
}

bool ArchiveBuilder::WriteVoiceOver(const std::string& text, bool arabic, unsigned seed, const std::string& path,
                                    std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(workDir_, ec);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // A name of its own, since Narration writes speech.wav in the same directory.
    const std::string wav = workDir_ + "/voice.wav";
    {
        std::ofstream out(wav, std::ios::binary | std::ios::trunc);
        out << Narration(text, arabic, seed);
        if (!out) return Fail(error, "cannot write the voice-over's sound");
    }
    // The bitexact flags, the dropped metadata, ID3 tag and Xing header, and the single thread
    // keep run-dependent details out of the MP3, so the same sound gives the same bytes with the
    // same ffmpeg.
    const std::string command = "ffmpeg -hide_banner -loglevel error -y -i '" + wav +
                                "' -c:a libmp3lame -b:a 64k -fflags +bitexact -flags:a +bitexact -map_metadata -1 "
                                "-write_xing 0 -id3v2_version 0 -threads 1 -f mp3 '" +
                                path + "' >/dev/null 2>&1";
    if (!Run(command)) return Fail(error, "ffmpeg could not make the voice-over " + path);
    return true;
}

} // namespace democontent
