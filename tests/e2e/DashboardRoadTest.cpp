// The child's dashboard through the whole app: a fresh installation against the demo content server
// goes home, the child completes stories, a song and a game and searches a tag (all through the
// progress record, as the players and the search chips report them), the earned badges are
// announced, and the dashboard slid in from home shows the level, the counts, the reading level and
// the badges.
#include "app/catalogue/ContentRepository.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/library/dashboard/UserDashboardIntroAniamtion.h"
#include "app/library/progress/BadgeSplashView.h"
#include "app/library/progress/BadgesListView.h"
#include "app/library/progress/BadgesMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/library/progress/LevelsMaster.h"
#include "platform/core/Scenes.h"
#include "platform/ui/ScrollRect.h"
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include <set>

using e2e::AppRun;
using Kind = Velmoro::Engine::Ver_2::Category::CategoryType;
using Scope = EventsMaster::EventScope;

namespace {

class DashboardRoad : public e2e::E2eTest {};

// The dashboard panel the home scene carries.
UserDashboardIntroAniamtion* HomeDashboard() { return platform::FindObjectOfType<UserDashboardIntroAniamtion>(); }

} // namespace

TEST_F(DashboardRoad, CompletionsAndASearchShowOnTheDashboardOpenedFromHome) {
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());

    // Two stories (one read twice), a song and a game from the demo catalogue: the stories are the
    // new demo stories, whatever else the catalogue lists before them.
    std::vector<std::string> stories, songs, games;
    for (const auto& c : app.contents) {
        if (!c) continue;
        if (c->SceneCategory == Kind::Story && c->IsNew && stories.size() < 2) stories.push_back(c->ID_string());
        if (c->SceneCategory == Kind::Song && songs.empty()) songs.push_back(c->ID_string());
        if (c->SceneCategory == Kind::Activity && games.empty()) games.push_back(c->ID_string());
    }
    ASSERT_EQ(stories.size(), 2u);
    ASSERT_EQ(songs.size(), 1u);
    ASSERT_EQ(games.size(), 1u);
    EventsMaster* progress = EventsMaster::Instance();
    for (const auto& id : {stories[0], stories[1], stories[0]})
        progress->EventFired(Scope::Story, EventsMaster::EventType::Complete, id);
    progress->EventFired(Scope::Song, EventsMaster::EventType::Complete, songs[0]);
    progress->EventFired(Scope::Activity, EventsMaster::EventType::Complete, games[0]);

    // A tag search announces what the progress has earned, one badge after the other.
    progress->EventFired(Scope::Search, EventsMaster::EventType::Start, "00003");
    BadgeSplashView::Show();
    std::set<std::string> announced;
    for (int i = 0; i < 10; ++i) {
        auto* dialog = platform::FindObjectOfType<BadgeSplashView>();
        if (!dialog) break;
        announced.insert(dialog->Shown()->EnName);
        ASSERT_TRUE(dialog->CloseButton);
        ASSERT_TRUE(app.Tap(&dialog->CloseButton->gameObject()));
    }
    EXPECT_EQ(announced, (std::set<std::string>{"Welcome", "Explorer", "First Story", "First Song", "First Game"}));

    // The child plays on and later comes back to a new home, whose dashboard shows all of it.
    app.homeLoaded = false;
    platform::SceneManager::LoadAsync("main.2.3");
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));

    UserDashboardIntroAniamtion* panel = HomeDashboard();
    ASSERT_NE(panel, nullptr) << "home has the dashboard";
    app.Frames(3);
    EXPECT_FALSE(panel->IsShown());
    platform::Object* button = platform::Object::FindByName("DashboardButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(app.Tap(button));
    ASSERT_TRUE(app.StepUntil([&] { return panel->IsShown(); }, 5));
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "main.2.3");

    // 5 completions + 122: level 11 (16 + 5 of its 22 points).
    auto* levels = platform::FindObjectOfType<LevelsMaster>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Shown().level, 11);
    EXPECT_FLOAT_EQ(levels->ProgressFill->fillAmount, 21.0f / 22);
    EXPECT_EQ(levels->LevelMainText->text(), "11");
    EXPECT_EQ(levels->NextLevelSubText->text(), "12");
    EXPECT_EQ(levels->StoriesCount->text(), "3");
    EXPECT_EQ(levels->SongsCount->text(), "1");
    EXPECT_EQ(levels->GamesCount->text(), "1");
    // The home lists the new demo stories first, and they are graded at the hardest reading level.
    EXPECT_TRUE(levels->ReadingBadge->activeSelf());
    EXPECT_EQ(levels->ReadingLevel->text(), ArabicFix::Fix("هـ"));
    EXPECT_EQ(levels->ReadingClass->text(), ArabicFix::Fix("أول/ثاني ابتدائي"));

    // The badge list: the five earned badges first, every other one locked after them.
    ASSERT_TRUE(app.StepUntil(
        [] {
            auto* list = platform::FindObjectOfType<BadgesListView>();
            return list && list->Filled();
        },
        5));
    std::vector<BadgeImageView*> views;
    for (auto* v : platform::FindObjectsOfType<BadgeImageView>())
        if (v->Badge()) views.push_back(v);
    ASSERT_EQ(views.size(), BadgesMaster::Instance()->Table().size());
    std::set<std::string> firstFive;
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i]->ShowsEarned(), i < 5) << views[i]->Badge()->EnName;
        if (i < 5) firstFive.insert(views[i]->Badge()->EnName);
    }
    EXPECT_EQ(firstFive, announced);

    // The child scrolls to the end of the list; a tap on a locked badge shows what it will be and
    // earns nothing.
    auto* scroll = views.back()->object().GetComponentInParent<platform::ui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    app.Frames(40); // the list's own glide to its start ends first
    scroll->SetHorizontalNormalizedPosition(0);
    app.Frames(2);
    ASSERT_TRUE(app.Tap(&views.back()->object()));
    auto* locked = platform::FindObjectOfType<BadgeGraySplashView>();
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->Shown()->EnName, views.back()->Badge()->EnName);
    EXPECT_FALSE(BadgesMaster::IsBadgeEarned(*views.back()->Badge()));
    locked->Close();
    app.Frames(2);

    // And back home.
    ASSERT_NE(panel->BackButton, nullptr);
    ASSERT_TRUE(app.Tap(panel->BackButton.Get()));
    ASSERT_TRUE(app.StepUntil([&] { return !panel->IsShown() && !panel->IsInAnimation(); }, 5));
}
