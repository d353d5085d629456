// The planting road through the whole app: from home to a demo story activity's cover, its
// download and landing page, play; the title page (its picture revealed by clipping, its title
// slid in), the forward arrow to the garden, and there
// every phase by taps and drags (seed, tools, three waterings and sunshines, the fruit, Zadadod)
// to the final panel; the close records the story activity as read and announces its end.
#include "app/App.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/activities/planting/AgricultureActivity_Controller.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/reveal/Clipping.h"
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
namespace pl = Velmoro::Engine::Contents::Activities::Planting;
namespace Story = Velmoro::Engine::Contents::Story;
using Phase = pl::AgricultureActivity_Controller::Phase;

namespace {

// The recorder is a fixture member, so it is built before the test body makes its AppRun and
// destroyed after that AppRun is gone. It therefore spans the whole run, from start-up to the
// close.
class PlantingRoad : public e2e::E2eTest {
protected:
    platform::services::RecordingAnalytics recorder;
};

// The centre of a UI object in screen coordinates, the space that Input::Drag is given below. The
// object must sit under a canvas, because the canvas does the conversion.
platform::Vector2 Centre(platform::Object& o) {
    return platform::ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform()).center();
}

TEST_F(PlantingRoad, HomeToTheGardenThroughEveryPhaseToTheFinalPanelAndTheCloseRecordsIt) {
    WriteArchives();
    std::filesystem::create_directories("screenshots");
    // Set before AppRun is built, so the preference is already in place when the app starts.
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    const ContentPtr content = e2e::FirstActivity(app, "story");
    ASSERT_TRUE(content) << "the demo catalogue has a story activity";
    auto* events = EventsMaster::Instance();
    // Read before playing, because the check at the end is on the difference: with 3 stories
    // completed already, the close must leave exactly 4.
    const int before = events->StoriesCompletedCounter();
    ASSERT_TRUE(e2e::PlayFromHome(app, content, "Story"));
    Story::PagesList* list = nullptr;
    bool firstFrameSaved = false;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            // Looked up afresh on each step, since the list may not exist until the Story scene is
            // up. The checks after it run in order, so a missing list or page just means not shown
            // yet.
            list = platform::FindObjectOfType<Story::PagesList>();
            const bool shown = list && list->PageAt(0) && list->PageAt(0)->activeSelf();
            // The first frame of the title page: the reveal under way.
            if (shown && !firstFrameSaved)
                firstFrameSaved =
                    platform::RenderSystem::Current()->SaveScreenshot("screenshots/PlantingRoad-title-before.png");
            return shown;
        },
        20));
    // Page 0 is the title and page 1 the garden, so a single forward tap reaches the last page, on
    // which the completion checks at the end depend.
    ASSERT_EQ(list->PageCount(), 2);
    // The title page: its picture revealed by the clipping animation, its title slid into place.
    platform::Object& title = *list->PageAt(0);
    auto* clipping = title.GetComponent<Clipping>();
    ASSERT_TRUE(clipping);
    platform::Object* band = title.Find("Text/Band");
    ASSERT_TRUE(band);
    // A condition that is never true makes StepUntil run frames for its full time limit. Its false
    // result is expected here and so ignored.
    app.StepUntil([] { return false; }, 2);
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/PlantingRoad-title-after.png");
    ASSERT_TRUE(clipping->MaterialInUse());
    EXPECT_EQ(clipping->MaterialInUse()->shaderName(), "Sprites/Clipping");
    EXPECT_FLOAT_EQ(clipping->MaterialInUse()->GetFloat("_ClipLeft"), 1) << "the whole picture shows";
    // Compared without tolerance: a slide that is still a fraction short of its place fails here.
    EXPECT_EQ(band->rectTransform()->anchoredPosition.x, 0);
    EXPECT_EQ(band->GetComponent<ScrollIntro>()->offset.x, 0) << "slid the whole way in";
    // An Arabic story runs right to left, so its forward arrow is the left button.
    platform::Object* forward =
        platform::Object::FindByPath(Story::PagesList::ArabicStory() ? "/StoryMenu/LeftBtn" : "/StoryMenu/RightBtn");
    ASSERT_TRUE(forward);
    ASSERT_TRUE(app.StepUntil([&] { return forward->activeInHierarchy(); }, 20));
    ASSERT_TRUE(app.Tap(forward));
    ASSERT_TRUE(app.StepUntil([&] { return list->PageAt(1) && list->PageAt(1)->activeSelf(); }, 20));
    auto* game = list->PageAt(1)->GetComponentInChildren<pl::AgricultureActivity_Controller>();
    ASSERT_TRUE(game);
    platform::Object& page = *list->PageAt(1);
    // Paths are relative to the page's Game child: "Plant/Seed" finds "Game/Plant/Seed".
    auto part = [&](const std::string& path) -> platform::Object& {
        platform::Object* o = page.Find("Game/" + path);
        EXPECT_TRUE(o) << path;
        return *o;
    };
    // The start point is read at each call, so the bucket is picked up wherever it lies in that
    // round. The frames afterwards let the drop take effect before the caller checks the phase.
    auto drag = [&](const std::string& piece, platform::Vector2 to) {
        platform::Input::Drag(Centre(part(piece)), to, 8);
        app.Frames(12);
    };
    auto wait = [&](double seconds) { app.StepUntil([] { return false; }, seconds); };
    // Measured once, before anything is planted, and reused as the target of every drop.
    const platform::Vector2 plant = Centre(part("Plant"));

    ASSERT_TRUE(app.Tap(&part("Plant/Seed")));
    EXPECT_EQ(game->CurrentPhase, Phase::WaitingTools);
    // The phase is already WaitingTools, so there is no phase change to wait for and a fixed pause
    // is used instead.
    wait(2.1);
    drag("Tools", plant);
    ASSERT_EQ(game->CurrentPhase, Phase::WaitingWater);
    EXPECT_TRUE(part("Plant/ToolsInPlace").activeInHierarchy());
    // Each round goes from the pour (Idle) to WaitingSun, then to a tree stage equal to the round
    // number. The third leads on to WaitingClickZadadod.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // The side of the drop picks the side of the pour. With the plant at x = 500, rounds 1 and
        // 3 drop at 540 and show the right bucket, while round 2 drops at 460 and shows the left.
        drag("Bucket", plant + platform::Vector2(round == 2 ? -40.0f : 40.0f, 0));
        // Checked straight after the drop, because Idle is a passing state that gives way to
        // WaitingSun.
        ASSERT_EQ(game->CurrentPhase, Phase::Idle) << "the bucket pours";
        EXPECT_TRUE(part(round == 2 ? "Plant/BucketInPlace_Left" : "Plant/BucketInPlace_Right").activeInHierarchy());
        if (round == 2) platform::RenderSystem::Current()->SaveScreenshot("screenshots/PlantingRoad-pouring.png");
        ASSERT_TRUE(app.StepUntil([&] { return game->CurrentPhase == Phase::WaitingSun; }, 4));
        ASSERT_TRUE(app.Tap(&part("Sun")));
        EXPECT_TRUE(part("SunEffectGO").activeInHierarchy());
        ASSERT_TRUE(app.StepUntil([&] { return game->Tree->currentStage() == round; }, 4));
    }
    ASSERT_TRUE(app.StepUntil([&] { return game->CurrentPhase == Phase::WaitingClickZadadod; }, 3));
    EXPECT_TRUE(part("Plant/Fruit").activeInHierarchy());
    ASSERT_TRUE(app.Tap(&part("Zadadod")));
    EXPECT_EQ(game->CurrentPhase, Phase::Completed);
    EXPECT_TRUE(part("FinalInfo").activeInHierarchy());
    app.Frames(5);
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/PlantingRoad-final.png");

    // The story activity was shown to its last page: the close records it and says so.
    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/StoryMenu/TopRow/CloseBtn")));
    // The records are read only once the Story scene has been left, as the close takes some frames
    // to go through.
    ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() != "Story"; }, 20));
    EXPECT_TRUE(events->StoriesCompletedIDs().Contains(content->ID_string()));
    EXPECT_EQ(events->StoriesCompletedCounter(), before + 1);
    const auto ended = e2e::SentEvents(recorder, "content_ended");
    // An assertion that stops the test, since ended[0] is read next. It also proves that the end
    // was announced only once.
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(e2e::PropertyOf<std::int32_t>(ended[0], "id"), content->ID);
    EXPECT_TRUE(e2e::PropertyOf<bool>(ended[0], "isCompleted"));
}

} // namespace
