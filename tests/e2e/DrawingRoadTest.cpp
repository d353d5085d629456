// The drawing road through the whole app: from home to a demo drawing's cover, its download and
// landing page, play; pick a colour, draw, erase part of it, take the next background picture,
// share past the parental gate (the shared picture holds the strokes in the picked colour), go
// back; the completion is in the progress record and "content_ended" says completed.
#include "app/App.h"
#include "app/foundation/gate/ParenalGateMaster.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/activities/Coloring_ColorPalette.h"
#include "app/players/activities/drawing/Drawing_Background.h"
#include "app/players/activities/drawing/Drawing_Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/FillCanvas.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Widgets.h"
#include "tests/e2e/ActivityRoads.h"
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using e2e::AppRun;
using Velmoro::Engine::Ver_2::ContentPtr;
namespace dr = Velmoro::Engine::Contents::Activities::Drawing;
namespace col = Velmoro::Engine::Contents::Activities::Coloring;

namespace {

// The recorder is a member, so it exists before the run starts and outlives it, which lets the
// test read the events after the drawing has been left.
class DrawingRoad : public e2e::E2eTest {
protected:
    // The share handler is set statically and captures the test body's local vectors by reference,
    // so it must not remain installed for a later test.
    ~DrawingRoad() override { platform::services::ShareService::SetImageShare({}); }
    platform::services::RecordingAnalytics recorder;
};

TEST_F(DrawingRoad, HomeToADrawingStrokesEraseNextPictureShareAndTheCompletionIsRecorded) {
    WriteArchives();
    std::filesystem::create_directories("screenshots");
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    // Declared before the AppRun, so these are destroyed after it and the handler's references
    // hold while the app shuts down.
    std::vector<platform::Image> shared;
    std::vector<std::string> names;
    // Takes the place of the real share: it keeps a copy of the picture and its file name, so both
    // can be checked whatever happens to the texture afterwards.
    platform::services::ShareService::SetImageShare([&](const platform::services::ImageShare& s) {
        shared.push_back(s.texture->image());
        names.push_back(s.fileName);
        return true;
    });
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    const ContentPtr drawing = e2e::FirstActivity(app, "drawing");
    ASSERT_TRUE(drawing) << "the demo catalogue has a drawing";
    ASSERT_TRUE(e2e::PlayFromHome(app, drawing, "Activity_Drawing"));
    auto* palette = platform::FindObjectOfType<col::Coloring_ColorPalette>();
    ASSERT_TRUE(palette);
    // The palette object can exist before its swatches do, so the test waits for them before
    // picking one by index.
    ASSERT_TRUE(app.StepUntil([&] { return !palette->Swatches().empty(); }, 10)) << "the archive's colours";
    auto* controller = platform::FindObjectOfType<dr::Drawing_Controller>();
    ASSERT_TRUE(controller && controller->Canvas());
    platform::ui::DrawingCanvas& canvas = *controller->Canvas();
    // Maps fractions of the canvas's viewport to a screen point, so the strokes do not depend on
    // the window size. With a viewport at (100, 50) sized 800 by 600, at(0.5, 0.3) is (500, 230).
    auto at = [&](float fx, float fy) {
        const platform::Rect v = canvas.Viewport();
        return platform::Vector2{v.x + fx * v.width, v.y + fy * v.height};
    };
    auto* events = EventsMaster::Instance();
    const int before = events->ActivitiesCompletedCounter();

    // The third colour, two strokes, then the eraser across the second.
    ASSERT_TRUE(app.Tap(&palette->Swatches()[2]->object()));
    const platform::Color32 picked = platform::Color32::From(palette->Swatches()[2]->Color);
    platform::Input::Drag(at(0.15f, 0.3f), at(0.85f, 0.3f), 8);
    // The frames after each drag let it play out before the next input is given.
    app.Frames(12);
    platform::Input::Drag(at(0.15f, 0.7f), at(0.85f, 0.7f), 8);
    app.Frames(12);
    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/DrawingRoot/Brushes/Eraser")));
    // A vertical pass at the middle, from 0.85 down to 0.55: it crosses the second stroke at 0.7
    // but stops well short of the first at 0.3. That is why the checks below expect a gap only at
    // (0.5, 0.7).
    platform::Input::Drag(at(0.5f, 0.85f), at(0.5f, 0.55f), 8);
    app.Frames(12);
    const platform::Image& layer = canvas.texture()->image();
    // Reads the alpha channel (index 3) of the stroke layer under a screen point. Canvas rows
    // count from the bottom and image rows from the top, so with height 600 canvas row 180 is
    // image row 419.
    auto alphaAt = [&](platform::Vector2 screen) {
        const platform::Vector2 p = canvas.CanvasPoint(screen);
        return layer.Pixel(static_cast<int>(p.x), layer.height - 1 - static_cast<int>(p.y))[3];
    };
    EXPECT_EQ(alphaAt(at(0.5f, 0.3f)), 255) << "the first stroke";
    EXPECT_EQ(alphaAt(at(0.3f, 0.7f)), 255) << "the second, where not erased";
    EXPECT_EQ(alphaAt(at(0.5f, 0.7f)), 0) << "erased";
    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/DrawingRoot/Tools/NextPicture")));
    app.Frames(2);
    EXPECT_EQ(platform::FindObjectOfType<dr::Drawing_Background>()->CurrentIndex(), 1);
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/DrawingRoad.png");

    // Share, past the gate: the picture holds the strokes in the picked colour.
    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/DrawingRoot/Tools/Share")));
    ParenalGateMaster* gate = nullptr;
    // The gate may appear some frames after the tap, so the predicate both looks for it and keeps
    // the pointer for the next step.
    ASSERT_TRUE(app.StepUntil([&] { return (gate = platform::FindObjectOfType<ParenalGateMaster>()) != nullptr; }, 5));
    // Enters the answer through the gate's own buttons, one per character: a "4" taps
    // "Panel/Digit4". Each tap steps its own frames, so a repeated digit counts as separate
    // presses.
    for (char d : gate->rightAnswer) ASSERT_TRUE(app.Tap(gate->gameObject().Find(std::string("Panel/Digit") + d)));
    ASSERT_TRUE(app.StepUntil([&] { return !shared.empty(); }, 5));
    // rfind starting at 0 can match only at the beginning, so this is a prefix check that leaves
    // the rest of the name free.
    EXPECT_EQ(names[0].rfind("Velmoro_Screenshot_Drawing_", 0), 0u);
    const platform::Image& pic = shared[0];
    // The middle of the first stroke, which the eraser never reached. The canvas's coordinates are
    // used directly on the shared picture, so the check relies on the two having the same size.
    const platform::Vector2 p = canvas.CanvasPoint(at(0.5f, 0.3f));
    const std::uint8_t* px = pic.Pixel(static_cast<int>(p.x), pic.height - 1 - static_cast<int>(p.y));
    // Each channel may differ by 2: a picked red of 200 accepts 198 to 202.
    EXPECT_NEAR(px[0], picked.r, 2);
    EXPECT_NEAR(px[1], picked.g, 2);
    EXPECT_NEAR(px[2], picked.b, 2);
    EXPECT_TRUE(events->ActivitiesCompletedIDs().Contains(drawing->ID_string())) << "the first share completes";
    EXPECT_EQ(events->ActivitiesCompletedCounter(), before + 1);

    // Cleared so that the wait hears the new home scene's load and not the earlier one.
    app.homeLoaded = false;
    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/DrawingRoot/TopBar/BackButton")));
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }, 20)) << "back home";
    EXPECT_EQ(events->ActivitiesCompletedCounter(), before + 1) << "recorded once";
    const auto ended = e2e::SentEvents(recorder, "content_ended");
    ASSERT_EQ(ended.size(), 1u);
    // PropertyOf matches the stored type as well as the name, so an id sent as another integer
    // type would fail here.
    EXPECT_EQ(e2e::PropertyOf<std::int32_t>(ended[0], "id"), drawing->ID);
    EXPECT_TRUE(e2e::PropertyOf<bool>(ended[0], "isCompleted"));
}

} // namespace
