#pragma once
// Scroll views: a content rectangle dragged inside a viewport, with inertia and elastic or clamped
// edges; and a paged snap view on top of one.
#include "platform/ui/EventSystem.h"

namespace platform::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Handle<Object> content;
    Handle<Object> viewport; // none: this object
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Event<Vector2> onValueChanged; // the normalised position

    // 0..1 on each axis: x 0 is the left edge, y 1 the top edge. Set values are clamped.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    Vector2 velocity;
    bool isDragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }

    RectTransform* contentRect() const;
    RectTransform* viewportRect() const;
    // The content's and viewport's rectangles in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // Moves the content by a delta in viewport space (clamped when the movement type says so).
    void MoveContent(Vector2 delta, bool clampNow);

    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    static void Describe(TypeBuilder<ScrollRect>& t);

private:
    Vector2 Overflow(Vector2 delta) const; // how far the content sits past the edges after delta
    void NotifyIfMoved();
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 lastPosition_{-1e9f, -1e9f};
    Vector2 lastNormalized_{-1, -1};
};

// Pages: the content's children, each as wide as the viewport, side by side. A swipe moves to the
// next or previous page, a short drag snaps back; pages can be chosen in code.
class ScrollSnap : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    float transitionSpeed = 8;   // per second, exponential
    float swipeFraction = 0.15f; // of the page width that counts as a swipe
    Event<int> OnSelectionPageChangedEvent;

    int CurrentPage() const { return currentPage_; }
    int ScreenCount() const;
    void GoToScreen(int index);
    void NextScreen() { GoToScreen(currentPage_ + 1); }
    void PreviousScreen() { GoToScreen(currentPage_ - 1); }
    // Places the pages again (after pages were added, removed or reordered).
    void UpdateLayout();
    bool isMoving() const { return moving_; }

    void Start() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    static void Describe(TypeBuilder<ScrollSnap>& t);

private:
    class ScrollRect* Scroll() const;
    float PageWidth() const;
    void SetPage(int index);
    int currentPage_ = 0;
    bool moving_ = false;
    float dragStartX_ = 0;
};

} // namespace platform::ui

PLATFORM_ENUM_NAMES(platform::ui::MovementType, {"Unrestricted", platform::ui::MovementType::Unrestricted},
                    {"Elastic", platform::ui::MovementType::Elastic}, {"Clamped", platform::ui::MovementType::Clamped})
