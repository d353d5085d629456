// The layout and motion helpers at their cases: the age rows, the carousel in English and Arabic,
// a sprite placed at the top-right corner, the bounded camera drag, the particle clean-up, the
// rotation, the aspect switch, and the updates that wait while a size is still 0.
#include "FoundationTestSupport.h"

#include "app/foundation/layout/LayoutHelpers.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Widgets.h"

#include <cmath>
#include <memory>

using namespace platform;

namespace {

// Gives each test a 1000 by 1000 screen, a runtime and a main camera with an orthographic size of
// 5. The view is therefore 10 world units high and, the screen being square, 10 wide, with its
// edges at -5 and 5. The expected positions below rest on these numbers.
class LayoutHelpers : public foundationtest::FoundationTest {
protected:
    LayoutHelpers() {
        // Both sizes are stored before the runtime is built, so the square screen is already in
        // the settings when anything starts.
        Settings::Set("screenWidth", 1000);
        Settings::Set("screenHeight", 1000);
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        camera = Object::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->orthographicSize = 5;
    }
    ~LayoutHelpers() override {
        // Reset by hand so that the runtime is gone before the language changes; left to the
        // member's own destructor, it would go after this body. The language lives in a shared
        // table that outlasts the fixture, so a test that ended in English would otherwise pass it
        // on to the next one.
        rt.reset();
        text::Localization::Shared().SetCurrentLanguage("Arabic");
    }
    // Time moves in frames of 0.05 s, so the timing tests check a little before and a little after
    // the moment they expect, not exactly on it.
    void StepFor(double seconds) { rt->StepFor(seconds, 0.05); }
    std::unique_ptr<Runtime> rt;
    Object* camera = nullptr;
};

TEST_F(LayoutHelpers, AgesListShowsOneToThreeRows) {
    Object* o = Object::Create("Ages", nullptr, true);
    // Kept inactive while the buttons and rows are attached, so the list first becomes active with
    // its references complete.
    o->SetActive(false);
    auto* ages = o->AddComponent<AgesList>();
    auto* plus = Object::Create("Plus", o, true)->AddComponent<ui::Button>();
    auto* minus = Object::Create("Minus", o, true)->AddComponent<ui::Button>();
    ages->Plus.Reset(plus), ages->Minus.Reset(minus);
    for (int i = 0; i < 3; ++i) ages->List.emplace_back(Object::Create("Row" + std::to_string(i), o, true));
    o->SetActive(true);
    auto shown = [&] {
        int n = 0;
        // A bool adds 0 or 1, so the sum is the number of active rows.
        for (auto& row : ages->List) n += row->activeSelf();
        return n;
    };
    // No frame has run yet: activation alone brings the three rows down to one.
    EXPECT_EQ(shown(), 1);
    // Three presses from one row would make four; the count has to stop at 3, the number of rows.
    for (int i = 0; i < 3; ++i) plus->Press();
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(ages->activeCount, 3);
    // Three presses from three rows would leave none; the last one has to stay.
    for (int i = 0; i < 3; ++i) minus->Press();
    EXPECT_EQ(shown(), 1);
}

TEST_F(LayoutHelpers, TheCarouselAdvancesOnceFromItsStartingEnd) {
    for (const char* language : {"English", "Arabic"}) {
        SCOPED_TRACE(language);
        text::Localization::Shared().SetCurrentLanguage(language);
        Object* canvas = Object::Create("Canvas", nullptr, true);
        canvas->AddComponent<ui::Canvas>()->UpdateRoot();
        Object* view = Object::Create("Carousel", canvas, true);
        view->SetActive(false);
        view->rectTransform()->sizeDelta = {400, 200};
        auto* scroll = view->AddComponent<ui::ScrollRect>();
        Object* content = Object::Create("Content", view, true);
        scroll->content.Reset(content);
        // The auto scroll is added before the snap component it drives, while the view is still
        // inactive, so both are present by the time the view is activated.
        auto* autoScroll = view->AddComponent<HorizontalScrollSnapAutoScroll>();
        for (int i = 0; i < 3; ++i)
            autoScroll->LTROrder.emplace_back(Object::Create("Page" + std::to_string(i), content, true));
        auto* snap = view->AddComponent<ui::ScrollSnap>();
        view->SetActive(true);
        const bool arabic = std::string(language) == "Arabic";
        // English starts at index 0 and moves up, Arabic starts at index 2 and moves down. With
        // three pages both land on 1 after a single step.
        const int start = arabic ? 2 : 0, next = 1;
        rt->Step(0.05);
        EXPECT_EQ(snap->CurrentPage(), start);
        if (arabic) {
            EXPECT_EQ(content->Child(0)->name(), "Page2") << "pages in reverse";
        }
        // Together with the first frame this makes 2.95 s, just short of the 3 s wait. The next
        // 0.2 s brings it to 3.15 s, when the page must have changed.
        StepFor(2.9);
        EXPECT_EQ(snap->CurrentPage(), start);
        StepFor(0.2);
        EXPECT_EQ(snap->CurrentPage(), next);
        // More than two further waits pass here. A repeating scroll would have reached the far end
        // by now.
        StepFor(7);
        EXPECT_EQ(snap->CurrentPage(), next) << "only one step from the starting end";

        // A swipe restarts the wait.
        snap->GoToScreen(start);
        StepFor(2);
        // Raised by hand, 2 s after the return to the starting page. The check that follows comes
        // 4 s after that return but only 2 s after this event, so the page may not have moved; 1.1
        // s later the new wait is over at 3.1 s.
        snap->OnSelectionPageChangedEvent.Invoke(start);
        StepFor(2);
        EXPECT_EQ(snap->CurrentPage(), start);
        StepFor(1.1);
        EXPECT_EQ(snap->CurrentPage(), next);
        // Destroyed at once, so the second language runs with no carousel left over from the
        // first.
        Object::DestroyImmediate(canvas);
    }
}

TEST_F(LayoutHelpers, ASpriteGoesHalfItsSizeInsideTheTopRightCorner) {
    Object* o = Object::Create("Badge");
    o->SetActive(false);
    auto* renderer = o->AddComponent<SpriteRenderer>();
    // 200 by 100 pixels at 100 pixels per unit make a sprite of 2 by 1 world units. With the pivot
    // in its middle, half of that, 1 and 0.5, has to be taken off the corner, which gives (4,
    // 4.5).
    renderer->sprite = Sprite::Create(std::make_shared<Texture>(200, 100), Rect(0, 0, 200, 100), {0.5f, 0.5f}, 100);
    // The depth of 3 differs from the default so that the last check can tell whether it was kept;
    // only x and y may change.
    o->transform().SetPosition({0, 0, 3});
    o->AddComponent<RelativePosition>();
    o->SetActive(true);
    // A square screen with an orthographic size of 5: the corner is at (5, 5).
    const Vector3 p = o->transform().position();
    EXPECT_NEAR(p.x, 5 - 1, 1e-3);
    EXPECT_NEAR(p.y, 5 - 0.5, 1e-3);
    EXPECT_FLOAT_EQ(p.z, 3);
}

TEST_F(LayoutHelpers, TheDraggedCameraStaysInsideItsArea) {
    // An area 20 wide and a view 10 wide: x between -5 and 5; an area smaller than the view holds 0.
    EXPECT_EQ(BoundedCameraDrag::Clamp({9, -9, -10}, {10, 10}, {5, 5}), (Vector3{5, -5, -10}));
    // The last two arguments are half sizes, for the area and for the view. Here 4 - 5 is
    // negative, so no room is left and x is held at 0, while 10 - 5 leaves a limit of 5 and y
    // stays at 2. The depth passes through unchanged.
    EXPECT_EQ(BoundedCameraDrag::Clamp({3, 2, -10}, {4, 10}, {5, 5}), (Vector3{0, 2, -10}));
    camera->SetActive(false);
    auto* drag = camera->AddComponent<BoundedCameraDrag>();
    // This is the full size, unlike the half sizes given to Clamp: half of 20 less the view's half
    // of 5 gives the same limit of 5.
    drag->RectSize = {20, 20};
    camera->SetActive(true);
    // Moved far outside without a drag; the next frame alone must bring the camera back to the
    // nearest corner.
    camera->transform().SetLocalPosition({100, -100, -10});
    rt->Step(0.05);
    const Vector3 p = camera->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 5);
    EXPECT_FLOAT_EQ(p.y, -5);
}

TEST_F(LayoutHelpers, AParticleEffectStopsEmittingThenGoes) {
    Object* o = Object::Create("Sparks");
    auto* particles = o->AddComponent<ParticleEmitter>();
    particles->rateOverTime = 30;
    o->AddComponent<AutoDestructShuriken>();
    // The handle turns false once the object is destroyed, so it can still be asked at the end,
    // when the plain pointer would dangle.
    Handle<Object> handle(o);
    rt->Step(0.05); // starts
    StepFor(1.4);
    EXPECT_FLOAT_EQ(particles->rateOverTime, 30);
    // Emission ends between 1.4 and 1.6 s after the starting frame. The object itself stays, so
    // that particles already in the air can finish.
    StepFor(0.2);
    EXPECT_FLOAT_EQ(particles->rateOverTime, 0);
    // 1.4 + 0.2 + 4.7 makes 6.3 s, and the 0.4 s after it 6.7 s, so the two checks stand on either
    // side of the removal.
    StepFor(4.7);
    EXPECT_TRUE(handle) << "still there before 6.5 s";
    StepFor(0.4);
    EXPECT_FALSE(handle) << "gone 6.5 s after the start";
}

TEST_F(LayoutHelpers, RotationTurnsClockwiseAtItsSpeed) {
    Object* o = Object::Create("Wheel");
    o->AddComponent<RotationLoop>()->Speed = 90;
    rt->Step(0.05); // starts
    // Read after the starting frame, so that only the one measured second counts: 90 degrees per
    // second clockwise is a change of -90.
    const float before = o->transform().localRotation();
    StepFor(1);
    EXPECT_NEAR(o->transform().localRotation() - before, -90, 0.01);
}

TEST_F(LayoutHelpers, TheAspectSwitchAndTheParallaxWaitForASize) {
    // A size of 0 gives no value at all instead of a division by zero.
    EXPECT_FALSE(AspectRatioBasedChildren::Difference({0, 0}));
    // The gap between the sides, 1920 - 1080 = 840, is divided by the longer side, giving 0.4375.
    EXPECT_FLOAT_EQ(*AspectRatioBasedChildren::Difference({1080, 1920}), 840.0f / 1920);
    EXPECT_LT(*AspectRatioBasedChildren::Difference({5000, 1}), 1.0f) << "the default 1.5 is never reached";
    EXPECT_FALSE(parallexScroller::Follow({0.5f, 0.5f}, 300, 0, {1, 1}, {0, 0}));
    const auto follow = parallexScroller::Follow({0.5f, 0.5f}, 300, 600, {2, 1}, {0.1f, 0});
    // Ends the test here on an empty result, because the next two lines dereference it.
    ASSERT_TRUE(follow);
    EXPECT_FLOAT_EQ(follow->x, 1.1f);
    EXPECT_FLOAT_EQ(follow->y, 0.25f);

    // 1920 by 1080 differs by 0.4375, above 0.3, so the wide child shows. 1000 by 900 differs by
    // only 0.1 and gets the narrow one. The last row has the first row's size, but 1.5 is out of
    // its reach.
    const struct {
        Vector2 size;
        float ratio;
        bool wide;
    } cases[] = {{{1920, 1080}, 0.3f, true}, {{1000, 900}, 0.3f, false}, {{1920, 1080}, 1.5f, false}};
    for (const auto& c : cases) {
        Object* o = Object::Create("Layout", nullptr, true);
        o->SetActive(false);
        o->rectTransform()->sizeDelta = c.size;
        auto* aspect = o->AddComponent<AspectRatioBasedChildren>();
        Object* wide = Object::Create("Wide", o, true);
        Object* narrow = Object::Create("Narrow", o, true);
        // The threshold and both children are set before activation, because the choice is made
        // then: the checks follow with no frame between.
        aspect->Wide.Reset(wide), aspect->Narrow.Reset(narrow), aspect->diffRatio = c.ratio;
        o->SetActive(true);
        EXPECT_EQ(wide->activeSelf(), c.wide);
        EXPECT_EQ(narrow->activeSelf(), !c.wide);
    }
    // Before its layout a rectangle has no size: both children stay as the scene made them.
    Object* o = Object::Create("Unsized", nullptr, true);
    o->SetActive(false);
    o->rectTransform()->sizeDelta = {0, 0};
    auto* aspect = o->AddComponent<AspectRatioBasedChildren>();
    Object* wide = Object::Create("Wide", o, true);
    Object* narrow = Object::Create("Narrow", o, true);
    aspect->Wide.Reset(wide), aspect->Narrow.Reset(narrow);
    o->SetActive(true);
    EXPECT_TRUE(wide->activeSelf() && narrow->activeSelf());
}

} // namespace

namespace {

TEST_F(LayoutHelpers, APageMarkerShowsOnItsPagePerLanguageAndAPictureTakesTheScreenWidth) {
    const struct {
        const char* language;
        int page;
        bool shown;
    } cases[] = {{"Arabic", 2, true}, {"Arabic", 0, false}, {"English", 0, true}, {"English", 2, false}};
    // The same page number gives opposite answers in the two languages, so a marker that read the
    // wrong one of its two page fields would fail.
    for (const auto& c : cases) {
        text::Localization::Shared().SetCurrentLanguage(c.language);
        Object* o = Object::Create("Dot");
        auto* marker = o->AddComponent<HorizontalScrollSnapShowOnPage>();
        marker->PageToShowAR = 2, marker->PageToShowEN = 0;
        // Called directly and without a frame, so the marker must answer before it has had a
        // start.
        marker->SetPage(c.page);
        EXPECT_EQ(o->activeSelf(), c.shown) << c.language << " page " << c.page;
    }

    Object* picture = Object::Create("Wide", nullptr, true);
    picture->rectTransform()->sizeDelta = {500, 250};
    picture->AddComponent<ImageAdjustWidthFullScreenSize>();
    Object* unsized = Object::Create("Unsized", nullptr, true);
    unsized->rectTransform()->sizeDelta = {0, 250};
    unsized->AddComponent<ImageAdjustWidthFullScreenSize>();
    rt->Step(0.05);
    // The width doubles from 500 to the screen's 1000, and the height doubles with it from 250 to
    // 500, which keeps the picture's proportions.
    EXPECT_EQ(picture->rectTransform()->sizeDelta, (Vector2{1000, 500}));
    EXPECT_EQ(unsized->rectTransform()->sizeDelta, (Vector2{0, 250})) << "no width: left alone";
}

} // namespace

namespace {

TEST_F(LayoutHelpers, SiblingScrollViewsFollowTheLeadingOne) {
    Object* canvas = Object::Create("Canvas", nullptr, true);
    canvas->AddComponent<ui::Canvas>()->UpdateRoot();
    Object* group = Object::Create("Rows", canvas, true);
    // The group sleeps until all three rows exist, so the master can gather them when it wakes.
    group->SetActive(false);
    auto* master = group->AddComponent<SyncScrollRectsMaster>();
    std::vector<ui::ScrollRect*> scrolls;
    std::vector<SyncScrollRects*> syncs;
    for (int i = 0; i < 3; ++i) {
        Object* view = Object::Create("Row" + std::to_string(i), group, true);
        view->rectTransform()->sizeDelta = {400, 100};
        auto* scroll = view->AddComponent<ui::ScrollRect>();
        scroll->vertical = false;
        Object* content = Object::Create("Content", view, true);
        // Content 1600 wide in a view of 400 leaves 1200 to scroll. Without such room a normalized
        // position would mean nothing.
        content->rectTransform()->sizeDelta = {1600, 100};
        scroll->content.Reset(content);
        scrolls.push_back(scroll);
        syncs.push_back(view->AddComponent<SyncScrollRects>());
    }
    group->SetActive(true);
    // Nothing was registered by hand: the master has found the three scroll views itself by the
    // end of activation.
    ASSERT_EQ(master->scrolls.size(), 3u);
    rt->Step(0.05);
    // The middle row leads, so a group that simply followed its first or last row would fail. The
    // leader is named before it moves, and the others catch up in the following frame.
    syncs[1]->SetAsMaster();
    scrolls[1]->SetHorizontalNormalizedPosition(0.75f);
    rt->Step(0.05);
    for (auto* s : scrolls) EXPECT_NEAR(s->horizontalNormalizedPosition(), 0.75f, 1e-3);
}

TEST_F(LayoutHelpers, TheCanvasAndTheParticlesKeepTheirCameraAndMaterial) {
    Object* canvasObject = Object::Create("Canvas", nullptr, true);
    canvasObject->SetActive(false);
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvasObject->AddComponent<AssignMainCameraAsCanvasCamaera>();
    canvasObject->SetActive(true);
    // The camera is assigned during activation, before any frame has run.
    EXPECT_EQ(canvas->worldCamera.Get(), Camera::main());

    Object* sparks = Object::Create("Sparks");
    sparks->SetActive(false);
    auto* particles = sparks->AddComponent<ParticleEmitter>();
    auto* keeper = sparks->AddComponent<SetParticlesRendererMaterial>();
    keeper->ParticlesMaterial = Material::Create("Sprites/Default");
    sparks->SetActive(true);
    rt->Step(0.05);
    EXPECT_EQ(particles->sharedMaterial, keeper->ParticlesMaterial);
    // Stands for other code that swaps the material at run time; a component that set it only once
    // at start would leave this one in place.
    particles->sharedMaterial = Material::Create("Other");
    rt->Step(0.05);
    EXPECT_EQ(particles->sharedMaterial, keeper->ParticlesMaterial) << "put back every frame";
}

} // namespace
