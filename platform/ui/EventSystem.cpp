/*
 * Turns each frame's touch and mouse state into press, move and release steps per pointer and
 * sends the resulting events to handler components. ProcessPointers feeds touches, then the mouse,
 * to Process, which keeps a record per pointer id between frames and calls Press, Move or Release.
 * Press fixes which objects own the press and the drag, and the later steps deliver to those
 * owners wherever the pointer goes. The selection is shared by all pointers: a press sets it, and
 * the return keys submit to it.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Settings.h"
#include "platform/input/Input.h"

#include <map>

namespace platform::ui {
namespace {

struct PointerState {
    PointerEventData data;
    bool down = false;
};

std::map<int, PointerState>& Pointers() {
    static std::map<int, PointerState> pointers;
    return pointers;
}
Handle<Object> gSelected;

Object* Top(const std::vector<RaycastResult>& hits) { return hits.empty() ? nullptr : hits.front().object(); }

void Press(PointerEventData& e, Vector2 pos) {
    auto hits = EventSystem::RaycastAll(pos);
    Object* current = Top(hits);
    PointerEventData fresh;
    fresh.pointerId = e.pointerId;
    // The record outlives the gesture, so everything but the id is reset here; otherwise the last
    // drag's state would leak into this press.
    e = fresh;
    e.position = e.pressPosition = pos;
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.eligibleForClick = true;
    e.clickCount = 1;
    e.rawPointerPress.Reset(current);
    Object* press = EventSystem::ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // With no down handler up the hierarchy, the nearest click handler owns the press, so an
    // object that only handles clicks can still get one.
    if (!press) press = EventSystem::GetEventHandler<IPointerClickHandler>(current);
    e.pointerPress.Reset(press);
    // Looked up apart from the press owner: on a button inside a draggable list, the button takes
    // the press and the list the drag.
    e.pointerDrag.Reset(EventSystem::GetEventHandler<IDragHandler>(current));
    // Whatever takes a press is selected; a press elsewhere clears the selection.
    EventSystem::SetSelectedGameObject(press);
}

void Move(PointerEventData& e, Vector2 pos) {
    e.delta = pos - e.position;
    e.position = pos;
    // A still pointer is not ray cast again and keeps its last hit.
    if (e.delta.x != 0 || e.delta.y != 0) {
        auto hits = EventSystem::RaycastAll(pos);
        e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    }
    Object* drag = e.pointerDrag.Get();
    if (!drag) return;
    // Measured straight from the press point, not along the path: with a threshold of 10, a press
    // at (100, 100) starts dragging at (106, 108), but not at (106, 107).
    if (!e.dragging && Vector2::Distance(pos, e.pressPosition) >= EventSystem::dragThreshold()) {
        EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    if (e.dragging && (e.delta.x != 0 || e.delta.y != 0)) {
        // A drag takes the press away from a button under it: no click at the end.
        if (Object* press = e.pointerPress.Get(); press && press != drag) {
            EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.pointerPress.Reset();
            e.eligibleForClick = false;
        }
        // Fetched again because the handlers called above may have destroyed the dragged object.
        if ((drag = e.pointerDrag.Get()))
            EventSystem::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void Release(PointerEventData& e, Vector2 pos) {
    // The last movement counts first, so a jump in the release frame can still start a drag and
    // cancel the click.
    Move(e, pos);
    Object* current = e.pointerCurrentRaycast.object();
    if (Object* press = e.pointerPress.Get()) {
        EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // The click needs the same handler under the release as took the press; sliding between
        // two children of one button still clicks.
        Object* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(current);
        if (e.eligibleForClick && clickHandler == press)
            EventSystem::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging) {
        // The drop target hears before the dragged object's end of drag.
        EventSystem::ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(e); });
        if (Object* drag = e.pointerDrag.Get())
            EventSystem::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    e.dragging = false;
    e.pointerPress.Reset();
    e.pointerDrag.Reset();
}

void Process(int id, bool wentDown, bool held, bool wentUp, Vector2 pos) {
    auto& s = Pointers()[id];
    s.data.pointerId = id;
    if (wentDown && !s.down) {
        s.down = true;
        Press(s.data, pos);
    }
    // Skipped in the release frame, since Release does its own Move.
    if (s.down && held && !wentUp) Move(s.data, pos);
    // Not an else: a press and release within one frame run both steps.
    if (s.down && wentUp) {
        Release(s.data, pos);
        s.down = false;
    }
    if (!s.down) s.data.position = pos;
}

} // namespace

float EventSystem::dragThreshold() { return static_cast<float>(Settings::GetNumber("dragThreshold", 10)); }

void EventSystem::ProcessPointers() {
    for (const Touch& t : Input::touches()) {
        const bool began = t.phase == TouchPhase::Began;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        Process(t.fingerId, began, !ended, ended, t.position);
    }
    if (!Input::mouseFromTouch()) {
        Process(-1, Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                Input::mousePosition());
        if (Input::mouseScrollDelta().x != 0 || Input::mouseScrollDelta().y != 0) {
            PointerEventData e;
            e.position = Input::mousePosition();
            e.delta = Input::mouseScrollDelta();
            ExecuteHierarchy<IScrollHandler>(Top(RaycastAll(e.position)), [&](IScrollHandler& h) { h.OnScroll(e); });
        }
    }
    // Runs after the pointers, so a press in this frame has already changed what gets the submit.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
        if (Object* selected = gSelected.Get()) Submit(*selected);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    Vector2 pos;
    if (pointerId < 0) {
        pos = Input::mousePosition();
    } else {
        bool found = false;
        for (const Touch& t : Input::touches())
            if (t.fingerId == pointerId) pos = t.position, found = true;
        if (!found) return false;
    }
    return !RaycastAll(pos).empty();
}

bool EventSystem::Submit(Object& target) {
    return Execute<ISubmitHandler>(&target, [](ISubmitHandler& h) { h.OnSubmit(); });
}

Object* EventSystem::currentSelectedGameObject() { return gSelected.Get(); }
void EventSystem::SetSelectedGameObject(Object* object) { gSelected.Reset(object); }

void EventSystem::Reset() {
    // Presses and drags in progress are forgotten without up or end events.
    Pointers().clear();
    gSelected.Reset();
}

} // namespace platform::ui
