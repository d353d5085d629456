#pragma once
// libVLC decodes in real time: these tests step the runtime frame by frame while real time passes,
// and every wait is bounded.
#include "platform/core/Runtime.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace videotest {

inline const std::string kTestVideo = VELMORO_TEST_VIDEO;

// For tests that look at a clip still playing after waits: 60 s, 160x90, 10 fps, with a tone.
inline const std::string kLongTestVideo = VELMORO_LONG_TEST_VIDEO;

inline bool TestVideoExists() {
    return std::filesystem::is_regular_file(kTestVideo) && std::filesystem::is_regular_file(kLongTestVideo);
}

// Steps frames of 1/60 s, sleeping a little between them, until pred holds or `seconds` of real
// time have passed. Whether it held.
inline bool RunRealtimeUntil(platform::Runtime& rt, const std::function<bool()>& pred, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        rt.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline void RunRealtimeFor(platform::Runtime& rt, double seconds) {
    RunRealtimeUntil(
        rt, [] { return false; }, seconds);
}

} // namespace videotest
