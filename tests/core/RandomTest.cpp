// The seeded random source and the critically damped glide.
#include "platform/core/Math.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

TEST(Random, OneSeedOneSequenceWithinTheAskedRanges) {
    Random a(42), b(42), c(43);
    bool differs = false;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const float x = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(x, b.Range(-2.0f, 3.0f));
        EXPECT_GE(x, -2.0f);
        EXPECT_LE(x, 3.0f);
        const int k = a.Range(1, 3);
        EXPECT_EQ(k, b.Range(1, 3));
        seen.insert(k);
        const float mine = a.value();
        differs = differs || c.value() != mine;
        b.value();
        const Vector2 p = a.insideUnitCircle();
        b.insideUnitCircle();
        EXPECT_LE(p.Magnitude(), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(seen, (std::set<int>{1, 2})); // the upper bound is left out
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_FLOAT_EQ(a.Range(4.0f, 4.0f), 4.0f);
    a.InitState(42);
    Random fresh(42);
    EXPECT_EQ(a.value(), fresh.value());
}

TEST(SmoothDamp, GlidesWithoutOvershootAndLandsExactlyWhateverTheFrameRate) {
    for (const float dt : {1.0f / 30, 1.0f / 60, 1.0f / 240}) {
        SCOPED_TRACE(dt);
        Vector3 at{0, 0, 0}, velocity;
        const Vector3 target{3, -1, 2};
        float t = 0, atSmoothTime = 0;
        while (!(at == target) && t < 5) {
            at = SmoothDamp(at, target, velocity, 0.1f, dt);
            t += dt;
            EXPECT_LE(at.x, target.x);
            EXPECT_GE(at.y, target.y);
            if (atSmoothTime == 0 && t >= 0.1f) atSmoothTime = at.x;
        }
        EXPECT_EQ(at, target);
        EXPECT_EQ(velocity, Vector3{});
        EXPECT_LT(t, 1.5f);
        // A critically damped spring of smooth time T covers 1 - 3/e^2 of the way in T.
        EXPECT_NEAR(atSmoothTime / 3, 1 - 3 * std::exp(-2.0f), 0.12f);
    }
    // Far from the origin, where floats are coarser than the landing distance, it lands too.
    for (const Vector3 target : {Vector3{-12.5f, 265.3f, 0}, Vector3{1000.7f, -3, 2}}) {
        Vector3 at{0, 0, 0}, velocity;
        int frames = 0;
        while (!(at == target) && frames < 600) at = SmoothDamp(at, target, velocity, 0.05f, 1.0f / 60), ++frames;
        EXPECT_EQ(at, target);
        EXPECT_LT(frames, 120);
    }
    Vector3 v;
    EXPECT_EQ(SmoothDamp({1, 1, 1}, {0, 0, 0}, v, 0.1f, 0), (Vector3{1, 1, 1})); // a paused frame
}

} // namespace
