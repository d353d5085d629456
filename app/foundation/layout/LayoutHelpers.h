#pragma once
// Small components that the scenes put on screen objects: layouts that follow the device's shape
// and the interface language, scroll views kept in step, carousels that advance by themselves,
// objects placed at a screen edge, rotated or kept inside an area, and particle effects that clean
// up after themselves. Nothing calls them from code; each acts on creation, start, every frame or
// through a scene-wired event. An update whose divisor (a size not laid out yet) is 0 is skipped.
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Widgets.h"

#include <optional>
#include <vector>

class AspectRatioBasedChildren : public platform::Component {
public:
    platform::Handle<platform::Object> Wide;
    platform::Handle<platform::Object> Narrow;
    float diffRatio = 1.5f;

    // |w - h| / max(w, h) of a rectangle; none while it has no size.
    static std::optional<float> Difference(platform::Vector2 size);
    void Awake() override { Reset(); }
    void Reset();
    static void Describe(platform::TypeBuilder<AspectRatioBasedChildren>& t) {
        t.Field("Wide", &AspectRatioBasedChildren::Wide)
            .Field("Narrow", &AspectRatioBasedChildren::Narrow)
            .Field("diffRatio", &AspectRatioBasedChildren::diffRatio)
            .Method("Reset", &AspectRatioBasedChildren::Reset);
    }
};

class SyncScrollRectsMaster;

class SyncScrollRects : public platform::Component {
public:
    platform::Handle<platform::ui::ScrollRect> Self;
    void Awake() override;
    // The scroll view's drag or touch start: this one leads.
    void SetAsMaster();
    static void Describe(platform::TypeBuilder<SyncScrollRects>& t) {
        t.Method("SetAsMaster", &SyncScrollRects::SetAsMaster);
    }

private:
    platform::Handle<SyncScrollRectsMaster> master_;
};

class SyncScrollRectsMaster : public platform::Component {
public:
    platform::Handle<SyncScrollRects> MasterScroll;
    std::vector<platform::Handle<platform::ui::ScrollRect>> scrolls;

    void SetMasterScroll(SyncScrollRects& scroll) { MasterScroll.Reset(&scroll); }
    void Awake() override;
    void Update() override;
    static void Describe(platform::TypeBuilder<SyncScrollRectsMaster>& t) {
        t.Field("MasterScroll", &SyncScrollRectsMaster::MasterScroll);
    }
};

// Beside a paged scroll-snap view: advances by itself every TimeToScroll seconds, at most
// LastIndexToScrollTo steps from its starting end, which is the last page in Arabic.
class HorizontalScrollSnapAutoScroll : public platform::Component {
public:
    float TimeToScroll = 3;
    int LastIndexToScrollTo = 1;
    std::vector<platform::Handle<platform::Object>> LTROrder;
    bool isRTL = true;
    float internalTime = 0;

    void Start() override;
    void Update() override;
    void ResetDirection();
    void ResetTimer() { internalTime = 0; }
    void GoToLastPage();
    static void Describe(platform::TypeBuilder<HorizontalScrollSnapAutoScroll>& t) {
        t.Field("TimeToScroll", &HorizontalScrollSnapAutoScroll::TimeToScroll)
            .Field("LastIndexToScrollTo", &HorizontalScrollSnapAutoScroll::LastIndexToScrollTo)
            .Field("LTROrder", &HorizontalScrollSnapAutoScroll::LTROrder)
            .Method("ResetDirection", &HorizontalScrollSnapAutoScroll::ResetDirection)
            .Method("ResetTimer", &HorizontalScrollSnapAutoScroll::ResetTimer)
            .Method("GoToLastPage", &HorizontalScrollSnapAutoScroll::GoToLastPage);
    }

private:
    platform::ui::ScrollSnap* Snap() const { return GetComponent<platform::ui::ScrollSnap>(); }
};

class HorizontalScrollSnapShowOnPage : public platform::Component {
public:
    int PageToShowAR = 0;
    int PageToShowEN = 0;
    void SetPage(int page);
    static void Describe(platform::TypeBuilder<HorizontalScrollSnapShowOnPage>& t) {
        t.Field("PageToShowAR", &HorizontalScrollSnapShowOnPage::PageToShowAR)
            .Field("PageToShowEN", &HorizontalScrollSnapShowOnPage::PageToShowEN)
            .Method("SetPage", &HorizontalScrollSnapShowOnPage::SetPage);
    }
};

// On a scroll view: follows a recycling list's scroll at its own speed and offset.
class parallexScroller : public platform::Component {
public:
    platform::Vector2 Offset{0, 0};
    platform::Vector2 Speed{1, 1};
    platform::Handle<platform::ui::RecyclingListView> List;

    // The position that follows the list's (x, y); none while the own content has no height.
    static std::optional<platform::Vector2> Follow(platform::Vector2 listPosition, float lastCellStart,
                                                   float contentHeight, platform::Vector2 speed,
                                                   platform::Vector2 offset);
    void Start() override;
    static void Describe(platform::TypeBuilder<parallexScroller>& t) {
        t.Field("Offset", &parallexScroller::Offset)
            .Field("Speed", &parallexScroller::Speed)
            .Field("List", &parallexScroller::List);
    }
};

class ImageAdjustWidthFullScreenSize : public platform::Component {
public:
    void Start() override;
    static void Describe(platform::TypeBuilder<ImageAdjustWidthFullScreenSize>&) {}
};

class AssignMainCameraAsCanvasCamaera : public platform::Component {
public:
    void Awake() override;
    static void Describe(platform::TypeBuilder<AssignMainCameraAsCanvasCamaera>&) {}
};

class RelativePosition : public platform::Component {
public:
    enum class Horizontal { Right = 0, Center = 1, Left = 2 };
    enum class Vertical { Top = 0, Center = 1, Bottom = 2 };
    float margin = 0;
    float VerticalMargin = 0;
    float HorizontaltMargin = 0;
    Horizontal horizontal = Horizontal::Right;
    Vertical vertical = Vertical::Top;

    void Awake() override;
    void RePosition();
    static void Describe(platform::TypeBuilder<RelativePosition>& t);

private:
    float aspect_ = 0;
};

class AgesList : public platform::Component {
public:
    platform::Handle<platform::ui::Button> Plus;
    platform::Handle<platform::ui::Button> Minus;
    std::vector<platform::Handle<platform::Object>> List;
    int activeCount = 1;

    void Awake() override;
    void PlusOne();
    void MinusOne();
    static void Describe(platform::TypeBuilder<AgesList>& t) {
        t.Field("Plus", &AgesList::Plus).Field("Minus", &AgesList::Minus).Field("List", &AgesList::List);
    }

private:
    void Show();
};

class RotationLoop : public platform::Component {
public:
    int Speed = 0; // degrees per second, clockwise when positive
    void Update() override;
    static void Describe(platform::TypeBuilder<RotationLoop>& t) { t.Field("Speed", &RotationLoop::Speed); }
};

// A finger-dragged camera (damped) kept inside an area of RectSize around its start.
class BoundedCameraDrag : public platform::Component {
public:
    platform::Vector2 RectSize{0, 0};
    bool ignoreUI = true;
    float distance = 1;
    float sensitivity = 1;
    float dampening = 10;

    // The axis limit for an area's half size and the view's half size; an area smaller than the
    // view would invert the bounds, so that axis is held at 0.
    static float Limit(float halfArea, float halfView) { return halfArea > halfView ? halfArea - halfView : 0; }
    static platform::Vector3 Clamp(platform::Vector3 position, platform::Vector2 halfArea, platform::Vector2 halfView);

    void Awake() override;
    void LateUpdate() override;
    static void Describe(platform::TypeBuilder<BoundedCameraDrag>& t) {
        t.Field("RectSize", &BoundedCameraDrag::RectSize)
            .Field("ignoreUI", &BoundedCameraDrag::ignoreUI)
            .Field("distance", &BoundedCameraDrag::distance)
            .Field("sensitivity", &BoundedCameraDrag::sensitivity)
            .Field("dampening", &BoundedCameraDrag::dampening);
    }

private:
    void Drag();
    platform::Vector2 velocity_;
    std::optional<platform::Vector2> lastPointer_;
};

class SetParticlesRendererMaterial : public platform::Component {
public:
    std::shared_ptr<platform::Material> ParticlesMaterial;
    void Awake() override;
    void Update() override;
    static void Describe(platform::TypeBuilder<SetParticlesRendererMaterial>& t) {
        t.Field("ParticlesMaterial", &SetParticlesRendererMaterial::ParticlesMaterial);
    }

private:
    platform::Handle<platform::ParticleEmitter> renderer_;
};

// Global namespace: the particle effect stops emitting after 1.5 s and is removed 5 s later.
class AutoDestructShuriken : public platform::Component {
public:
    bool OnlyDeactivate = false; // carried, not read
    void Start() override;
    platform::Routine CheckIfAlive();
    static void Describe(platform::TypeBuilder<AutoDestructShuriken>& t) {
        t.Field("OnlyDeactivate", &AutoDestructShuriken::OnlyDeactivate)
            .Method("CheckIfAlive", &AutoDestructShuriken::CheckIfAlive);
    }
};

PLATFORM_ENUM_NAMES(RelativePosition::Horizontal, {"Right", RelativePosition::Horizontal::Right},
                    {"Center", RelativePosition::Horizontal::Center}, {"Left", RelativePosition::Horizontal::Left})
PLATFORM_ENUM_NAMES(RelativePosition::Vertical, {"Top", RelativePosition::Vertical::Top},
                    {"Center", RelativePosition::Vertical::Center}, {"Bottom", RelativePosition::Vertical::Bottom})
