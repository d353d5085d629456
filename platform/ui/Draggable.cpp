/*
 * Turns pointer events into movement of the piece and mutes its graphics while the drag lasts.
 * OnBeginDrag sets the flag that the other handlers check; OnEndDrag or OnDisable clears it and
 * gives the ray casts back.
 */
#include "platform/ui/Draggable.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

// Pressed at x 100 and now at 115 with a delta of 5, the piece moves 10 here and the last 5 is
// left to OnDrag.
void Draggable::OnBeginDrag(PointerEventData& e) {
    dragging_ = true;
    // The pointer moved a little before the drag began; the piece catches up, then follows.
    MoveByScreenDelta(e.position - e.delta, e.position - e.delta - e.pressPosition);
    // Last among its siblings: the dragged piece passes over the others.
    object().SetAsLastSibling();
    SetRaycasts(false);
    onBeginDrag.Invoke();
}

void Draggable::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    MoveByScreenDelta(e.position, e.delta);
    onDrag.Invoke();
}

void Draggable::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    SetRaycasts(true);
    onEndDrag.Invoke();
}

void Draggable::OnDisable() {
    // Clearing the flag makes a later OnEndDrag return early, so the ray casts must come back
    // here; onEndDrag isn't invoked.
    if (dragging_) SetRaycasts(true);
    dragging_ = false;
}

void Draggable::MoveByScreenDelta(Vector2 position, Vector2 delta) {
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) {
        transform().Translate(Vector3(delta.x, delta.y, 0));
        return;
    }
    // Only the difference of the two points counts, so the piece keeps its offset from the finger.
    const Vector3 now = canvas->ScreenToWorld(position);
    const Vector3 before = canvas->ScreenToWorld(position - delta);
    const Vector3 world = transform().position();
    transform().SetPosition(Vector3(world.x + now.x - before.x, world.y + now.y - before.y, world.z));
}

void Draggable::SetRaycasts(bool on) {
    if (!on) {
        muted_.clear();
        for (Graphic* g : GetComponentsInChildren<Graphic>(false))
            if (g->raycastTarget) {
                // Only graphics that were on are listed, so those already off stay off after the
                // drag.
                g->raycastTarget = false;
                muted_.emplace_back(g);
            }
        return;
    }
    for (auto& h : muted_)
        if (Graphic* g = h.Get()) g->raycastTarget = true;
    muted_.clear();
}

void DropTarget::OnDrop(PointerEventData& e) {
    lastDropped_ = e.pointerDrag;
    onDrop.Invoke();
}

} // namespace platform::ui
