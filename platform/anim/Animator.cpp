/*
 * Runs the layers of a controller as state machines, blends their clips onto the object and fires
 * the clips' events. Per-layer state and parameter values are built lazily from the controller by
 * EnsureRuntime, which the public methods go through before touching them. Setters and Play only
 * change that stored state; its effect on the pose comes with the next Advance. Advance moves
 * time, picks transitions, hands each layer's samples to the mixer, applies the result and only
 * then fires events, since their handlers may call back into this animator.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Returns whether there is a controller to run, rebuilding layers and parameters when a different
// one was assigned. Only the pointer is compared, so a controller edited in place keeps its old
// runtime until Rebind. It is const so that getters can trigger the build, which is why the
// runtime members are mutable.
bool Animator::EnsureRuntime() const {
    if (built_ == controller && (controller == nullptr || !layers_.empty())) return controller != nullptr;
    built_ = controller;
    layers_.clear();
    params_.clear();
    if (!controller) return false;
    for (const auto& p : controller->parameters) params_.push_back(p.defaultValue);
    for (const auto& l : controller->layers) {
        LayerRuntime r;
        r.state = l.defaultState;
        // The first layer gets full weight whatever its default says.
        r.weight = layers_.empty() ? 1.0f : l.defaultWeight;
        layers_.push_back(r);
    }
    return true;
}

void Animator::Rebind() {
    // Forgetting the built controller makes EnsureRuntime see a change and restore default states,
    // parameters and weights even though the controller is the same.
    built_.reset();
    layers_.clear();
    mixer_.Clear();
    EnsureRuntime();
}

void Animator::OnEnable() { Rebind(); }

// Finds the value slot shared by the setters and getters. A missing controller, an unknown id or a
// wrong type logs a warning and gives null, which setters ignore and getters turn into 0 or false.
// The pointer goes stale when the runtime is rebuilt, so it must not be kept.
float* Animator::Param(int id, AnimatorParameterType type, const char* op) const {
    if (!EnsureRuntime()) {
        Log::Warning(std::string("Animator.") + op + " on '" + name() + "', which has no controller");
        return nullptr;
    }
    int i = controller->FindParameter(id);
    if (i < 0 || controller->parameters[static_cast<size_t>(i)].type != type) {
        Log::Warning(std::string("Animator.") + op + ": '" + name() + "' has no parameter of that name and type");
        return nullptr;
    }
    return &params_[static_cast<size_t>(i)];
}

void Animator::SetTriggerId(int id) {
    if (float* p = Param(id, AnimatorParameterType::Trigger, "SetTrigger")) *p = 1;
}
void Animator::ResetTriggerId(int id) {
    if (float* p = Param(id, AnimatorParameterType::Trigger, "ResetTrigger")) *p = 0;
}
void Animator::SetBoolId(int id, bool value) {
    if (float* p = Param(id, AnimatorParameterType::Bool, "SetBool")) *p = value ? 1.0f : 0.0f;
}
void Animator::SetIntegerId(int id, int value) {
    // All parameter types share one float array, so whole numbers are exact up to 16777216.
    if (float* p = Param(id, AnimatorParameterType::Int, "SetInteger")) *p = static_cast<float>(value);
}
void Animator::SetFloatId(int id, float value) {
    if (float* p = Param(id, AnimatorParameterType::Float, "SetFloat")) *p = value;
}
bool Animator::GetBoolId(int id) const {
    const float* p = Param(id, AnimatorParameterType::Bool, "GetBool");
    return p && *p != 0;
}
int Animator::GetIntegerId(int id) const {
    const float* p = Param(id, AnimatorParameterType::Int, "GetInteger");
    return p ? static_cast<int>(*p) : 0;
}
float Animator::GetFloatId(int id) const {
    const float* p = Param(id, AnimatorParameterType::Float, "GetFloat");
    return p ? *p : 0.0f;
}
bool Animator::IsTriggerSet(const std::string& n) const {
    const float* p = Param(StringToHash(n), AnimatorParameterType::Trigger, "IsTriggerSet");
    return p && *p != 0;
}

int Animator::layerCount() const { return EnsureRuntime() ? static_cast<int>(layers_.size()) : 0; }

int Animator::GetLayerIndex(const std::string& layerName) const {
    return EnsureRuntime() ? controller->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (!EnsureRuntime() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureRuntime() || layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Log::Warning("Animator.SetLayerWeight: '" + name() + "' has no layer " + std::to_string(layer));
        return;
    }
    // The first layer always counts fully.
    if (layer > 0) layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!EnsureRuntime()) {
        Log::Warning("Animator.Play on '" + name() + "', which has no controller");
        return;
    }
    auto tryLayer = [&](int li) {
        const AnimatorLayer& l = controller->layers[static_cast<size_t>(li)];
        int s = l.FindState(state);
        // Also accepts "Layer.State". The plain name is tried first, so a state whose own name
        // contains the dot wins.
        if (s < 0 && state.rfind(l.name + ".", 0) == 0) s = l.FindState(state.substr(l.name.size() + 1));
        if (s < 0) return false;
        LayerRuntime& r = layers_[static_cast<size_t>(li)];
        r.state = s;
        // Normalized time 0.5 in a state of 2 seconds starts at 1 second.
        r.time = static_cast<double>(normalizedTime) * l.states[static_cast<size_t>(s)].Length();
        // The next Advance samples this very time without moving on, and counts events from the
        // clip's start. Clearing next drops a transition in progress.
        r.fresh = true;
        r.next = -1;
        return true;
    };
    const int n = static_cast<int>(layers_.size());
    if (layer >= 0) {
        if (layer < n && tryLayer(layer)) return;
    } else {
        for (int li = 0; li < n; ++li)
            if (tryLayer(li)) return;
    }
    Log::Warning("Animator.Play: '" + name() + "' has no state '" + state + "'");
}

// The caller must have checked that the runtime exists and that both indices are valid.
AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
    AnimatorStateInfo info;
    const AnimatorLayer& l = controller->layers[static_cast<size_t>(layer)];
    const AnimatorState& s = l.states[static_cast<size_t>(state)];
    info.name = s.name;
    info.layerName = l.name;
    info.shortNameHash = AnimatorNameId(s.name);
    info.fullPathHash = AnimatorNameId(l.name + "." + s.name);
    info.length = s.Length();
    // Not wrapped: 3 seconds into a state of 2 seconds gives 1.5.
    info.normalizedTime = static_cast<float>(time / s.Length());
    info.speed = s.speed;
    info.loop = s.Loops();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!EnsureRuntime() || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerRuntime& r = layers_[static_cast<size_t>(layer)];
    return Info(layer, r.state, r.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!EnsureRuntime() || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerRuntime& r = layers_[static_cast<size_t>(layer)];
    if (r.next < 0) return {};
    return Info(layer, r.next, r.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    if (!EnsureRuntime() || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    return layers_[static_cast<size_t>(layer)].next >= 0;
}

// All conditions must hold, so a transition without any passes and depends on its exit time alone.
// Bools and triggers are stored as 0 or 1, which is what If and IfNot test.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const float v = params_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If: ok = v != 0; break;
        case ConditionMode::IfNot: ok = v == 0; break;
        case ConditionMode::Equals: ok = v == c.threshold; break;
        case ConditionMode::NotEqual: ok = v != c.threshold; break;
        case ConditionMode::Greater: ok = v > c.threshold; break;
        case ConditionMode::Less: ok = v < c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double prevNt, double nt) const {
    if (!t.hasExitTime) return true;
    // Below 1 the exit time recurs once per loop; from 1 on it is a single point.
    double e = t.exitTime;
    // Moves the exit point to the first one not before the frame's start. With exit time 0.75 and
    // prevNt 2.8, ceil(2.05) = 3 gives 3.75; with prevNt 2.5, ceil(1.75) = 2 gives 2.75.
    if (e < 1 && prevNt > e) e += std::ceil(prevNt - e);
    return nt >= e;
}

// Called only for the transition taken, so triggers tested by a rejected one stay set.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const auto& c : t.conditions)
        if (controller->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            params_[static_cast<size_t>(c.parameter)] = 0;
}

void Animator::Advance(float seconds) {
    if (!EnsureRuntime()) return;
    auto keep = controller; // an event may swap the controller; this frame finishes on the old one
    // Time never runs backwards here: a negative speed acts as a pause.
    const double d = std::max(0.0, static_cast<double>(seconds) * speed);
    struct Due {
        const AnimationClip* clip;
        double from, to;
    };
    // Events are gathered first and fired after the loop, because a handler may call Play or
    // Rebind and change layers_ while it is being walked. The raw clip pointers stay valid because
    // keep holds the controller.
    std::vector<Due> due;
    mixer_.Begin();
    for (size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorLayer& L = keep->layers[li];
        LayerRuntime& r = layers_[li];
        auto stateOf = [&](int s) -> const AnimatorState& { return L.states[static_cast<size_t>(s)]; };

        // Advance the running states and collect the events they cross.
        {
            const AnimatorState& s = stateOf(r.state);
            const double before = r.time;
            // A freshly entered state is shown at its starting time before it moves. The start -1
            // then tells ForEachEventCrossed to include events at time 0.
            if (!r.fresh) r.time += d * s.speed;
            if (s.clip) due.push_back({s.clip.get(), r.fresh ? -1.0 : before, r.time});
            r.fresh = false;
            if (r.next >= 0) {
                const AnimatorState& n = stateOf(r.next);
                const double nb = r.nextTime;
                if (!r.nextFresh) r.nextTime += d * n.speed;
                if (n.clip) due.push_back({n.clip.get(), r.nextFresh ? -1.0 : nb, r.nextTime});
                r.nextFresh = false;
                r.transElapsed += d;
                // The target keeps the time it gained during the blend, so its clip runs on
                // without a jump.
                if (r.transElapsed >= r.transDuration) {
                    r.state = r.next;
                    r.time = r.nextTime;
                    r.next = -1;
                }
            }
            // Exit times are tested over the part of the state this frame covered.
            if (r.next < 0) {
                const AnimatorState& cur = stateOf(r.state);
                const double nt = r.time / cur.Length();
                const double prevNt = std::max(0.0, (r.time - d * cur.speed) / cur.Length());
                const AnimatorTransition* take = nullptr;
                // Transitions from any state come before the state's own, and within each list the
                // first match wins.
                for (const auto& t : L.anyStateTransitions) {
                    if (t.to == r.state && !t.canTransitionToSelf) continue;
                    if (ConditionsHold(t) && ExitTimeReached(t, prevNt, nt)) {
                        take = &t;
                        break;
                    }
                }
                if (!take)
                    for (const auto& t : L.transitions) {
                        if (t.from != r.state) continue;
                        if (ConditionsHold(t) && ExitTimeReached(t, prevNt, nt)) {
                            take = &t;
                            break;
                        }
                    }
                if (take) {
                    ConsumeTriggers(*take);
                    const AnimatorState& to = stateOf(take->to);
                    // A relative duration counts in lengths of the source state: 0.25 of a state
                    // of 2 seconds blends for 0.5 seconds.
                    const double duration = take->fixedDuration ? take->duration : take->duration * cur.Length();
                    const double start = static_cast<double>(take->offset) * to.Length();
                    if (duration <= 0) {
                        r.state = take->to;
                        r.time = start;
                        // The events from the clip's start up to the offset are queued right here.
                        // Leaving the state fresh would queue them again next frame.
                        r.fresh = false;
                        if (to.clip) due.push_back({to.clip.get(), -1.0, start});
                    } else {
                        r.next = take->to;
                        r.nextTime = start;
                        r.transElapsed = 0;
                        r.transDuration = duration;
                        r.nextFresh = false;
                        if (to.clip) due.push_back({to.clip.get(), -1.0, start});
                    }
                }
            }
        }

        // The layer's pose.
        std::vector<ClipMixer::Sample> samples;
        // Read again, because the step above may have switched the state.
        const AnimatorState& cur = stateOf(r.state);
        float w = 1;
        if (r.next >= 0) {
            // Weight of the incoming state: 0.1 of 0.4 seconds gives 0.25, which leaves 0.75 for
            // the source state.
            w = r.transDuration > 0 ? static_cast<float>(std::clamp(r.transElapsed / r.transDuration, 0.0, 1.0)) : 1.0f;
            const AnimatorState& n = stateOf(r.next);
            if (n.clip) samples.push_back({n.clip.get(), n.clip->LocalTime(r.nextTime), w});
        }
        if (cur.clip) samples.push_back({cur.clip.get(), cur.clip->LocalTime(r.time), 1 - (r.next >= 0 ? w : 0.0f)});
        // A layer is added even when no state has a clip and the samples are empty.
        mixer_.AddLayer(object(), samples, li == 0 ? 1.0f : r.weight);
    }
    mixer_.Apply();

    // A handler may destroy or disable this animator. The handle is tested before any member is
    // used, and the remaining events are then skipped.
    Handle<Component> self(this);
    for (const Due& e : due) {
        e.clip->ForEachEventCrossed(e.from, e.to, [&](const AnimationEvent& ev) {
            if (self && isActiveAndEnabled()) FireAnimationEvent(object(), ev);
        });
    }
}

} // namespace platform
