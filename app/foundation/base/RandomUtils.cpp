/*
 * Keeps one lazily created generator for the whole program, with a count of its draws.
 */
#include "app/foundation/base/RandomUtils.h"

namespace {
struct Generator {
    std::mt19937 engine{std::random_device{}()};
    long long draws = 0;
};
Generator& Shared() {
    static Generator generator;
    return generator;
}
} // namespace

// Needs n of at least 1, because n - 1 would wrap around at 0.
size_t RandomUtils::Draw(size_t n) {
    Generator& g = Shared();
    ++g.draws;
    return std::uniform_int_distribution<size_t>(0, n - 1)(g.engine);
}

long long RandomUtils::DrawCount() { return Shared().draws; }

// Restarts the number sequence but leaves the draw count as it is.
void RandomUtils::Seed(unsigned seed) { Shared().engine.seed(seed); }
