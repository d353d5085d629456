#pragma once
// A seeded pseudo-random source with its own mapping to ranges, so that the same seed draws the
// same numbers on every platform and standard library (the std distributions are not specified
// bit for bit). Not for secrets.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        // Multiply-shift keeps every value within one of span / 2^32 of uniform without a loop.
        const std::uint64_t pick = (static_cast<std::uint64_t>(engine_()) * span) >> 32;
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(pick));
    }
    // A float in [0, 1).
    float Value() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

private:
    std::mt19937 engine_;
};

} // namespace platform
