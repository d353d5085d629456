/*
 * Loads a group tree with its snapshots from JSON and keeps one live decibel value per group,
 * volumeDb_, which EffectiveGain turns into a linear factor. FromJson reads groups, then exposed
 * parameters, then snapshots, then the start snapshot, because the later stages look up names from
 * the earlier ones. Afterwards SetFloat and ClearFloat write volumeDb_ directly, while a
 * snapshot's TransitionTo goes through StartTransition, whose entries Advance steps towards their
 * targets. The mutex guards the two process-wide mixer lists, not the state inside a mixer.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform {
namespace {

// Held around access to LiveMixers() and KeptMixers(). Like the lists, it is a function-local
// static built on first use, so it does not depend on the order of static initialisation.
std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}
// Weak entries, so being listed does not keep a mixer alive. Expired ones stay until the next
// successful FromJson prunes them; Live() skips them meanwhile.
std::vector<std::weak_ptr<AudioMixer>>& LiveMixers() {
    static std::vector<std::weak_ptr<AudioMixer>> live;
    return live;
}
// Strong references: a mixer listed here lives until ReleaseKept(), even when nothing else refers
// to it.
std::vector<std::shared_ptr<AudioMixer>>& KeptMixers() {
    static std::vector<std::shared_ptr<AudioMixer>> kept;
    return kept;
}

// Raises values below the floor to the floor, so -100 is read as -80. On false the callers reject
// the whole mixer.
bool ReadDb(const nlohmann::json& j, float& out) {
    try {
        out = std::max(kSilentDecibels, JsonFloat(j));
    } catch (const FieldError&) {
        return false; // not a number, or beyond a float
    }
    return std::isfinite(out);
}

// Throws FieldError instead of returning null, so both codecs can use the result without a check.
std::shared_ptr<AudioMixer> ResolveMixer(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("mixer") || !j["mixer"].is_string())
        throw FieldError("expected {\"mixer\": \"scheme:path\", ...}");
    std::string error;
    auto asset = Assets::Resolve(j["mixer"].get<std::string>(), typeid(AudioMixer), error, ctx.localResolvers);
    auto mixer = std::dynamic_pointer_cast<AudioMixer>(asset);
    // With no error text from the resolver, the failed cast itself is reported as an asset of the
    // wrong kind.
    if (!mixer)
        throw FieldError(error.empty() ? "asset '" + j["mixer"].get<std::string>() + "' is not an audio mixer" : error);
    return mixer;
}

} // namespace

// -20 dB gives 0.1 and -6 dB about 0.501. The negated comparison also sends NaN to 0.
float DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

// The cut-off matches the floor, as 20 * log10(0.0001) = -80, and testing it first keeps log10
// away from zero, negative and NaN input. A gain of 0.5 gives about -6.02 dB.
float GainToDecibels(float gain) {
    if (!(gain > 0.0001f)) return kSilentDecibels;
    return std::max(kSilentDecibels, 20.0f * std::log10(gain));
}

// Multiplies up the parent links: Music at -6 dB under Master at -6 dB gives 0.501 * 0.501, about
// 0.251. A silent group ends the walk, since the product would stay 0. It reads live volumes, so a
// transition on an ancestor is heard in its descendants too.
float AudioMixerGroup::EffectiveGain() const {
    float gain = DecibelsToGain(volumeDb_);
    for (const AudioMixerGroup* g = parent_.get(); g && gain > 0; g = g->parent_.get())
        gain *= DecibelsToGain(g->volumeDb_);
    return gain;
}

std::string AudioMixerGroup::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// Does nothing once the mixer is gone. A negative time counts as 0, which StartTransition applies
// at once.
void AudioMixerSnapshot::TransitionTo(float seconds) {
    auto mixer = mixer_.lock();
    if (!mixer) return;
    mixer->StartTransition(*this, std::max(0.0f, seconds));
}

// Falls back from the listed value to the group's default, then to 0 dB if the group is unknown or
// the mixer is gone. Values are keyed by group name, so pass a name here rather than a path.
float AudioMixerSnapshot::ValueFor(const std::string& group) const {
    if (auto it = values_.find(group); it != values_.end()) return it->second;
    auto mixer = mixer_.lock();
    auto g = mixer ? mixer->FindGroup(group) : nullptr;
    return g ? g->defaultDb_ : 0.0f;
}

// Stops at the first problem with error set and null returned; the half-built mixer is then freed
// without having reached the registry.
std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& j, std::string name, std::string& error) {
    // The constructor is private, so std::make_shared could not call it.
    auto mixer = std::shared_ptr<AudioMixer>(new AudioMixer());
    mixer->name = std::move(name);
    if (!j.is_object() || !j.contains("groups") || !j["groups"].is_array() || j["groups"].empty()) {
        error = "an audio mixer needs a non-empty \"groups\" list";
        return nullptr;
    }
    for (const auto& g : j["groups"]) {
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() || g["name"].get<std::string>().empty()) {
            error = "every mixer group needs a name";
            return nullptr;
        }
        auto group = std::make_shared<AudioMixerGroup>();
        group->name_ = g["name"].get<std::string>();
        group->mixer_ = mixer;
        // The list holds just the groups read so far, so this catches a repeated name. FindGroup
        // also matches paths: a group named "Master/Music" is refused once Music exists under
        // Master.
        if (mixer->FindGroup(group->name_)) {
            error = "mixer group '" + group->name_ + "' is defined twice";
            return nullptr;
        }
        if (g.contains("volume") && !ReadDb(g["volume"], group->defaultDb_)) {
            error = "mixer group '" + group->name_ + "' has a volume that is not a number";
            return nullptr;
        }
        group->volumeDb_ = group->defaultDb_;
        const bool first = mixer->groups_.empty();
        if (g.contains("parent")) {
            if (first || !g["parent"].is_string()) {
                error = "the first mixer group is the root and has no parent";
                return nullptr;
            }
            // Searching the earlier groups means a parent must be listed before its children. That
            // rules out cycles, so the upward walks in Path() and EffectiveGain() end at the root.
            group->parent_ = mixer->FindGroup(g["parent"].get<std::string>());
            if (!group->parent_) {
                error = "mixer group '" + group->name_ + "' names an unknown parent (parents come first)";
                return nullptr;
            }
        } else if (!first) {
            error = "mixer group '" + group->name_ + "' needs a parent";
            return nullptr;
        }
        mixer->groups_.push_back(std::move(group));
    }
    if (j.contains("exposed")) {
        if (!j["exposed"].is_object()) {
            error = "\"exposed\" maps parameter names to group names";
            return nullptr;
        }
        // Several parameters may name the same group; they then share its one volume.
        for (const auto& [param, group] : j["exposed"].items()) {
            auto g = group.is_string() ? mixer->FindGroup(group.get<std::string>()) : nullptr;
            if (!g) {
                error = "exposed parameter '" + param + "' names no group";
                return nullptr;
            }
            mixer->exposed_[param] = g;
            mixer->exposedOrder_.push_back(param);
        }
    }
    if (j.contains("snapshots")) {
        if (!j["snapshots"].is_object()) {
            error = "\"snapshots\" maps snapshot names to values";
            return nullptr;
        }
        for (const auto& [snapName, values] : j["snapshots"].items()) {
            auto snap = std::make_shared<AudioMixerSnapshot>();
            snap->name_ = snapName;
            snap->mixer_ = mixer;
            if (!values.is_object()) {
                error = "snapshot '" + snapName + "' must be an object of values";
                return nullptr;
            }
            for (const auto& [key, value] : values.items()) {
                std::shared_ptr<AudioMixerGroup> g;
                // A parameter name wins over a group name. Either way the value is filed under the
                // group's name, as ValueFor expects: with MusicVolume exposing Music,
                // {"MusicVolume": -80} becomes values_["Music"] = -80.
                if (auto it = mixer->exposed_.find(key); it != mixer->exposed_.end()) g = it->second;
                else g = mixer->FindGroup(key);
                float db = 0;
                if (!g || !ReadDb(value, db)) {
                    error = "snapshot '" + snapName + "' has a bad value for '" + key + "'";
                    return nullptr;
                }
                snap->values_[g->name_] = db;
            }
            mixer->snapshots_[snapName] = std::move(snap);
        }
    }
    if (j.contains("startSnapshot")) {
        auto start =
            j["startSnapshot"].is_string() ? mixer->FindSnapshot(j["startSnapshot"].get<std::string>()) : nullptr;
        if (!start) {
            error = "\"startSnapshot\" names no snapshot";
            return nullptr;
        }
        // Set directly, so the mixer begins at the snapshot with no transition running.
        for (auto& g : mixer->groups_) g->volumeDb_ = start->ValueFor(g->name_);
        mixer->current_ = start;
    }
    // Registration comes last, after the final error return, so Live() hands out fully built
    // mixers.
    std::lock_guard lock(RegistryMutex());
    auto& live = LiveMixers();
    std::erase_if(live, [](const auto& w) { return w.expired(); });
    live.push_back(mixer);
    return mixer;
}

AudioMixer::~AudioMixer() = default;

// Returns false for an unknown parameter or a value that is not finite. There is a floor but no
// ceiling, so positive decibels are kept.
bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end() || !std::isfinite(decibels)) return false;
    // Without this the next Advance would overwrite the new value.
    transitions_.erase(it->second.get());
    it->second->volumeDb_ = std::max(kSilentDecibels, decibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    decibels = it->second->volumeDb_;
    return true;
}

// Jumps straight to the current snapshot's value, even in mid-transition; with no current snapshot
// the group's default is used.
bool AudioMixer::ClearFloat(const std::string& parameter) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    transitions_.erase(it->second.get());
    auto snap = current_.lock();
    it->second->volumeDb_ = snap ? snap->ValueFor(it->second->name_) : it->second->defaultDb_;
    return true;
}

std::vector<std::string> AudioMixer::ExposedParameters() const { return exposedOrder_; }

// Takes the first match in definition order, by name or by full path, and null if there is none.
std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& nameOrPath) const {
    for (const auto& g : groups_)
        if (g->name_ == nameOrPath || g->Path() == nameOrPath) return g;
    return nullptr;
}

// A plain substring test: "Music" finds "Master/Music" and also whatever lies below it.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : groups_)
        if (g->Path().find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) const {
    auto it = snapshots_.find(name);
    return it == snapshots_.end() ? nullptr : it->second;
}

bool AudioMixer::IsTransitioning() const { return !transitions_.empty(); }

// Replaces any running transition for the whole mixer, including groups last set through SetFloat.
void AudioMixer::StartTransition(const AudioMixerSnapshot& snapshot, double seconds) {
    // Looked up by name because current_ needs the shared pointer that the mixer owns, and the
    // argument is a bare reference.
    current_ = FindSnapshot(snapshot.name_);
    transitions_.clear();
    for (auto& g : groups_) {
        const float target = snapshot.ValueFor(g->name_);
        // Starting from the live volume lets an interrupted fade continue from where it was,
        // without a jump.
        if (seconds <= 0) g->volumeDb_ = target;
        else transitions_[g.get()] = Transition{g->volumeDb_, target, 0, seconds};
    }
}

void AudioMixer::Advance(double dt) {
    for (auto it = transitions_.begin(); it != transitions_.end();) {
        Transition& t = it->second;
        t.elapsed += dt;
        // The small tolerance makes a transition of 0.3 s end on the frame at 0.3 s of stepped time
        // even though 18 steps of 1/60 add up to a hair less.
        if (t.elapsed + 1e-6 >= t.duration) {
            it->first->volumeDb_ = t.to;
            it = transitions_.erase(it);
        } else {
            // Linear in decibels: from 0 to -80 over 2 s, the value after 0.5 s is -20.
            const double f = t.elapsed / t.duration;
            it->first->volumeDb_ = static_cast<float>(t.from + (t.to - t.from) * f);
            ++it;
        }
    }
}

// Returns strong references, so the mixers stay alive while the caller walks the list after the
// lock is released.
std::vector<std::shared_ptr<AudioMixer>> AudioMixer::Live() {
    std::lock_guard lock(RegistryMutex());
    std::vector<std::shared_ptr<AudioMixer>> out;
    for (auto& w : LiveMixers())
        if (auto m = w.lock()) out.push_back(std::move(m));
    return out;
}

// Ignores null and a mixer already kept, so repeated calls do not add entries.
void AudioMixer::KeepForRun(const std::shared_ptr<AudioMixer>& mixer) {
    std::lock_guard lock(RegistryMutex());
    auto& kept = KeptMixers();
    if (mixer && std::find(kept.begin(), kept.end(), mixer) == kept.end()) kept.push_back(mixer);
}

// The list is swapped out under the lock and destroyed after it is released, so mixer destructors
// run without the non-recursive mutex held.
void AudioMixer::ReleaseKept() {
    std::vector<std::shared_ptr<AudioMixer>> released;
    {
        std::lock_guard lock(RegistryMutex());
        released.swap(KeptMixers());
    }
}

// ---- fields ----

void FieldCodec<std::shared_ptr<AudioMixerGroup>>::Read(const nlohmann::json& j, std::shared_ptr<AudioMixerGroup>& v,
                                                        LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    // The group refers to its mixer weakly, so the loaded field alone does not keep the mixer
    // alive.
    auto mixer = ResolveMixer(j, ctx);
    if (!j.contains("group") || !j["group"].is_string()) throw FieldError("expected a \"group\" name");
    v = mixer->FindGroup(j["group"].get<std::string>());
    if (!v) throw FieldError("mixer '" + mixer->name + "' has no group '" + j["group"].get<std::string>() + "'");
}

// Writes null for an empty field and also for a group whose mixer is gone, since its address can
// no longer be read. The plain name is enough to find the group again because names are unique
// within a mixer.
nlohmann::json FieldCodec<std::shared_ptr<AudioMixerGroup>>::Write(const std::shared_ptr<AudioMixerGroup>& v,
                                                                   const SaveContext&) {
    auto mixer = v ? v->audioMixer() : nullptr;
    if (!mixer) return nullptr;
    return {{"mixer", mixer->address}, {"group", v->name()}};
}

// Follows the group codec: null clears the field, and an unknown name throws.
void FieldCodec<std::shared_ptr<AudioMixerSnapshot>>::Read(const nlohmann::json& j,
                                                           std::shared_ptr<AudioMixerSnapshot>& v, LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    auto mixer = ResolveMixer(j, ctx);
    if (!j.contains("snapshot") || !j["snapshot"].is_string()) throw FieldError("expected a \"snapshot\" name");
    v = mixer->FindSnapshot(j["snapshot"].get<std::string>());
    if (!v) throw FieldError("mixer '" + mixer->name + "' has no snapshot '" + j["snapshot"].get<std::string>() + "'");
}

// As with groups, a snapshot that has outlived its mixer is saved as null.
nlohmann::json FieldCodec<std::shared_ptr<AudioMixerSnapshot>>::Write(const std::shared_ptr<AudioMixerSnapshot>& v,
                                                                      const SaveContext&) {
    auto mixer = v ? v->audioMixer() : nullptr;
    if (!mixer) return nullptr;
    return {{"mixer", mixer->address}, {"snapshot", v->name()}};
}

} // namespace platform
