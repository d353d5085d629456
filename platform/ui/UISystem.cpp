// Ray casts walk the same trees in the same order as drawing, so what is on top takes the pointer.
#include "platform/ui/UISystem.h"

#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace platform::ui {

// Returns the canvases that head a drawing walk, lowest sortingOrder first, with sequence()
// settling ties. Orders 5, 0, 5 come out as 0, 5, 5, and of the two fives the one with the lower
// sequence comes first. Drawing and ray casts both take this list, so a change to the order moves
// both together.
std::vector<Canvas*> SortingCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::AllEnabled())
        if (c->isRootCanvas() || c->overrideSorting) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence() < b->sequence();
    });
    return out;
}

namespace {

bool StartsOwnSorting(const Object& o) {
    auto* c = o.GetComponent<Canvas>();
    return c && c->enabled() && c->overrideSorting;
}

// A group that ignores its parents replaces the alpha gathered so far instead of multiplying it:
// with 0.8 coming in, a group of 0.5 gives 0.4, or 0.5 if it ignores its parents. Disabled groups
// change nothing.
float GroupAlpha(const Object& o, float alpha) {
    for (auto* g : o.GetComponents<CanvasGroup>())
        if (g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    return alpha;
}

// The alpha of the canvas groups above a nested sorting canvas.
float InheritedAlpha(const Object& o) {
    std::vector<const Object*> chain;
    for (const Object* p = o.parent(); p; p = p->parent()) chain.push_back(p);
    float alpha = 1;
    // The chain was gathered from the parent upwards, so it is walked backwards, root first. The
    // order matters because a group that ignores its parents must discard only what lies above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) alpha = GroupAlpha(**it, alpha);
    return alpha;
}

bool Clips(const Object& o) {
    if (auto* m = o.GetComponent<Mask>(); m && m->enabled()) return true;
    if (auto* m = o.GetComponent<RectMask2D>(); m && m->enabled()) return true;
    return false;
}

// Draws an object, then its children in index order, so later siblings cover earlier ones. The top
// flag lets the canvas that heads the walk past the StartsOwnSorting test, which stops the walk at
// nested canvases that have a turn of their own.
void DrawTree(Object& o, Canvas& canvas, RenderSystem& rs, float alpha, bool top) {
    if (!o.activeInHierarchy()) return;
    if (!top && StartsOwnSorting(o)) return;
    alpha = GroupAlpha(o, alpha);
    UIDrawContext ctx{rs, canvas, alpha};
    auto* mask = o.GetComponent<Mask>();
    const bool hideGraphic = mask && mask->enabled() && !mask->showMaskGraphic;
    if (!hideGraphic)
        for (auto* g : o.GetComponents<Graphic>())
            if (g->enabled()) g->Draw(ctx);
    const bool clip = Clips(o) && o.rectTransform();
    if (clip) {
        Rect s = canvas.ScreenRectOf(*o.rectTransform());
        // The canvas rect has y growing upwards while the clip rect counts from the top, so the
        // upper edge is flipped. With a target 1080 high, a rect at y 100 and height 200 has yMax
        // 300 and is clipped from 780.
        rs.PushClip(Rect(s.x, static_cast<float>(rs.TargetHeight()) - s.yMax(), s.width, s.height));
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) DrawTree(*o.Child(i), canvas, rs, alpha, false);
    if (clip) rs.PopClip();
}

// Mirrors DrawTree for one screen point. The depth counter is passed by reference and runs on
// through the whole cast, while clip is passed by value, so a mask narrows its own subtree and not
// its siblings.
void CollectHits(Object& o, Canvas& canvas, Vector2 p, std::optional<Rect> clip, bool top, int& depth,
                 std::vector<RaycastResult>& out) {
    if (!o.activeInHierarchy()) return;
    if (!top && StartsOwnSorting(o)) return;
    for (auto* g : o.GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return;
    for (auto* g : o.GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        // Counted before the tests below, so a graphic that takes no hits still uses up a depth
        // and the numbers follow drawing order.
        ++depth;
        if (!g->raycastTarget) continue;
        if (clip && !clip->Contains(p)) continue;
        if (!g->Raycast(p)) continue;
        RaycastResult r;
        r.gameObject.Reset(&o);
        r.graphic = g;
        r.canvas = &canvas;
        r.sortingOrder = canvas.sortingOrder;
        r.depth = depth;
        r.screenPosition = p;
        out.push_back(r);
    }
    if (Clips(o) && o.rectTransform()) {
        Rect s = canvas.ScreenRectOf(*o.rectTransform());
        if (clip) {
            // Nested masks intersect: a clip spanning x 0 to 100 and a mask spanning 80 to 150
            // leave 80 to 100. Rects that don't overlap would give a negative size, which is held
            // at 0.
            float x0 = std::max(s.x, clip->x), y0 = std::max(s.y, clip->y);
            float x1 = std::min(s.xMax(), clip->xMax()), y1 = std::min(s.yMax(), clip->yMax());
            s = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
        }
        clip = s;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) CollectHits(*o.Child(i), canvas, p, clip, false, depth, out);
}

// Children are laid out before their parent, so a group or fitter works from sizes already settled
// below it. On one object the groups place their children before the fitters run.
void LayoutTree(Object& o) {
    if (!o.activeInHierarchy()) return;
    for (size_t i = 0; i < o.ChildCount(); ++i) LayoutTree(*o.Child(i));
    for (auto* g : o.GetComponents<LayoutGroup>())
        if (g->enabled()) g->SetLayout();
    for (auto* f : o.GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->Fit();
}

void LayoutAll() {
    Canvas::UpdateAll();
    for (Canvas* c : Canvas::AllEnabled())
        if (c->isRootCanvas()) {
            // Twice: a parent group that sizes its children changes what their own groups place.
            LayoutTree(c->object());
            LayoutTree(c->object());
        }
}

} // namespace

UISystem::UISystem(Runtime&) {
    EventSystem::Reset();
    Input::SetObjectLocator([](Object& o) -> std::optional<Vector2> {
        RectTransform* rt = o.rectTransform();
        Canvas* c = CanvasOf(o);
        if (!rt || !c) return std::nullopt;
        Canvas::UpdateAll();
        return c->ScreenRectOf(*rt).center();
    });
}

UISystem::~UISystem() {
    Input::SetObjectLocator({});
    EventSystem::Reset();
}

void UISystem::PreUpdate() {
    // Layout comes before the pointers so that hits are tested against this frame's rectangles.
    LayoutAll();
    EventSystem::ProcessPointers();
}

void UISystem::PostLateUpdate() { LayoutAll(); }

void UISystem::DrawCanvases(RenderSystem& rs) {
    for (Canvas* c : SortingCanvases()) {
        if (!c->isActiveAndEnabled()) continue;
        // A nested canvas was skipped in its parent's walk, so the alpha above it is gathered
        // here. Its own groups are left to DrawTree, which would otherwise count them twice.
        DrawTree(c->object(), *c, rs, c->isRootCanvas() ? 1.0f : InheritedAlpha(c->object()), true);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> hits;
    int depth = 0;
    for (Canvas* c : SortingCanvases()) {
        // A nested sorting canvas inherits the ray-cast switch of the groups above it.
        bool blocked = false;
        for (Object* p = c->object().parent(); p && !blocked; p = p->parent())
            for (auto* g : p->GetComponents<CanvasGroup>())
                if (g->enabled() && !g->blocksRaycasts) blocked = true;
        if (blocked) continue;
        CollectHits(c->object(), *c, screen, std::nullopt, true, depth, hits);
    }
    // The highest depth, drawn last, comes first: hits at depths 2, 5 and 7 are returned as 7, 5,
    // 2.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
    return hits;
}

void RebuildLayouts() { LayoutAll(); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(Object& root) {
    Canvas::UpdateAll();
    LayoutTree(root);
    LayoutTree(root);
}

} // namespace platform::ui
