/*
 * Moves a content rectangle within a viewport, and lets a pager settle that content on whole
 * pages. Drags, wheel steps, position setters and the per-frame spring or inertia shift the
 * content through MoveContent, while Overflow gives the correction that brings it back to the
 * edges. NotifyIfMoved then reports the normalised position if it has changed. ScrollSnap works on
 * the ScrollRect of its own object: a finished drag or a call picks the page, and its LateUpdate
 * slides the content's anchored position there.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {
// Damps a pull past the edge so that it approaches viewSize but never exceeds it, keeping the
// sign. A stretch of 100 in a view of 400 gives (1 - 1 / 1.1375) * 400, about 48.
float Rubber(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}
} // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::contentRect() const { return content ? content->rectTransform() : nullptr; }
RectTransform* ScrollRect::viewportRect() const {
    return viewport ? viewport->rectTransform() : object().rectTransform();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = viewportRect();
    return v ? v->rect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = contentRect();
    RectTransform* v = viewportRect();
    if (!c || !v) return Rect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // Taking the extremes of all four corners gives an upright box in viewport space even when the
    // content is scaled or rotated against the viewport.
    for (auto& w : corners) {
        Vector3 l = v->InverseTransformPoint(w);
        x0 = std::min(x0, l.x), y0 = std::min(y0, l.y), x1 = std::max(x1, l.x), y1 = std::max(y1, l.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Vector2 ScrollRect::normalizedPosition() {
    Rect c = ContentBounds(), v = ViewBounds();
    Vector2 n;
    // With the view at 0 and 400 wide, content 1000 wide starting at -150 gives 150 / 600 = 0.25.
    // Content that fits has no range to divide by, so it reports only 0 or 1.
    n.x = c.width <= v.width ? (v.x > c.x ? 1.0f : 0.0f) : (v.x - c.x) / (c.width - v.width);
    n.y = c.height <= v.height ? (v.y > c.y ? 1.0f : 0.0f) : (v.y - c.y) / (c.height - v.height);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    value.x = std::clamp(value.x, 0.0f, 1.0f);
    value.y = std::clamp(value.y, 0.0f, 1.0f);
    Rect c = ContentBounds(), v = ViewBounds();
    Vector2 delta;
    // Solves the formula of normalizedPosition for the content's start; an axis on which the
    // content fits is not moved.
    if (c.width > v.width) delta.x = (v.x - value.x * (c.width - v.width)) - c.x;
    if (c.height > v.height) delta.y = (v.y - value.y * (c.height - v.height)) - c.y;
    MoveContent(delta, false);
    StopMovement();
    NotifyIfMoved();
}

// The other axis is read back and goes through the same clamp, so an overshoot there is pulled to
// its edge too.
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::MoveContent(Vector2 delta, bool clampNow) {
    RectTransform* c = contentRect();
    RectTransform* v = viewportRect();
    if (!c || !v) return;
    if (delta.x != 0 || delta.y != 0) {
        // Subtracting the transformed origin leaves only the viewport's rotation and scale, as a
        // delta must not pick up its position.
        Vector3 worldDelta = v->TransformPoint({delta.x, delta.y, 0}) - v->TransformPoint({0, 0, 0});
        c->SetPosition(c->position() + worldDelta);
    }
    if (clampNow && movementType == MovementType::Clamped) {
        Vector2 o = Overflow({});
        // Passing false keeps this correction from clamping again, so the recursion is one level
        // deep.
        if (o.x != 0 || o.y != 0) MoveContent(o, false);
    }
}

// The result is the correction to add to the content, not the overshoot: a left edge 30 inside the
// view's left edge gives -30. Axes that do not scroll give 0.
Vector2 ScrollRect::Overflow(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect c = ContentBounds(), v = ViewBounds();
    RectTransform* cr = contentRect();
    Vector2 pivot = cr ? cr->pivot : Vector2(0.5f, 0.5f);
    // Content smaller than the view counts as the view's size around its pivot.
    float cx0 = c.x, cx1 = c.xMax(), cy0 = c.y, cy1 = c.yMax();
    // With a view of 400, content of 300 and pivot 0, the right side grows by 100, so the content
    // rests at the left; pivot 0.5 adds 50 on each side and it rests in the middle.
    if (c.width < v.width) cx0 -= (v.width - c.width) * pivot.x, cx1 += (v.width - c.width) * (1 - pivot.x);
    if (c.height < v.height) cy0 -= (v.height - c.height) * pivot.y, cy1 += (v.height - c.height) * (1 - pivot.y);
    if (horizontal) {
        if (cx0 + delta.x > v.x) offset.x = v.x - (cx0 + delta.x);
        else if (cx1 + delta.x < v.xMax()) offset.x = v.xMax() - (cx1 + delta.x);
    }
    if (vertical) {
        if (cy0 + delta.y > v.y) offset.y = v.y - (cy0 + delta.y);
        else if (cy1 + delta.y < v.yMax()) offset.y = v.yMax() - (cy1 + delta.y);
    }
    return offset;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = viewportRect();
    if (!v || !contentRect()) return;
    dragging_ = true;
    StopMovement();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, nullptr, pointerStart_);
    contentStart_ = ContentBounds().min();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = viewportRect();
    if (!dragging_ || !v) return;
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, nullptr, local);
    Vector2 d = local - pointerStart_;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // The target is counted from the start of the drag, not from the last event, so the damping
    // applied below does not build up from one event to the next.
    Vector2 target = contentStart_ + d;
    Vector2 now = ContentBounds().min();
    MoveContent(target - now, false);
    Vector2 o = Overflow({});
    if (movementType == MovementType::Clamped) {
        MoveContent(o, false);
    } else if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        Vector2 back = o;
        // Takes back only what the damping removes. For content 100 past the edge of a 400 view,
        // o.x is -100 and back.x about -52, which leaves it 48 past.
        if (o.x != 0) back.x = o.x - Rubber(o.x, view.width);
        if (o.y != 0) back.y = o.y - Rubber(o.y, view.height);
        MoveContent(back, false);
    }
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    Vector2 d = e.delta * (scrollSensitivity * 20);
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // The clamp acts only for the Clamped type; an Elastic view may be pushed past its edge here
    // and springs back in LateUpdate.
    MoveContent({-d.x, -d.y}, true);
    StopMovement();
    NotifyIfMoved();
}

void ScrollRect::LateUpdate() {
    if (!contentRect()) return;
    const float dt = Time::unscaledDeltaTime();
    Vector2 position = ContentBounds().min();
    if (!dragging_ && dt > 0) {
        Vector2 o = Overflow({});
        Vector2 move;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity.x : velocity.y;
            float off = axis == 0 ? o.x : o.y;
            float& m = axis == 0 ? move.x : move.y;
            if (movementType == MovementType::Elastic && off != 0) {
                // Spring back to the edge.
                float k = 1 - std::exp(-dt / std::max(0.01f, elasticity) * 3);
                m = off * k;
                // The curve alone would only approach the edge, so the last half unit is closed in
                // one step.
                if (std::fabs(off - m) < 0.5f) m = off;
                v = 0;
            } else if (inertia && v != 0) {
                // decelerationRate is the share of the speed left after one second: at 0.135, a
                // speed of 1000 falls to 135.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                m = v * dt;
            } else {
                v = 0;
            }
        }
        if (!horizontal) move.x = 0, velocity.x = 0;
        if (!vertical) move.y = 0, velocity.y = 0;
        if (move.x != 0 || move.y != 0) MoveContent(move, true);
        if (movementType == MovementType::Clamped) {
            Vector2 c = Overflow({});
            if (c.x != 0) velocity.x = 0;
            if (c.y != 0) velocity.y = 0;
            MoveContent(c, false);
        }
    }
    // During a drag the speed is only gathered, ready for inertia after release. The test on
    // lastPosition_ skips the first frame, when it still holds its starting mark and would give a
    // huge speed.
    if (dragging_ && inertia && dt > 0 && lastPosition_.x > -1e8f) {
        Vector2 now = position;
        Vector2 fresh = (now - lastPosition_) / dt;
        // Blending evens out jerky pointer steps: a frame of 0.02 s takes a fifth of the new
        // speed, one of 0.1 s or longer all of it.
        velocity = Vector2::Lerp(velocity, fresh, std::min(1.0f, dt * 10));
    }
    lastPosition_ = ContentBounds().min();
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    Vector2 n = normalizedPosition();
    if (n == lastNormalized_) return;
    // Stored before the event, because a listener may set the position and come back here; it
    // would otherwise be compared with the old value.
    lastNormalized_ = n;
    onValueChanged.Invoke(n);
}

// ---- ScrollSnap ----

void ScrollSnap::Describe(TypeBuilder<ScrollSnap>& t) {
    t.Field("transitionSpeed", &ScrollSnap::transitionSpeed)
        .Field("swipeFraction", &ScrollSnap::swipeFraction)
        .Field("OnSelectionPageChangedEvent", &ScrollSnap::OnSelectionPageChangedEvent)
        .Method("GoToScreen", &ScrollSnap::GoToScreen)
        .Method("NextScreen", &ScrollSnap::NextScreen)
        .Method("PreviousScreen", &ScrollSnap::PreviousScreen)
        .Method("UpdateLayout", &ScrollSnap::UpdateLayout);
}

ScrollRect* ScrollSnap::Scroll() const { return GetComponent<ScrollRect>(); }

float ScrollSnap::PageWidth() const {
    ScrollRect* s = Scroll();
    return s ? s->ViewBounds().width : 0;
}

int ScrollSnap::ScreenCount() const {
    ScrollRect* s = Scroll();
    if (!s || !s->content) return 0;
    int n = 0;
    // Counts the same children that UpdateLayout places, so page indices and positions agree.
    for (Object* c : s->content->Children())
        if (c->activeSelf() && c->rectTransform()) ++n;
    return n;
}

// Lays the pages out from the left and jumps to the current one without a slide. With a width of
// 400 and three pages they stand at 0, 400 and 800, the content is 1200 wide, and page 2 puts it
// at -800.
void ScrollSnap::UpdateLayout() {
    ScrollRect* s = Scroll();
    RectTransform* content = s ? s->contentRect() : nullptr;
    if (!content) return;
    const float w = PageWidth();
    int i = 0;
    for (Object* c : s->content->Children()) {
        RectTransform* rt = c->rectTransform();
        if (!c->activeSelf() || !rt) continue;
        rt->anchorMin = Vector2(0, 0);
        rt->anchorMax = Vector2(0, 1);
        rt->pivot = Vector2(0, 0.5f);
        rt->sizeDelta = Vector2(w, 0);
        rt->anchoredPosition = Vector2(i * w, 0);
        ++i;
    }
    content->anchorMin = Vector2(0, 0);
    content->anchorMax = Vector2(0, 1);
    content->pivot = Vector2(0, 0.5f);
    content->sizeDelta = Vector2(i * w, 0);
    // Pages may have been removed, so the index is brought into range, or to 0 when none are left.
    // No page event is raised for this.
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, i - 1));
    content->anchoredPosition = Vector2(-currentPage_ * w, 0);
    moving_ = false;
}

void ScrollSnap::Start() {
    if (ScrollRect* s = Scroll()) {
        // The slide in LateUpdate brings the content to rest on a page, and inertia would carry it
        // on after release.
        s->inertia = false;
        s->vertical = false;
    }
    UpdateLayout();
}

void ScrollSnap::SetPage(int index) {
    if (index == currentPage_) return;
    // Set before the event so that a listener reading CurrentPage gets the new page.
    currentPage_ = index;
    OnSelectionPageChangedEvent.Invoke(index);
}

void ScrollSnap::GoToScreen(int index) {
    const int n = ScreenCount();
    if (n == 0) return;
    SetPage(std::clamp(index, 0, n - 1));
    // Set even when the page stays the same, which is how a short drag slides back.
    moving_ = true;
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
    moving_ = false;
    if (ScrollRect* s = Scroll(); s && s->contentRect()) dragStartX_ = s->contentRect()->anchoredPosition.x;
}

void ScrollSnap::OnEndDrag(PointerEventData&) {
    ScrollRect* s = Scroll();
    if (!s || !s->contentRect()) return;
    const float w = PageWidth();
    const float dx = s->contentRect()->anchoredPosition.x - dragStartX_;
    int page = currentPage_;
    // Content dragged left shows the next page. With a width of 400 and a fraction of 0.15 the
    // limit is 60: -80 moves on, -40 stays. GoToScreen clamps at the first and last page.
    if (dx < -swipeFraction * w) page = currentPage_ + 1;
    else if (dx > swipeFraction * w) page = currentPage_ - 1;
    GoToScreen(page);
}

void ScrollSnap::LateUpdate() {
    ScrollRect* s = Scroll();
    RectTransform* content = s ? s->contentRect() : nullptr;
    // A page chosen in mid-drag leaves moving_ set, and the slide waits until the drag is over.
    if (!content || !moving_ || s->isDragging()) return;
    const float target = -currentPage_ * PageWidth();
    float x = content->anchoredPosition.x;
    // Covers a share of the remaining way, 0.16 for a frame of 0.02 s at speed 8; the cap at 1
    // stops a long frame from overshooting the page.
    x += (target - x) * std::min(1.0f, Time::unscaledDeltaTime() * transitionSpeed);
    if (std::fabs(target - x) < 0.5f) {
        x = target;
        moving_ = false;
    }
    content->anchoredPosition.x = x;
    s->StopMovement();
}

} // namespace platform::ui
