#pragma once
// The content archives of the demo contents and the songs' videos, following the archive contract
// of each kind: stories hold "StoryData" and one page template per page (a picture and a narration
// sound tagged VO), songs "Music" and "VO", colouring "Image" (line art with closed regions) and
// "Colors", drawing "Colors", shadow matching "Data" (levels with pictures and sounds), jigsaws
// "Background" and "Data".
//
// Everything is drawn and synthesised here from fixed seeds, and zip entries carry one fixed time,
// so every run writes the same bytes. Narration is spoken by espeak-ng when it is installed, else
// it is a short melody. One story (LargeStoryID) is about 20 MB, for the download benchmarks.
#include "app/model/Content.h"
#include "platform/core/Image.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace democontent {

inline constexpr int LargeStoryID = 1;
// The older-story demo: its pages are tappable scenes, narrated text and a drag-and-drop page.
inline constexpr const char* SeasonsStoryTitle = "The Four Seasons";
// The newer-story demos: their pages' things react to taps by name, and the pages reveal, paint,
// play a guessing game and turn grey.
inline constexpr const char* DareStoryTitle = "Dare And The Ant";
inline constexpr const char* VavuvStoryTitle = "Vavuv The Cat";
// The older series' demo: every page one of its tappable picture scenes.
inline constexpr const char* RazeriDOvizStoryTitle = "I Know, Says the Elephant";
// The story that carries its own player: a basket stepped through eleven fruits.
inline constexpr const char* FruitsStoryTitle = "The Fruit Basket";
// The Zorizaz story: eleven tappable pages.
inline constexpr const char* ZorizazStoryTitle = "Zorizaz";
// The ViRereza demo: every page is one of that story's tap-to-discover scenes.
inline constexpr const char* ViRerezaStoryTitle = "A Day with Friends";

// Shared by every kind's generator: encoded pictures and sounds, the songs' tunes, and grain that
// makes a picture compress about as badly as a photo.
std::string Png(const platform::Image& img);
std::string Wav(const platform::AudioData& audio);
platform::AudioData Melody(unsigned seed, double seconds, double noteSeconds, float volume);
void Grain(platform::Image& img, unsigned seed);
// The stories' word card (a word on a white rounded card), a voice made small, and its length.
platform::Image StoryWordCard(const std::string& word, bool arabic);
std::string CompactVoice(const std::string& wav);
float VoiceSeconds(const std::string& wav);

// An espeak-ng voice, pinned: voice name (with its variant), pitch and words per minute.
struct Voice {
    std::string name;
    int pitch = 50;
    int speed = 140;
};
inline constexpr std::size_t LargeStoryBytes = 20u * 1024 * 1024;

class ArchiveBuilder {
public:
    // workDir: a folder for the speech synthesiser's and the video encoder's files.
    explicit ArchiveBuilder(std::string workDir);

    // The contract's asset names for the content's kind (empty: the kind has no archive).
    static std::vector<std::string> RequiredAssets(const Velmoro::Engine::Ver_2::Content& content);
    static bool HasArchive(const Velmoro::Engine::Ver_2::Content& content);

    // Writes the content's archive to path (folders created).
    bool WriteArchive(const Velmoro::Engine::Ver_2::Content& content, const std::string& path, std::string* error);
    // Writes a song's video (pictures of the song, its music) to path with ffmpeg.
    bool WriteSongVideo(const Velmoro::Engine::Ver_2::Content& content, const std::string& path, std::string* error);
    // Writes a streamed video's clip for the hosting stand-in (see DemoSongs.h) to path.
    bool WriteStreamClip(const Velmoro::Engine::Ver_2::Content& content, const std::string& path, std::string* error);

    // Writes an MP3 of the text spoken in Arabic or English (or a melody) to path with ffmpeg: a
    // collection's voice-over.
    bool WriteVoiceOver(const std::string& text, bool arabic, unsigned seed, const std::string& path,
                        std::string* error);

    bool SpeechAvailable() const { return speech_; }

private:
    struct Entry {
        std::string bytes;
        bool compress = true; // pictures and videos are stored as they are
    };
    using Entries = std::map<std::string, Entry>;

    // The story archive being written (DemoArchiveParts.cpp): its entries, its manifest and the
    // names already filed, so a picture or a sound shared by pages is stored once.
    struct Archive {
        Entries& entries;
        nlohmann::json& manifest;
        std::string* error;
        std::set<std::string> made;

        // Adds the entry and its manifest record under name.
        void File(const std::string& entry, std::string bytes, bool compress, const std::string& name,
                  nlohmann::json record);
        // Sets *error to why; false.
        bool Fail(const std::string& why) const;
        // A sprite centred on its pivot, filed once per name (false: it cannot be encoded).
        bool Picture(const std::string& name, const platform::Image& img, float pixelsPerUnit);
        // An audio clip, filed once per name.
        void Sound(const std::string& name, std::string wav);
        // A page's template (its object raised a little, with its components and children), filed
        // and listed in the story's "Data".
        void Page(const std::string& name, const nlohmann::json& components, const nlohmann::json& children,
                  nlohmann::json& story);
        // The story's settings shared by every demo story, filed as "StoryData"; true.
        bool Finish(nlohmann::json& story);
    };
    // The text spoken in the voice, once per run for each (voice, text); compact: made small.
    const std::string& Spoken(const std::string& text, const Voice& voice, unsigned seed, bool compact = true);

    bool Story(const Velmoro::Engine::Ver_2::Content& content, Entries& entries, nlohmann::json& manifest,
               std::string* error);
    bool SeasonsStory(const Velmoro::Engine::Ver_2::Content& content, Entries& entries, nlohmann::json& manifest,
                      std::string* error);
    // The two newer-story demos (DemoNewerStories.cpp).
    bool NewerStory(const Velmoro::Engine::Ver_2::Content& content, Entries& entries, nlohmann::json& manifest,
                    std::string* error);
    bool RazeriDOvizStory(const Velmoro::Engine::Ver_2::Content& content, Entries& entries, nlohmann::json& manifest,
                          std::string* error);
    bool FruitsStory(const Velmoro::Engine::Ver_2::Content& content, Entries& entries, nlohmann::json& manifest,
                     std::string* error);
    bool ZorizazStory(const Velmoro::Engine::Ver_2::Content& content, Entries& entries, nlohmann::json& manifest,
                      std::string* error);
    bool ViRerezaStory(const Velmoro::Engine::Ver_2::Content& content, Entries& entries, nlohmann::json& manifest,
                       std::string* error);
    bool Song(const Velmoro::Engine::Ver_2::Content& content, Entries& entries, nlohmann::json& manifest,
              std::string* error);
    bool Activity(const Velmoro::Engine::Ver_2::Content& content, Entries& entries, nlohmann::json& manifest,
                  std::string* error);
    // The activities of kind "story": the planting game, a story of a title page and the garden.
    bool Planting(const Velmoro::Engine::Ver_2::Content& content, Entries& entries, nlohmann::json& manifest,
                  std::string* error);
    // A WAV of the text spoken in the content's language (or a melody).
    std::string Narration(const std::string& text, bool arabic, unsigned seed);
    std::string Narration(const std::string& text, const Voice& voice, unsigned seed);
    static bool WriteZip(const std::string& path, const Entries& entries, std::string* error);

    std::string workDir_;
    bool speech_ = false;
    // The stories' sentences and words recur from story to story: each (voice, text) is spoken
    // once per run (see Spoken).
    std::map<std::string, std::string> spoken_;
};

} // namespace democontent
