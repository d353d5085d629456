// The action kit: every action on its target (a table), the target-list rules, calls by name
// limited to registered methods, and the delayed actions on a stepped clock.
#include "FoundationTestSupport.h"

#include "app/foundation/actions/CallableFunc.h"
#include "app/foundation/actions/DelayedActions.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/foundation/text/BidirectionalSupport.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

#include <functional>
#include <memory>
#include <string>

using namespace platform;
using namespace Velmoro::Engine::Ver15;

// A receiver of messages by name; `Hidden` is public but not registered.
class ActionReceiver : public Component {
public:
    int pings = 0, hidden = 0, count = 0;
    bool flag = false;
    float level = 0;
    std::string text;
    // Puts the recorded values back to their starting state. The table test shares one receiver
    // between its rows, so without this a value left by an earlier row could make a later check
    // pass or fail wrongly.
    void Clear() {
        pings = hidden = count = 0;
        flag = false;
        level = 0;
        text.clear();
    }
    void Ping() { ++pings; }
    void Hidden() { ++hidden; }
    void Flag(bool v) { flag = v; }
    void Count(int v) { count = v; }
    void Level(float v) { level = v; }
    void Name(const std::string& v) { text = v; }
    // The strings given here are the names an action can reach through its FuncName. Hidden must
    // stay out of this list, because CallsByNameReachOnlyRegisteredMethods depends on its being
    // unreachable.
    static void Describe(TypeBuilder<ActionReceiver>& t) {
        t.Method("Ping", &ActionReceiver::Ping)
            .Method("Flag", &ActionReceiver::Flag)
            .Method("Count", &ActionReceiver::Count)
            .Method("Level", &ActionReceiver::Level)
            .Method("Name", &ActionReceiver::Name);
    }
};

namespace {

// One parameter for each kind the animator actions set, and two states with no transition between
// them. Jump can therefore be entered only by playing it directly, which the PlayAnimation test
// relies on.
const char* kParams = R"({"name": "Params",
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Step", "type": "Int"}, {"name": "Open", "type": "Bool"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "Jump"}]}]})";

// The googletest library builds a new fixture for each test, so the runtime, the target and its
// counters start afresh. The one target carries the components that the different actions look
// for.
class ActionKit : public foundationtest::FoundationTest {
protected:
    ActionKit() {
        TypeRegistry::Shared().Register<ActionReceiver>("ActionReceiver");
        std::string error;
        controller = AnimatorController::Parse(kParams, error);
        target = Object::Create("Target", nullptr, true);
        receiver = target->AddComponent<ActionReceiver>();
        renderer = target->AddComponent<SpriteRenderer>();
        image = target->AddComponent<ui::Image>();
        animator = target->AddComponent<Animator>();
        animator->controller = controller;
        source = target->AddComponent<AudioSource>();
        // Keeps the source silent until an action plays it, so that isPlaying() is evidence of the
        // action alone.
        source->playOnAwake = false;
        source->clip = AudioClip::Create("beep", 22050, 1, 22050);
        labelObject = Object::Create("Caption", target, true);
        label = labelObject->AddComponent<ui::Label>();
    }
    ~ActionKit() override {
        // The runtime goes down before the mixer's kept state is released. As a member it would
        // otherwise be destroyed only after this body, and so outlive the release.
        rt.reset();
        AudioMixer::ReleaseKept();
    }

    // An action on an object of its own, configured before it is created, aimed at the target.
    template <typename A> A* Make(const std::function<void(A&)>& configure = {}, bool aimed = true) {
        Object* actor = Object::Create("Actor", nullptr, true);
        // The object stays off while its action is filled in. Created on an active object, an
        // action that fires on awake or enable would run with its default fields.
        actor->SetActive(false);
        auto* action = actor->AddComponent<A>();
        // Set before configure runs, so configure can replace the list, as the SetText rows do.
        // With aimed false the list stays empty.
        if (aimed) action->TargetObjects = {Handle<Object>(target)};
        if (configure) configure(*action);
        // Switching on lets the awake and enable steps see the finished fields. A FireEventDelay
        // with IsOnAwake has already fired when Make returns.
        actor->SetActive(true);
        return action;
    }

    // A default member initializer runs before the constructor's body, so the runtime exists by
    // the time the body creates the first object.
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
    std::shared_ptr<AnimatorController> controller;
    // This pointer and the ones below refer to objects in the scene. The fixture never deletes
    // them, and they must not be used after rt is reset.
    Object* target = nullptr;
    Object* labelObject = nullptr;
    ActionReceiver* receiver = nullptr;
    SpriteRenderer* renderer = nullptr;
    ui::Image* image = nullptr;
    Animator* animator = nullptr;
    AudioSource* source = nullptr;
    ui::Label* label = nullptr;
};

TEST_F(ActionKit, EachActionDoesItsOneThingToItsTarget) {
    auto sprite = Sprite::Create(std::make_shared<Texture>(4, 4), Rect(0, 0, 4, 4), {0.5f, 0.5f});
    const Color teal{0.1f, 0.6f, 0.6f, 1};
    const std::string arabic = "قصة 12";
    // Both steps are functions so that a row's action is created only at its turn, after the
    // target has been reset, and the check runs only after the call.
    struct Case {
        const char* name;
        std::function<CallableFunc*()> make;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"Func", [&] { return Make<Func>([](Func& a) { a.FuncName = "Ping"; }); },
         [&] { EXPECT_EQ(receiver->pings, 1); }},
        {"BoolFunc", [&] { return Make<BoolFunc>([](BoolFunc& a) { a.FuncName = "Flag", a.Param = true; }); },
         [&] { EXPECT_TRUE(receiver->flag); }},
        {"IntFunc", [&] { return Make<IntFunc>([](IntFunc& a) { a.FuncName = "Count", a.Param = 7; }); },
         [&] { EXPECT_EQ(receiver->count, 7); }},
        {"FloatFunc", [&] { return Make<FloatFunc>([](FloatFunc& a) { a.FuncName = "Level", a.Param = 0.5f; }); },
         [&] { EXPECT_FLOAT_EQ(receiver->level, 0.5f); }},
        {"StringFunc", [&] { return Make<StringFunc>([&](StringFunc& a) { a.FuncName = "Name", a.Param = arabic; }); },
         [&] { EXPECT_EQ(receiver->text, arabic); }},
        {"SetActiveFunc", [&] { return Make<SetActiveFunc>([](SetActiveFunc& a) { a.Param = false; }); },
         [&] { EXPECT_FALSE(target->activeSelf()); }},
        {"SetLocalScaleFunc",
         [&] { return Make<SetLocalScaleFunc>([](SetLocalScaleFunc& a) {
                   // The x and y values differ, so a mix-up of the two axes would show.
                   a.LocalScale = {2, 3, 1};
               }); },
         [&] {
             EXPECT_EQ(target->transform().localScale(), (Vector3{2, 3, 1}));
         }},
        {"SetSprite", [&] { return Make<SetSprite>([&](SetSprite& a) { a.Param = sprite; }); },
         [&] {
             // The target carries both a sprite renderer and an image, so the action must write to
             // both and not stop at the first one it finds.
             EXPECT_EQ(renderer->sprite, sprite);
             EXPECT_EQ(image->sprite, sprite);
         }},
        {"SetRendererColor", [&] { return Make<SetRendererColor>([&](SetRendererColor& a) { a.Param = teal; }); },
         [&] {
             EXPECT_EQ(renderer->color, teal);
             EXPECT_EQ(image->color, teal);
         }},
        {"SetText Normal",
         [&] {
             return Make<SetText>([&](SetText& a) {
                 a.Param = arabic;
                 // Replaces the target that Make put in, because the label sits on the child
                 // object and not on the target itself.
                 a.TargetObjects = {Handle<Object>(labelObject)};
             });
         },
         [&] { EXPECT_EQ(label->text(), arabic); }},
        {"SetText ArabicFix",
         [&] {
             return Make<SetText>([&](SetText& a) {
                 a.Param = arabic, a.ShapingMode = SetText::TextType::ArabicFix;
                 a.TargetObjects = {Handle<Object>(labelObject)};
             });
         },
         [&] {
             // The expected text comes from ArabicFix itself, so this checks which shaping the
             // mode selects, not the shaping's own result. The next check makes sure that the text
             // was changed at all.
             EXPECT_EQ(label->text(), ArabicFix::Fix(arabic));
             EXPECT_NE(label->text(), arabic);
         }},
        {"SetText BidirectionalSupport",
         [&] {
             return Make<SetText>([&](SetText& a) {
                 a.Param = arabic, a.ShapingMode = SetText::TextType::BidirectionalSupport;
                 a.TargetObjects = {Handle<Object>(labelObject)};
             });
         },
         [&] { EXPECT_EQ(label->text(), BidirectionalSupport::Fix(arabic)); }},
        {"SetAnimationTrigger",
         [&] { return Make<SetAnimationTrigger>([](SetAnimationTrigger& a) { a.TriggerName = "Go"; }); },
         [&] { EXPECT_TRUE(animator->IsTriggerSet("Go")); }},
        {"SetAnimationInt",
         [&] { return Make<SetAnimationInt>([](SetAnimationInt& a) { a.ParamName = "Step", a.Value = 4; }); },
         [&] { EXPECT_EQ(animator->GetInteger("Step"), 4); }},
        {"PlayAudio", [&] { return Make<PlayAudio>(); }, [&] { EXPECT_TRUE(source->isPlaying()); }},
        {"PlayRandomClip",
         [&] {
             // With a single clip the random choice has one possible outcome, and its name tells
             // it apart from the "beep" clip already on the source.
             return Make<PlayRandomClip>(
                 [](PlayRandomClip& a) { a.Clips = {AudioClip::Create("only", 22050, 1, 22050)}; });
         },
         [&] {
             // Inside a lambda a failed ASSERT leaves only the lambda, so the remaining rows still
             // run.
             ASSERT_TRUE(source->clip);
             EXPECT_EQ(source->clip->name, "only");
             EXPECT_TRUE(source->isPlaying());
         }},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, which would otherwise point at the same lines
        // for different rows.
        SCOPED_TRACE(c.name);
        // A fresh target state per row.
        receiver->Clear();
        // The SetActiveFunc row leaves the target off, and the animator actions further down do
        // nothing on an inactive target.
        target->SetActive(true);
        // The PlayAudio row leaves the source playing. Without the stop, the isPlaying() check of
        // the PlayRandomClip row would prove nothing.
        source->Stop();
        CallableFunc* action = c.make();
        ASSERT_NE(action, nullptr);
        action->CallFunc();
        c.check();
    }
}

TEST_F(ActionKit, AnimatorActionsOnTheirOwnObjectAndOnlyWhileActive) {
    // SetAnimationBool acts on its own object's animator, whatever the target.
    Object* actor = Object::Create("Door");
    actor->SetActive(false);
    auto* ownAnimator = actor->AddComponent<Animator>();
    ownAnimator->controller = controller;
    auto* open = actor->AddComponent<SetAnimationBool>();
    open->ParamName = "Open", open->Value = true;
    // Aimed elsewhere on purpose. The target's animator uses the same controller and also has an
    // "Open" parameter, so a write to the wrong animator would be seen below.
    open->TargetObjects = {Handle<Object>(target)};
    actor->SetActive(true);
    open->CallFunc();
    EXPECT_TRUE(ownAnimator->GetBool("Open"));
    EXPECT_FALSE(animator->GetBool("Open"));

    // With increment, each call adds the value; an inactive target's animator is left alone.
    auto* step =
        Make<SetAnimationInt>([](SetAnimationInt& a) { a.ParamName = "Step", a.Value = 1, a.increment = true; });
    // Two calls with Value 1 take Step from 0 to 1 to 2. Without increment it would stay at 1. The
    // third call, made while the target is off, would give 3 if it counted.
    step->CallFunc();
    step->CallFunc();
    EXPECT_EQ(animator->GetInteger("Step"), 2);
    target->SetActive(false);
    step->CallFunc();
    EXPECT_EQ(animator->GetInteger("Step"), 2);
    target->SetActive(true);
}

TEST_F(ActionKit, AnEmptyTargetListMeansTheOwnObjectAndAMissingTargetIsSkipped) {
    auto* own = Make<SetLocalScaleFunc>([](SetLocalScaleFunc& a) { a.LocalScale = {5, 5, 5}; }, false);
    own->CallFunc();
    EXPECT_EQ(own->object().transform().localScale(), (Vector3{5, 5, 5}));
    // The fallback is stored and not just used: after the call the list, empty at first, holds the
    // action's own object.
    ASSERT_EQ(own->TargetObjects.size(), 1u);
    EXPECT_EQ(own->TargetObjects[0].Get(), &own->object());

    Object* gone = Object::Create("Gone");
    auto* both = Make<Func>([&](Func& a) {
        a.FuncName = "Ping";
        // The object that is about to go comes first, so the action has to carry on past it to
        // reach the receiver.
        a.TargetObjects = {Handle<Object>(gone), Handle<Object>(target)};
    });
    // Destroyed only after the action has been configured, which leaves the list holding a handle
    // whose object no longer exists.
    Object::DestroyImmediate(gone);
    both->CallFunc();
    EXPECT_EQ(receiver->pings, 1);
}

TEST_F(ActionKit, CallsByNameReachOnlyRegisteredMethods) {
    LogCapture log;
    Make<Func>([](Func& a) { a.FuncName = "Hidden"; })->CallFunc();
    EXPECT_EQ(receiver->hidden, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a sender without a required receiver stays silent";
    // The same unregistered name through a different sender. The error count runs over both calls,
    // so 0 after Func and 1 here puts the error on BoolFunc.
    Make<BoolFunc>([](BoolFunc& a) { a.FuncName = "Hidden", a.Param = true; })->CallFunc();
    EXPECT_EQ(receiver->hidden, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the bool sender requires a receiver";
}

TEST_F(ActionKit, PlayAudioRestartsAPlayingSoundOnlyWithForceReplay) {
    auto* play = Make<PlayAudio>();
    auto* force = Make<PlayAudio>([](PlayAudio& a) { a.ForceReplay = true; });
    play->CallFunc();
    rt->StepFor(0.5, 0.05);
    const float playedFor = source->time();
    // The later comparisons need a sound that is well under way. At a position near 0, both the
    // "no restart" and the "restart" check would pass without showing anything.
    ASSERT_GT(playedFor, 0.3f);
    play->CallFunc();
    EXPECT_GE(source->time(), playedFor);
    force->CallFunc();
    // The position was above 0.3 before this call, so only a restart can bring it below 0.1.
    EXPECT_LT(source->time(), 0.1f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(ActionKit, TheMixerActionMovesToItsSnapshot) {
    auto mixer = storage::Resources::Load<AudioMixer>("Audio/MenuMixer", "audiomixer");
    ASSERT_TRUE(mixer);
    auto mute = mixer->FindSnapshot("Mute");
    Make<SetMixerSnapshotFunc>([&](SetMixerSnapshotFunc& a) { a.Snapshot = mute; })->CallFunc();
    // The snapshot is read after 0.4 s of clock time, so the test makes no claim about the state
    // right after the call.
    rt->StepFor(0.4, 0.05);
    EXPECT_EQ(mixer->currentSnapshot(), mute);
    // The menu mixer is shared by the whole run: later tests find it as a fresh start does.
    mixer->FindSnapshot("Normal")->TransitionTo(0);
    rt->StepFor(0.1, 0.05);
}

// ---- delayed actions ----

class DelayedActions : public ActionKit {
protected:
    // The probe for the delayed actions: each time one of them calls it, receiver->pings goes up
    // by one.
    Func* Ping() {
        return Make<Func>([](Func& a) { a.FuncName = "Ping"; });
    }
    // Takes a point on the clock, not a duration, so the tests note a start time and add to it.
    // The clock moves in steps of 0.05 s.
    void StepTo(double seconds) { foundationtest::StepTo(*rt, seconds, 0.05); }
};

TEST_F(DelayedActions, FireEventDelayAtStartOrAfterItsDelayWhileItsObjectStaysOn) {
    Func* ping = Ping();
    // Left unaimed because FireEventDelay works on CallFuncs, and the ping in that list has its
    // own target.
    auto* now = Make<FireEventDelay>([&](FireEventDelay& a) { a.IsOnStart = true, a.CallFuncs = {ping}; }, false);
    EXPECT_EQ(receiver->pings, 0) << "nothing before the start";
    rt->Step(0.05);
    EXPECT_EQ(receiver->pings, 1) << "called in the start frame";

    auto* later =
        Make<FireEventDelay>([&](FireEventDelay& a) { a.Delay = 2, a.IsOnStart = true, a.CallFuncs = {ping}; }, false);
    LogCapture log;
    const double start = Time::timeAsDouble();
    // Half of the 2 s delay has passed when the object goes off. It comes back on at 3 s, after
    // the call was due, and the wait until 5 s shows that the delay neither resumes nor fires
    // late. The one ping counted is still that of the first action.
    StepTo(start + 1);
    later->object().SetActive(false);
    StepTo(start + 3);
    later->object().SetActive(true);
    StepTo(start + 5);
    EXPECT_EQ(receiver->pings, 1) << "a pending delay ends when its object is switched off";
    EXPECT_FALSE(log.Contains("Skip::")) << "and nothing is logged";
    (void)now;
}

TEST_F(DelayedActions, FireEventDelayOnAnInactiveObjectSkipsItsListWithALog) {
    Func* ping = Ping();
    auto* fire = Make<FireEventDelay>([&](FireEventDelay& a) { a.CallFuncs = {ping, nullptr}; }, false);
    fire->object().SetActive(false);
    LogCapture log;
    fire->Fire();
    EXPECT_EQ(receiver->pings, 0);
    // "Actor" is the name Make gives its objects, and the 2 counts the list's entries, the null
    // one included.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Skip::Actor, count:2"));
    // None of the fire-by-itself options is set, so switching on adds no ping and the one counted
    // below comes from Fire.
    fire->object().SetActive(true);
    fire->Fire();
    EXPECT_EQ(receiver->pings, 1) << "the missing entry is skipped, the other called";
}

TEST_F(DelayedActions, MultiDelayRunsEachGroupOnItsOwnClockSkipsMissingActionsAndStops) {
    Func* ping = Ping();
    auto* count = Make<IntFunc>([](IntFunc& a) { a.FuncName = "Count", a.Param = 9; });
    Object* gone = Object::Create("Gone");
    // Added by hand and not through Make, because it has to vanish together with its object.
    auto* missing = gone->AddComponent<Func>();
    auto makeGroups = [&](MultiDelay& a) {
        // The missing action stands before count in its group, so count is reached only if the
        // group goes on after the gap.
        a.Delays = {DelayedCallableFunc{{ping}, 0}, DelayedCallableFunc{{missing, count}, 1.5f}};
    };
    auto* multi = Make<MultiDelay>(makeGroups, false);
    Object::DestroyImmediate(gone);

    const double start = Time::timeAsDouble();
    multi->CallFunc();
    EXPECT_EQ(receiver->pings, 1) << "the group at 0 s runs at once";
    // The checks at 1.4 s and 1.6 s lie two clock steps either side of the 1.5 s delay, which
    // leaves room for rounding to a step.
    StepTo(start + 1.4);
    EXPECT_EQ(receiver->count, 0);
    StepTo(start + 1.6);
    EXPECT_EQ(receiver->count, 9) << "the group at 1.5 s runs then, past its missing action";

    // Clears the 9 from the first run, so that a 9 found later could come only from the second.
    receiver->count = 0;
    const double again = Time::timeAsDouble();
    multi->CallFunc();
    StepTo(again + 1);
    // Stops at 1 s, before the 1.5 s group is due, and the clock then runs to 3 s. The 0 s group
    // had already run by then, which is why the pings reach 2.
    multi->StopAll();
    StepTo(again + 3);
    EXPECT_EQ(receiver->count, 0) << "StopAll cancels the pending group";
    EXPECT_EQ(receiver->pings, 2);
}

} // namespace

namespace {

TEST_F(ActionKit, LanguageBasedClipsFollowTheCurrentContentAndPlayAnimationPlaysItsState) {
    auto english = std::make_shared<Velmoro::Engine::Ver_2::Content>();
    english->ContentLanguage = Velmoro::Engine::Ver_2::Entity::Language::English;
    // ContentLanguage keeps its default here, and the Arabic clip is expected. The third row, with
    // no content at all, expects the same clip.
    auto arabic = std::make_shared<Velmoro::Engine::Ver_2::Content>();
    const auto en = AudioClip::Create("en", 100, 1, 22050), ar = AudioClip::Create("ar", 100, 1, 22050);
    for (const auto& [content, expected] : {std::pair{Velmoro::Engine::Ver_2::ContentPtr(english), en},
                                            std::pair{Velmoro::Engine::Ver_2::ContentPtr(arabic), ar},
                                            std::pair{Velmoro::Engine::Ver_2::ContentPtr(), ar}}) {
        // The hook is static and outlives this pass of the loop, so the lambda keeps its own copy
        // of the content pointer.
        PlayRandomClipLanguageBased::CurrentContent = [c = content] { return c; };
        Object* o = Object::Create("Voice");
        o->SetActive(false);
        auto* player = o->AddComponent<PlayRandomClip>();
        auto* language = o->AddComponent<PlayRandomClipLanguageBased>();
        language->ArabicClips = {ar}, language->EnglishClips = {en};
        // The language component hands its clips to the PlayRandomClip beside it once the object
        // is switched on, so both lists and the hook must be set before this.
        o->SetActive(true);
        ASSERT_EQ(player->Clips.size(), 1u);
        EXPECT_EQ(player->Clips[0], expected);
    }
    // A static hook would otherwise stay set after this test ends.
    PlayRandomClipLanguageBased::CurrentContent = nullptr;

    // PlayAnimation plays the state on its own object's animator while the target is active.
    Object* actor = Object::Create("Jumper");
    actor->SetActive(false);
    auto* own = actor->AddComponent<Animator>();
    own->controller = controller;
    auto* jump = actor->AddComponent<PlayAnimation>();
    jump->AnimationName = "Jump";
    jump->TargetObjects = {Handle<Object>(target)};
    actor->SetActive(true);
    // Gives the animator a frame to enter its default state, Idle, which the first check expects
    // to find unchanged.
    rt->Step(0.05);
    target->SetActive(false);
    jump->CallFunc();
    // A played state is read only after a step, so the Idle check is made at the same point as the
    // Jump check below and is not passed merely by looking too early.
    rt->Step(0.05);
    EXPECT_TRUE(own->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "an inactive target plays nothing";
    target->SetActive(true);
    jump->CallFunc();
    rt->Step(0.05);
    EXPECT_TRUE(own->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
}

TEST_F(DelayedActions, FireEventDelayFiresWhenCreatedAndEachTimeItIsSwitchedOn) {
    Func* ping = Ping();
    // No clock step follows: the ping is counted as soon as Make switches the object on.
    Make<FireEventDelay>([&](FireEventDelay& a) { a.IsOnAwake = true, a.CallFuncs = {ping}; }, false);
    EXPECT_EQ(receiver->pings, 1);
    auto* onEnable = Make<FireEventDelay>([&](FireEventDelay& a) { a.IsOnEnable = true, a.CallFuncs = {ping}; }, false);
    EXPECT_EQ(receiver->pings, 2);
    // One switch off and on takes the count from 2 to 3. The IsOnAwake action above is not
    // switched, so it adds nothing.
    onEnable->object().SetActive(false);
    onEnable->object().SetActive(true);
    EXPECT_EQ(receiver->pings, 3);

    // A tap on its collider fires it only when it is set to.
    for (const bool onClick : {false, true}) {
        auto* tapped =
            Make<FireEventDelay>([&](FireEventDelay& a) { a.IsOnClick = onClick, a.CallFuncs = {ping}; }, false);
        // Read after Make, so that only a ping caused by the tap is counted.
        const int before = receiver->pings;
        // The handler is called directly with an empty argument, so no pointer input or collider
        // is needed.
        tapped->OnColliderPointerTap({});
        EXPECT_EQ(receiver->pings, before + (onClick ? 1 : 0));
    }
}

} // namespace
