#pragma once
// Our mixer above the device's channels: a tree of groups, each with a volume in decibels; exposed
// parameters (names for group volumes that code and tweens set); snapshots (a value for every group)
// that the mixer moves to over a transition time. A source routed to a group sounds at the product
// of the gains of the group and its ancestors. -80 dB and below is silence.
//
// A mixer is a JSON resource ("<name>.mixer.json"):
//   {
//     "groups": [ {"name": "Master"},                         // the first group is the root
//                 {"name": "Music", "parent": "Master", "volume": 0},
//                 {"name": "SFX",   "parent": "Master", "volume": -6} ],
//     "exposed": { "MusicVolume": "Music", "MasterVolume": "Master" },   // parameter -> group
//     "snapshots": { "Normal": {}, "Mute": {"MusicVolume": -80} },        // by parameter or group
//     "startSnapshot": "Normal"                                           // optional
//   }
// A snapshot gives every group its listed value, else the group's "volume" from "groups".
// Transitions run on unscaled time (the device plays in real time whatever the game's time scale)
// and move each value linearly in decibels, reaching it exactly at the transition's end. Mixers
// loaded from resources are kept for the whole run, so their parameter values persist across scenes.
#include "platform/core/Asset.h"
#include "platform/core/Types.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioMixer;

constexpr float kSilentDecibels = -80.0f;
// dB -> linear gain; -80 dB and below give exactly 0.
float DecibelsToGain(float decibels);
float GainToDecibels(float gain);

class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    float volumeDecibels() const { return volumeDb_; }
    // This group's gain times its ancestors' (what a source routed here is multiplied by).
    float EffectiveGain() const;
    // "Master/Music"
    std::string Path() const;

private:
    friend class AudioMixer;
    friend class AudioMixerSnapshot;
    std::string name_;
    std::weak_ptr<AudioMixer> mixer_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float defaultDb_ = 0;
    float volumeDb_ = 0;
};

class AudioMixerSnapshot {
public:
    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
    // Moves every group of the mixer to this snapshot's value over `seconds` (0: at once).
    void TransitionTo(float seconds);
    // The value this snapshot gives a group (by group name), or the group's default.
    float ValueFor(const std::string& group) const;

private:
    friend class AudioMixer;
    std::string name_;
    std::weak_ptr<AudioMixer> mixer_;
    std::map<std::string, float> values_; // group name -> dB
};

class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
public:
    // Builds a mixer from the format above; none (and error set) when it is malformed.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& j, std::string name, std::string& error);
    ~AudioMixer() override;

    // Exposed parameters, in decibels. Setting one ends any transition of its group.
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;
    // Gives the parameter back to the snapshots: its group returns to the last snapshot's value.
    bool ClearFloat(const std::string& parameter);
    std::vector<std::string> ExposedParameters() const;

    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& nameOrPath) const;
    // Groups whose path contains `subPath` ("" or "Master": all), in tree order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name) const;
    std::shared_ptr<AudioMixerSnapshot> currentSnapshot() const { return current_.lock(); }
    bool IsTransitioning() const;

    // Advances transitions by dt seconds (the audio system calls it every frame for every mixer).
    void Advance(double dt);
    // Every mixer alive, in creation order.
    static std::vector<std::shared_ptr<AudioMixer>> Live();
    // Keeps a mixer for the whole run (resources' mixers), and forgets them all (tests).
    static void KeepForRun(const std::shared_ptr<AudioMixer>& mixer);
    static void ReleaseKept();

private:
    friend class AudioMixerSnapshot;
    AudioMixer() = default;
    void StartTransition(const AudioMixerSnapshot& snapshot, double seconds);

    struct Transition {
        float from = 0, to = 0;
        double elapsed = 0, duration = 0;
    };
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>> exposed_;
    std::vector<std::string> exposedOrder_;
    std::map<std::string, std::shared_ptr<AudioMixerSnapshot>> snapshots_;
    std::map<AudioMixerGroup*, Transition> transitions_;
    std::weak_ptr<AudioMixerSnapshot> current_;
};

// Scene and prefab fields: {"mixer": "res:Audio/MenuMixer", "group": "Music"} and
// {"mixer": "res:Audio/MenuMixer", "snapshot": "Mute"}.
template <> struct FieldCodec<std::shared_ptr<AudioMixerGroup>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<AudioMixerGroup>& v, LoadContext& ctx);
    static nlohmann::json Write(const std::shared_ptr<AudioMixerGroup>& v, const SaveContext& ctx);
};
template <> struct FieldCodec<std::shared_ptr<AudioMixerSnapshot>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<AudioMixerSnapshot>& v, LoadContext& ctx);
    static nlohmann::json Write(const std::shared_ptr<AudioMixerSnapshot>& v, const SaveContext& ctx);
};

} // namespace platform
