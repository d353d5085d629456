/*
 * Checks curve sampling, clip parsing and the clip player that writes curves to objects and fires
 * events. Clips are written as JSON and parsed by a helper; the fixture's player sits on a root
 * object, and its curves reach the child "Wing" by path. In these tests the first step after Play
 * samples the clip at 0 whatever its length, and later steps add their own length. Expected values
 * therefore lag one step behind the total time stepped.
 */
#include "AnimTestSupport.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a clip that fails
// to parse is reported and comes back null.
std::shared_ptr<AnimationClip> Clip(const std::string& json) {
    std::string error;
    auto c = AnimationClip::Parse(json, error);
    EXPECT_TRUE(c) << error;
    return c;
}

} // namespace

TEST(AnimationCurve, SamplesByInterpolation) {
    // Times outside the keys take the nearest key's value: -1 gives 0 and 3 gives 4. Constant
    // holds the earlier key up to the next one, so 1.9 gives 0 and 2 already gives 4.
    struct Case {
        CurveInterpolation interp;
        float t, expected;
    };
    // Keys (0, 0) and (2, 4); hermite tangents 0 make a smoothstep.
    const std::vector<Case> cases = {
        {CurveInterpolation::Linear, -1, 0},  {CurveInterpolation::Linear, 0.5f, 1},
        {CurveInterpolation::Linear, 3, 4},   {CurveInterpolation::Constant, 1.9f, 0},
        {CurveInterpolation::Constant, 2, 4}, {CurveInterpolation::Hermite, 0.5f, 4 * (3 * 0.0625f - 2 * 0.015625f)},
        {CurveInterpolation::Hermite, 1, 2},
    };
    // Hermite at 0.5 is a quarter of the way from 0 to 2, so the smoothstep is 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625, and times 4 that is 0.625. At 1 it is halfway, which gives 2.
    for (const auto& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
        curve.interpolation = c.interp;
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.expected) << static_cast<int>(c.interp) << " at " << c.t;
    }
}

TEST(AnimationClip, RejectsBrokenClips) {
    // In order: a curve with no keys, an unknown wrap mode, an event without a function, cut-off
    // JSON, then numbers too large for a float in a key, a length and an event time.
    for (const char* bad :
         {R"({"curves": [{"type": "Transform", "property": "localPosition.x", "keys": []}]})",
          R"({"wrapMode": "Sideways"})", R"({"events": [{"time": 1}]})", "[1, 2",
          // numbers beyond a float
          R"({"curves": [{"type": "Transform", "property": "localPosition.x", "keys": [[0, 1e39]]}]})",
          R"({"length": 1e39})", R"({"events": [{"time": -1e39, "function": "Hit"}]})"}) {
        std::string error;
        EXPECT_FALSE(AnimationClip::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

class ClipPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        animtest::RegisterProbe();
        root = Object::Create("Root");
        child = Object::Create("Wing", root);
        probe = child->AddComponent<animtest::Probe>();
        player = root->AddComponent<Animation>();
        // Keeps the player idle until a test calls Play, so the time of the first sample is known.
        player->playAutomatically = false;
    }
    Runtime rt;
    Object* root = nullptr;
    Object* child = nullptr;
    animtest::Probe* probe = nullptr;
    Animation* player = nullptr;
};

TEST_F(ClipPlayer, CurvesWriteTransformsFieldsChannelsAndActiveFlags) {
    auto clip = Clip(R"({"name": "Open", "length": 1, "curves": [
        {"path": "Wing", "type": "Transform", "property": "localScale.y", "keys": [[0, 1], [1, 3]]},
        {"path": "Wing", "type": "Probe", "property": "Level", "keys": [[0, 0], [1, 10]]},
        {"path": "Wing", "type": "Probe", "property": "Tint.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Wing", "type": "Probe", "property": "Label", "keys": [[0, "closed"], [0.5, "open"]]},
        {"path": "Wing", "type": "Object", "property": "active", "keys": [[0, 1], [0.75, 0]]} ]})");
    player->AddClip(clip);
    ASSERT_TRUE(player->Play("Open"));
    // The step's length does not count for the first sample. Four more steps of 0.25 are needed to
    // reach the end at 1.
    rt.Step(0.25); // sampled at 0
    EXPECT_EQ(probe->Label, "closed");
    rt.Step(0.25); // 0.25
    // A quarter of the way from 1 to 3 is 1.5; Level and Tint.a follow the same way, with 2.5 of
    // 10 and 1 - 0.25.
    EXPECT_FLOAT_EQ(child->transform().localScale().y, 1.5f);
    EXPECT_FLOAT_EQ(probe->Level, 2.5f);
    EXPECT_FLOAT_EQ(probe->Tint.a, 0.75f);
    // Writing the alpha channel leaves the other channels of the colour as they were.
    EXPECT_FLOAT_EQ(probe->Tint.r, 1);
    rt.Step(0.25); // 0.5
    // Text cannot be blended, so the label changes when the time reaches its key at 0.5.
    EXPECT_EQ(probe->Label, "open");
    EXPECT_TRUE(child->activeSelf());
    rt.Step(0.25); // 0.75
    EXPECT_FALSE(child->activeSelf());
    rt.Step(0.25); // the end: last frame written, then stopped
    // Wing was switched off a step earlier, yet its curves are still written, up to the value of
    // the last key.
    EXPECT_FLOAT_EQ(child->transform().localScale().y, 3);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(ClipPlayer, EventsFireOncePerCrossingEvenAcrossABigFrame) {
    // The events go to the clip player's own object.
    auto* own = root->AddComponent<animtest::Probe>();
    player->AddClip(Clip(R"({"name": "Spin", "length": 1, "wrapMode": "Loop",
        "events": [{"time": 0, "function": "Ping"}, {"time": 0.5, "function": "Hit", "arg": 2}]})"));
    player->Play("Spin");
    rt.Step(0.1); // frame 1: start, the event at 0
    rt.Step(0.3); // frame 2: 0.3
    rt.Step(0.3); // frame 3: 0.6, crosses 0.5
    // The probe notes the frame count in Ping, so "Ping@1" shows that the event at 0 fired in the
    // frame that started the clip.
    EXPECT_EQ(own->calls, (std::vector<std::string>{"Ping@1", "Hit2"}));
    own->calls.clear();
    // The event at 0 fires at each wrap, here 1, 2 and 3, and the one at 0.5 fires at 1.5 and 2.5.
    // All five come in time order within one frame, hence the same "@4".
    rt.Step(2.5); // frame 4: 0.6 -> 3.1 crosses 1, 1.5, 2, 2.5, 3
    EXPECT_EQ(own->calls, (std::vector<std::string>{"Ping@4", "Hit2", "Ping@4", "Hit2", "Ping@4"}));
}

TEST_F(ClipPlayer, AnEventAtTheEndOfAClipThatStopsFiresOnTheFrameThatReachesIt) {
    auto* own = root->AddComponent<animtest::Probe>();
    player->AddClip(Clip(R"({"name": "Page", "length": 1,
        "events": [{"time": 0.5, "function": "Hit", "arg": 1}, {"time": 1, "function": "Ping"}]})"));
    player->Play("Page");
    rt.Step(0.1);  // start
    rt.Step(0.6);  // 0.6: crosses 0.5
    rt.Step(0.25); // 0.85
    EXPECT_EQ(own->calls, (std::vector<std::string>{"Hit1"}));
    // The time jumps past the length, from 0.85 to 1.35, so an event placed exactly at 1 must be
    // fired before the player stops.
    rt.Step(0.5); // 1.35: past the end, stopped in the same frame as its last event
    EXPECT_EQ(own->calls, (std::vector<std::string>{"Hit1", "Ping@4"}));
    EXPECT_FALSE(player->isPlaying());
    rt.Step(0.5); // stopped: nothing more
    EXPECT_EQ(own->calls.size(), 2u);
}

TEST_F(ClipPlayer, PlayingAPlayingClipDoesNotRewindButStopThenPlayDoes) {
    player->AddClip(Clip(R"({"name": "Grow", "length": 2,
        "curves": [{"path": "Wing", "type": "Probe", "property": "Level", "keys": [[0, 0], [2, 2]]}]})"));
    player->Play("Grow");
    rt.StepFor(1.0, 0.25); // sampled at 0, 0.25, 0.5, 0.75
    EXPECT_FLOAT_EQ(probe->Level, 0.75f);
    // The clip is already playing, so this must not restart it: the next step goes on from 0.75 to
    // 1.
    player->Play("Grow");
    rt.Step(0.25);
    EXPECT_FLOAT_EQ(probe->Level, 1);
    EXPECT_TRUE(player->IsPlaying("Grow"));
    // Stop is what allows a rewind; the Play after it samples 0 again in its first step.
    player->Stop();
    player->Play("Grow");
    rt.Step(0.25);
    EXPECT_FLOAT_EQ(probe->Level, 0);
}

TEST_F(ClipPlayer, SwitchingTheObjectOffAndOnReplaysTheDefaultClip) {
    player->clip = Clip(R"({"name": "Idle", "length": 4,
        "curves": [{"path": "Wing", "type": "Probe", "property": "Level", "keys": [[0, 0], [4, 4]]}]})");
    // The component was enabled with this flag off, so the object has to be switched off and on
    // for automatic play to begin.
    player->playAutomatically = true;
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(player->IsPlaying("Idle"));
    // Two steps, sampled at 0 and 0.5. The curve's value equals its time, so Level reads 0.5.
    rt.StepFor(1.0, 0.5);
    EXPECT_FLOAT_EQ(probe->Level, 0.5f);
    root->SetActive(false);
    EXPECT_FALSE(player->isPlaying());
    root->SetActive(true);
    rt.Step(0.5);
    // Back at 0, not 1: switching off dropped the position reached before.
    EXPECT_FLOAT_EQ(probe->Level, 0);
}

TEST_F(ClipPlayer, MissingTargetsWarnOnceAndOtherCurvesStillPlay) {
    LogCapture log;
    player->AddClip(Clip(R"({"name": "Half", "length": 1, "curves": [
        {"path": "Nobody", "type": "Transform", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]},
        {"path": "Wing", "type": "Probe", "property": "Level", "keys": [[0, 5], [1, 5]]} ]})"));
    player->Play("Half");
    rt.StepFor(0.5, 0.1);
    EXPECT_FLOAT_EQ(probe->Level, 5);
    // Five frames sampled the clip, so a count of one means the missing path is not reported again
    // every frame.
    EXPECT_EQ(log.CountContaining("no object 'Nobody'"), 1);
}
