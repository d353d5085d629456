#pragma once
// The interface's event system: every frame, after input, each pointer (a touch, or the mouse when
// it is not made from a touch) is ray cast against the elements under it and its press, release,
// click, drag start, drag, drag end and drop go to the components that implement the handler
// interfaces below, on the hit object or the nearest ancestor that has one.
#include "platform/core/Types.h"

#include <vector>

namespace platform::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    Handle<Object> gameObject;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0; // of the canvas that holds it
    int depth = 0;        // draw index within its canvas (higher is on top)
    Vector2 screenPosition;
    Object* object() const { return gameObject.Get(); }
};

struct PointerEventData {
    int pointerId = -1; // finger id, or -1 for the mouse
    Vector2 position;
    Vector2 delta; // since the last event
    Vector2 pressPosition;
    Handle<Object> pointerPress;    // what took the press
    Handle<Object> rawPointerPress; // what was hit
    Handle<Object> pointerDrag;     // what is dragged
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    bool used = false;
    void Use() { used = true; }
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

// A scene marker (scenes may carry one); the event system itself is always on.
class EventSystem : public Component {
public:
    // Every element under a screen point that catches pointer events, topmost first: higher
    // canvas sorting order, then later in drawing.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    // Whether the mouse pointer (-1) or a finger is over such an element.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // Delivers a submit event (as the back key and the keyboard's return do).
    static bool Submit(Object& target);
    static Object* currentSelectedGameObject();
    static void SetSelectedGameObject(Object* object);
    // Pixels a pointer must move before a drag starts (setting "dragThreshold", 10).
    static float dragThreshold();

    // Calls fn on every enabled component of the object that implements T; whether any did.
    template <typename T, typename F> static bool Execute(Object* object, F&& fn) {
        if (!object || !object->activeInHierarchy()) return false;
        bool any = false;
        std::vector<Handle<Component>> targets;
        for (const auto& c : object->Components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
        for (auto& h : targets)
            if (Component* c = h.Get()) {
                fn(*dynamic_cast<T*>(c));
                any = true;
            }
        return any;
    }
    // The object (this one or the nearest ancestor) that handles T.
    template <typename T> static Object* GetEventHandler(Object* object) {
        for (Object* o = object; o; o = o->parent()) {
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->Components())
                if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return o;
        }
        return nullptr;
    }
    template <typename T, typename F> static Object* ExecuteHierarchy(Object* object, F&& fn) {
        Object* handler = GetEventHandler<T>(object);
        if (handler) Execute<T>(handler, fn);
        return handler;
    }

    // The frame's pointer processing (the interface system calls it after input).
    static void ProcessPointers();
    static void Reset();
};

} // namespace platform::ui
