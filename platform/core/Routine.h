#pragma once
// Routines: long operations written as C++20 coroutines that the frame loop resumes.
//
//   platform::Routine Fade(...) {
//       co_yield platform::WaitForSeconds{0.5};      // scaled time
//       co_yield platform::WaitForEndOfFrame{};
//       co_yield Scenes::LoadAsync("Home");           // any std::shared_ptr<AsyncOperation>
//       co_yield OtherRoutine();                      // runs it and waits for its end
//       co_yield 42;                                  // any other value: resume next frame
//   }
//   component->StartRoutine(Fade(...));
//
// The first step runs at once, inside StartRoutine. Waits resume after Update in the first frame
// in which they hold (never in the frame they were yielded in), end-of-frame waits after
// rendering, fixed-update waits after the next fixed step. Every yielded value, with its exact
// type, is what Current() shows to a routine that steps another by hand (see RoutineWithResult).
#include "platform/core/AsyncOperation.h"
#include "platform/core/Handle.h"
#include "platform/core/Value.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

class Component;

struct WaitForSeconds {
    double seconds = 0;
};
struct WaitForSecondsRealtime {
    double seconds = 0;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// One yielded value and, when it is an asynchronous operation, the operation to wait for.
struct YieldItem {
    AnyValue value;
    std::shared_ptr<AsyncOperation> operation;
};

template <typename T> struct IsSharedAsync : std::false_type {};
template <typename T> struct IsSharedAsync<std::shared_ptr<T>> : std::is_base_of<AsyncOperation, T> {};

class Routine {
public:
    struct promise_type {
        YieldItem current;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <typename T> std::suspend_always yield_value(T&& value) {
            using D = std::decay_t<T>;
            if constexpr (std::is_same_v<D, YieldItem>) {
                current = std::move(value);
            } else {
                current.operation.reset();
                if constexpr (IsSharedAsync<D>::value) current.operation = value;
                current.value = AnyValue(std::forward<T>(value));
            }
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) {
            current = YieldItem{};
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Runs to the next yield. False when the routine has ended (an exception it threw is
    // rethrown here).
    bool MoveNext();
    // The value of the last yield.
    YieldItem& Current() { return handle_.promise().current; }
    YieldItem TakeCurrent() { return std::move(handle_.promise().current); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

struct RoutineState;

// A running routine, as StartRoutine returns it: to stop it, or to wait for it (yield it).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Valid() const { return state_ != nullptr; }
    bool IsRunning() const;
    const std::shared_ptr<RoutineState>& State() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

} // namespace platform
