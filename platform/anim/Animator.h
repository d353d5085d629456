#pragma once
// The animator: runs an animator controller's state machine on its object and writes the states'
// clips to the object tree. Advanced once per frame after LateUpdate by the animation system
// (scaled time, or unscaled with updateMode UnscaledTime).
//
// Rules content relies on:
//  - a trigger stays set until a transition that tests it is taken;
//  - enabling the animator (again) restarts every layer in its default state with the default
//    parameters and layer weights, so values set while it was switched off are lost;
//  - Play(state) switches at once, without a transition, searching layer 0 first;
//  - during a transition the current state is still the source state.
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipMixer.h"
#include "platform/core/LiveCount.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AnimatorStateInfo {
    std::string name; // the state's short name
    std::string layerName;
    int shortNameHash = 0;    // AnimatorNameId(name)
    int fullPathHash = 0;     // AnimatorNameId(layerName + "." + name)
    float normalizedTime = 0; // grows past 1 as the state runs on (whole part: loops done)
    float length = 0;         // seconds
    float speed = 1;
    bool loop = false;
    // "State" or "Layer.State".
    bool IsName(const std::string& n) const { return n == name || n == layerName + "." + name; }
    bool IsValid() const { return !name.empty(); }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

} // namespace platform

PLATFORM_ENUM_NAMES(platform::AnimatorUpdateMode, {"Normal", platform::AnimatorUpdateMode::Normal},
                    {"UnscaledTime", platform::AnimatorUpdateMode::UnscaledTime})

namespace platform {

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    static int StringToHash(const std::string& name) { return AnimatorNameId(name); }

    void SetTrigger(const std::string& name) { SetTriggerId(StringToHash(name)); }
    void SetTriggerId(int id);
    void ResetTrigger(const std::string& name) { ResetTriggerId(StringToHash(name)); }
    void ResetTriggerId(int id);
    void SetBool(const std::string& name, bool value) { SetBoolId(StringToHash(name), value); }
    void SetBoolId(int id, bool value);
    void SetInteger(const std::string& name, int value) { SetIntegerId(StringToHash(name), value); }
    void SetIntegerId(int id, int value);
    void SetFloat(const std::string& name, float value) { SetFloatId(StringToHash(name), value); }
    void SetFloatId(int id, float value);
    bool GetBool(const std::string& name) const { return GetBoolId(StringToHash(name)); }
    bool GetBoolId(int id) const;
    int GetInteger(const std::string& name) const { return GetIntegerId(StringToHash(name)); }
    int GetIntegerId(int id) const;
    float GetFloat(const std::string& name) const { return GetFloatId(StringToHash(name)); }
    float GetFloatId(int id) const;
    // Whether a trigger is still waiting to be consumed.
    bool IsTriggerSet(const std::string& name) const;

    int layerCount() const;
    int GetLayerIndex(const std::string& layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // At once, without a transition. "State" or "Layer.State"; layer -1 searches layer 0 first.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Back to the default states, parameters and layer weights.
    void Rebind();
    // One step of `seconds` (before speed): the animation system calls it every frame.
    void Advance(float seconds);

    void OnEnable() override;

    static void Describe(TypeBuilder<Animator>& t) {
        t.Field("controller", &Animator::controller)
            .Field("speed", &Animator::speed)
            .Field("updateMode", &Animator::updateMode)
            .Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger))
            .Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger))
            .Method("Play", &Animator::PlayByName)
            .Method("Rebind", &Animator::Rebind);
    }

private:
    LiveCount<Animator> live_;
    void PlayByName(const std::string& state) { Play(state); }
    bool EnsureRuntime() const;
    float* Param(int id, AnimatorParameterType type, const char* op) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, double prevNt, double nt) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    AnimatorStateInfo Info(int layer, int state, double time) const;

    struct LayerRuntime {
        int state = 0;
        double time = 0;   // seconds into the state (after speeds)
        bool fresh = true; // entered and not yet sampled: events at time 0 are due
        int next = -1;
        double nextTime = 0;
        bool nextFresh = true;
        double transElapsed = 0, transDuration = 0;
        float weight = 1;
    };
    mutable std::shared_ptr<AnimatorController> built_;
    mutable std::vector<LayerRuntime> layers_;
    mutable std::vector<float> params_;
    ClipMixer mixer_;
};

} // namespace platform
