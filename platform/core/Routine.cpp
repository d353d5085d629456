/*
 * Steps coroutines for their owner components and calls component methods by name after a delay.
 * Start lists a state and Advance runs it to its next yield, then turns the yielded value into a
 * wait. The Resume methods, called at different points of a frame, pick the states whose wait is
 * over and advance them again. Finish ends a state and continues the parent that waited for it.
 * Stopping clears the running flag and leaves the entry in the list until Prune or Clear.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Runtime.h"
#include "platform/core/Types.h"

namespace platform {

bool Routine::MoveNext() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (handle_.promise().error) {
        auto e = std::exchange(handle_.promise().error, nullptr);
        std::rethrow_exception(e);
    }
    return !handle_.done();
}

bool RoutineHandle::IsRunning() const { return state_ && state_->running; }

// An empty routine or an inactive owner gives an empty handle. Otherwise the first step runs
// before this returns, so a routine without a yield has already ended by then.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.object().activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + owner.object().name() + "' is inactive");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    state->owner = Handle<Component>(&owner);
    state->ownerKey = &owner;
    routines_.push_back(state);
    Advance(state);
    return RoutineHandle(state);
}

// Clearing the flag first makes a repeated call return at once. It also keeps the child stopped
// below from resuming this routine, since a parent is advanced only while it is running.
void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (!state->running) return;
    state->running = false;
    if (state->child) {
        auto child = std::move(state->child);
        Finish(child);
    }
    if (auto parent = state->parent.lock();
        parent && parent->running && parent->wait == WaitKind::Child && parent->child == state) {
        // The waiting routine goes on at once, as part of its child's last step.
        parent->child.reset();
        Advance(parent);
    }
}

void RoutineScheduler::Advance(const std::shared_ptr<RoutineState>& state) {
    if (!state->running) return;
    if (!state->owner) {
        Finish(state);
        return;
    }
    // Stays false when the step throws, so a failed routine ends like a finished one and a parent
    // waiting for it continues.
    bool more = false;
    try {
        more = state->routine.MoveNext();
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine of ") + state->owner->Type().fullName + " failed: " + e.what());
    } catch (...) {
        Log::Error("Routine of " + state->owner->Type().fullName + " failed with an unknown exception");
    }
    if (!more || !state->running) {
        Finish(state);
        return;
    }
    const auto& clock = Runtime::Current().Clock();
    state->yieldedFrame = clock.frameCount;
    state->predicate = nullptr;
    state->operation.reset();
    YieldItem& item = state->routine.Current();
    AnyValue& v = item.value;
    // Tested before the value's type, because yield_value stores the shared pointer in the value
    // too, where it would end up as a plain next-frame wait.
    if (item.operation) {
        state->wait = WaitKind::Operation;
        state->operation = item.operation;
    } else if (auto* w = v.Get<WaitForSeconds>()) {
        state->wait = WaitKind::Seconds;
        state->wakeAt = clock.time + w->seconds;
    } else if (auto* wr = v.Get<WaitForSecondsRealtime>()) {
        state->wait = WaitKind::SecondsRealtime;
        state->wakeAt = clock.unscaledTime + wr->seconds;
    } else if (v.Is<WaitForEndOfFrame>()) {
        state->wait = WaitKind::EndOfFrame;
    } else if (v.Is<WaitForFixedUpdate>()) {
        state->wait = WaitKind::FixedUpdate;
        // ResumeFixedUpdate raises the counter before it compares: a yield stamped 7 becomes ready
        // in the pass that counts 8.
        state->fixedStepStamp = fixedSteps_;
    } else if (auto* wu = v.Get<WaitUntil>()) {
        state->wait = WaitKind::Until;
        state->predicate = wu->predicate;
    } else if (auto* ww = v.Get<WaitWhile>()) {
        state->wait = WaitKind::While;
        state->predicate = ww->predicate;
    } else if (auto* nested = v.Get<Routine>()) {
        auto child = std::make_shared<RoutineState>();
        child->routine = std::move(*nested);
        child->owner = state->owner;
        child->ownerKey = state->ownerKey;
        child->parent = state;
        // Wait and child must be set before the child's first step. If the child ends in that
        // step, Finish finds this parent waiting and advances it inside the call below, so nothing
        // may touch this state afterwards.
        state->wait = WaitKind::Child;
        state->child = child;
        routines_.push_back(child);
        Advance(child);
    } else if (auto* handle = v.Get<RoutineHandle>()) {
        if (handle->IsRunning()) {
            state->wait = WaitKind::Until;
            auto target = handle->State();
            state->predicate = [target] { return !target->running; };
        } else {
            state->wait = WaitKind::NextFrame;
        }
    } else {
        state->wait = WaitKind::NextFrame;
    }
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
    const auto& clock = Runtime::Current().Clock();
    if (clock.frameCount <= s.yieldedFrame) return false;
    switch (s.wait) {
    case WaitKind::NextFrame: return true;
    // The tolerance absorbs rounding in the summed clock: ten frames of 0.1 add up to slightly
    // less than 1.0 and still end a one-second wait begun at zero.
    case WaitKind::Seconds: return clock.time + 1e-9 >= s.wakeAt;
    case WaitKind::SecondsRealtime: return clock.unscaledTime + 1e-9 >= s.wakeAt;
    case WaitKind::Until: return s.predicate && s.predicate();
    case WaitKind::While: return !s.predicate || !s.predicate();
    case WaitKind::Operation: return !s.operation || s.operation->IsDone();
    default: return false;
    }
}

void RoutineScheduler::Prune() {
    routines_.remove_if([](const auto& s) { return !s->running; });
}

void RoutineScheduler::ResumeFrameWaits() {
    // Routines started while this runs wait for a later frame (their yieldedFrame is this one).
    std::vector<std::shared_ptr<RoutineState>> ready;
    for (auto& s : routines_) {
        if (!s->running) continue;
        if (!s->owner) {
            // Nested routines share the owner, so parent and child are both dropped here and no
            // parent needs resuming.
            s->running = false;
            continue;
        }
        if (Ready(*s)) ready.push_back(s);
    }
    for (auto& s : ready)
        if (s->running && s->wait != WaitKind::Child) Advance(s);
    Prune();
}

// Unlike Ready, this accepts a wait yielded earlier in the same frame. The list is filled
// beforehand, so a new end-of-frame yield during the loop is not picked up again.
void RoutineScheduler::ResumeEndOfFrame() {
    std::vector<std::shared_ptr<RoutineState>> ready;
    for (auto& s : routines_)
        if (s->running && s->wait == WaitKind::EndOfFrame) ready.push_back(s);
    for (auto& s : ready) {
        // A routine that yields end-of-frame again waits for the next frame's end.
        if (s->running && s->wait == WaitKind::EndOfFrame && s->yieldedFrame <= Runtime::Current().Clock().frameCount)
            Advance(s);
    }
    Prune();
}

void RoutineScheduler::ResumeFixedUpdate() {
    ++fixedSteps_;
    std::vector<std::shared_ptr<RoutineState>> ready;
    for (auto& s : routines_)
        if (s->running && s->wait == WaitKind::FixedUpdate && s->fixedStepStamp < fixedSteps_) ready.push_back(s);
    for (auto& s : ready)
        if (s->running && s->owner) Advance(s);
    Prune();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.State()) Finish(handle.State());
}

// Flags the states directly, because Finish could advance a waiting parent. Nested routines carry
// the same key and are flagged in the same loop.
void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& s : routines_)
        if (s->ownerKey == owner) s->running = false;
    for (auto& inv : invokes_)
        if (inv.ownerKey == owner) inv.cancelled = true;
}

void RoutineScheduler::Invoke(Component& owner, const std::string& method, double delay, double repeat) {
    if (!owner.Type().Method(method)) {
        Log::Error("Trying to Invoke method: " + owner.Type().fullName + "." + method + " couldn't be called.");
        return;
    }
    invokes_.push_back({Handle<Component>(&owner), &owner, method, Runtime::Current().Clock().time + delay, repeat});
}

void RoutineScheduler::CancelInvoke(const Component* owner, const std::string& method) {
    for (auto& inv : invokes_)
        if (inv.ownerKey == owner && (method.empty() || inv.method == method)) inv.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component* owner, const std::string& method) const {
    for (const auto& inv : invokes_)
        if (!inv.cancelled && inv.ownerKey == owner && (method.empty() || inv.method == method)) return true;
    return false;
}

void RoutineScheduler::RunInvokes() {
    const double now = Runtime::Current().Clock().time;
    std::vector<PendingInvoke*> due;
    // The pointers stay valid while called methods add invokes, because list insertion moves no
    // elements. Additions wait for a later frame.
    for (auto& inv : invokes_)
        if (!inv.cancelled && now + 1e-9 >= inv.at) due.push_back(&inv);
    for (PendingInvoke* inv : due) {
        if (inv->cancelled) continue;
        Component* c = inv->owner.Get();
        if (!c) {
            inv->cancelled = true;
            continue;
        }
        // Counts from the planned time: an invoke planned for 1.0 with a repeat of 0.5 and run at
        // 1.01 is next due at 1.5. The update precedes the call, so a CancelInvoke made by the
        // method stays in force.
        if (inv->repeat > 0) inv->at += inv->repeat;
        else inv->cancelled = true;
        // A repeating call is skipped while its component is inactive but keeps its rhythm; a
        // single call goes through even then.
        if (c->isActiveAndEnabled() || inv->repeat <= 0) CallMethod(*c, inv->method, Value{});
    }
    invokes_.remove_if([](const PendingInvoke& i) { return i.cancelled; });
}

void RoutineScheduler::Clear() {
    for (auto& s : routines_) s->running = false;
    routines_.clear();
    invokes_.clear();
}

void RunNamedMethodResult(Component& c, Routine&& routine) { c.StartRoutine(std::move(routine)); }

} // namespace platform
