#pragma once
// Actions that fire other actions after a delay: `FireEventDelay` runs its own list (on creation,
// start, enable, a tap on its collider, or when called as an action), `MultiDelay` runs groups of
// actions each on its own clock. Pending delays are routines of the component, so they end when
// its object is switched off or destroyed; a missing action in a list is skipped.
#include "app/foundation/actions/CallableFunc.h"
#include "platform/core/Routine.h"
#include "platform/physics/Physics2D.h"

#include <vector>

namespace Velmoro::Engine::Ver15 {

using ActionList = std::vector<platform::Handle<CallableFunc>>;

class FireEventDelay : public CallableFunc, public platform::ColliderPointerHandler {
public:
    float Delay = 0;
    bool IsOnAwake = false;
    bool IsOnStart = false;
    bool IsOnEnable = false;
    bool IsOnClick = false;
    ActionList CallFuncs;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnColliderPointerTap(const platform::ColliderPointerEvent&) override;
    void Fire();

    static void Describe(platform::TypeBuilder<FireEventDelay>& t) {
        t.Inherit<CallableFunc>()
            .Field("Delay", &FireEventDelay::Delay)
            .Field("IsOnAwake", &FireEventDelay::IsOnAwake)
            .Field("IsOnStart", &FireEventDelay::IsOnStart)
            .Field("IsOnEnable", &FireEventDelay::IsOnEnable)
            .Field("IsOnClick", &FireEventDelay::IsOnClick)
            .Field("CallFuncs", &FireEventDelay::CallFuncs)
            .Method("Fire", &FireEventDelay::Fire);
    }

protected:
    void CallFunc_Internal(platform::Object&) override { Fire(); }

private:
    void RunList();
    platform::Routine RunAfter(float seconds);
};

struct DelayedCallableFunc {
    ActionList CallFuncs;
    float Delay = 1;
    static void Describe(platform::TypeBuilder<DelayedCallableFunc>& t) {
        t.Field("CallFuncs", &DelayedCallableFunc::CallFuncs).Field("Delay", &DelayedCallableFunc::Delay);
    }
};

class MultiDelay : public CallableFunc {
public:
    std::vector<DelayedCallableFunc> Delays;

    // Cancels every pending group of this component.
    void StopAll() { StopAllRoutines(); }

    static void Describe(platform::TypeBuilder<MultiDelay>& t) {
        t.Inherit<CallableFunc>().Field("Delays", &MultiDelay::Delays).Method("StopAll", &MultiDelay::StopAll);
    }

protected:
    void CallFunc_Internal(platform::Object&) override;

private:
    platform::Routine RunAfter(float seconds, ActionList group);
};

// Calls every action of a list that still exists, in order.
void CallAll(const ActionList& actions);

} // namespace Velmoro::Engine::Ver15
