// The jigsaw road through the whole app: at home the child opens the collection that holds a
// jigsaw, taps its cover (the archive downloads) and taps it again (its landing page), plays: the
// pieces scatter, one dropped far from home stays, one dropped near glides home with its sound and
// moves the level bar, the last one wins and hides the outline; the completion is recorded; play
// again gives a whole puzzle; pause, then the pause card's home button, leaves home running.
#include "app/App.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/sounds/SFXMaster.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/activities/jigsaw/GameController.h"
#include "app/players/activities/jigsaw/Jigsaw_GameFinishedController.h"
#include "app/players/activities/jigsaw/PuzzleController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "tests/e2e/ActivityRoads.h"
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using e2e::AppRun;
using Velmoro::Engine::Ver_2::ContentPtr;
namespace jig = Velmoro::Engine::Contents::Activities::Jigsaw;

namespace {

class JigsawRoad : public e2e::E2eTest {
protected:
    // The game of the visit-th opening of the jigsaw scene once its pieces have scattered, or none.
    static jig::GameController* Scattered(AppRun& app, int visit) {
        jig::GameController* game = nullptr;
        const bool ok = app.StepUntil(
            [&] {
                if (std::count(app.scenes.begin(), app.scenes.end(), "Activity_Jigsaw") != visit) return false;
                game = platform::FindObjectOfType<jig::GameController>();
                return game && game->puzzle && !game->puzzle->pieces.empty() &&
                       game->puzzle->movedPieces.size() == game->puzzle->pieces.size() &&
                       game->puzzle->piecesInMovement.empty();
            },
            20);
        return ok ? game : nullptr;
    }
    static platform::Vector2 Screen(platform::Vector3 world) {
        return platform::Camera::main()->WorldToScreenPoint(world).xy();
    }
    // Takes a piece by its middle and lets go with its position `offset` from its home.
    static void DropAt(AppRun& app, jig::PuzzleController& puzzle, int id, platform::Vector2 offset) {
        const platform::Rect b = puzzle.pieces[id].renderer->bounds();
        const platform::Vector3 home = puzzle.pieces[id].HomeInWorld();
        const platform::Vector2 centre = b.center() - puzzle.pieces[id].transform->transform().position().xy();
        const platform::Vector2 release{
            home.x + offset.x + centre.x,
            home.y + offset.y + centre.y - puzzle.mobileDragOffsetY * puzzle.maxPieceSize.y};
        platform::Input::MouseDrag(Screen(b.center()), Screen(release), 4);
        app.Frames(8);
    }
};

TEST_F(JigsawRoad, HomeToAJigsawScatterSnapWinRecordPlayAgainAndPauseToHome) {
    WriteArchives();
    std::filesystem::create_directories("screenshots");
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    platform::services::RecordingAnalytics recorder;
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    const ContentPtr jigsaw = e2e::FirstActivity(app, "jigsaw");
    ASSERT_TRUE(jigsaw) << "the demo catalogue has a jigsaw";
    ASSERT_TRUE(e2e::PlayFromHome(app, jigsaw, "Activity_Jigsaw"));
    jig::GameController* game = Scattered(app, 1);
    ASSERT_TRUE(game) << "the pieces scatter";
    ASSERT_TRUE(app.Reached("Activity_Jigsaw"));
    jig::PuzzleController* puzzle = game->puzzle.Get();
    const int count = static_cast<int>(puzzle->pieces.size());
    EXPECT_GE(count, 4);

    // Far from home it stays where it was let go.
    const int far = puzzle->movedPieces.front();
    DropAt(app, *puzzle, far, {1.6f, 0.4f});
    app.Frames(60);
    EXPECT_TRUE(puzzle->IsAway(far));
    EXPECT_NEAR(puzzle->pieces[far].transform->transform().position().x, puzzle->pieces[far].HomeInWorld().x + 1.6f,
                0.01f);
    // Near home it glides in, with the placed sound, and the bar moves a step.
    platform::AudioSystem* audio = platform::AudioSystem::Current();
    audio->StopVoicesOf(*SFXMaster::Instance()->source);
    DropAt(app, *puzzle, far, {0.4f, -0.3f});
    EXPECT_EQ(audio->OneShotsOf(*SFXMaster::Instance()->source), 1);
    app.Frames(60);
    EXPECT_FALSE(puzzle->IsAway(far));
    EXPECT_NEAR(puzzle->pieces[far].transform->transform().position().x, puzzle->pieces[far].HomeInWorld().x, 1e-4);
    auto barAt = [&] { return game->LevelIndicatior->FillRectTransform->rectTransform()->anchorMax.x; };
    EXPECT_TRUE(app.StepUntil([&] { return std::abs(barAt() - 1.0f / count) < 1e-4f; }, 3)) << barAt();
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/JigsawRoad.png");

    auto* events = EventsMaster::Instance();
    const int before = events->ActivitiesCompletedCounter();
    auto* finish = platform::FindObjectOfType<jig::Jigsaw_GameFinishedController>();
    ASSERT_TRUE(finish);
    while (!puzzle->movedPieces.empty()) {
        EXPECT_FALSE(game->winUI->activeSelf());
        DropAt(app, *puzzle, puzzle->movedPieces.front(), {0, 0});
        app.Frames(10);
    }
    ASSERT_TRUE(app.StepUntil([&] { return game->winUI->activeSelf(); }, 5)) << "the last piece wins";
    app.Frames(5);
    for (const auto& outline : finish->disableGO) EXPECT_FALSE(outline->activeSelf());
    EXPECT_TRUE(app.StepUntil([&] { return std::abs(barAt() - 1.0f) < 1e-4f; }, 3)) << barAt();
    EXPECT_TRUE(events->ActivitiesCompletedIDs().Contains(jigsaw->ID_string()));
    EXPECT_EQ(events->ActivitiesCompletedCounter(), before + 1);

    // Play again: the content opens anew, its pieces scattered.
    ASSERT_TRUE(app.Tap(game->winUI->Find("Card/First")));
    jig::GameController* again = Scattered(app, 2);
    ASSERT_TRUE(again) << "a whole puzzle again";
    EXPECT_EQ(app.scenes.back(), "Activity_Jigsaw");
    EXPECT_EQ(app.scenes[app.scenes.size() - 2], "ContentLoader") << "through the content's own loader";
    EXPECT_EQ(static_cast<int>(again->puzzle->pieces.size()), count);
    EXPECT_EQ(again->Solved(), 0);
    EXPECT_FALSE(again->winUI->activeSelf());

    // The won visit ended when play again left it: announced once, as completed.
    auto ended = e2e::SentEvents(recorder, "content_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(e2e::PropertyOf<std::int32_t>(ended[0], "id"), jigsaw->ID);
    EXPECT_TRUE(e2e::PropertyOf<bool>(ended[0], "isCompleted"));

    // Pause, then home from the pause card: home runs at full speed and this visit's end is announced.
    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/UI/TopBar/HomeButton")));
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    ASSERT_TRUE(again->pauseUI->activeSelf());
    app.homeLoaded = false;
    ASSERT_TRUE(app.Tap(again->pauseUI->Find("Card/Second")));
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }, 20)) << "back home";
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    const float t = platform::Time::time();
    app.Frames(10);
    EXPECT_GT(platform::Time::time(), t);
    ended = e2e::SentEvents(recorder, "content_ended");
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(e2e::PropertyOf<std::int32_t>(ended[1], "id"), jigsaw->ID);
}

} // namespace
