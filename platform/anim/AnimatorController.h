#pragma once
// Animator controllers: the state machines that animators run, loaded from JSON.
//
// { "name": "LadyBug",
//   "parameters": [ {"name": "Play", "type": "Trigger"}, {"name": "Open", "type": "Bool", "default": false},
//                   {"name": "Step", "type": "Int", "default": 0}, {"name": "Speed", "type": "Float", "default": 1} ],
//   "clips": { "Idle": { ...an animation clip... } },          // clips defined inside the controller
//   "layers": [ { "name": "Base", "weight": 1, "defaultState": "Idle",
//       "states": [ {"name": "Idle", "clip": "Idle", "speed": 1},
//                   {"name": "Fly", "clip": {"asset": "archive:FlyClip"}} ],
//       "transitions": [ {"from": "Idle", "to": "Fly", "conditions": [{"parameter": "Play", "mode": "If"}],
//                         "hasExitTime": false, "exitTime": 0.9, "duration": 0.25, "fixedDuration": true} ],
//       "anyStateTransitions": [ {"to": "Idle", "conditions": [{"parameter": "Step", "mode": "Equals", "threshold": 0}]} ] } ] }
//
// Condition modes: "If" / "IfNot" (triggers and bools), "Equals" / "NotEqual" (ints), "Greater" /
// "Less" (ints and floats). A state's clip is a name of "clips" or an asset reference; a state
// without a clip lasts one second. The first layer's weight is always 1. "defaultState" defaults
// to the first state.
#include "platform/anim/AnimationClip.h"
#include "platform/core/Asset.h"
#include "platform/core/EnumNames.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Names map to ids once per run (the empty name has its own id); animators take either.
int AnimatorNameId(const std::string& name);

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    int id = 0; // Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0; // bools and triggers as 0/1
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    int parameter = -1; // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1; // state index; -1 for any-state transitions
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1; // normalised time of the source state
    float duration = 0; // seconds when fixedDuration, else a fraction of the source length
    bool fixedDuration = true;
    float offset = 0;                 // normalised start time of the destination
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    // The state's own length in seconds (its clip's, or 1 without one).
    float Length() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
    bool Loops() const { return clip && clip->IsLooping(); }
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions; // in file order, per source state
    std::vector<AnimatorTransition> anyStateTransitions;
    int FindState(const std::string& name) const;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;

    int FindParameter(int id) const;
    int FindLayer(const std::string& name) const;

    // assetResolvers: for clips given as asset references (a prefab's or archive's own resolvers).
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, std::string& error,
                                                        const std::map<std::string, AssetResolver>* local = nullptr);
    static std::shared_ptr<AnimatorController> Parse(const std::string& text, std::string& error);
};

} // namespace platform

PLATFORM_ENUM_NAMES(platform::AnimatorParameterType, {"Trigger", platform::AnimatorParameterType::Trigger},
                    {"Bool", platform::AnimatorParameterType::Bool}, {"Int", platform::AnimatorParameterType::Int},
                    {"Float", platform::AnimatorParameterType::Float})
PLATFORM_ENUM_NAMES(platform::ConditionMode, {"If", platform::ConditionMode::If},
                    {"IfNot", platform::ConditionMode::IfNot}, {"Equals", platform::ConditionMode::Equals},
                    {"NotEqual", platform::ConditionMode::NotEqual}, {"Greater", platform::ConditionMode::Greater},
                    {"Less", platform::ConditionMode::Less})
