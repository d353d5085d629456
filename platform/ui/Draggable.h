#pragma once
// Dragging an interface piece with a finger: it follows the pointer by the pointer's movement
// (not jumping its centre to the finger) while the drag lasts, draws above its siblings, and lets
// the element under it take the drop. A DropTarget hears which piece was dropped on it. Switching
// the component off stops new drags (a drag under way ends where it is).
#include "platform/core/Types.h"
#include "platform/ui/EventSystem.h"

namespace platform::ui {

class Draggable : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Event<> onBeginDrag;
    Event<> onDrag;
    Event<> onEndDrag;

    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnDisable() override;

    // Moves the piece by a pointer movement given in screen pixels.
    void MoveByScreenDelta(Vector2 position, Vector2 delta);

    static void Describe(TypeBuilder<Draggable>& t) {
        t.Field("onBeginDrag", &Draggable::onBeginDrag)
            .Field("onDrag", &Draggable::onDrag)
            .Field("onEndDrag", &Draggable::onEndDrag);
    }

private:
    void SetRaycasts(bool on);
    bool dragging_ = false;
    std::vector<Handle<class Graphic>> muted_; // graphics whose ray casts the drag switched off
};

class DropTarget : public Component, public IDropHandler {
public:
    Event<> onDrop;

    // The piece of the last drop (empty before any, or once it is gone).
    Object* lastDropped() const { return lastDropped_.Get(); }

    void OnDrop(PointerEventData& e) override;

    static void Describe(TypeBuilder<DropTarget>& t) { t.Field("onDrop", &DropTarget::onDrop); }

private:
    Handle<Object> lastDropped_;
};

} // namespace platform::ui
