/*
 * Steps a Runtime by hand with chosen frame lengths and compares the journal of hook calls with
 * the order expected for creation, activation, disabling and destruction. The fixture registers
 * the recording type and empties the journal before each test, and Take() reads and clears it, so
 * a comparison covers just the calls since the last one. The later tests use the same fixture for
 * object queries and for the placement of transforms, without the journal.
 */
#include "CoreTestTypes.h"

#include <gtest/gtest.h>

using namespace platform;
using coretest::Journal;
using coretest::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::RegisterTypes();
        Journal().clear();
    }
    Runtime rt{RuntimeOptions{true, false}};
};

// The journal since the last call, without FixedUpdate (which depends on the step's length; one
// test checks it on its own).
std::vector<std::string> Take() {
    std::vector<std::string> j;
    for (auto& e : Journal())
        if (e.find("FixedUpdate") == std::string::npos) j.push_back(e);
    Journal().clear();
    return j;
}

using V = std::vector<std::string>;

// On its way out, reads what a leaving component may still need: a sibling that came before it on
// the object and an object of the same tree through a handle.
class Leaver : public Component {
public:
    Handle<Object> child;
    void OnDestroy() override {
        // Gives "Leaver.OnDestroy sibling child" when both can be reached; a dash stands in for
        // whichever is gone.
        Journal().push_back(std::string("Leaver.OnDestroy ") + (GetComponent<Recorder>() ? "sibling" : "-") +
                            (child ? " child" : " -"));
    }
};

} // namespace

TEST_F(Lifecycle, OrderOfCallsOverFramesAndDestruction) {
    Object* o = Object::Create("A");
    auto* r = o->AddComponent<Recorder>();
    // The object is active, so Awake and OnEnable run inside AddComponent; Start waits for the
    // first step.
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable"}));
    rt.Step(0.02); // exactly one fixed step of 0.02
    // Read through Journal() because Take() drops FixedUpdate; the Take() that follows is there to
    // clear the list.
    EXPECT_EQ(Journal(), (V{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    Take();
    Handle<Recorder> h(r);
    Object::Destroy(o);
    EXPECT_TRUE(h); // still there until the end of the frame
    rt.Step(0.01);
    // An object marked for destruction still gets Update and LateUpdate in that frame, and its
    // OnDisable and OnDestroy come after them.
    EXPECT_EQ(Take(), (V{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(h);
    EXPECT_EQ(Object::FindByName("A"), nullptr);
}

TEST_F(Lifecycle, OnDestroyStillReachesItsSiblingsAndItsTreeThenHandlesReadEmpty) {
    Object* o = Object::Create("A");
    o->AddComponent<Recorder>();
    auto* leaver = o->AddComponent<Leaver>();
    Object* child = Object::Create("Child");
    child->SetParent(o);
    leaver->child = Handle<Object>(child);
    Handle<Object> h(child);
    rt.Step(0.01);
    Take();
    Object::Destroy(o);
    rt.Step(0.01);
    // The recorder was added first, so its OnDestroy has already run when the leaver looks for it.
    // It is still found, which means the hooks run before the components are released.
    EXPECT_EQ(Take(), (V{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy", "Leaver.OnDestroy sibling child"}));
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, InactiveObjectIsAwokenOnFirstActivation) {
    Object* parent = Object::Create("P");
    parent->SetActive(false);
    Object* child = Object::Create("C", parent);
    // Under an inactive parent AddComponent does not run Awake, so the label is set before the
    // first hook is recorded.
    child->AddComponent<Recorder>()->label = "c";
    rt.Step(0.01);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
    rt.Step(0.01);
    EXPECT_EQ(Take(), (V{"c.Start", "c.Update", "c.LateUpdate"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (V{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.OnEnable"})); // Awake and Start run once only
}

class Spawner : public platform::Component {
public:
    bool spawned = false;
    void Update() override {
        // Update runs in each frame, so without the flag the second step would spawn another
        // object.
        if (spawned) return;
        spawned = true;
        Object* o = Object::Create("Spawned");
        // Inactive while it is being set up, so that Awake already records the label "s".
        o->SetActive(false);
        o->AddComponent<Recorder>()->label = "s";
        o->SetActive(true);
    }
};

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    Object::Create("Spawner")->AddComponent<Spawner>();
    rt.Step(0.01);
    // The new object is awoken inside the spawner's Update, yet it gets no LateUpdate in that same
    // frame.
    EXPECT_EQ(Take(), (V{"s.Awake", "s.OnEnable"}));
    rt.Step(0.01);
    EXPECT_EQ(Take(), (V{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    Object* o = Object::Create("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    // Disabled before the object is activated, so activation runs Awake alone. OnEnable and Start
    // stay owed until SetEnabled(true).
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (V{"r.Awake"}));
    rt.Step(0.01);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    rt.Step(0.01);
    EXPECT_EQ(Take(), (V{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, FixedUpdateRunsAtTheFixedRate) {
    Object::Create("A")->AddComponent<Recorder>();
    Take();
    rt.Step(0.05); // 2 fixed steps of 0.02, 0.01 carried over
    auto j = Journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "r.FixedUpdate"), 2);
    Journal().clear();
    rt.Step(0.01); // carried 0.01 + 0.01 = one more step
    j = Journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "r.FixedUpdate"), 1);
}

TEST_F(Lifecycle, QueriesFollowHierarchyOrderAndSkipInactive) {
    Object* a = Object::Create("A");
    Object* b = Object::Create("B");
    Object* a1 = Object::Create("A1", a);
    // B gets its component first, so a search in order of creation would return rb.
    auto* rb = b->AddComponent<Recorder>();
    auto* ra1 = a1->AddComponent<Recorder>();
    EXPECT_EQ(FindObjectOfType<Recorder>(), ra1); // A's subtree comes before B
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{ra1, rb}));
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), rb);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), ra1);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), ra1);
    // The search upwards starts at the object itself, and it finds the component although the
    // parent is inactive.
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), ra1);
    EXPECT_EQ(Object::FindByPath("/A/A1"), a1);
    EXPECT_EQ(Object::FindByName("A1"), nullptr); // inactive in hierarchy
    a->SetActive(true);
    EXPECT_EQ(Object::FindByName("A1"), a1);
    // A1 is the only child here, so index 0 changes nothing; A0 is then moved in front of it and
    // pushes it to index 1.
    a1->SetSiblingIndex(0);
    Object* a0 = Object::Create("A0", a);
    a0->SetAsFirstSibling();
    EXPECT_EQ(a->Child(0), a0);
    EXPECT_EQ(a1->GetSiblingIndex(), 1);
}

TEST_F(Lifecycle, TransformsComposeThroughParents) {
    Object* p = Object::Create("P");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalScale({2, 2, 1});
    p->transform().SetLocalRotation(90);
    Object* c = Object::Create("C", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // The parent's scale is applied first, then its rotation, then its position: (1, 0) becomes
    // (2, 0), turned by 90 degrees (0, 2), and moved by 10 it is (10, 2).
    Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // The same steps undone: (0, 0) less the parent's position is (-10, 0), turned back by 90
    // degrees (0, 10), and halved (0, 5).
    c->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(c->transform().localPosition().x, 0, 1e-5);
    EXPECT_NEAR(c->transform().localPosition().y, 5, 1e-5);
    EXPECT_FLOAT_EQ(c->transform().rotation(), 90);
}

TEST_F(Lifecycle, RectTransformsPlaceByAnchorsAndPivot) {
    Object* canvas = Object::Create("Canvas", nullptr, true);
    canvas->rectTransform()->sizeDelta = {800, 600};
    Object* panel = Object::Create("Panel", canvas, true);
    RectTransform* r = panel->rectTransform();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 0};
    r->pivot = {0.5f, 0};
    r->sizeDelta = {-20, 100};
    r->anchoredPosition = {0, 10};
    // The anchors span the canvas's width and none of its height, so the size is 800 - 20 = 780 by
    // 0 + 100 = 100. The pivot is halfway along the bottom edge, which puts the left side at -390
    // and the bottom at 0.
    EXPECT_EQ(r->rect(), (Rect{-390, 0, 780, 100}));
    // The canvas's bottom edge is at -300, and the anchored position lifts the pivot by 10 to
    // -290.
    EXPECT_EQ(r->localPosition(), (Vector3{0, -290, 0})); // canvas rect is centred on its pivot
    Rect world = r->WorldRect();
    EXPECT_FLOAT_EQ(world.x, -390);
    EXPECT_FLOAT_EQ(world.y, -290);
}
