/*
 * Loads animation clips from JSON, evaluates their curves, maps play time to clip time and
 * delivers timed events to objects. Parse turns text into a document and FromJson builds the clip
 * from it; the first error rejects the whole clip, with a null result and the reason in error. The
 * loader sorts keys and events by time, and curve evaluation and event order depend on that.
 * Callers pass unwrapped play time: LocalTime folds it into the clip for sampling, while
 * ForEachEventCrossed works on the unfolded range so that it can count each loop and reversal.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace platform {

// Needs keys sorted by time. An empty curve gives 0. The two end checks leave a time strictly
// between the first and last key, so the search below finds a key that has a predecessor.
float AnimationCurve::EvaluateAs(float time, CurveInterpolation interp) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float span = b.time - a.time;
    // With sorted keys b lies after the time and a does not, so span is positive. The check
    // protects the division if keys, which is public, was left unsorted.
    if (span <= 0) return b.value;
    const float s = (time - a.time) / span;
    switch (interp) {
    case CurveInterpolation::Constant: return a.value;
    // Keys (0, 0) and (0.5, 1.2) at time 0.25 give s = 0.5 and the value 0.6.
    case CurveInterpolation::Linear: return a.value + (b.value - a.value) * s;
    case CurveInterpolation::Hermite: {
        const float s2 = s * s, s3 = s2 * s;
        // Cubic Hermite weights. At s = 0.5 they are 0.5, 0.125, 0.5 and -0.125. The tangents are
        // slopes per second while s runs from 0 to 1, hence the factor span on both tangent terms.
        const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
        return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    }
    }
    return a.value;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    AnimationCurve c;
    c.keys = {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
    return c;
}

// Scans to the end and keeps the last match, so of several keys at one time the later one wins:
// with keys at 0, 0.5 and 0.5, time 0.5 gives index 2.
int ClipCurve::DiscreteIndexAt(float time) const {
    int index = -1;
    for (size_t i = 0; i < discreteKeys.size(); ++i)
        if (discreteKeys[i].first <= time) index = static_cast<int>(i);
    return index;
}

float AnimationClip::LocalTime(double playTime) const {
    // Also keeps fmod below from dividing by zero.
    if (length <= 0) return 0;
    const double L = length;
    switch (wrapMode) {
    case WrapMode::Once:
    case WrapMode::ClampForever: return static_cast<float>(std::clamp(playTime, 0.0, L));
    // The end belongs to the next cycle: with length 2, play time 2 gives 0 and 5 gives 1.
    // Negative play times count as 0.
    case WrapMode::Loop: {
        double t = std::fmod(std::max(0.0, playTime), L);
        return static_cast<float>(t);
    }
    // One period is there and back. With length 2, play time 3 is on the way back and gives 4 - 3
    // = 1.
    case WrapMode::PingPong: {
        double t = std::fmod(std::max(0.0, playTime), 2 * L);
        return static_cast<float>(t <= L ? t : 2 * L - t);
    }
    }
    return 0;
}

void AnimationClip::ForEachEventCrossed(double from, double to,
                                        const std::function<void(const AnimationEvent&)>& fire) const {
    if (events.empty() || to < from) return;
    const bool started = from < 0;
    // An event fires when its play time p satisfies from < p <= to (or 0 <= p on a fresh start).
    auto crossed = [&](double p) { return started ? (p >= 0 && p <= to) : (p > from && p <= to); };
    // Without looping each event has a single play time. One placed past the end is pulled back to
    // it, so with length 1 an event at 1.5 still fires when play reaches 1. With no length, the
    // events sit at 0 or earlier.
    if (length <= 0 || !IsLooping()) {
        const double end = length <= 0 ? 0.0 : static_cast<double>(length);
        for (const auto& e : events) {
            double p = std::min(static_cast<double>(e.time), end);
            if (crossed(p)) fire(e);
        }
        return;
    }
    const double L = length;
    const double lo = std::max(0.0, from);
    // The cycles the range touches, both ends included. With length 1, moving from 0.75 to 2.5
    // visits cycles 0, 1 and 2, and crossed() then rejects the events outside the range.
    long first = static_cast<long>(std::floor(lo / L));
    long last = static_cast<long>(std::floor(to / L));
    // A frame longer than many cycles still fires each crossing, but a runaway clock must not hang
    // the frame: beyond this many cycles the extra ones are dropped.
    constexpr long kMaxCycles = 10000;
    if (last - first > kMaxCycles) first = last - kMaxCycles;
    for (long k = first; k <= last; ++k) {
        const bool backwards = wrapMode == WrapMode::PingPong && (k % 2 != 0);
        if (!backwards) {
            for (const auto& e : events) {
                double p = k * L + e.time;
                if (crossed(p)) fire(e);
            }
        } else {
            // Odd ping-pong cycles run from the end to the start, so the list is walked in reverse
            // to keep firing in play order. With length 1, an event at 0.2 falls at 1 + 0.8 = 1.8
            // in cycle 1.
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                double p = k * L + (L - it->time);
                if (crossed(p)) fire(*it);
            }
        }
    }
}

namespace {

// Leaves in and out untouched when the key has no tangents, so the caller must set them first. The
// array form takes tangents as a third and fourth number and only as a pair; the object form takes
// either one alone.
bool ReadKey(const nlohmann::json& k, float& time, nlohmann::json& value, float& in, float& out, std::string& error) {
    if (k.is_array() && k.size() >= 2 && k[0].is_number()) {
        time = JsonFloat(k[0]);
        value = k[1];
        if (k.size() >= 4 && k[2].is_number() && k[3].is_number()) {
            in = JsonFloat(k[2]);
            out = JsonFloat(k[3]);
        }
        return true;
    }
    if (k.is_object() && k.contains("time") && k["time"].is_number() && k.contains("value")) {
        time = JsonFloat(k["time"]);
        value = k["value"];
        if (k.contains("in") && k["in"].is_number()) in = JsonFloat(k["in"]);
        if (k.contains("out") && k["out"].is_number()) out = JsonFloat(k["out"]);
        return true;
    }
    error = "a key must be [time, value] or {\"time\", \"value\"}";
    return false;
}

} // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& doc, std::string& error,
                                                       const std::map<std::string, AssetResolver>* local) {
    if (!doc.is_object()) {
        error = "an animation clip must be a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    // The JSON library throws when an entry has an unexpected type, such as a number for a name.
    // The catch at the end turns that into an error text and a null result.
    try {
        clip->name = doc.value("name", std::string());
        // A wrapMode entry takes precedence over loop, which is read only when wrapMode is absent.
        // With neither, the clip keeps WrapMode::Once.
        if (doc.contains("wrapMode")) {
            const auto& w = doc["wrapMode"];
            auto mode = w.is_string() ? EnumFromName<WrapMode>(w.get<std::string>()) : std::nullopt;
            if (!mode) {
                error = "unknown wrap mode " + w.dump();
                return nullptr;
            }
            clip->wrapMode = *mode;
        } else if (doc.value("loop", false)) {
            clip->wrapMode = WrapMode::Loop;
        }
        // Collects the latest key or event time as the default length. Starting at 0 keeps that
        // default from being negative.
        float lastTime = 0;
        for (const auto& c : doc.value("curves", nlohmann::json::array())) {
            ClipCurve curve;
            curve.binding.path = c.value("path", std::string());
            curve.binding.type = c.value("type", std::string());
            curve.binding.property = c.value("property", std::string());
            if (curve.binding.type.empty() || curve.binding.property.empty()) {
                error = "a curve needs a type and a property";
                return nullptr;
            }
            std::string interp = c.value("interpolation", std::string("linear"));
            if (interp == "linear") curve.curve.interpolation = CurveInterpolation::Linear;
            else if (interp == "constant" || interp == "step") curve.curve.interpolation = CurveInterpolation::Constant;
            else if (interp == "hermite" || interp == "smooth") curve.curve.interpolation = CurveInterpolation::Hermite;
            else {
                error = "unknown interpolation '" + interp + "'";
                return nullptr;
            }
            const auto keys = c.value("keys", nlohmann::json::array());
            if (!keys.is_array() || keys.empty()) {
                error = "curve " + curve.binding.type + "." + curve.binding.property + " has no keys";
                return nullptr;
            }
            for (const auto& k : keys) {
                float t = 0, in = 0, out = 0;
                nlohmann::json v;
                if (!ReadKey(k, t, v, in, out, error)) return nullptr;
                // A single value that is not a number makes the whole curve discrete. That may
                // show only at the last key, so both lists are filled here and the unused one is
                // cleared after sorting.
                if (!v.is_number()) curve.discrete = true;
                curve.discreteKeys.emplace_back(t, v);
                if (v.is_number()) curve.curve.keys.push_back({t, JsonFloat(v), in, out});
                lastTime = std::max(lastTime, t);
            }
            auto byTime = [](const auto& a, const auto& b) { return a.first < b.first; };
            // Stable sorting keeps keys of equal time in file order, which decides the winner in
            // DiscreteIndexAt and lets two numeric keys at one time form a jump.
            std::stable_sort(curve.discreteKeys.begin(), curve.discreteKeys.end(), byTime);
            std::stable_sort(curve.curve.keys.begin(), curve.curve.keys.end(),
                             [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
            // Exactly one list survives, so code that reads a curve must test discrete first to
            // know which one holds the keys.
            if (!curve.discrete) curve.discreteKeys.clear();
            else curve.curve.keys.clear();
            clip->curves.push_back(std::move(curve));
        }
        for (const auto& e : doc.value("events", nlohmann::json::array())) {
            AnimationEvent ev;
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
                !e["function"].is_string()) {
                error = "an event needs a time and a function";
                return nullptr;
            }
            ev.time = JsonFloat(e["time"]);
            ev.function = e["function"].get<std::string>();
            if (e.contains("arg")) ev.arg = ValueFromJson(e["arg"]);
            if (e.contains("object") && !e["object"].is_null()) {
                const auto& o = e["object"];
                ev.hasObject = true;
                if (o.is_object() && o.contains("asset") && o["asset"].is_string()) {
                    std::string why;
                    // Resolved while loading, so an asset that cannot be found rejects the clip
                    // instead of showing up when the event fires. Only this lookup uses local.
                    ev.objectAsset = Assets::Resolve(o["asset"].get<std::string>(), typeid(Asset), why, local);
                    if (!ev.objectAsset) {
                        error = "event " + ev.function + ": " + why;
                        return nullptr;
                    }
                } else if (o.is_object() && o.contains("ref") && o["ref"].is_string()) {
                    ev.objectPath = o["ref"].get<std::string>();
                    // A ref of "." means the same as an empty path, the animated object itself.
                    if (ev.objectPath == ".") ev.objectPath.clear();
                } else {
                    error = "event " + ev.function + ": an object argument is {\"asset\": …} or {\"ref\": …}";
                    return nullptr;
                }
            }
            lastTime = std::max(lastTime, ev.time);
            clip->events.push_back(std::move(ev));
        }
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        // A given length wins even if keys or events lie beyond it.
        clip->length = doc.contains("length") ? JsonFloat(doc["length"]) : lastTime;
        if (clip->length < 0) {
            error = "a clip's length cannot be negative";
            return nullptr;
        }
    } catch (const std::exception& e) {
        error = std::string("bad animation clip: ") + e.what();
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const std::string& text, std::string& error) {
    auto doc = ParseJson(text);
    if (doc.is_discarded()) {
        error = "an animation clip is not valid JSON";
        return nullptr;
    }
    return FromJson(doc, error);
}

// Sends the object argument if the event has one, otherwise the plain arg; an event with an object
// never passes on arg.
void FireAnimationEvent(Object& target, const AnimationEvent& event) {
    if (event.function.empty()) return;
    bool received = false;
    if (event.hasObject) {
        ObjectArg arg;
        arg.asset = event.objectAsset;
        // Without an asset the argument is an object of the tree. The path is looked up at each
        // firing, starting from the target, because one clip can serve many objects.
        if (event.objectAsset == nullptr) {
            Object* o = event.objectPath.empty() ? &target : target.Find(event.objectPath);
            arg.object.Reset(o);
        }
        received = target.SendMessageWithObject(event.function, arg, false);
    } else {
        received = target.SendMessage(event.function, event.arg, false);
    }
    if (received) return;
    // Clips are shared by many objects, some of which do not take every call: a missing method
    // is no fault, but is said once so that a misspelt name is still found.
    static std::mutex mutex;
    // Shared by all objects and keyed by method name alone, so a second object lacking the same
    // method logs nothing. The lock is needed because the set is static.
    static std::set<std::string> told;
    std::lock_guard lock(mutex);
    if (told.insert(event.function).second)
        Log::Warning("Animation event " + event.function + " has no receiver on '" + target.name() + "'");
}

} // namespace platform
