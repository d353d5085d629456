#pragma once
// How many objects of one type are alive. A member of a component type lets the systems that look
// for that type in the whole scene every frame (animations, particles) skip the look when there
// is none, which in a scene of thousands of sprites is most of their cost.
#include <atomic>

namespace platform {

template <typename T> class LiveCount {
public:
    LiveCount() noexcept { ++count_; }
    LiveCount(const LiveCount&) noexcept { ++count_; }
    LiveCount& operator=(const LiveCount&) noexcept { return *this; }
    ~LiveCount() { --count_; }

    static bool Any() { return count_.load(std::memory_order_relaxed) > 0; }

private:
    static inline std::atomic<long> count_{0};
};

} // namespace platform
