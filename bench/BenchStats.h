// What the benchmarks report: the median and the 99th percentile of a series of timings, in
// milliseconds.
#pragma once

#include "platform/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

struct Stats {
    double median, p99;
};

inline Stats Summarize(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99))]};
}

// Times work(i) for rounds rounds.
inline Stats Measure(int rounds, const std::function<void(int)>& work) {
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work(i);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return Summarize(std::move(ms));
}

// Times frames frames of the runtime; beforeFrame(i) runs before each, untimed.
inline Stats MeasureFrames(platform::Runtime& runtime, int frames, const std::function<void(int)>& beforeFrame) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        beforeFrame(i);
        const auto t0 = std::chrono::steady_clock::now();
        runtime.Step(1.0 / 60);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return Summarize(std::move(ms));
}

// A frame's time on the clock and the main thread's own processor time in it: on a busy machine a
// renderer whose drawing threads wait for a processor shows in the first, not in the second.
struct FrameStats {
    Stats wall, cpu;
};

inline FrameStats MeasureFramesWithCpu(platform::Runtime& runtime, int frames,
                                       const std::function<void(int)>& beforeFrame) {
    std::vector<double> ms, cpu;
    auto threadMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    for (int i = 0; i < frames; ++i) {
        beforeFrame(i);
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadMs();
        runtime.Step(1.0 / 60);
        cpu.push_back(threadMs() - c0);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return {Summarize(std::move(ms)), Summarize(std::move(cpu))};
}

} // namespace bench
