/*
 * Drives an animator through a small two-layer controller parsed from JSON and checks its states,
 * parameters, layer weights and clip events after fixed time steps. The fixture parses the
 * controller, attaches it to a new object beside a probe and runs one frame, so its tests begin in
 * Idle. They then set parameters, step the runtime and read the state of a layer, the object's
 * position or the calls the probe recorded. A parameter change is followed by a step before the
 * new state is read, whereas Play is checked without one.
 */
#include "AnimTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Idle --Play--> Jump --(end)--> Idle;  Idle --Walking--> Walk --Step>1--> Run;  any --Step==-1--> Idle.
// The layer "Top" moves the object's x to 10 in its only state.
const char* kController = R"({
  "name": "Hopper",
  "parameters": [ {"name": "Play", "type": "Trigger"}, {"name": "Walking", "type": "Bool"},
                  {"name": "Step", "type": "Int", "default": 0} ],
  "clips": {
    "Idle": {"length": 1, "wrapMode": "Loop", "curves": [{"type": "Transform", "property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]},
    "Jump": {"length": 0.5, "events": [{"time": 0.25, "function": "Hit", "arg": 7}]},
    "Top":  {"length": 1, "wrapMode": "Loop", "curves": [{"type": "Transform", "property": "localPosition.x", "keys": [[0, 10], [1, 10]]}]}
  },
  "layers": [
    { "name": "Base", "defaultState": "Idle",
      "states": [ {"name": "Idle", "clip": "Idle"}, {"name": "Jump", "clip": "Jump"},
                  {"name": "Walk"}, {"name": "Run", "speed": 2} ],
      "transitions": [
        {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Play", "mode": "If"}]},
        {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1},
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walking", "mode": "If"}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Walking", "mode": "IfNot"}]},
        {"from": "Walk", "to": "Run", "conditions": [{"parameter": "Step", "mode": "Greater", "threshold": 1}]} ],
      "anyStateTransitions": [ {"to": "Idle", "conditions": [{"parameter": "Step", "mode": "Equals", "threshold": -1}]} ] },
    { "name": "Top", "weight": 0, "states": [ {"name": "Lift", "clip": "Top"} ] } ]
})";

// A number beyond a float in any of a controller's numeric keys, which converted to an infinity.
TEST(AnimatorControllerTest, NumbersBeyondAFloatAreRefusedNamingTheKey) {
    // Each pair is a state and a transition, one of which holds the bad number. 1e39 fits a double
    // but lies beyond the largest float, about 3.4e38, in either sign.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"name": "Idle", "speed": 1e39})", R"({"from": "Idle", "to": "Idle"})"},
        {R"({"name": "Idle"})", R"({"from": "Idle", "to": "Idle", "exitTime": 1e39})"},
        {R"({"name": "Idle"})", R"({"from": "Idle", "to": "Idle", "duration": -1e39})"},
        {R"({"name": "Idle"})",
         R"({"from": "Idle", "to": "Idle", "conditions": [{"parameter": "P", "mode": "Greater", "threshold": 1e39}]})"},
    };
    for (const auto& [state, transition] : cases) {
        const std::string text = R"({"parameters": [{"name": "P", "type": "Float"}], "layers": [{"states": [)" + state +
                                 R"(], "transitions": [)" + transition + "]}]}";
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse(text, error)) << text;
        // Checks the reason too, so a case that was refused for something else, such as a slip in
        // the assembled JSON, does not pass.
        EXPECT_NE(error.find("out of range"), std::string::npos) << text << " -> " << error;
    }
}

// The object and its components are held as plain pointers that the fixture never deletes. The
// runtime is the first member, so it exists before SetUp creates anything and is destroyed after
// the controller pointer.
class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before a clip event fires, since the event finds Hit by its registered name.
        animtest::RegisterProbe();
        std::string error;
        controller = AnimatorController::Parse(kController, error);
        ASSERT_TRUE(controller) << error;
        object = Object::Create("Hopper");
        probe = object->AddComponent<animtest::Probe>();
        animator = object->AddComponent<Animator>();
        animator->controller = controller;
        rt.Step(0.1);
    }
    // Looks at layer 0 alone; the name may be short or carry the layer, as in "Base.Run".
    bool InState(const std::string& name) { return animator->GetCurrentAnimatorStateInfo(0).IsName(name); }

    Runtime rt;
    std::shared_ptr<AnimatorController> controller;
    Object* object = nullptr;
    animtest::Probe* probe = nullptr;
    Animator* animator = nullptr;
};

} // namespace

TEST_F(AnimatorFixture, StateNameMatchesShortAndLayerQualifiedNames) {
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base.Idle"));
    EXPECT_FALSE(info.IsName("Top.Idle"));
    EXPECT_FALSE(info.IsName("Jump"));
    // The hash covers the layer-qualified name, not the short one.
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base.Idle"));
    // Layer "Top" names no default state, yet its single state is running.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Top.Lift"));
}

// One row of the table below: set runs once on a rebound animator, then one state is expected for
// each 0.1 second frame.
struct ParameterCase {
    const char* label;
    std::function<void(Animator&)> set;
    std::vector<const char*> statesAfterEachFrame;
};

TEST_F(AnimatorFixture, TransitionsFollowTriggersBoolsAndInts) {
    // In the trigger row, Jump is entered at 0 and lasts 0.5. Frames 1 to 5 sample it at 0, 0.1,
    // 0.2, 0.3 and 0.4, and frame 6 reaches the exit time 1, a full pass, and lands in Idle.
    const std::vector<ParameterCase> cases = {
        {"trigger", [](Animator& a) { a.SetTrigger("Play"); }, {"Jump", "Jump", "Jump", "Jump", "Jump", "Idle"}},
        {"bool", [](Animator& a) { a.SetBool("Walking", true); }, {"Walk", "Walk"}},
        {"int after bool",
         [](Animator& a) {
             // Both conditions hold from the start, but a layer takes one transition a frame: Walk
             // first, then Run because 2 is greater than 1.
             a.SetBool("Walking", true);
             a.SetInteger("Step", 2);
         },
         {"Walk", "Run", "Run"}},
        {"any state",
         [](Animator& a) {
             a.SetBool("Walking", true);
             // The any-state transition leads to Idle, so it does not keep Idle from going to Walk
             // in the first frame; it pulls Walk back in the second.
             a.SetInteger("Step", -1);
         },
         {"Walk", "Idle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Drops the state and parameters of the previous row; otherwise the third row would hand
        // on Run with Step at 2.
        animator->Rebind();
        rt.Step(0.1);
        ASSERT_TRUE(InState("Idle"));
        c.set(*animator);
        for (size_t i = 0; i < c.statesAfterEachFrame.size(); ++i) {
            rt.Step(0.1);
            EXPECT_TRUE(InState(c.statesAfterEachFrame[i]))
                << "frame " << i << ": " << animator->GetCurrentAnimatorStateInfo(0).name;
        }
    }
}

TEST_F(AnimatorFixture, TriggerStaysSetUntilATransitionConsumesIt) {
    animator->SetBool("Walking", true);
    rt.Step(0.1);
    ASSERT_TRUE(InState("Walk"));
    animator->SetTrigger("Play"); // Walk has no transition on Play
    // Ten frames in Walk, none of which may clear the trigger.
    rt.StepFor(1.0, 0.1);
    EXPECT_TRUE(animator->IsTriggerSet("Play"));
    // Opens the way from Walk to Idle. The trigger is not spent in that same frame, again because
    // one transition is taken per frame.
    animator->SetBool("Walking", false);
    rt.Step(0.1); // back to Idle
    EXPECT_TRUE(InState("Idle"));
    rt.Step(0.1); // the waiting trigger takes Idle to Jump and is used up
    EXPECT_TRUE(InState("Jump"));
    EXPECT_FALSE(animator->IsTriggerSet("Play"));
}

TEST_F(AnimatorFixture, ReenablingTheObjectRestartsDefaultStateAndParameters) {
    animator->SetBool("Walking", true);
    animator->SetInteger("Step", 2);
    // Three frames: Walk, Run, and one more in Run, which has no way out while Step is 2.
    rt.StepFor(0.3, 0.1);
    ASSERT_TRUE(InState("Run"));
    // Moves the weight away from the controller's 0, so the check below shows that enabling resets
    // weights as well.
    animator->SetLayerWeight(1, 1);
    object->SetActive(false);
    animator->SetBool("Walking", true); // set while switched off: lost on enabling
    object->SetActive(true);
    // No frame runs after SetActive(true), so the reset has to happen during enabling, not in the
    // next step.
    EXPECT_TRUE(InState("Idle"));
    EXPECT_FALSE(animator->GetBool("Walking"));
    EXPECT_EQ(animator->GetInteger("Step"), 0);
    EXPECT_EQ(animator->GetLayerWeight(1), 0);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorFixture, LayerWeightBlendsTheUpperLayerOverTheBase) {
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 0);
    // Idle holds x at 0 and Lift holds it at 10, so a weight of 0.25 gives 0 + 0.25 * (10 - 0) =
    // 2.5, and a weight of 1 replaces the base entirely.
    animator->SetLayerWeight(1, 0.25f);
    rt.Step(0.1);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 2.5f);
    animator->SetLayerWeight(1, 1);
    rt.Step(0.1);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 10);
}

TEST_F(AnimatorFixture, StateClipEventsCallMethodsByNameOncePerPass) {
    animator->SetTrigger("Play");
    // The five frames sample Jump at 0 to 0.4, and the event is crossed between 0.2 and 0.3. The
    // probe joins the name and the argument 7 into "Hit7".
    rt.StepFor(0.5, 0.1); // Jump entered at 0, event at 0.25
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit7"}));
    // The clip ends and Idle takes over; neither the end nor the return may fire the event again.
    rt.StepFor(0.5, 0.1);
    EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(AnimatorFixture, PlaySwitchesAtOnceAndUnknownStatesWarn) {
    animator->Play("Run");
    EXPECT_TRUE(InState("Base.Run"));
    // The layer prefix sends this to layer 1 and leaves layer 0 in Run, which the last check of
    // the test relies on.
    animator->Play("Top.Lift");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Lift"));
    LogCapture log;
    // An unknown name changes nothing besides the log: layer 0 stays where it was.
    animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state 'Nowhere'"));
    EXPECT_TRUE(InState("Run"));
}
