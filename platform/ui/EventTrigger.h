#pragma once
// Forwards the pointer events that reach an interface element to scene-wired calls, so a scene can
// bind a tap or a drag on a picture to any component's method without a component of its own.
#include "platform/core/Types.h"
#include "platform/ui/EventSystem.h"

namespace platform::ui {

class EventTrigger : public Component,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    Event<> onPointerClick;
    Event<> onBeginDrag;
    Event<> onDrag;
    Event<> onEndDrag;

    void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }
    void OnBeginDrag(PointerEventData&) override { onBeginDrag.Invoke(); }
    void OnDrag(PointerEventData&) override { onDrag.Invoke(); }
    void OnEndDrag(PointerEventData&) override { onEndDrag.Invoke(); }

    static void Describe(TypeBuilder<EventTrigger>& t) {
        t.Field("onPointerClick", &EventTrigger::onPointerClick)
            .Field("onBeginDrag", &EventTrigger::onBeginDrag)
            .Field("onDrag", &EventTrigger::onDrag)
            .Field("onEndDrag", &EventTrigger::onEndDrag);
    }
};

} // namespace platform::ui
