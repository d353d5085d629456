#pragma once
// Hands the typed result of one routine to the routine that waits for it: the wrapped routine runs
// on an owner, every value it yields reaches the frame loop unchanged (so its waits keep their
// effect), and the last yielded value whose type is exactly T is kept in `result`.
//
//   RoutineWithResult<User> query(*this, APIMaster::_GetUserData(id));
//   co_yield query.Routine();
//   if (query.result) ...
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <memory>
#include <utility>

template <typename T> class RoutineWithResult {
public:
    RoutineWithResult(platform::Component& owner, platform::Routine routine)
        : box_(std::make_shared<Box>()), result(box_->value) {
        routine_ = owner.StartRoutine(Wrap(std::move(routine), box_));
    }
    RoutineWithResult(const RoutineWithResult&) = delete;
    RoutineWithResult& operator=(const RoutineWithResult&) = delete;

    // The running wrapper: yield it to wait for the wrapped routine's end.
    const platform::RoutineHandle& Routine() const { return routine_; }

private:
    struct Box {
        T value{};
    };
    // The box outlives this object while the wrapper runs, so a caller that lets go early does
    // not leave the routine writing into freed memory.
    std::shared_ptr<Box> box_;
    platform::RoutineHandle routine_;

    static platform::Routine Wrap(platform::Routine inner, std::shared_ptr<Box> box) {
        while (inner.MoveNext()) {
            platform::YieldItem item = inner.TakeCurrent();
            // Exactly T: a value of a type derived from T is passed on but not kept.
            if (const T* value = item.value.template Get<T>()) box->value = *value;
            co_yield std::move(item);
        }
    }

public:
    // The last yielded value of exactly type T; T's default until one is yielded.
    T& result;
};
