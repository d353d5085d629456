// The colouring road through the whole app: at home the child opens the collection that holds a
// colouring page, taps its cover (the archive downloads) and taps it again (its landing page), plays,
// fills regions and goes back home; the second fill brings the completion into the progress record.
#include "app/App.h"
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/CollectionCoverView.h"
#include "app/library/list/EntityCast.h"
#include "app/library/list/EntityViewHolder.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/activities/Coloring_ColorPalette.h"
#include "app/players/activities/Coloring_Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "tests/e2e/ActivityRoads.h"
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using e2e::AppRun;
using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::ContentPtr;
namespace col = Velmoro::Engine::Contents::Activities::Coloring;

namespace {

class ColoringRoad : public e2e::E2eTest {};

TEST_F(ColoringRoad, HomeToAColouringPageFillsRegionsRecordsTheCompletionAndGoesBack) {
    // The fixture's SetUp serves only the catalogue, so without this the first tap's download
    // would have nothing to fetch.
    WriteArchives();
    std::filesystem::create_directories("screenshots");
    // Stored before AppRun is constructed, because the constructor already requests the splash
    // scene.
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    ContentPtr colouring;
    // Takes the first match in catalogue order, so any further colouring pages play no part.
    for (const auto& c : app.contents)
        if (c->SceneCategory == Category::CategoryType::Activity && c->CategoryData == "coloring") {
            colouring = c;
            break;
        }
    ASSERT_TRUE(colouring) << "the demo catalogue has a colouring page";

    // Its cover in the home list: a first tap downloads the archive, the next opens the landing page.
    ContentCoverView* cover = e2e::CoverInView(app, colouring);
    ASSERT_NE(cover, nullptr);
    // TapObject only injects the tap; unlike app.Tap it neither checks for something on top nor
    // steps frames, so the wait below is what carries it through.
    ASSERT_TRUE(platform::Input::TapObject(cover->object()));
    ASSERT_TRUE(app.StepUntil([&] { return AssetsBundleLoader::IsCached(*colouring); }, 60));
    // The predicate never holds, so this simply lets 0.3 seconds of frames pass and keeps the
    // second tap apart from the first; its false result is expected.
    app.StepUntil([] { return false; }, 0.3);
    ASSERT_TRUE(platform::Input::TapObject(cover->object()));
    ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() == "ContentLanding"; }, 10));
    // The landing scene can be active before the archive is loaded, so Play is not touched until
    // the bundle is there.
    ASSERT_TRUE(app.StepUntil([&] { return AssetsBundleLoader::Instance()->Loaded(colouring->ID) != nullptr; }, 20));
    platform::Object* play = platform::Object::FindByName("Play");
    ASSERT_TRUE(play);
    ASSERT_TRUE(app.Tap(play));
    col::Coloring_Controller* controller = nullptr;
    // The controller is looked up again on each step because it does not exist until the scene has
    // loaded, and its canvas is awaited too since it is dereferenced below.
    ASSERT_TRUE(app.StepUntil(
        [&] {
            controller = platform::FindObjectOfType<col::Coloring_Controller>();
            return controller && controller->Canvas();
        },
        20))
        << "the colouring page is shown";
    auto* palette = platform::FindObjectOfType<col::Coloring_ColorPalette>();
    ASSERT_TRUE(palette);
    // Also guards the fixed swatch indices 0, 2 and 5 used below.
    EXPECT_GE(palette->Swatches().size(), 10u);
    app.Frames(2);

    const platform::FillCanvas& canvas = *controller->Canvas();
    // Turns a canvas pixel into a screen point; the added 0.5 aims at the pixel's centre. On a
    // canvas 1000 wide shown at x 100 with width 500, pixel 350 lands at 100 + 350.5 / 1000 * 500
    // = 275.25.
    auto screenOf = [&](int px, int py) {
        platform::Object& page = controller->Image->object();
        const platform::Rect r = platform::ui::CanvasOf(page)->ScreenRectOf(*page.rectTransform());
        return platform::Vector2{r.x + (px + 0.5f) / canvas.width() * r.width,
                                 r.y + (py + 0.5f) / canvas.height() * r.height};
    };
    // The sky, high above the hill, and the grass at the bottom.
    const int skyX = canvas.width() * 35 / 100, skyY = canvas.height() * 9 / 10;
    // Canvas rows count upward from the bottom. Multiplying before dividing keeps the integer
    // result: a height of 600 gives 600 * 8 / 100 = 48, while 8 / 100 on its own would be 0.
    const int grassX = canvas.width() / 2, grassY = canvas.height() * 8 / 100;
    ASSERT_FALSE(canvas.IsLine(skyX, skyY));
    ASSERT_FALSE(canvas.IsLine(grassX, grassY));
    auto* events = EventsMaster::Instance();
    // The counter is compared with its starting value, so the checks do not depend on it beginning
    // at zero.
    const int before = events->ActivitiesCompletedCounter();

    // No swatch has been tapped yet, so this fill uses the palette's initial colour, expected to
    // be swatch 0.
    platform::Input::Tap(screenOf(skyX, skyY));
    app.Frames(4);
    const auto& pixels = canvas.texture()->image();
    const platform::Color32 first = platform::Color32::From(palette->Swatches()[0]->Color);
    // Image rows count from the top and canvas rows from the bottom, hence the flip: with height
    // 600, canvas row 540 is image row 59.
    EXPECT_EQ(pixels.Pixel(skyX, pixels.height - 1 - skyY)[0], first.r) << "the sky takes the first colour";
    EXPECT_FALSE(events->ActivitiesCompletedIDs().Contains(colouring->ID_string())) << "one fill is not enough";

    ASSERT_TRUE(app.Tap(&palette->Swatches()[5]->object()));
    platform::Input::Tap(screenOf(grassX, grassY));
    app.Frames(4);
    const platform::Color32 sixth = platform::Color32::From(palette->Swatches()[5]->Color);
    EXPECT_EQ(pixels.Pixel(grassX, pixels.height - 1 - grassY)[2], sixth.b) << "the grass takes the sixth";
    EXPECT_TRUE(events->ActivitiesCompletedIDs().Contains(colouring->ID_string())) << "the second fill completes";
    EXPECT_EQ(events->ActivitiesCompletedCounter(), before + 1);

    // A third fill in another colour must leave the counter alone, since the completion was
    // already reported by the second.
    ASSERT_TRUE(app.Tap(&palette->Swatches()[2]->object()));
    platform::Input::Tap(screenOf(canvas.width() / 10, canvas.height() / 2));
    app.Frames(4);
    EXPECT_EQ(events->ActivitiesCompletedCounter(), before + 1) << "reported once";
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/ColoringRoad.png");

    // Still true from the first home load; without clearing it the wait below would succeed at
    // once, before home is back.
    app.homeLoaded = false;
    platform::Object* back = platform::Object::FindByPath("/ColoringRoot/TopBar/BackButton");
    ASSERT_TRUE(back);
    ASSERT_TRUE(app.Tap(back));
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }, 20)) << "back home";
    EXPECT_TRUE(app.Reached("Activity_Coloring"));
}

} // namespace
