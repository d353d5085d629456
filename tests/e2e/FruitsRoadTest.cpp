// The fruits story's road through the whole app against the demo content server: home, the Fruit
// Basket's cover (download, then open), its landing page, play; the player its main template
// carries shows its title screen, the start fades into the sky, and Next steps the basket through
// all eleven fruits, each stepping lock letting go again; the last Next closes the story, counts
// it as read and goes home, leaving no player, interface or shoot behind.
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/legacy/Fruits.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Widgets.h"
#include "tests/e2e/ActivityRoads.h"
#include "tests/e2e/E2eSupport.h"
#include "tools/democontent/DemoArchives.h"

#include <gtest/gtest.h>

#include <filesystem>

using e2e::AppRun;
using Legacy::FruitsStory::ChangeShoot;
using Velmoro::Engine::Ver_2::Content;

namespace {

class FruitsRoad : public e2e::E2eTest {};

bool Interactable(const platform::Handle<platform::Object>& button) {
    auto* b = button ? button->GetComponent<platform::ui::Button>() : nullptr;
    return b && button->activeInHierarchy() && b->IsInteractable();
}

int Named(const std::string& name) {
    int n = 0;
    for (platform::Object* o : platform::AllObjects(true))
        if (o->name() == name && !o->IsDestroyed()) ++n;
    return n;
}

} // namespace

TEST_F(FruitsRoad, HomeToTheBasketThroughEveryFruitAndOutToHomeWithNothingLeftOver) {
    WriteArchives();
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    std::filesystem::create_directories("screenshots");
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    auto* events = EventsMaster::Instance();
    const int before = events->StoriesCompletedCounter();
    const auto story = e2e::PlayStoryFromHome(app, democontent::FruitsStoryTitle);
    ASSERT_TRUE(story);

    // The title screen, then the start: the fade into the first shoot.
    platform::Handle<ChangeShoot> player;
    ASSERT_TRUE(app.StepUntil([&] {
        player.Reset(platform::FindObjectOfType<ChangeShoot>());
        return player && player->StartB && player->StartB->activeInHierarchy() && !LoadingBar::IsShown();
    }));
    ASSERT_TRUE(app.Tap(player->StartB.Get()));
    ASSERT_TRUE(app.StepUntil([&] { return Interactable(player->Next) && player->Holds() == 0; }, 10));
    ASSERT_TRUE(player->CurrentScene);
    EXPECT_EQ(player->CurrentScene->name(), "Shoot_0");
    EXPECT_FALSE(Interactable(player->Preivews)) << "nothing before the first shoot";
    app.Frames(1);
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/FruitsRoad-start.png");

    // Every fruit in turn: the basket shows it, the one before joins the header row.
    auto* basket = player->TouchInput.Get();
    ASSERT_NE(basket, nullptr);
    for (int shoot = 1; shoot <= ChangeShoot::ShootsCount; ++shoot) {
        SCOPED_TRACE(shoot);
        ASSERT_TRUE(app.Tap(player->Next.Get()));
        EXPECT_EQ(player->GetCureentShoot(), shoot);
        EXPECT_FALSE(Interactable(player->Next)) << "locked after a step";
        ASSERT_TRUE(app.StepUntil([&] { return Interactable(player->Next); }, 6)) << "the lock lets go";
        ASSERT_TRUE(app.StepUntil(
            [&] { return basket->temp && basket->temp->name() == "BasketFruit_" + std::to_string(shoot - 1); }, 4));
        if (shoot > 1) {
            EXPECT_TRUE(basket->HeaderFruits[static_cast<size_t>(shoot - 2)]->activeSelf());
        }
        EXPECT_EQ(Interactable(player->Preivews), shoot != 1);
        if (shoot == 6) platform::RenderSystem::Current()->SaveScreenshot("screenshots/FruitsRoad-sixth.png");
    }
    EXPECT_EQ(Named("BasketFruit_10"), 1) << "one fruit in the basket";
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/FruitsRoad-last.png");

    // The last Next: the story closes, counts as read, and the child is home with nothing left over.
    ASSERT_TRUE(app.Tap(player->Next.Get()));
    ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() == "main.2.3"; }, 20));
    app.Frames(2);
    EXPECT_TRUE(events->StoriesCompletedIDs().Contains(story->ID_string()));
    EXPECT_EQ(events->StoriesCompletedCounter(), before + 1);
    EXPECT_FALSE(player);
    EXPECT_EQ(platform::FindObjectOfType<ChangeShoot>(), nullptr);
    for (const char* name : {"FruitsPlayer", "UICanvas", "Shoot_0", "BasketFruit_10", "WordPicture"})
        EXPECT_EQ(Named(name), 0) << name;
}
