#pragma once
// An operation that finishes in a later frame (a scene load, a web request, an archive load).
// A routine that yields a std::shared_ptr to one resumes in the first frame in which it is done.
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return done_; }
    // 0..1; 1 once done.
    virtual float Progress() const { return done_ ? 1.0f : progress_; }
    // Called once, on the main thread, when the operation completes (at once if it already has).
    void OnCompleted(std::function<void()> callback) {
        if (done_) callback();
        else callbacks_.push_back(std::move(callback));
    }

protected:
    void SetProgress(float p) { progress_ = p; }
    // For the owner of the operation: marks it done and runs the completion callbacks.
    void Complete() {
        if (done_) return;
        done_ = true;
        auto callbacks = std::move(callbacks_);
        for (auto& cb : callbacks) cb();
    }

private:
    bool done_ = false;
    float progress_ = 0;
    std::vector<std::function<void()>> callbacks_;
};

// An operation whose owner completes it from outside (scene loads, tests).
class ManualOperation : public AsyncOperation {
public:
    using AsyncOperation::Complete;
    using AsyncOperation::SetProgress;
};

} // namespace platform
