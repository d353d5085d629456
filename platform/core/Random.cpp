#include "platform/core/Random.h"

#include <cmath>
#include <numbers>

namespace platform {

void Random::InitState(std::uint32_t seed) {
    // xorshift128 wants a state that is not all zero; a splitmix pass spreads even small seeds.
    std::uint64_t z = seed;
    for (auto& word : s_) {
        z += 0x9E3779B97F4A7C15ull;
        std::uint64_t v = z;
        v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
        v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
        word = static_cast<std::uint32_t>(v ^ (v >> 31));
    }
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::Next() {
    std::uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

float Random::value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

Vector2 Random::insideUnitCircle() {
    // The square root of a uniform radius fraction spreads the points evenly over the area.
    const float r = std::sqrt(value());
    const float angle = value() * 2 * std::numbers::pi_v<float>;
    return {r * std::cos(angle), r * std::sin(angle)};
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

} // namespace platform
