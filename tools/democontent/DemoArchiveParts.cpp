// The pieces every story archive builder shares: filing entries with their manifest records,
// pictures and sounds stored once per name, and narration spoken once per run.
#include "tools/democontent/DemoArchives.h"

#include <utility>

namespace democontent {

// Files bytes under their path in the zip and a record under the name the manifest lists. The
// record gains its "entry" here, so the two cannot drift apart: a sound "rain" becomes
// entries["audio/rain.wav"] and manifest["rain"] with that path. Filing the same entry or name
// again replaces the earlier one.
void ArchiveBuilder::Archive::File(const std::string& entry, std::string bytes, bool compress, const std::string& name,
                                   nlohmann::json record) {
    entries[entry] = {std::move(bytes), compress};
    record["entry"] = entry;
    manifest[name] = std::move(record);
}

bool ArchiveBuilder::Archive::Fail(const std::string& why) const {
    if (error) *error = why;
    return false;
}

// Pictures and sounds share the one set of made names, so a picture and a sound must not have the
// same name: the second would be skipped. A repeated name returns true without looking at the new
// image.
bool ArchiveBuilder::Archive::Picture(const std::string& name, const platform::Image& img, float pixelsPerUnit) {
    if (!made.insert(name).second) return true;
    std::string png = Png(img);
    if (png.empty()) return false;
    File("pictures/" + name + ".png", std::move(png), false, name,
         {{"type", "sprite"}, {"pivot", {0.5, 0.5}}, {"pixelsPerUnit", pixelsPerUnit}});
    return true;
}

// Unlike a PNG, WAV samples are stored raw, so this entry is worth compressing.
void ArchiveBuilder::Archive::Sound(const std::string& name, std::string wav) {
    if (!made.insert(name).second) return;
    File("audio/" + name + ".wav", std::move(wav), true, name, {{"type", "audioclip"}});
}

// Each call also appends to story["Data"], so the order of calls is the order of the pages in that
// list. TemplateName must equal the manifest name the prefab is filed under.
void ArchiveBuilder::Archive::Page(const std::string& name, const nlohmann::json& components,
                                   const nlohmann::json& children, nlohmann::json& story) {
    nlohmann::json prefab = {{"format", "velmoro-prefab/1"},
                             {"objects",
                              {{{"name", name},
                                {"transform", {{"position", {0, 0.6, 0}}}},
                                {"components", components},
                                {"children", children}}}}};
    File("pages/" + name + ".prefab.json", prefab.dump(1), true, name, {{"type", "prefab"}});
    story["Data"].push_back({{"TemplateName", name},
                             {"hasClose", true},
                             {"CloseOffset", {0, 0}},
                             {"PrevOffset", {0, 0}},
                             {"NextOffset", {0, 0}}});
}

// Call this after the last page: the story is turned into text here, and later changes to it would
// not reach the entry.
bool ArchiveBuilder::Archive::Finish(nlohmann::json& story) {
    story["CameraSize"] = 5;
    story["HasMute"] = true;
    story["HasAutoMode"] = true;
    story["HasReplayFrame"] = true;
    story["StoryWidth"] = 2730;
    entries["StoryData.json"] = {story.dump(1), true};
    manifest["StoryData"] = {{"type", "json"}, {"entry", "StoryData.json"}};
    return true;
}

const std::string& ArchiveBuilder::Spoken(const std::string& text, const Voice& voice, unsigned seed, bool compact) {
    const std::string key = voice.name + "|" + std::to_string(voice.pitch) + "|" + text;
    auto it = spoken_.find(key);
    if (it == spoken_.end()) {
        std::string wav = Narration(text, voice, seed);
        it = spoken_.emplace(key, compact ? CompactVoice(wav) : std::move(wav)).first;
    }
    return it->second;
}

} // namespace democontent
