#pragma once
// A seeded source of random numbers with the ranges and shapes games ask for. One shared source
// serves the scripts that seed it and draw from it in turn (the jigsaw's layout and scatter, the
// older stories); a component that wants its own sequence makes its own.
#include "platform/core/Math.h"

#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) { InitState(seed); }

    // The same seed gives the same sequence.
    void InitState(std::uint32_t seed);
    // Uniform in [0, 1].
    float value();
    // Uniform in [min, max] (either order).
    float Range(float min, float max);
    // Uniform whole number in [min, max) (max excluded); min when the range is empty.
    int Range(int min, int max);
    // A point inside the disc of radius 1 about the origin, evenly spread over its area.
    Vector2 insideUnitCircle();

    static Random& Shared();

private:
    std::uint32_t Next();
    std::uint32_t s_[4] = {};
};

} // namespace platform
