// The shadow-matching road through the whole app: from home to a demo shadow game's cover, its
// download and landing page, play; on every level a wrong picture dropped on the shadow goes back,
// the right one stays and the bar moves; after the last level the confetti shows, the completion
// is in the progress record, and going back announces the end as completed.
#include "app/App.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/activities/dropshadow/DropShadow_Controller.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/ui/Canvas.h"
#include "tests/e2e/ActivityRoads.h"
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using e2e::AppRun;
using Velmoro::Engine::Ver_2::ContentPtr;
namespace ds = Velmoro::Engine::Contents::Activities::DropShadow;

namespace {

// The recorder is a fixture member, so it exists before the test body starts the app and outlives
// it; events from the whole visit are there to be read at the end.
class ShadowRoad : public e2e::E2eTest {
protected:
    platform::services::RecordingAnalytics recorder;
};

// Gives the middle of the object's rectangle on screen, the point the drags start from and end at.
// Neither the canvas nor the rect transform is checked, so the object must have both.
platform::Vector2 Centre(platform::Object& o) {
    return platform::ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform()).center();
}

TEST_F(ShadowRoad, HomeToAShadowGameWrongDropsReturnRightDropsStayAndTheWinIsRecorded) {
    WriteArchives();
    std::filesystem::create_directories("screenshots");
    // Set before the app is created, so the preference is already there when startup runs.
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    const ContentPtr game = e2e::FirstActivity(app, "drag_drop");
    ASSERT_TRUE(game) << "the demo catalogue has a shadow game";
    ASSERT_TRUE(e2e::PlayFromHome(app, game, "Activity_DropShadow"));
    ds::DropShadow_Controller* controller = nullptr;
    // The lookup runs again on each step, since the controller may not exist yet just after the
    // scene opens; a controller without a current level does not count either.
    ASSERT_TRUE(app.StepUntil(
        [&] {
            controller = platform::FindObjectOfType<ds::DropShadow_Controller>();
            return controller && controller->CurrentLevel();
        },
        20))
        << "the first level is shown";
    ASSERT_TRUE(controller->GameData);
    const int levels = static_cast<int>(controller->GameData->Levels.size());
    ASSERT_EQ(levels, 3);
    auto* events = EventsMaster::Instance();
    const int before = events->ActivitiesCompletedCounter();
    platform::Object& zone = controller->DropZone->object();
    // Reads the bar as a fraction of its full width, from the right anchor of its fill: 0 is
    // empty, 1 is full.
    auto fill = [&] { return controller->LevelIndicatior->FillRectTransform->rectTransform()->anchorMax.x; };

    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(level);
        // The controller's index runs one ahead of this loop: while the first level (0 here) is
        // shown it is 1.
        ASSERT_TRUE(app.StepUntil([&] { return controller->currentLevelIndex == level + 1; }, 10));
        app.StepUntil([] { return false; }, 1.1); // the bar's move
        // The bar shows the levels already finished, but never less than 0.04: with three levels
        // it reads 0.04, then 0.333, then 0.667.
        EXPECT_NEAR(fill(), std::max(0.04f, static_cast<float>(level) / levels), 1e-4);
        ds::DraggablePiece *right = nullptr, *wrong = nullptr;
        // A piece that has a drop zone of its own is the right answer, one without is a wrong one.
        // Inactive pieces are skipped, and if several of a kind are active the last one is taken.
        for (auto& h : controller->Draggables)
            if (h && h->object().activeInHierarchy()) (h->DropZone ? right : wrong) = h.Get();
        ASSERT_TRUE(right && wrong);
        EXPECT_TRUE(controller->GetComponent<platform::AudioSource>()->clip) << "the right answer's word";
        const platform::Vector3 wrongStart = wrong->transform().position();
        // The wrong picture goes first, because dropping the right one completes the level and the
        // next one follows.
        platform::Input::Drag(Centre(wrong->object()), Centre(zone), 8);
        app.Frames(12);
        EXPECT_EQ(wrong->transform().position(), wrongStart) << "a wrong picture goes back";
        platform::Input::Drag(Centre(right->object()), Centre(zone), 8);
        app.Frames(12);
        EXPECT_EQ(right->transform().position(), zone.transform().position()) << "the right picture stays";
        if (level == 0) platform::RenderSystem::Current()->SaveScreenshot("screenshots/ShadowRoad-level.png");
    }
    platform::Object* win = controller->WinParticles.Get();
    ASSERT_TRUE(win);
    ASSERT_TRUE(app.StepUntil([&] { return controller->Finished(); }, 10));
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_TRUE(win->activeInHierarchy());
    // The condition is never true, so this simply lets 0.6 seconds pass for the emitters to fill
    // the air before the count.
    app.StepUntil([] { return false; }, 0.6);
    int particles = 0;
    for (auto* e : win->GetComponentsInChildren<platform::ParticleEmitter>()) particles += e->particleCount();
    EXPECT_GT(particles, 20);
    // The confetti is on screen: some pixel of each emitter's colour above the emitters.
    const platform::Image frame = platform::RenderSystem::Current()->ReadFrame();
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/ShadowRoad-win.png");
    int confetti = 0;
    // Every second pixel of every second row is sampled, a quarter of the frame, so 50 hits stand
    // for roughly 200 coral pixels.
    for (int y = 0; y < frame.height; y += 2)
        for (int x = 0; x < frame.width; x += 2) {
            const std::uint8_t* p = frame.Pixel(x, y);
            confetti += p[0] > 240 && p[1] > 100 && p[1] < 140 && p[2] > 90 && p[2] < 125; // coral
        }
    EXPECT_GT(confetti, 50);
    EXPECT_TRUE(events->ActivitiesCompletedIDs().Contains(game->ID_string()));
    EXPECT_EQ(events->ActivitiesCompletedCounter(), before + 1);

    // The flag is still true from startup; unless it is cleared before the tap, the wait below
    // would end at once without the home scene loading again.
    app.homeLoaded = false;
    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/ShadowRoot/TopBar/BackButton")));
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }, 20)) << "back home";
    const auto ended = e2e::SentEvents(recorder, "content_ended");
    // Stops the test here unless there is exactly one event, as the next lines read the first
    // element.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(e2e::PropertyOf<std::int32_t>(ended[0], "id"), game->ID);
    EXPECT_TRUE(e2e::PropertyOf<bool>(ended[0], "isCompleted"));
}

} // namespace
