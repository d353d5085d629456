/*
 * Drives coroutine routines through a stepped Runtime and checks when each kind of yield lets them
 * go on. Host is an empty component that owns the routines, while the coroutines write to a trace,
 * log or counter that the test owns and passes by reference. StartRoutine runs the body up to its
 * first yield at once, and each later resume needs a call to rt.Step, so the expected counts
 * follow from the number of steps. One test instead pulls the yielded values by hand, and the last
 * ones cover a throwing routine and an inactive host.
 */
#include "CoreTestTypes.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class Host : public Component {};

struct Trace {
    std::vector<std::pair<std::string, double>> events;
    void Mark(const std::string& what) { events.push_back({what, Time::timeAsDouble()}); }
};

// Each mark is written only after the yield above it has let go, so the number of events tells
// which wait the routine is in. The flag is captured by reference, which lets the test change it
// between steps.
Routine Waits(Trace& t, bool& flag, std::shared_ptr<ManualOperation> op) {
    t.Mark("begin");
    co_yield WaitForSeconds{0.5};
    t.Mark("seconds");
    co_yield WaitForSecondsRealtime{0.25};
    t.Mark("realtime");
    co_yield WaitUntil{[&flag] { return flag; }};
    t.Mark("until");
    co_yield WaitWhile{[&flag] { return flag; }};
    t.Mark("while");
    co_yield op;
    t.Mark("operation");
    co_yield 7;
    t.Mark("next frame");
}

} // namespace

TEST(Routines, EveryWaitResumesAtTheExactSteppedTime) {
    Runtime rt{{true, false}};
    auto* host = Object::Create("H")->AddComponent<Host>();
    Trace t;
    bool flag = false;
    auto op = std::make_shared<ManualOperation>();
    host->StartRoutine(Waits(t, flag, op));
    ASSERT_EQ(t.events.size(), 1u); // the first step runs at once
    // Steps of 0.125 are exact in binary, so three give 0.375, still short of the 0.5 wait, and
    // the fourth lands on exactly 0.5.
    for (int i = 0; i < 3; ++i) rt.Step(0.125);
    EXPECT_EQ(t.events.size(), 1u);
    rt.Step(0.125); // t = 0.5
    ASSERT_EQ(t.events.size(), 2u);
    EXPECT_DOUBLE_EQ(t.events[1].second, 0.5);
    Time::SetTimeScale(0.5f); // real-time waits ignore the time scale
    // Two steps give 0.25 of real time but only 0.125 of scaled time, so a wait on the scaled
    // clock would still be pending here.
    rt.Step(0.125);
    rt.Step(0.125);
    ASSERT_EQ(t.events.size(), 3u);
    EXPECT_EQ(t.events[2].first, "realtime");
    Time::SetTimeScale(1);
    rt.Step(0.125);
    EXPECT_EQ(t.events.size(), 3u);
    flag = true;
    rt.Step(0.125);
    ASSERT_EQ(t.events.size(), 4u);
    rt.Step(0.125);
    EXPECT_EQ(t.events.size(), 4u); // still flagged
    flag = false;
    rt.Step(0.125);
    ASSERT_EQ(t.events.size(), 5u);
    // The flag no longer matters: the routine now waits on op, and stepping alone must not release
    // it.
    rt.Step(0.125);
    rt.Step(0.125);
    EXPECT_EQ(t.events.size(), 5u);
    op->Complete();
    rt.Step(0.125);
    ASSERT_EQ(t.events.size(), 6u);
    // The yielded 7 is no wait type, so it costs one frame and the seventh event comes on the next
    // step.
    rt.Step(0.125);
    ASSERT_EQ(t.events.size(), 7u);
    EXPECT_EQ(t.events[6].first, "next frame");
}

namespace {
Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_yield WaitForSeconds{0.2};
    log.push_back("child end");
}
Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    co_yield Child(log);
    log.push_back("parent after child");
    co_yield nullptr;
    log.push_back("next frame");
    co_yield WaitForEndOfFrame{};
    log.push_back("end of frame");
    co_yield WaitForFixedUpdate{};
    log.push_back("fixed");
}

class EndOfFrameProbe : public Component {
public:
    std::vector<std::string>* log = nullptr;
    // The log pointer is used unchecked, so it must be set before the first step after the
    // component is added.
    void LateUpdate() override { log->push_back("late update"); }
};
} // namespace

TEST(Routines, NestedRoutineEndOfFrameAndFixedUpdate) {
    Runtime rt{{true, false}};
    std::vector<std::string> log;
    Object* o = Object::Create("H");
    auto* host = o->AddComponent<Host>();
    host->StartRoutine(Parent(log));
    // Yielding a routine starts the child within the same call, so both start lines are there
    // before any step.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    rt.Step(0.1);
    // The second step reaches 0.2, which ends the child and resumes the parent in that same step.
    rt.Step(0.1);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "child end");
    EXPECT_EQ(log[3], "parent after child");
    o->AddComponent<EndOfFrameProbe>()->log = &log;
    rt.Step(0.01); // the end-of-frame wait comes after LateUpdate of the same frame
    EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.end()),
              (std::vector<std::string>{"next frame", "late update", "end of frame"}));
    rt.Step(0.02);
    // The probe writes another "late update" in this step too, so the entry is searched for rather
    // than expected at a fixed index.
    EXPECT_NE(std::find(log.begin(), log.end(), "fixed"), log.end());
}

namespace {
// Counts its own resumes: 1 on starting and one more for each frame it is still run in.
Routine Forever(int& counter) {
    for (;;) {
        ++counter;
        co_yield nullptr;
    }
}
} // namespace

TEST(Routines, StopOnDeactivateAndDestroyButNotOnDisable) {
    Runtime rt{{true, false}};
    int a = 0, b = 0, c = 0;
    Object* oa = Object::Create("A");
    Object* ob = Object::Create("B");
    Object* oc = Object::Create("C");
    auto* ha = oa->AddComponent<Host>();
    ob->AddComponent<Host>()->StartRoutine(Forever(b));
    ha->StartRoutine(Forever(a));
    auto* hc = oc->AddComponent<Host>();
    auto handle = hc->StartRoutine(Forever(c));
    rt.Step(0.01);
    EXPECT_EQ(a, 2);
    ha->SetEnabled(false); // a disabled component keeps its routines
    rt.Step(0.01);
    EXPECT_EQ(a, 3);
    oa->SetActive(false);
    // Destruction waits for the end of the frame: b stands at 3 here and still reaches 4 in the
    // next step.
    Object::Destroy(ob);
    hc->StopRoutine(handle);
    rt.Step(0.01);
    rt.Step(0.01);
    oa->SetActive(true); // deactivation ended them for good
    rt.Step(0.01);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4); // ran once more in the frame that ended with its destruction
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(handle.IsRunning());
}

namespace {
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
Routine Yields() {
    co_yield 1;
    co_yield std::string("two");
    co_yield Derived{};
    co_yield WaitForSeconds{0.1};
    co_yield 3.5f;
}
} // namespace

// No step is taken here: MoveNext runs the body to its next yield, so even WaitForSeconds is just
// a value to look at and delays nothing.
TEST(Routines, SteppingByHandShowsEveryValueWithItsExactType) {
    Runtime rt{{true, false}};
    Routine r = Yields();
    std::vector<std::string> types;
    while (r.MoveNext()) {
        YieldItem& item = r.Current();
        // Base is asked for before Derived on purpose. The expected "derived" shows that Is
        // matches the exact type and not a base class.
        if (item.value.Is<int>()) types.push_back("int " + std::to_string(*item.value.Get<int>()));
        else if (item.value.Is<std::string>()) types.push_back("string " + *item.value.Get<std::string>());
        else if (item.value.Is<Base>()) types.push_back("base");
        else if (item.value.Is<Derived>()) types.push_back("derived");
        else if (item.value.Is<WaitForSeconds>()) types.push_back("wait");
        else if (item.value.Is<float>()) types.push_back("float");
    }
    EXPECT_EQ(types, (std::vector<std::string>{"int 1", "string two", "derived", "wait", "float"}));
}

namespace {
Routine Throws(int& steps) {
    ++steps;
    co_yield nullptr;
    throw std::runtime_error("boom");
}
} // namespace

TEST(Routines, AnExceptionEndsTheRoutineWithAnErrorLog) {
    Runtime rt{{true, false}};
    LogCapture log;
    int steps = 0;
    Object::Create("H")->AddComponent<Host>()->StartRoutine(Throws(steps));
    rt.Step(0.01);
    // The throw comes in the first step. The second shows that stepping still works and that the
    // ended routine is not started over, which would make steps 2.
    rt.Step(0.01);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST(Routines, CannotStartOnAnInactiveObject) {
    Runtime rt{{true, false}};
    LogCapture log;
    Object* o = Object::Create("H");
    auto* h = o->AddComponent<Host>();
    o->SetActive(false);
    int n = 0;
    // The refusal is an invalid handle plus an error log, and n stays 0 because not even the first
    // part of the body ran.
    EXPECT_FALSE(h->StartRoutine(Forever(n)).Valid());
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}
