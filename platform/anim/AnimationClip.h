#pragma once
// Animation clips: keyframed curves on the properties of an object tree, and events that call
// registered methods by name at set times. Clips are assets, loaded from JSON:
//
// { "name": "Bounce", "length": 1.0, "wrapMode": "Loop",
//   "curves": [
//     { "path": "Wing", "type": "Transform", "property": "localPosition.y",
//       "interpolation": "linear", "keys": [[0, 0], [0.5, 1.2], [1, 0]] },
//     { "path": "", "type": "SpriteRenderer", "property": "sprite",
//       "keys": [{"time": 0, "value": {"asset": "res:Sprites/A"}}, {"time": 0.5, "value": {"asset": "res:Sprites/B"}}] },
//     { "path": "", "type": "SpriteRenderer", "property": "color.a", "keys": [[0, 1], [1, 0]] },
//     { "path": "Glow", "type": "Object", "property": "active", "keys": [[0, 0], [0.25, 1]] },
//     { "path": "", "type": "Clipping", "property": "_Alpha", "keys": [{"time": 0, "value": 0, "out": 2}, ...] } ],
//   "events": [ { "time": 0.5, "function": "OnHit", "arg": 3 },
//               { "time": 0.9, "function": "playsound", "object": {"asset": "archive:Sounds/Pop"} },
//               { "time": 1.0, "function": "Show", "object": {"ref": "Wing"} } ] }
//
// An event's "object" is an asset (resolved when the clip loads) or an object of the animated
// tree (found by path from the animated object when the event fires); it reaches the methods
// registered to take one. An event whose method no component of the object has does nothing
// (one log line per method name for the run).
//
// Keys are [time, value] or {"time", "value", "in", "out"} (tangents, for "hermite" curves). A
// key whose value is not a number (an asset, a text, a list) makes the curve discrete: the value
// of the last key at or before the time is written whole through the component field's reader.
// "length" defaults to the time of the last key or event. See AnimatedProperty.h for the targets
// a curve can write.
#include "platform/core/Asset.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Object;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

enum class CurveInterpolation { Linear, Constant, Hermite };

class AnimationCurve {
public:
    std::vector<Keyframe> keys; // sorted by time
    CurveInterpolation interpolation = CurveInterpolation::Linear;

    // Before the first key: its value; after the last: the last value.
    float Evaluate(float time) const { return EvaluateAs(time, interpolation); }
    float EvaluateAs(float time, CurveInterpolation interp) const;
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
};

// Where a curve writes, as written in the clip.
struct CurveBinding {
    std::string path;     // relative to the animated object ("" is the object itself)
    std::string type;     // "Transform", "Object", or a registered component type
    std::string property; // "localPosition.x", "active", "enabled", "color.a", a field name
};

struct ClipCurve {
    CurveBinding binding;
    AnimationCurve curve;  // numeric curves
    bool discrete = false; // keys hold whole JSON values
    std::vector<std::pair<float, nlohmann::json>> discreteKeys;
    // The index of the discrete key in force at a time (-1 before the first).
    int DiscreteIndexAt(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    Value arg;
    bool hasObject = false;
    std::shared_ptr<Asset> objectAsset;
    std::string objectPath; // "" with hasObject: the animated object itself
};

class AnimationClip : public Asset {
public:
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events; // sorted by time

    bool IsLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    // The clip's own time (0..length) at a play time, after wrapping.
    float LocalTime(double playTime) const;

    // Calls `fire` for every event crossed when play time moves from `from` (exclusive) to `to`
    // (inclusive), in order, once per crossing however far apart the two times are. from < 0
    // means "just started": events at time 0 are included.
    void ForEachEventCrossed(double from, double to, const std::function<void(const AnimationEvent&)>& fire) const;

    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& doc, std::string& error,
                                                   const std::map<std::string, AssetResolver>* local = nullptr);
    static std::shared_ptr<AnimationClip> Parse(const std::string& text, std::string& error);
};

// Calls an event's method on the components of an object (with an error log when none has it).
void FireAnimationEvent(Object& target, const AnimationEvent& event);

} // namespace platform

PLATFORM_ENUM_NAMES(platform::WrapMode, {"Once", platform::WrapMode::Once}, {"Loop", platform::WrapMode::Loop},
                    {"PingPong", platform::WrapMode::PingPong}, {"ClampForever", platform::WrapMode::ClampForever})
