// Earning and announcing badges: only the badge splash after a search earns, each badge once, and
// queued badges are shown one after another.
#include "ProgressTestSupport.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/library/progress/BadgesMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"

#include <set>

using Scope = EventsMaster::EventScope;
using Type = EventsMaster::EventType;

namespace {

std::vector<BadgeSplashView*> OpenSplashes() { return platform::FindObjectsOfType<BadgeSplashView>(); }

const Achievement& Badge(const std::string& enName) {
    for (const auto& a : BadgesMaster::Instance()->Table())
        if (a.EnName == enName) return a;
    throw std::runtime_error("no badge " + enName);
}

TEST_F(ProgressTest, ABadgeIsEarnedAndAnnouncedOnlyByTheSplashAfterASearchAndOnlyOnce) {
    BadgesMaster::Instance()->Init();
    EventsMaster::Instance()->EventFired(Scope::Story, Type::Complete, "00000001");
    const Achievement& first = Badge("First Story");
    EXPECT_FALSE(BadgesMaster::IsBadgeEarned(first)); // the score rose, the badge waits
    EXPECT_EQ(reviewHookRuns, 0);
    EXPECT_TRUE(OpenSplashes().empty());

    EventsMaster::Instance()->EventFired(Scope::Search, Type::Start, "00003");
    EXPECT_FALSE(BadgesMaster::IsBadgeEarned(first));
    BadgeSplashView::Show(); // what the search chips call after a search
    EXPECT_TRUE(BadgesMaster::IsBadgeEarned(first));
    EXPECT_TRUE(BadgesMaster::IsBadgeEarned(Badge("Explorer")));
    EXPECT_FALSE(BadgesMaster::IsBadgeEarned(Badge("Two Stories")));
    EXPECT_EQ(reviewHookRuns, 1); // its RateApp action ran
    EXPECT_EQ(announced, (std::vector<std::string>{"First Story"}));

    runtime.Step(0.1);
    BadgeSplashView::Show(); // nothing new: nothing more is announced and the action does not run again
    EXPECT_EQ(reviewHookRuns, 1);
    EXPECT_EQ(OpenSplashes().size(), 1u);
}

TEST_F(ProgressTest, TheEarnedKeyJoinsKindAndEnglishNameWithoutSeparator) {
    BadgesMaster::Instance()->Init();
    const Achievement& badge = Badge("First Story");
    EXPECT_EQ(BadgesMaster::EarnedKey(badge), "Achievements::Badge::earned::key::ReadStoryFirst Story");
    BadgesMaster::Instance()->SetBadgeAsEarned(badge);
    EXPECT_EQ(platform::storage::Preferences::GetInt(
                  "bool_Player1_Achievements::Badge::earned::key::ReadStoryFirst Story", -1),
              1);
    EXPECT_TRUE(BadgesMaster::IsBadgeEarned(badge));
}

TEST_F(ProgressTest, TwoBadgesAreShownOneAfterTheOtherAndAnEarlyCloseShowsTheNextAtOnce) {
    BadgesMaster::Instance()->Init();
    BadgesMaster::Instance()->RegisterEvent(AchievementType::ReadStory, 2);
    BadgeSplashView::Show();
    EXPECT_EQ(announced, (std::vector<std::string>{"First Story"})); // the second waits in its queue
    auto open = OpenSplashes();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->Shown()->EnName, "First Story");
    ASSERT_EQ(open[0]->Remaining().size(), 1u);

    runtime.Step(0.1);
    open[0]->CloseDialog();
    open[0]->CloseDialog(); // a second close in the same frame shows nothing twice
    runtime.Step(0.1);
    open = OpenSplashes();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->Shown()->EnName, "Two Stories");
    EXPECT_EQ(announced, (std::vector<std::string>{"First Story", "Two Stories"}));

    // The last one closes by itself after 11 seconds.
    runtime.StepFor(10.5, 0.1);
    EXPECT_EQ(OpenSplashes().size(), 1u);
    runtime.StepFor(1.0, 0.1);
    EXPECT_TRUE(OpenSplashes().empty());
}

TEST_F(ProgressTest, TheBackKeyClosesTheBadgeDialogs) {
    BadgesMaster::Instance()->Init();
    BadgeSplashView::Show(Badge("Explorer"));
    BadgeGraySplashView* locked = BadgeGraySplashView::Show(Badge("Regular"));
    EXPECT_EQ(locked->NameText(), "\"الزائر\"");
    runtime.Step(0.1);
    // No input system runs in this runtime: the test begins the input frames itself.
    platform::Input::PressKey(platform::KeyCode::Escape);
    platform::Input::BeginFrame();
    platform::Input::ApplyDueInjections();
    ASSERT_TRUE(platform::Input::BackKeyDown());
    runtime.Step(0.1);
    platform::Input::BeginFrame();
    platform::Input::ApplyDueInjections();
    runtime.Step(0.1);
    EXPECT_TRUE(OpenSplashes().empty());
    EXPECT_TRUE(platform::FindObjectsOfType<BadgeGraySplashView>().empty());
    EXPECT_FALSE(BadgesMaster::IsBadgeEarned(Badge("Explorer"))); // showing a badge earns nothing
}

TEST_F(ProgressTest, AScoreAlreadyAtTheCountWhenTheAppStartsIsEarnedAtTheNextSearch) {
    VelmoroPrefs::SetString(BadgesMaster::ACHIEVEMENTS_SCORE_KEEPER_KEY, R"({"StartApp":3})");
    BadgesMaster::Instance()->Init();
    EXPECT_FALSE(BadgesMaster::IsBadgeEarned(Badge("Regular")));
    BadgeSplashView::Show();
    EXPECT_TRUE(BadgesMaster::IsBadgeEarned(Badge("Regular")));
}

TEST(AchievementsListResource, HasBadgesOfEveryKindWithBothNamesAndDistinctKeys) {
    AchievementsList list = AchievementsList::Load(); // the app's own resources
    ASSERT_TRUE(list.Achievements.has_value());
    std::set<AchievementType> kinds;
    std::set<std::string> keys;
    int rateApp = 0;
    for (const auto& a : *list.Achievements) {
        SCOPED_TRACE(a.EnName);
        kinds.insert(a.AchievementType);
        EXPECT_TRUE(keys.insert(BadgesMaster::EarnedKey(a)).second);
        EXPECT_FALSE(a.EnName.empty());
        EXPECT_GE(static_cast<unsigned char>(a.Name.at(0)), 0xD8u); // Arabic letters
        EXPECT_GT(a.countToUnlock, 0);
        EXPECT_FALSE(a.Icon.empty());
        EXPECT_FALSE(a.IconGrey.empty());
        EXPECT_FALSE(a.MessageAudio.empty());
        if (std::dynamic_pointer_cast<RateApp>(a.Logic)) ++rateApp;
    }
    EXPECT_EQ(kinds.size(), 6u);
    EXPECT_EQ(rateApp, 1);
}

} // namespace
