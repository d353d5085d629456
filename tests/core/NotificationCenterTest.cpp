// The notification hub: posts reach the observers of their name, in registration order, through
// the handler of that name; dead observers are skipped; changes made during a post apply afterwards.
#include "platform/core/NotificationCenter.h"
#include "platform/core/Runtime.h"
#include "platform/core/Types.h"

#include <gtest/gtest.h>

using namespace platform;

namespace hubtest {

struct Progress {
    // Posted as a typed payload; a handler gets it back only by asking for this same type.
    int id = 0;
    float value = 0;
};

class Listener : public Component {
public:
    std::string label;
    // Points to the fixture's list and must be set before a post reaches this listener, because
    // the handlers write through it. Make() sets it.
    std::vector<std::string>* journal = nullptr;
    void OnStart(const Notification& n) {
        journal->push_back(label + ".OnStart from " + (n.sender ? n.sender->name() : "none"));
    }
    void OnProgress(const Notification& n) {
        // The pointer is null when the post has no payload or one of another type, and "-" is
        // written for both.
        const Progress* p = n.Payload<Progress>();
        journal->push_back(label + ".OnProgress " + (p ? std::to_string(p->id) + ":" + std::to_string(p->value) : "-"));
    }
    // Nothing is described, because observers are added with member pointers and not by method
    // name.
    static void Describe(TypeBuilder<Listener>&) {}
};

} // namespace hubtest

using hubtest::Listener;

class Hub : public ::testing::Test {
protected:
    // The hub is shared by the whole process, so observers left by an earlier test would otherwise
    // hear these posts.
    Hub() {
        TypeRegistry::Shared().Register<Listener>("hubtest::Listener");
        NotificationCenter::Reset();
    }
    // The body of a destructor runs before the members go, so the observers are dropped while the
    // runtime and the journal they use still exist.
    ~Hub() override { NotificationCenter::Reset(); }
    Listener* Make(const std::string& label) {
        auto* l = Object::Create(label)->AddComponent<Listener>();
        l->label = label;
        l->journal = &journal;
        return l;
    }
    Runtime rt{{true, false}};
    std::vector<std::string> journal;
};

TEST_F(Hub, PostsReachTheObserversOfTheirNameInRegistrationOrderWithSenderAndPayload) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    // Used just as a sender: it is not added as an observer, so it needs no journal.
    Component* sender = Object::Create("queue")->AddComponent<Listener>();
    // Added before a although it was created after it, so the expected order is that of
    // registration and not of creation.
    NotificationCenter::AddObserver(*b, "OnStart", &Listener::OnStart);
    NotificationCenter::AddObserver(*a, "OnStart", &Listener::OnStart);
    NotificationCenter::AddObserver(*a, "OnProgress", &Listener::OnProgress);

    NotificationCenter::PostNotification(sender, "OnStart");
    NotificationCenter::PostNotification(nullptr, "OnProgress", hubtest::Progress{7, 0.5f});
    NotificationCenter::PostNotification(sender, "OnProgress", std::string("not a progress"));
    // A post that has no observers adds nothing to the journal.
    NotificationCenter::PostNotification(sender, "Nobody");
    EXPECT_EQ(journal, (std::vector<std::string>{"b.OnStart from queue", "a.OnStart from queue",
                                                 "a.OnProgress 7:0.500000", "a.OnProgress -"}));
}

TEST_F(Hub, RemovedAndDestroyedObserversHearNothingMore) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* c = Make("c");
    for (Listener* l : {a, b, c}) {
        NotificationCenter::AddObserver(*l, "OnStart", &Listener::OnStart);
        NotificationCenter::AddObserver(*l, "OnProgress", &Listener::OnProgress);
    }
    // With a name, only that registration ends, so a still hears OnProgress; without one, as for
    // b, all of the component's registrations end.
    NotificationCenter::RemoveObserver(*a, "OnStart");
    NotificationCenter::RemoveObserver(*b);
    Object::Destroy(&c->object());
    // Destruction waits for the end of a frame, so the step is needed before c counts as gone.
    rt.Step(0.016);
    NotificationCenter::PostNotification(nullptr, "OnStart");
    NotificationCenter::PostNotification(nullptr, "OnProgress");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnProgress -"}));
    // The count leaves out the destroyed c: for OnStart nobody is left, and for OnProgress only a.
    EXPECT_EQ(NotificationCenter::ObserverCount("OnStart"), 0u);
    EXPECT_EQ(NotificationCenter::ObserverCount("OnProgress"), 1u);
}

TEST_F(Hub, ChangesMadeDuringAPostTakeEffectAfterIt) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* late = Make("late");
    // a's handler removes b and adds late: this post still reaches b and not late.
    NotificationCenter::AddObserver(*a, "OnStart", [&](const Notification&) {
        journal.push_back("a");
        NotificationCenter::RemoveObserver(*b, "OnStart");
        NotificationCenter::AddObserver(*late, "OnStart", &Listener::OnStart);
    });
    NotificationCenter::AddObserver(*b, "OnStart", &Listener::OnStart);
    NotificationCenter::PostNotification(nullptr, "OnStart");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b.OnStart from none"}));
    journal.clear();
    // The handler asks for the same two changes again, but late is heard once, since a second add
    // cannot affect the running post either.
    NotificationCenter::PostNotification(nullptr, "OnStart");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "late.OnStart from none"}));
}
