/*
 * Steps particle emitters by fixed frames and compares counts, positions and colours with values
 * worked out by hand. Settings are changed after the component is added and before the first step,
 * so the emitter has to read them while it runs.
 */
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

using namespace platform;

class Particles : public ::testing::Test {
protected:
    // Creates an emitter on an object of its own. The fixture keeps no pointer to it.
    ParticleEmitter* Make(float rate, float lifetime) {
        Object* o = Object::Create("Sparks");
        auto* e = o->AddComponent<ParticleEmitter>();
        e->rateOverTime = rate;
        e->startLifetime = lifetime;
        return e;
    }
    Runtime rt;
};

TEST_F(Particles, EmitsAtTheRateAndParticlesDieAtTheirLifetime) {
    ParticleEmitter* e = Make(20, 0.5f);
    EXPECT_TRUE(e->isPlaying()); // play on awake
    // Five frames of 0.05 s at 20 per second: 20 * 0.25 = 5, all younger than 0.5 s.
    rt.StepFor(0.25, 0.05);
    EXPECT_EQ(e->particleCount(), 5);
    rt.StepFor(1.0, 0.05);
    EXPECT_EQ(e->particleCount(), 10); // 20/s living 0.5 s
    e->rateOverTime = 40;              // from the next frame on
    // One second is twice the lifetime, so everything born at the old rate is gone and 40 * 0.5 =
    // 20 remain.
    rt.StepFor(1.0, 0.05);
    EXPECT_EQ(e->particleCount(), 20);
}

TEST_F(Particles, BurstSpeedGravityAndColourOverLife) {
    ParticleEmitter* e = Make(0, 2);
    e->burstCount = 3;
    e->startSpeed = 2;
    e->gravityModifier = 1;
    e->startColor = {1, 1, 1, 1};
    e->endColor = {1, 1, 1, 0};
    e->transform().SetPosition({1, 1, 0});
    e->Play();
    rt.Step(0.5); // born this frame at the emitter
    ASSERT_EQ(e->particleCount(), 3);
    rt.Step(0.5);
    for (const Particle& p : e->Particles()) {
        EXPECT_FLOAT_EQ(p.position.x, 1);
        // Speed is updated before position: 2 - 9.81 * 0.5 = -2.905, then 1 - 2.905 * 0.5 =
        // -0.4525. Gravity thus counts as g * t² for this single step, not half of it.
        EXPECT_NEAR(p.position.y, 1 + 2 * 0.5f - 9.81f * 0.25f, 1e-5f);
        // Age 0.5 of a lifetime of 2 is a quarter, so alpha has gone from 1 to 0.75.
        EXPECT_FLOAT_EQ(p.color.a, 0.75f);
    }
}

TEST_F(Particles, StopEmittingLetsParticlesLiveOnAndAliveCountsChildren) {
    ParticleEmitter* parent = Make(0, 1);
    parent->playOnAwake = false;
    parent->Stop();
    Object* child = Object::Create("Child", &parent->object());
    auto* inner = child->AddComponent<ParticleEmitter>();
    inner->rateOverTime = 10;
    inner->startLifetime = 1;
    rt.StepFor(0.5, 0.1);
    // The parent alone has nothing alive; only the call that includes children sees the inner
    // emitter.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    parent->Stop(); // with children: emission ends
    const int left = inner->particleCount();
    EXPECT_GT(left, 0);
    rt.Step(0.1);
    // Nothing new is born and nothing is yet 1 s old, so the count holds for this frame.
    EXPECT_EQ(inner->particleCount(), left);
    rt.StepFor(1.0, 0.1);
    EXPECT_EQ(inner->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive(true));
}
