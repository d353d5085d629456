/*
 * Calls component methods by name, at once through SendMessage, after a delay through Invoke and
 * from the persistent calls of an Event, and checks the calls that the receivers noted. A method
 * can be reached this way only if Describe lists it, so the fixture registers the component types
 * before a test builds its Runtime and objects. The last test checks which objects hear that the
 * application was paused or resumed.
 */
#include "CoreTestTypes.h"

#include <gtest/gtest.h>

using namespace platform;

namespace msgtest {

class Receiver : public Component {
public:
    // One entry per call, with the argument as it arrived, so a comparison covers both the order
    // and the values.
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void SetCount(int n) { calls.push_back("SetCount " + std::to_string(n)); }
    void SetLabel(const std::string& s) { calls.push_back("SetLabel " + s); }
    void SetOn(bool b) { calls.push_back(std::string("SetOn ") + (b ? "true" : "false")); }
    void Secret() { calls.push_back("Secret"); } // not registered: never callable by name
    // A coroutine: its entry appears one second after it was started, and only if the engine goes
    // on resuming it.
    Routine Later() {
        co_yield WaitForSeconds{1};
        calls.push_back("Later done");
    }
    static void Describe(TypeBuilder<Receiver>& t) {
        t.Method("Ping", &Receiver::Ping)
            .Method("SetCount", &Receiver::SetCount)
            .Method("SetLabel", &Receiver::SetLabel)
            .Method("SetOn", &Receiver::SetOn)
            .Method("Later", &Receiver::Later);
    }
};

class Other : public Component {
public:
    // A second component on the same object with a method of the same name shows that one message
    // reaches both.
    int pings = 0;
    void Ping() { ++pings; }
    static void Describe(TypeBuilder<Other>& t) { t.Method("Ping", &Other::Ping); }
};

} // namespace msgtest

namespace {
class Messages : public ::testing::Test {
protected:
    // Defined further down, because its body needs PauseListener, which is declared later.
    Messages();
};
} // namespace

using msgtest::Other;
using msgtest::Receiver;

TEST_F(Messages, RegisteredNamesAndArguments) {
    Runtime rt{{true, false}};
    LogCapture log;
    Object* o = Object::Create("O");
    auto* r = o->AddComponent<Receiver>();
    auto* other = o->AddComponent<Other>();
    EXPECT_TRUE(o->SendMessage("Ping"));
    EXPECT_TRUE(o->SendMessage("SetCount", 3));
    EXPECT_TRUE(o->SendMessage("SetLabel", std::string("hi")));
    EXPECT_TRUE(o->SendMessage("SetOn", true));
    EXPECT_FALSE(o->SendMessage("Secret"));
    // A message without a receiver is logged as an error by default; the false passed with
    // "Missing" below turns that off.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Secret has no receiver"));
    log.Clear();
    EXPECT_FALSE(o->SendMessage("Missing", {}, false));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Ping", "SetCount 3", "SetLabel hi", "SetOn true"}));
    EXPECT_EQ(other->pings, 1);
    // The type was registered with "::" but is looked up with a dot, and the short name finds it
    // as well.
    EXPECT_EQ(TypeRegistry::Find("msgtest.Receiver"), &r->Type());
    EXPECT_EQ(TypeRegistry::Find("Receiver"), &r->Type());
}

TEST_F(Messages, InvokeAfterDelayCancelAndRoutineMethods) {
    Runtime rt{{true, false}};
    LogCapture log;
    Object* o = Object::Create("O");
    auto* r = o->AddComponent<Receiver>();
    r->Invoke("Ping", 0.5f);
    r->Invoke("Later", 0.25f);
    r->Invoke("SetCount", 0.25f);
    r->CancelInvoke("SetCount");
    // A name that is not registered is reported when Invoke is called, before any time passes.
    r->Invoke("Secret", 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Secret"));
    EXPECT_TRUE(r->IsInvoking("Ping"));
    // Steps of 0.125 are exact in binary, so the times add up without rounding. Three steps reach
    // 0.375, when Later has started but Ping is not due; the fourth reaches 0.5 and runs Ping.
    // Later began at 0.25 and ends at about 1.25, within the next second of steps.
    rt.StepFor(0.375, 0.125);
    EXPECT_TRUE(r->calls.empty());
    rt.Step(0.125);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Ping"}));
    rt.StepFor(1.0, 0.125);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Ping", "Later done"}));
    r->Invoke("Ping", 1);
    o->SetActive(false); // deactivation cancels pending invokes
    o->SetActive(true);
    rt.StepFor(2, 0.125);
    // Two seconds are longer than the delay of one, so a Ping that had survived the deactivation
    // would make this 3.
    EXPECT_EQ(r->calls.size(), 2u);
}

TEST_F(Messages, EventsRunPersistentCallsThenListenersInOrder) {
    Runtime rt{{true, false}};
    Object* o = Object::Create("O");
    auto* r = o->AddComponent<Receiver>();
    Event<int> ev;
    // A persistent call with a value of its own passes that value, 9, whatever the event carries.
    ev.persistent.push_back({".", Handle<Object>(o), "Receiver.SetCount", Value(9)});
    ev.persistent.push_back({".", Handle<Object>(o), "SetCount", Value()}); // takes the event's value
    std::vector<int> seen;
    int id = ev.AddListener([&](int v) { seen.push_back(v); });
    ev.AddListener([&](int v) { seen.push_back(v * 10); });
    ev.Invoke(4);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"SetCount 9", "SetCount 4"}));
    EXPECT_EQ(seen, (std::vector<int>{4, 40}));
    // Only the listener that multiplies by ten is left, so the next value, 1, adds 10.
    ev.RemoveListener(id);
    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{4, 40, 10}));
}

namespace msgtest {
class PauseListener : public Component {
public:
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) { seen.push_back(paused); }
    static void Describe(TypeBuilder<PauseListener>& t) {
        t.Method("OnApplicationPause", &PauseListener::OnApplicationPause);
    }
};
} // namespace msgtest

Messages::Messages() {
    // The constructor runs for each test, so the registry has to accept a type that it already
    // knows.
    TypeRegistry::Shared().Register<msgtest::Receiver>("msgtest::Receiver");
    TypeRegistry::Shared().Register<msgtest::Other>("msgtest::Other");
    TypeRegistry::Shared().Register<msgtest::PauseListener>("msgtest::PauseListener");
}

TEST_F(Messages, PauseAndResumeReachEveryActiveObjectOnce) {
    Runtime rt{{true, false}};
    auto* a = Object::Create("A")->AddComponent<msgtest::PauseListener>();
    Object* hidden = Object::Create("B");
    auto* b = hidden->AddComponent<msgtest::PauseListener>();
    hidden->SetActive(false);
    Application::SetPaused(true);
    // Already paused, so this call sends nothing: the active listener sees one true and one false.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(a->seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(b->seen.empty());
}
