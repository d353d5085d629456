// The event system with injected touches: ray casts over layered canvases, clicks and drags.
#include "tests/ui/UiTestSupport.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

// Adds nothing to the scene fixture; the name groups these tests.
class EventsTest : public uitest::UiScene {};

// The point (200, 200) lies inside both buttons, while (20, 20) lies inside Back alone. The first
// must go only to the button on the higher canvas, and the second shows that Back does take clicks
// when nothing covers it.
TEST_F(EventsTest, TheCanvasWithTheHigherSortingOrderTakesTheClick) {
    auto* low = MakeCanvas("Screen", 0);
    auto* high = MakeCanvas("Dialog", 5);
    auto* back = MakeElement("Back", &low->object(), Rect(0, 0, 400, 400))->AddComponent<Button>();
    auto* ok = MakeElement("Ok", &high->object(), Rect(150, 150, 100, 100))->AddComponent<Button>();
    int backClicks = 0, okClicks = 0;
    back->onClick.AddListener([&] { ++backClicks; });
    ok->onClick.AddListener([&] { ++okClicks; });
    Frames(1);

    auto hits = EventSystem::RaycastAll({200, 200});
    // Both buttons are reported, the front one first, although only the first of them gets the
    // click.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object(), &ok->object());
    EXPECT_EQ(hits[0].sortingOrder, 5);
    EXPECT_EQ(hits[1].sortingOrder, 0);

    Input::Tap({200, 200});
    // A tap is injected input that is played out by the frames that follow, so the counts are read
    // only after those have run.
    Frames(3);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(backClicks, 0);
    Input::Tap({20, 20});
    Frames(3);
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(okClicks, 1);

    // Swapping the orders swaps the winner; a hidden dialog takes nothing.
    high->sortingOrder = -1;
    Input::Tap({200, 200});
    Frames(3);
    EXPECT_EQ(backClicks, 2);
    // With the dialog inactive only Back is left under the point, so the list shrinks from two
    // hits to one.
    high->object().SetActive(false);
    EXPECT_EQ(EventSystem::RaycastAll({200, 200}).size(), 1u);
}

// Each click runs both listeners, so calls grows by two: 2 after the tap, still 2 while the button
// is switched off, 4 after the submit, and still 4 after the drag.
TEST_F(EventsTest, ClickListenersRunInOrderAndOnlyWhileInteractable) {
    auto* canvas = MakeCanvas("Canvas", 0);
    auto* button = MakeElement("Button", &canvas->object(), Rect(100, 100, 100, 50))->AddComponent<Button>();
    std::vector<std::string> calls;
    button->onClick.AddListener([&] { calls.push_back("close"); });
    button->onClick.AddListener([&] { calls.push_back("action"); });
    Frames(1);
    ASSERT_TRUE(Input::TapObject(button->object()));
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "action"}));
    button->SetInteractable(false);
    // The result is left unchecked, since only the listeners matter here: they must stay silent.
    Input::TapObject(button->object());
    Frames(3);
    EXPECT_EQ(calls.size(), 2u);
    button->SetInteractable(true);
    EXPECT_TRUE(EventSystem::Submit(button->object())); // a submit acts as a click
    EXPECT_EQ(calls.size(), 4u);
    // A press that leaves the button and comes back elsewhere is no click.
    Input::Drag({150, 125}, {390, 390}, 3);
    Frames(6);
    EXPECT_EQ(calls.size(), 4u);
}

// Handles the pointer and drag events and writes each as "tag:event" into a log that several
// recorders can share, so the order between objects can be checked too. The log belongs to the
// test and must be set before the first event, because Note uses it without a check.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Note(const std::string& what) { log->push_back(tag + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        // Only the latest step is kept, so after a drag this holds the movement of its last step.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData& e) override {
        // The drop is noted by the target, while the name comes from the object being dragged.
        Note(std::string("drop of ") + (e.pointerDrag ? e.pointerDrag->name() : "?"));
    }
    Vector2 lastDelta;
};

// The drag covers 300 units in three steps, which gives three drag events of 100 each. On release
// the piece hears the up first, then the slot gets the drop, and the piece's end comes last, so a
// drop handler runs while the drag is still open. There is no click, although the piece listens
// for one.
TEST_F(EventsTest, DragEventsArriveInOrderWithTheDropOnTheTarget) {
    auto* canvas = MakeCanvas("Canvas", 0);
    std::vector<std::string> log;
    auto* piece = MakeElement("Piece", &canvas->object(), Rect(0, 0, 100, 100))->AddComponent<Recorder>();
    piece->log = &log, piece->tag = "piece";
    auto* slot = MakeElement("Slot", &canvas->object(), Rect(300, 0, 100, 100))->AddComponent<Recorder>();
    slot->log = &log, slot->tag = "slot";
    Frames(1);
    Input::Drag({50, 50}, {350, 50}, 3);
    Frames(7);
    const std::vector<std::string> expected{"piece:down", "piece:begin", "piece:drag",         "piece:drag",
                                            "piece:drag", "piece:up",    "slot:drop of Piece", "piece:end"};
    EXPECT_EQ(log, expected);
    EXPECT_FLOAT_EQ(piece->lastDelta.x, 100);
    // A tap without movement is a click and no drag.
    log.clear();
    Input::Tap({50, 50});
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"piece:down", "piece:up", "piece:click"}));
    // The finger is gone again after the tap, so no touch is left over.
    EXPECT_TRUE(Input::touchCount() == 0);
}

TEST_F(EventsTest, PointerOverElementAndRaycastTargets) {
    auto* canvas = MakeCanvas("Canvas", 0);
    auto* panel = MakeElement("Panel", &canvas->object(), Rect(0, 0, 200, 200));
    auto* decoration = MakeElement("Decoration", &canvas->object(), Rect(200, 200, 100, 100));
    // The decoration still covers (250, 250), but a graphic that is no ray cast target does not
    // count as being under the pointer.
    decoration->GetComponent<Graphic>()->raycastTarget = false;
    Frames(1);
    Input::Queue(InputEvent(InputEvent::Kind::MouseMove, 0, {50, 50}));
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Input::Queue(InputEvent(InputEvent::Kind::MouseMove, 0, {250, 250}));
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    // A canvas group that blocks nothing hides its subtree from ray casts.
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // No frame runs between the change and this cast, so the group's setting must take effect at
    // once.
    EXPECT_TRUE(EventSystem::RaycastAll({50, 50}).empty());
}

// With the simulation on, a finger also acts as mouse button 0: pressed in the frame of the touch,
// released in the frame where it lifts, with the mouse position following it.
TEST_F(EventsTest, TouchAsMouseCanBeSwitchedOff) {
    Frames(1);
    Input::Queue(InputEvent(InputEvent::Kind::TouchDown, 3, {10, 20}));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    EXPECT_EQ(Input::touchCount(), 1);
    Input::Queue(InputEvent(InputEvent::Kind::TouchUp, 3, {10, 20}));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::SetSimulateMouseWithTouches(false);
    Input::Queue(InputEvent(InputEvent::Kind::TouchDown, 4, {30, 40}));
    Frames(1);
    // With the simulation off the finger is still reported as a touch but no longer holds the
    // mouse button.
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The argument is a place in the list of current touches and not the finger's id, which is 4
    // here.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::PressKey(KeyCode::Escape);
    Frames(1);
    // Escape counts as the back key. One PressKey gives a down in the first frame and an up in the
    // next, so each is seen for a single frame.
    EXPECT_TRUE(Input::BackKeyDown());
    Frames(1);
    EXPECT_FALSE(Input::BackKeyDown());
    EXPECT_TRUE(Input::BackKeyUp());
}

} // namespace
