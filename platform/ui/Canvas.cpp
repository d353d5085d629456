/*
 * Keeps a registry of enabled canvases and, for each screen-space root, sizes and places its
 * rectangle so that elements line up with the screen. The scale comes from the root's CanvasScaler
 * and the camera from the root's render mode, so a nested canvas defers to its root for both. The
 * canvas's own conversions go through eventCamera, where null means that world units already are
 * pixels. UpdateRoot runs on enabling and again through UpdateAll, which has to run after a change
 * of screen or scale and before positions are read.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {
// Built on first use, so the list exists whenever the first canvas is enabled. It doesn't own its
// pointers: OnDisable takes them out.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
// Counts enablings, not canvases: one switched off and on again gets a new, higher number.
long gSequence = 0;

Vector2 ScreenSize() {
    if (RenderSystem* rs = RenderSystem::Current())
        return {static_cast<float>(rs->Width()), static_cast<float>(rs->Height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
} // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance);
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasScaler::ComputeScale(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // The division and the logarithms below need positive sizes, so an unset reference or screen
    // means no scaling.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending logarithms lets opposite ratios cancel. With an 800x600 reference and a 1600x300
    // screen the logs are 1 and -1; a match of 0.5 gives 2^0 = 1, where the plain average of 2 and
    // 0.5 would be 1.25.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

void Canvas::Awake() {
    if (!object().rectTransform()) object().UseRectTransform(true);
}

void Canvas::OnEnable() {
    sequence_ = ++gSequence;
    Enabled().push_back(this);
    UpdateRoot();
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

// Returns a copy, so callbacks that switch canvases on or off don't disturb a caller's loop over
// the result.
std::vector<Canvas*> Canvas::AllEnabled() {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled())
        if (c->isActiveAndEnabled() && !c->IsDestroyed()) out.push_back(c);
    return out;
}

// Looks only at ancestors, and a disabled one doesn't count: switching off an outer canvas can
// turn a nested one into a root.
bool Canvas::isRootCanvas() const {
    for (Object* p = object().parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // The walk goes on to the top, so the outermost enabled canvas wins, not the nearest.
    for (Object* p = object().parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return *root;
}

// Starts at its own object. For a plain canvas inside one with overrideSorting, the walk stops at
// that one and never reaches the root.
Canvas& Canvas::sortingCanvas() {
    for (Object* o = &object(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled() && (c->overrideSorting || c->isRootCanvas()))
            return *c;
    return *this;
}

float Canvas::scaleFactor() {
    Canvas& root = rootCanvas();
    // A scaler on a nested canvas has no effect, since only the root's is asked.
    if (auto* scaler = root.GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeScale(ScreenSize());
    return 1;
}

Camera* Canvas::eventCamera() {
    Canvas& root = rootCanvas();
    switch (root.renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    // May be null when no camera is assigned; the conversions below then treat the canvas as an
    // overlay.
    case RenderMode::ScreenSpaceCamera: return root.worldCamera.Get();
    case RenderMode::WorldSpace: return root.worldCamera ? root.worldCamera.Get() : Camera::main();
    }
    return nullptr;
}

Vector2 Canvas::WorldToScreen(Vector3 world) {
    if (Camera* cam = eventCamera()) {
        Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) {
    if (Camera* cam = eventCamera()) {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        // The depth is the canvas's own, so the point lies at its z whatever the camera returns.
        return {w.x, w.y, transform().position().z};
    }
    return {screen.x, screen.y, transform().position().z};
}

// Takes the extremes of the four projected corners, so a rotated element yields the upright box
// around it, larger than the element itself.
Rect Canvas::ScreenRectOf(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (auto& p : c) {
        Vector2 s = WorldToScreen(p);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void Canvas::UpdateRoot() {
    // Nested and world-space canvases keep the transforms they were given.
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = object().rectTransform();
    if (!rt) return;
    Vector2 screen = ScreenSize();
    float s = scaleFactor();
    if (s <= 0) s = 1;
    // With both anchors on one point, sizeDelta is the whole size rather than a margin, and the
    // centred pivot lets the position below name the middle.
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0.5f, 0.5f);
    // A 1600x1200 screen at scale 2 gives an 800x600 rectangle, which the local scale of 2 brings
    // back to 1600x1200.
    rt->sizeDelta = Vector2(screen.x / s, screen.y / s);
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    if (cam) {
        Vector3 centre = cam->ScreenToWorldPoint({screen.x / 2, screen.y / 2, 0});
        float unitsPerPixel = 1 / cam->PixelsPerUnit();
        rt->anchoredPosition = Vector2(centre.x, centre.y);
        // At scale 2 and 100 pixels per world unit, one canvas unit becomes 0.02 world units,
        // which is 2 pixels on screen.
        rt->SetLocalScale({s * unitsPerPixel, s * unitsPerPixel, 1});
        // The anchored position has no depth, so planeDistance enters here, added to the camera's
        // z.
        rt->SetLocalPosition({centre.x, centre.y, cam->transform().position().z + planeDistance});
    } else {
        rt->anchoredPosition = Vector2(screen.x / 2, screen.y / 2);
        rt->SetLocalScale({s, s, 1});
        rt->SetLocalPosition({screen.x / 2, screen.y / 2, 0});
    }
    rt->SetLocalRotation(0);
}

void Canvas::UpdateAll() {
    for (Canvas* c : AllEnabled()) c->UpdateRoot();
}

// The search includes the object itself and skips disabled canvases; null when none holds it.
Canvas* CanvasOf(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Camera* camera,
                                                              Vector2& local) {
    Vector3 world;
    // A given camera takes precedence over the canvas's own; with neither, screen pixels are taken
    // as world units.
    if (camera) {
        world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    } else if (Canvas* c = CanvasOf(rect.object())) {
        world = c->ScreenToWorld(screen);
    } else {
        world = {screen.x, screen.y, 0};
    }
    Vector3 l = rect.InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Canvas* c = CanvasOf(rect.object());
    if (!c) return false;
    // Tests the upright screen box of ScreenRectOf, not the turned outline of a rotated element.
    return c->ScreenRectOf(rect).Contains(screen);
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

} // namespace platform::ui
