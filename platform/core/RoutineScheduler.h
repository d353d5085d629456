#pragma once
// The frame loop's part that resumes routines and runs pending Invokes.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <list>
#include <memory>
#include <string>

namespace platform {

enum class WaitKind { NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedUpdate, Until, While, Child, Operation };

struct RoutineState {
    Routine routine;
    Handle<Component> owner;
    const Component* ownerKey = nullptr;
    WaitKind wait = WaitKind::NextFrame;
    double wakeAt = 0;
    long yieldedFrame = 0;
    long fixedStepStamp = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<RoutineState> child; // the routine this one waits for
    std::weak_ptr<RoutineState> parent;  // the routine waiting for this one
    bool running = true;
};

class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);

    void Invoke(Component& owner, const std::string& method, double delay, double repeat);
    void CancelInvoke(const Component* owner, const std::string& method);
    bool IsInvoking(const Component* owner, const std::string& method) const;

    // Frame loop points.
    void RunInvokes();
    void ResumeFrameWaits();
    void ResumeEndOfFrame();
    void ResumeFixedUpdate();
    void Clear();
    size_t Count() const { return routines_.size(); }

private:
    // Steps the routine and records what it waits for; ends it when it is done.
    void Advance(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    bool Ready(const RoutineState& s) const;
    void Prune();

    std::list<std::shared_ptr<RoutineState>> routines_;
    struct PendingInvoke {
        Handle<Component> owner;
        const Component* ownerKey;
        std::string method;
        double at;
        double repeat; // <= 0: once
        bool cancelled = false;
    };
    std::list<PendingInvoke> invokes_;
    long fixedSteps_ = 0;
};

} // namespace platform
