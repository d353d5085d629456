/*
 * Checks the easing functions at known points and the tweens a Runtime advances frame by frame.
 * Unlike a clip, a tween already moves on by the full length of its first frame, so four steps of
 * 0.125 reach 0.5. Values arrive through callbacks or directly in transforms, and the tests follow
 * a tween through delay, loops, pause, replacement and its end.
 */
#include "platform/anim/Tween.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

using namespace platform;

// Some values by hand: InOutCubic at 0.75 is 1 - 0.5³ / 2 = 0.9375. OutBounce at 0.5 is 7.5625 *
// (0.5 - 1.5 / 2.75)² + 0.75 = 0.765625, and InBounce mirrors it as 1 - 0.765625 = 0.234375.
TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const std::vector<Case> cases = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 1.0f / 3, 1 - std::cos(3.14159265f / 6)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1 + std::pow(2.0f, -5.0f) * std::sin(4.25f * 2 * 3.14159265f / 3)},
    };
    for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EnumToName(c.ease);
    // For these curves only the ends are checked, and exactly, without a tolerance: a tween that
    // uses them must start and finish on its true values.
    for (Ease e : {Ease::InOutBack, Ease::InElastic, Ease::InOutElastic, Ease::InOutBounce}) {
        EXPECT_EQ(EaseValue(e, 0), 0) << EnumToName(e);
        EXPECT_EQ(EaseValue(e, 1), 1) << EnumToName(e);
    }
}

class Tweening : public ::testing::Test {
protected:
    Runtime rt;
};

TEST_F(Tweening, ValueAtChosenTimesWithEasingAndAnExactEnd) {
    float value = -1;
    bool completed = false;
    Tweens::To(0.0f, 8.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::InQuad).OnComplete([&] {
        completed = true;
    });
    EXPECT_EQ(value, -1); // nothing before the first frame
    rt.StepFor(0.5, 0.125);
    EXPECT_FLOAT_EQ(value, 2); // 8 * 0.5²
    rt.StepFor(0.25, 0.125);
    EXPECT_FLOAT_EQ(value, 4.5f); // 8 * 0.75²
    EXPECT_FALSE(completed);
    // Runs to 1.25 s, past the duration of 1 s. The value must stop at exactly 8, and the finished
    // tween leaves the active list.
    rt.StepFor(0.5, 0.125);
    EXPECT_EQ(value, 8);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, DelayLoopsPingPongAndPause) {
    float value = 0;
    Tween t = Tweens::To(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f)
                  .SetLoops(2, LoopType::PingPong);
    rt.StepFor(0.5, 0.25);
    EXPECT_EQ(value, 0);
    // 1.25 s in total less the delay of 0.5 s leaves 0.75 of the forward loop.
    rt.StepFor(0.75, 0.25);
    EXPECT_FLOAT_EQ(value, 0.75f);
    rt.StepFor(0.5, 0.25); // into the backward loop
    // Now 1.25 into the loops, so the backward one is at 0.25 and gives 1 - 0.25. The number
    // matches the one before but is reached on the way down.
    EXPECT_FLOAT_EQ(value, 0.75f);
    t.Pause();
    rt.StepFor(1.0, 0.25);
    EXPECT_FLOAT_EQ(value, 0.75f);
    t.Play();
    // 0.75 s of the backward loop were left, so this second finishes it. Time spent paused does
    // not count.
    rt.StepFor(1.0, 0.25);
    EXPECT_EQ(value, 0); // a ping-pong of two loops ends where it started
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, TransformHelpersStopWithTheirObjectAndReplaceEachOther) {
    Object* o = Object::Create("Mover");
    Tween first = Tweens::LocalMove(o->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    rt.StepFor(0.5, 0.25);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 5);
    // Starts from the current position (5, 0, 0). Its x goes from 5 to 5, so any leftover of the
    // first tween would show as x moving on towards 10.
    Tween second = Tweens::LocalMove(o->transform(), {5, 4, 0}, 1.0f).SetEase(Ease::Linear);
    EXPECT_FALSE(first.IsActive()); // replaced
    rt.StepFor(0.5, 0.25);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 2);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 5);
    Object::Destroy(o);
    // The tween ends by itself in the step after its object is destroyed; nobody calls Kill.
    rt.Step(0.25);
    EXPECT_FALSE(second.IsActive());
    rt.Step(0.25);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, RectHelpersAndUnscaledTime) {
    // The last argument gives the object a rect transform, which the next line dereferences.
    Object* o = Object::Create("Panel", nullptr, true);
    RectTransform& r = *o->rectTransform();
    Tweens::AnchoredPositionY(r, 100, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Tweens::SizeDelta(r, {200, 50}, 1.0f).SetEase(Ease::Linear);
    // Stops game time only. The unscaled tween still gets 0.5 s and reaches 50, while the size
    // stays at its starting width of 100.
    Time::SetTimeScale(0);
    rt.StepFor(0.5, 0.25);
    EXPECT_FLOAT_EQ(r.anchoredPosition.y, 50); // real time moves on
    EXPECT_FLOAT_EQ(r.sizeDelta.x, 100);       // game time is frozen
    // The time scale is set through a static call, so it is put back by hand to keep it from
    // reaching later tests.
    Time::SetTimeScale(1);
}

TEST_F(Tweening, KillWithCompleteWritesTheEnd) {
    Vector2 v;
    int updates = 0;
    Tween t = Tweens::To(Vector2{0, 0}, Vector2{3, 6}, 2.0f, [&](Vector2 x) { v = x; }).OnUpdate([&] { ++updates; });
    rt.Step(0.5);
    t.Kill(true);
    EXPECT_EQ(v, (Vector2{3, 6}));
    // One update from the frame and one from Kill(true), which writes the end value before the
    // tween goes. The step after it must add none.
    EXPECT_EQ(updates, 2);
    rt.Step(0.5);
    EXPECT_EQ(updates, 2);
}
