/*
 * Runs lists of actions at once or after a wait. Every trigger of FireEventDelay goes through Fire
 * to RunList, which checks that the object is active when the wait is over, not when it begins.
 * MultiDelay starts one routine per delayed group, so waits of 1 and 3 end at 1 and 3, not at 1
 * and 4.
 */
#include "app/foundation/actions/DelayedActions.h"

#include "platform/core/Log.h"

#include <string>

namespace Velmoro::Engine::Ver15 {

void CallAll(const ActionList& actions) {
    // A copy: an action may edit the list it came from.
    const ActionList copy = actions;
    for (const auto& action : copy)
        if (CallableFunc* a = action.Get()) a->CallFunc();
}

void FireEventDelay::Awake() {
    if (IsOnAwake) Fire();
}

void FireEventDelay::Start() {
    if (IsOnStart) Fire();
}

void FireEventDelay::OnEnable() {
    if (IsOnEnable) Fire();
}

void FireEventDelay::OnColliderPointerTap(const platform::ColliderPointerEvent&) {
    if (IsOnClick) Fire();
}

void FireEventDelay::Fire() {
    if (Delay > 0) StartRoutine(RunAfter(Delay));
    else RunList();
}

platform::Routine FireEventDelay::RunAfter(float seconds) {
    co_yield platform::WaitForSeconds{seconds};
    RunList();
}

void FireEventDelay::RunList() {
    if (!object().activeInHierarchy()) {
        platform::Log::Info("Skip::" + object().name() + ", count:" + std::to_string(CallFuncs.size()));
        return;
    }
    CallAll(CallFuncs);
}

void MultiDelay::CallFunc_Internal(platform::Object&) {
    for (const DelayedCallableFunc& group : Delays) {
        if (group.Delay > 0) StartRoutine(RunAfter(group.Delay, group.CallFuncs));
        else CallAll(group.CallFuncs);
    }
}

// The group is taken by value so that the routine owns its copy; a reference could dangle if
// Delays changed during the wait.
platform::Routine MultiDelay::RunAfter(float seconds, ActionList group) {
    co_yield platform::WaitForSeconds{seconds};
    CallAll(group);
}

} // namespace Velmoro::Engine::Ver15
