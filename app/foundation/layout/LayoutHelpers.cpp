/*
 * Sizes, orders, moves and removes scene objects from what is measured at run time: rectangle
 * sizes, the screen, the main camera, the interface language and elapsed time. A missing neighbour
 * mostly makes a step do nothing. Scroll views name a leader to the master above them, and the
 * master copies its position to the others each frame. The carousel fixes its direction in
 * ResetDirection, and its later steps rely on that stored choice until the next reset. Button,
 * list and page listeners hold a handle instead of a bare pointer, so a call that comes after the
 * component is gone does nothing.
 */
#include "app/foundation/layout/LayoutHelpers.h"

#include "app/model/InterfaceLanguage.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace {

bool InterfaceIsArabic() { return CurrentInterfaceLanguage() == InterfaceLanguage::Arabic; }

// An empty handle is skipped, so a scene may leave one of the objects unset.
void SetShown(const platform::Handle<platform::Object>& object, bool shown) {
    if (platform::Object* o = object.Get()) o->SetActive(shown);
}

} // namespace

// ---- aspect ----

std::optional<float> AspectRatioBasedChildren::Difference(platform::Vector2 size) {
    // Dividing by the longer side makes orientation irrelevant: 2000 x 1000 and 1000 x 2000 both
    // give 0.5. The result is a fraction of the longer side, not width over height, and diffRatio
    // is compared with it in that form.
    const float longer = std::max(size.x, size.y);
    if (!(longer > 0)) return std::nullopt;
    return std::fabs(size.x - size.y) / longer;
}

void AspectRatioBasedChildren::Reset() {
    platform::RectTransform* rect = rectTransform();
    const std::optional<float> d = rect ? Difference(rect->size()) : std::nullopt;
    // Without a size, both children keep the state they had; otherwise one is shown and the other
    // hidden.
    if (!d) return;
    const bool wide = *d >= diffRatio;
    SetShown(Wide, wide);
    SetShown(Narrow, !wide);
}

// ---- scroll views in step ----

void SyncScrollRects::Awake() {
    Self.Reset(GetComponent<platform::ui::ScrollRect>());
    // The master is looked up once, among the parents; without one, SetAsMaster has no effect.
    master_.Reset(GetComponentInParent<SyncScrollRectsMaster>());
}

void SyncScrollRects::SetAsMaster() {
    if (SyncScrollRectsMaster* master = master_.Get()) master->SetMasterScroll(*this);
}

void SyncScrollRectsMaster::Awake() {
    // The followers are gathered once, so a scroll view added below later is not kept in step
    // unless this runs again.
    scrolls.clear();
    for (platform::ui::ScrollRect* s : GetComponentsInChildren<platform::ui::ScrollRect>(false))
        scrolls.emplace_back(s);
}

// Polling the leader also carries over movement that continues after the touch ends. Until a
// leader is named, nothing is moved.
void SyncScrollRectsMaster::Update() {
    SyncScrollRects* leader = MasterScroll.Get();
    platform::ui::ScrollRect* lead = leader ? leader->Self.Get() : nullptr;
    if (!lead) return;
    const platform::Vector2 position = lead->normalizedPosition();
    for (const auto& handle : scrolls)
        if (platform::ui::ScrollRect* s = handle.Get(); s && s != lead) s->SetNormalizedPosition(position);
}

// ---- carousel ----

void HorizontalScrollSnapAutoScroll::Start() {
    if (platform::ui::ScrollSnap* snap = Snap()) {
        platform::Handle<HorizontalScrollSnapAutoScroll> self(this);
        // A swipe by hand restarts the wait.
        snap->OnSelectionPageChangedEvent.AddListener([self](int) {
            if (HorizontalScrollSnapAutoScroll* auto_ = self.Get()) auto_->internalTime = 0;
        });
    }
    ResetDirection();
}

void HorizontalScrollSnapAutoScroll::ResetDirection() {
    internalTime = 0;
    // Stored so that Update and GoToLastPage agree with the page order set here, even if the
    // language changes before the next reset.
    isRTL = InterfaceIsArabic();
    platform::ui::ScrollSnap* snap = Snap();
    const int n = static_cast<int>(LTROrder.size());
    if (isRTL) {
        // In Arabic the first entry of LTROrder gets the highest index, which puts the reading
        // start at the last page.
        for (int i = n - 1; i >= 0; --i)
            if (platform::Object* page = LTROrder[static_cast<size_t>(i)].Get()) page->SetSiblingIndex(n - i);
    } else {
        for (int i = 0; i < n; ++i)
            if (platform::Object* page = LTROrder[static_cast<size_t>(i)].Get()) page->SetSiblingIndex(i);
    }
    if (!snap) return;
    // The layout is refreshed after the reordering and before the jump to the starting end.
    snap->UpdateLayout();
    snap->GoToScreen(isRTL ? snap->ScreenCount() - 1 : 0);
}

void HorizontalScrollSnapAutoScroll::Update() {
    internalTime += platform::Time::deltaTime();
    if (internalTime < TimeToScroll) return;
    // Restarted even when no step follows, so a carousel at its limit just checks again after
    // another full wait.
    internalTime = 0;
    platform::ui::ScrollSnap* snap = Snap();
    if (!snap) return;
    if (isRTL) {
        // With 5 screens and a limit of 1, page 4 passes (4 >= 4) and steps to 3, where 3 >= 4
        // stops it. Left to right, page 0 steps to 1 and stops there.
        if (snap->CurrentPage() >= snap->ScreenCount() - LastIndexToScrollTo) snap->PreviousScreen();
    } else if (snap->CurrentPage() + 1 <= LastIndexToScrollTo) {
        snap->NextScreen();
    }
}

// Goes to the end opposite the starting one, which is page 0 when running right to left.
void HorizontalScrollSnapAutoScroll::GoToLastPage() {
    if (platform::ui::ScrollSnap* snap = Snap()) snap->GoToScreen(isRTL ? 0 : snap->ScreenCount() - 1);
}

// Arabic has its own page number because the reversed order puts the same content at another
// index.
void HorizontalScrollSnapShowOnPage::SetPage(int page) {
    object().SetActive(page == (InterfaceIsArabic() ? PageToShowAR : PageToShowEN));
}

// ---- parallax ----

std::optional<platform::Vector2> parallexScroller::Follow(platform::Vector2 listPosition, float lastCellStart,
                                                          float contentHeight, platform::Vector2 speed,
                                                          platform::Vector2 offset) {
    if (!(contentHeight > 0)) return std::nullopt;
    // The vertical part is scaled by how far the list's last cell starts relative to this view's
    // own content height. With a start of 3000, a height of 1500, speed 1 and no offset, a list
    // position of 0.25 becomes 0.5.
    return platform::Vector2{speed.x * listPosition.x + offset.x,
                             (lastCellStart / contentHeight) * (speed.y * listPosition.y) + offset.y};
}

void parallexScroller::Start() {
    platform::ui::RecyclingListView* list = List.Get();
    auto* listScroll = list ? list->GetComponent<platform::ui::ScrollRect>() : nullptr;
    if (!listScroll) return;
    platform::Handle<parallexScroller> self(this);
    listScroll->onValueChanged.AddListener([self](platform::Vector2 position) {
        parallexScroller* p = self.Get();
        platform::ui::RecyclingListView* followed = p ? p->List.Get() : nullptr;
        auto* own = p ? p->GetComponent<platform::ui::ScrollRect>() : nullptr;
        platform::RectTransform* content = own ? own->contentRect() : nullptr;
        // The empty-list check keeps the index of the last item below from becoming -1.
        if (!followed || !content || followed->ItemCount() == 0) return;
        const float lastCell = followed->ItemOffset(followed->ItemCount() - 1);
        if (auto next = Follow(position, lastCell, content->size().y, p->Speed, p->Offset))
            own->SetNormalizedPosition(*next);
    });
}

// ---- screen-wide pictures and canvases ----

void ImageAdjustWidthFullScreenSize::Start() {
    platform::RectTransform* rect = rectTransform();
    if (!rect) return;
    const platform::Vector2 size = rect->sizeDelta;
    if (!(size.x > 0)) return;
    const float width = static_cast<float>(platform::Screen::width());
    // Height keeps the picture's proportions: 800 x 400 on a screen 1200 wide becomes 1200 x 600.
    rect->sizeDelta = {width, size.y / size.x * width};
}

void AssignMainCameraAsCanvasCamaera::Awake() {
    // Taken once, so a main camera that changes later is not picked up here.
    if (auto* canvas = GetComponent<platform::ui::Canvas>()) canvas->SetWorldCamera(platform::Camera::main());
}

// ---- placed at an edge ----

void RelativePosition::Describe(platform::TypeBuilder<RelativePosition>& t) {
    t.Field("margin", &RelativePosition::margin)
        .Field("VerticalMargin", &RelativePosition::VerticalMargin)
        .Field("HorizontaltMargin", &RelativePosition::HorizontaltMargin)
        .Field("horizontal", &RelativePosition::horizontal)
        .Field("vertical", &RelativePosition::vertical)
        .Method("RePosition", &RelativePosition::RePosition);
}

void RelativePosition::Awake() {
    if (platform::Camera* camera = platform::Camera::main()) aspect_ = camera->aspect();
    RePosition();
}

// Uses the camera as it is now, so it has to be called again after the view changes. Without a
// sprite the half sizes stay 0 and the object's centre is placed at the margin.
void RelativePosition::RePosition() {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    float sx = 0, sy = 0;
    if (auto* renderer = GetComponent<platform::SpriteRenderer>(); renderer && renderer->sprite) {
        const platform::Rect r = renderer->sprite->rect();
        sx = r.width / 2 / renderer->sprite->pixelsPerUnit();
        sy = r.height / 2 / renderer->sprite->pixelsPerUnit();
    }
    const platform::Vector3 corner = camera->ScreenToWorldPoint(
        {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()), 0});
    // Both margins add up. On a centred axis the sum is itself the world coordinate.
    const float h = margin + HorizontaltMargin, v = margin + VerticalMargin;
    float x = h, y = v;
    // The left edge is the right one mirrored about world 0, which presumes a camera centred
    // there. With a corner at 8, half width 1 and margin 0.5, right gives 6.5 and left gives -6.5.
    if (horizontal == Horizontal::Right) x = corner.x - sx - h;
    else if (horizontal == Horizontal::Left) x = sx - corner.x + h;
    if (vertical == Vertical::Top) y = corner.y - sy - v;
    else if (vertical == Vertical::Bottom) y = sy - corner.y + v;
    const platform::Vector3 now = transform().position();
    transform().SetPosition({x, y, now.z});
}

// ---- age rows ----

void AgesList::Awake() {
    platform::Handle<AgesList> self(this);
    if (platform::ui::Button* plus = Plus.Get())
        plus->onClick.AddListener([self] {
            if (AgesList* l = self.Get()) l->PlusOne();
        });
    if (platform::ui::Button* minus = Minus.Get())
        minus->onClick.AddListener([self] {
            if (AgesList* l = self.Get()) l->MinusOne();
        });
    activeCount = 1;
    Show();
}

void AgesList::PlusOne() {
    // Together with the lower bound in MinusOne this keeps the count between 1 and 3, whatever the
    // length of List.
    if (activeCount > 2) return;
    ++activeCount;
    Show();
}

void AgesList::MinusOne() {
    if (activeCount <= 1) return;
    --activeCount;
    Show();
}

void AgesList::Show() {
    for (size_t i = 0; i < List.size(); ++i) SetShown(List[i], static_cast<int>(i) < activeCount);
}

// ---- motion ----

void RotationLoop::Update() {
    platform::Transform& t = transform();
    // Scaling by the frame time keeps the speed independent of frame rate: at Speed 90, a 0.02 s
    // frame turns 1.8 degrees.
    t.SetLocalRotation(t.localRotation() - static_cast<float>(Speed) * platform::Time::deltaTime());
}

platform::Vector3 BoundedCameraDrag::Clamp(platform::Vector3 position, platform::Vector2 halfArea,
                                           platform::Vector2 halfView) {
    // Limit is never negative, which std::clamp needs for ordered bounds. Half area 10 x 5 with
    // half view 8 x 5 leaves x within -2 to 2 and y at 0.
    const float lx = Limit(halfArea.x, halfView.x), ly = Limit(halfArea.y, halfView.y);
    return {std::clamp(position.x, -lx, lx), std::clamp(position.y, -ly, ly), position.z};
}

// Halved in place because Clamp expects half sizes; a second run would shrink the area again.
void BoundedCameraDrag::Awake() { RectSize = {RectSize.x / 2, RectSize.y / 2}; }

void BoundedCameraDrag::Drag() {
    platform::Camera* camera = GetComponent<platform::Camera>();
    const bool held = platform::Input::GetMouseButton(0);
    const bool overUI = ignoreUI && platform::ui::EventSystem::IsPointerOverGameObject();
    if (held && !overUI && camera && camera->pixelHeight() > 0) {
        const platform::Vector2 pointer = platform::Input::mousePosition();
        // The first held frame only records the pointer, since there is no earlier point to
        // measure from. Letting go clears it, so the next drag does not jump.
        if (lastPointer_) {
            // Pixels to world units: the view's height is twice the orthographic size.
            const float unitsPerPixel = 2 * camera->orthographicSize / static_cast<float>(camera->pixelHeight());
            const platform::Vector2 delta = (pointer - *lastPointer_) * (unitsPerPixel * sensitivity * distance);
            const float dt = platform::Time::deltaTime();
            // Negative, so the camera moves against the finger and the scene appears to follow it.
            // Dividing by the frame time here and multiplying by it below moves the camera by
            // exactly this frame's drag; a zero frame time gives no velocity.
            velocity_ = dt > 0 ? delta * (-1.0f / dt) : platform::Vector2{};
        }
        lastPointer_ = pointer;
    } else {
        lastPointer_.reset();
    }
    const float dt = platform::Time::deltaTime();
    platform::Vector3 p = transform().localPosition();
    p.x += velocity_.x * dt;
    p.y += velocity_.y * dt;
    transform().SetLocalPosition(p);
    // After release the camera coasts and slows. At dampening 10, a 0.02 s frame keeps 0.8 of the
    // velocity; the floor of 0 stops a long frame from reversing it.
    if (!held) velocity_ = velocity_ * std::max(0.0f, 1 - dampening * dt);
}

void BoundedCameraDrag::LateUpdate() {
    // Movement comes before the clamp, so the frame ends inside the area.
    Drag();
    platform::Camera* camera = GetComponent<platform::Camera>();
    if (!camera) camera = platform::Camera::main();
    if (!camera || platform::Screen::height() <= 0) return;
    const float size = camera->orthographicSize;
    // Half the view in world units: a 1600 x 800 screen at orthographic size 5 gives 10 x 5.
    const platform::Vector2 halfView{
        static_cast<float>(platform::Screen::width()) / static_cast<float>(platform::Screen::height()) * size, size};
    transform().SetLocalPosition(Clamp(transform().localPosition(), RectSize, halfView));
}

// ---- particles ----

void SetParticlesRendererMaterial::Awake() { renderer_.Reset(GetComponent<platform::ParticleEmitter>()); }

void SetParticlesRendererMaterial::Update() {
    platform::ParticleEmitter* renderer = renderer_.Get();
    // Checked every frame, so a material replaced elsewhere is put back.
    if (renderer && renderer->sharedMaterial != ParticlesMaterial) renderer->sharedMaterial = ParticlesMaterial;
}

void AutoDestructShuriken::Start() { StartRoutine(CheckIfAlive()); }

platform::Routine AutoDestructShuriken::CheckIfAlive() {
    co_yield platform::WaitForSeconds{1.5f};
    // Emission ends first so that particles already out have time to finish before the whole
    // object goes, 6.5 s after the start in total. The object is removed even if it has no
    // emitter.
    if (auto* particles = GetComponent<platform::ParticleEmitter>()) particles->rateOverTime = 0;
    co_yield platform::WaitForSeconds{5};
    platform::Object::Destroy(&object());
}
