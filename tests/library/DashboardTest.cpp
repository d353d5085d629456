// The dashboard's numbers and lists from the progress record: the user level and its strip, the
// reading level, the pillar markers, the badge list and the panel's slide. Progress is made
// through the real progress API; the catalogue is published as a download would publish it.
#include "LibraryTestSupport.h"
#include "ProgressTestSupport.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/library/dashboard/UserDashboardIntroAniamtion.h"
#include "app/library/progress/BadgesListView.h"
#include "app/library/progress/BadgesMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/library/progress/LevelsMaster.h"
#include "app/library/progress/PillarAchievementsMaster.h"
#include "platform/core/Runtime.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace platform;
using Velmoro::Engine::Repository::ContentRepository;
using Pillar = Velmoro::Engine::Ver_2::Content::PillarType;
using Scope = EventsMaster::EventScope;

namespace {

// Checks the dashboard's parts against progress that the tests make themselves. Small helpers
// build catalogue entries and record completions; the reading level and the pillars need both the
// published catalogue and the completions, while the user level needs the completions alone.
// Components are made bare, given their labels and images by hand and then stepped for a frame,
// after which their texts are read. The published catalogue is shared between tests, so the
// fixture clears it after each one. The level arithmetic and the strip's numbering need no running
// app and are tested without the fixture.
librarytest::ContentPtr Item(int id, librarytest::CategoryType kind, std::vector<int> tags,
                             std::vector<Pillar> pillars = {}) {
    auto c = std::const_pointer_cast<librarytest::Content>(librarytest::MakeContent(id, kind));
    c->SearchTagIDs.assign(tags.begin(), tags.end());
    c->Pillars = std::move(pillars);
    return c;
}

// Each call adds one completion, so two calls for the same content count twice. The scope is
// passed separately and has to fit the content's category.
void Complete(Scope scope, const librarytest::ContentPtr& content) {
    EventsMaster::Instance()->EventFired(scope, EventsMaster::EventType::Complete, content->ID_string());
}

class Dashboard : public ProgressTest {
protected:
    void TearDown() override {
        // The published catalogue sits in shared caches and would otherwise still be there for the
        // next test.
        ContentRepository::ResetCaches();
        ProgressTest::TearDown();
    }
    // The caller sets the component's fields after this returns, so they must be in place before
    // the next frame is stepped.
    template <typename T> T* Make(const std::string& name, Object* parent = nullptr) {
        return Object::Create(name, parent, true)->AddComponent<T>();
    }
};

} // namespace

// Level 1 costs 5 points and level 2 costs 6, so 4 points are 4/5 of level 1 and 10 points are 5/6
// of level 2. The first ten levels cost 106 together: 122 points are 16 of the 22 that level 11
// costs. Level 12 begins at 128 and costs 26, so 130 points are 2/26, or 1/13.
TEST(Levels, LevelAndProgressFromPoints) {
    struct Case {
        int points, level;
        float progress;
    };
    for (const Case c : {Case{0, 1, 0}, Case{4, 1, 0.8f}, Case{5, 2, 0}, Case{10, 2, 5.0f / 6}, Case{11, 3, 0},
                         Case{122, 11, 16.0f / 22}, Case{130, 12, 1.0f / 13}}) {
        SCOPED_TRACE(c.points);
        const LevelsMaster::Level got = LevelsMaster::LevelFor(c.points);
        EXPECT_EQ(got.level, c.level);
        EXPECT_FLOAT_EQ(got.progress, c.progress);
    }
}

TEST(Levels, EachLevelCostsItsStepThenThirtyPointsEach) {
    // Entry n is the price of level n + 1. The last three are all 30, to show that the price stops
    // rising there.
    const std::vector<int> costs{5, 6, 7, 8, 9, 10, 12, 14, 16, 19, 22, 26, 30, 30, 30};
    int start = 0; // the points at which level n + 2 begins
    for (size_t n = 0; n < costs.size(); ++n) {
        SCOPED_TRACE(n);
        // The running sum is the first point of the next level: 5 for level 2, 11 for level 3, 18
        // for level 4.
        start += costs[n];
        EXPECT_EQ(LevelsMaster::LevelFor(start).level, static_cast<int>(n) + 2);
        EXPECT_FLOAT_EQ(LevelsMaster::LevelFor(start).progress, 0);
        // One point less must still be the level before, so every boundary is checked from both
        // sides.
        EXPECT_EQ(LevelsMaster::LevelFor(start - 1).level, static_cast<int>(n) + 1);
    }
}

TEST(LevelStrip, CellsNumberTheGroupsDownToOneAndStayWithinTheStrip) {
    LevelsIndicatorMaster strip;
    // 16 gives three cells and 15 gives two, so a cell is added as soon as the level reaches 16
    // and not only at 17.
    strip.CurrentLevel = 16;
    EXPECT_EQ(strip.CellCount(), 3);
    // Cells run from the highest group down: cell 0 holds the last group and the last cell holds
    // group 0 with level 1.
    EXPECT_EQ(strip.GroupIndexOf(0), 2); // 33 to 48
    EXPECT_EQ(strip.GroupIndexOf(2), 0); // 1 to 16
    strip.CurrentLevel = 15;
    EXPECT_EQ(strip.CellCount(), 2);
    // The position falls as the level rises, from 1 at level 4 to 0.625 at level 16.
    EXPECT_DOUBLE_EQ(LevelsIndicatorMaster::StripPosition(16), 0.625);
    EXPECT_DOUBLE_EQ(LevelsIndicatorMaster::StripPosition(4), 1);
    // Below level 4 the formula would scroll past the strip's end.
    EXPECT_DOUBLE_EQ(LevelsIndicatorMaster::StripPosition(1), 1);
    // For a very high level only the lower end is checked, so that the strip cannot be scrolled
    // past its other edge.
    EXPECT_GE(LevelsIndicatorMaster::StripPosition(200), 0);
}

TEST_F(Dashboard, AGroupNumbersItsPointsAndMarksTheCurrentLevel) {
    auto* group = Make<LevelPointsGroup>("Group");
    for (int i = 0; i < LevelsIndicatorMaster::PointsPerGroup; ++i) {
        auto* point = Make<LevelPoint>("Point", &group->object());
        point->NumberText = Object::Create("Number", &point->object(), true)->AddComponent<ui::Label>();
        point->Marker = Object::Create("Marker", &point->object(), true);
        group->points.push_back(point);
    }
    // Group 2 begins at 2 × 16 + 1 = 33, which makes level 40 its eighth point, i = 7. The points
    // must be in the group before this call, as it numbers the ones it has.
    group->Init(2, 40);
    for (int i = 0; i < 16; ++i) {
        LevelPoint& point = *group->points[static_cast<size_t>(i)];
        SCOPED_TRACE(point.Number());
        EXPECT_EQ(point.Number(), 33 + i);
        const bool current = point.Number() == 40;
        EXPECT_EQ(point.NumberText->object().activeSelf(), !current);
        EXPECT_EQ(point.Marker->activeSelf(), current);
        // The current point shows its marker and hides its number, so the hidden label's text is
        // left unchecked.
        if (!current) {
            EXPECT_EQ(point.NumberText->text(), std::to_string(point.Number()));
        }
    }
}

// LevelsMaster and UserJourney both show the counts of stories, songs and games. Both are filled
// from the same record here, and their figures have to agree.
TEST_F(Dashboard, TheLevelAndTheJourneyCountEveryCompletion) {
    const auto story = Item(10000001, librarytest::CategoryType::Story, {});
    const auto song = Item(10000002, librarytest::CategoryType::Song, {});
    const auto game = Item(10000003, librarytest::CategoryType::Activity, {});
    for (int i = 0; i < 4; ++i) Complete(Scope::Story, story); // repeats count
    Complete(Scope::Song, song);
    Complete(Scope::Song, song);
    Complete(Scope::Activity, game);
    Complete(Scope::Activity, game);
    auto* levels = Make<LevelsMaster>("Levels");
    levels->LevelMainText = Make<ui::Label>("Main");
    levels->LevelSubText = Make<ui::Label>("Sub");
    levels->NextLevelSubText = Make<ui::Label>("Next");
    levels->ProgressFill = Make<ui::Image>("Fill");
    levels->StoriesCount = Make<ui::Label>("Stories");
    levels->SongsCount = Make<ui::Label>("Songs");
    levels->GamesCount = Make<ui::Label>("Games");
    auto* journey = Make<UserJourney>("Journey");
    journey->StoriesCount = Make<ui::Label>("JourneyStories");
    journey->SongsCount = Make<ui::Label>("JourneySongs");
    journey->GamesCount = Make<ui::Label>("JourneyGames");
    // One frame is enough for both components to fill their labels, which must all be assigned by
    // then.
    runtime.Step(1.0 / 60);
    // 8 completions + 122 = 130: level 12, a thirteenth of the way on.
    EXPECT_EQ(levels->Shown().level, 12);
    EXPECT_EQ(levels->LevelMainText->text(), "12");
    EXPECT_EQ(levels->LevelSubText->text(), "12");
    EXPECT_EQ(levels->NextLevelSubText->text(), "13");
    EXPECT_FLOAT_EQ(levels->ProgressFill->fillAmount, 1.0f / 13);
    EXPECT_EQ(levels->StoriesCount->text(), "4");
    EXPECT_EQ(levels->SongsCount->text(), "2");
    EXPECT_EQ(levels->GamesCount->text(), "2");
    EXPECT_EQ(journey->StoriesCount->text(), "4");
    EXPECT_EQ(journey->SongsCount->text(), "2");
    EXPECT_EQ(journey->GamesCount->text(), "2");
}

TEST_F(Dashboard, TheReadingLevelIsTheHighestRowAmongTheCompletedStoriesTags) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> completedTags; // one completed story per entry
        const char* level;
        const char* schoolClass;
    };
    // The letter rises with the tag from 49 to 52. Tags 49 and 51 on two stories give the letter
    // of 51, and 50 and 52 on one story give that of 52, so the highest counts over all completed
    // stories together. Tags 3 and 7 give no reading level.
    const std::vector<Case> cases{
        {"tags 49 and 51", {{49}, {51, 7}}, "د", "أول/ثاني ابتدائي"},
        {"tag 49 alone", {{49}}, "ب", "أول ابتدائي"},
        {"tag 52 wins over 50", {{50, 52}}, "هـ", "أول/ثاني ابتدائي"},
        {"tag 50", {{3}, {50}}, "ج", "أول ابتدائي"},
        {"no reading tag", {{3, 7}}, nullptr, nullptr},
        {"no completed story", {}, nullptr, nullptr},
    };
    // Never set back between the cases, so no case uses the ID of an earlier story.
    int next = 20000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the completions of the case before, which would otherwise still raise the reading
        // level.
        storage::Preferences::DeleteAll();
        // It carries the highest reading tag on purpose: if unread stories counted, every case
        // would come out at tag 52.
        Velmoro::Engine::Repository::ContentList catalogue{
            Item(next++, librarytest::CategoryType::Story, {52})}; // never read
        for (const auto& tags : c.completedTags) {
            catalogue.push_back(Item(next++, librarytest::CategoryType::Story, tags));
            Complete(Scope::Story, catalogue.back());
        }
        // A completed story the catalogue no longer has is skipped.
        EventsMaster::Instance()->EventFired(Scope::Story, EventsMaster::EventType::Complete, "99999999");
        ContentRepository::PublishContent(catalogue);

        auto* levels = Make<LevelsMaster>("Levels");
        levels->ReadingLevel = Make<ui::Label>("Letter");
        levels->ReadingClass = Make<ui::Label>("Class");
        levels->ReadingBadge = Object::Create("Badge");
        runtime.Step(1.0 / 60);
        // A null level means that the badge must be hidden; the two labels are then not looked at.
        if (c.level) {
            EXPECT_TRUE(levels->ReadingBadge->activeSelf());
            EXPECT_EQ(levels->ReadingLevel->text(), ArabicFix::Fix(c.level));
            EXPECT_EQ(levels->ReadingClass->text(), ArabicFix::Fix(c.schoolClass));
        } else {
            EXPECT_FALSE(levels->ReadingBadge->activeSelf());
        }
        // Carried out by the frame stepped right after, so the old component is gone before the
        // next case makes its own.
        Object::Destroy(&levels->object());
        runtime.Step(1.0 / 60);
    }
}

// Three contents list Knowledge and all three are completed, but the activity counts only towards
// the total, which gives 2/3. Imagination is listed by two stories, one of them completed, which
// gives 1/2.
TEST_F(Dashboard, PillarsCountCompletedStoriesAndSongsButNotActivities) {
    const auto story = Item(30000001, librarytest::CategoryType::Story, {}, {Pillar::Knowledge, Pillar::Imagination});
    const auto song = Item(30000002, librarytest::CategoryType::Song, {}, {Pillar::Knowledge});
    const auto game = Item(30000003, librarytest::CategoryType::Activity, {}, {Pillar::Knowledge});
    const auto unread = Item(30000004, librarytest::CategoryType::Story, {}, {Pillar::Imagination});
    ContentRepository::PublishContent({story, song, game, unread});
    Complete(Scope::Story, story);
    Complete(Scope::Song, song);
    Complete(Scope::Activity, game);

    auto* master = Make<PillarAchievementsMaster>("Pillars");
    EXPECT_FLOAT_EQ(master->PercentageDone(Pillar::Knowledge), 2.0f / 3);
    EXPECT_FLOAT_EQ(master->PercentageDone(Pillar::Imagination), 0.5f);
    // With a total of 0 the share has to be 0, not the result of a division by zero.
    EXPECT_FLOAT_EQ(master->PercentageDone(Pillar::Responsibility), 0); // no content lists it
    EXPECT_EQ(master->Data(Pillar::Knowledge).TotalContent, 3);

    // Computed once: a later completion shows the next time the dashboard is made.
    Complete(Scope::Story, unread);
    // Counted afresh this would be 2 of 2, so the old 0.5 shows that the first result was kept.
    EXPECT_FLOAT_EQ(master->PercentageDone(Pillar::Imagination), 0.5f);

    auto* marker = Make<PillarAchievementView>("Marker");
    marker->Pillar = Pillar::Knowledge;
    runtime.Step(1.0 / 60);
    // The share is mirrored: 2/3 done puts both x anchors at 1/3, so the marker moves from right
    // to left as progress grows.
    EXPECT_FLOAT_EQ(marker->object().rectTransform()->anchorMin.x, 1 - 2.0f / 3);
    EXPECT_FLOAT_EQ(marker->object().rectTransform()->anchorMax.x, 1 - 2.0f / 3);
    EXPECT_FLOAT_EQ(marker->object().rectTransform()->anchorMin.y, 0.5f);
}

TEST_F(Dashboard, TheBadgeListPutsEarnedBadgesFirstOnePerFrameAndItsTapsEarnNothing) {
    BadgesMaster* badges = BadgesMaster::Instance();
    badges->Init();
    // Throws for a name that is not in the table, so a misspelt badge stops the test and does not
    // pass unnoticed. It returns a copy of the entry.
    auto badge = [&](const std::string& enName) {
        for (const auto& a : badges->Table())
            if (a.EnName == enName) return a;
        throw std::runtime_error(enName);
    };
    badges->SetBadgeAsEarned(badge("Explorer"));
    badges->SetBadgeAsEarned(badge("Regular"));
    std::vector<std::string> locked;
    // A shared hook that refers to the local locked, which is why the test sets it back to null at
    // its end.
    BadgeGraySplashView::Present() = [&](BadgeGraySplashView&, const Achievement& a) { locked.push_back(a.EnName); };

    auto* list = Make<BadgesListView>("List");
    auto* viewTemplate = Make<BadgeImageView>("Template", &list->object());
    viewTemplate->object().AddComponent<ui::Image>();
    viewTemplate->object().AddComponent<ui::Button>();
    // The template is itself a child of the list. It is switched off so that it does not show, and
    // the helper below leaves it out of the count.
    viewTemplate->object().SetActive(false);
    list->BadgeTemplate = viewTemplate;

    auto made = [&] {
        std::vector<BadgeImageView*> views;
        for (auto* v : list->object().GetComponentsInChildren<BadgeImageView>(true))
            if (v != viewTemplate) views.push_back(v);
        return views;
    };
    runtime.Step(1.0 / 60);
    // How many badges the first frame makes is left open; the test fixes only that the next frame
    // adds exactly one.
    const size_t first = made().size();
    EXPECT_GE(first, 1u);
    runtime.Step(1.0 / 60);
    EXPECT_EQ(made().size(), first + 1) << "one more badge a frame";
    runtime.StepFor(0.2);
    ASSERT_TRUE(list->Filled());
    std::vector<std::string> order;
    for (auto* v : made()) order.push_back(v->Badge()->EnName);
    // The two earned badges come before the two locked ones.
    EXPECT_EQ(order, (std::vector<std::string>{"Explorer", "Regular", "First Story", "Two Stories"}));
    EXPECT_TRUE(made()[0]->ShowsEarned());
    EXPECT_FALSE(made()[2]->ShowsEarned());

    made()[0]->Button->Press(); // earned: shown again
    made()[2]->Button->Press(); // locked: its locked dialog
    runtime.Step(1.0 / 60);
    EXPECT_EQ(announced, std::vector<std::string>{"Explorer"});
    EXPECT_EQ(locked, std::vector<std::string>{"First Story"});
    // Tapping a locked badge must only show its dialog: it does not earn the badge and does not
    // run the review hook.
    EXPECT_FALSE(BadgesMaster::IsBadgeEarned(badge("First Story")));
    EXPECT_EQ(reviewHookRuns, 0);

    // Earned since the list was made: its picture follows at the next validation, its tap stays.
    badges->SetBadgeAsEarned(badge("First Story"));
    list->Validate();
    EXPECT_TRUE(made()[2]->ShowsEarned());
    EXPECT_TRUE(made()[2]->TapOpensLocked());
    EXPECT_FALSE(made()[3]->ShowsEarned());
    BadgeGraySplashView::Present() = nullptr;
}

TEST_F(Dashboard, ThePanelSlidesInAndOutAndCrossFadesTheMusicIgnoringTapsMidSlide) {
    std::string error;
    // One group starts at -80 dB and MainMenu is left at its default. Sliding in has to swap the
    // two levels, and sliding out has to swap them back.
    auto mixer = AudioMixer::FromJson(nlohmann::json::parse(R"({"groups": [{"name": "Master"},
        {"name": "MainMenu", "parent": "Master"}, {"name": "Dunmarel", "parent": "Master", "volume": -80}],
        "exposed": {"MainMenuVolume": "MainMenu", "DunmarelVolume": "Dunmarel"}})"),
                                      "Test", error);
    ASSERT_TRUE(mixer) << error;
    Object* root = Object::Create("Root", nullptr, true);
    root->rectTransform()->sizeDelta = {1080, 1920};
    Object* panelObject = Object::Create("Panel", root, true);
    // Anchors from -1 to 0 place the panel one full parent width to the left, out of view. With a
    // root 1080 wide, moving it by 1080 brings it exactly into place.
    panelObject->rectTransform()->anchorMin = {-1, 0};
    panelObject->rectTransform()->anchorMax = {0, 1};
    panelObject->rectTransform()->sizeDelta = {0, 0};
    Object* button = Object::Create("DashboardButton", root, true);
    button->rectTransform()->anchoredPosition = {120, 0};
    Object* back = Object::Create("Back", panelObject, true);
    // Switched off while the component is added, so that its start-up does not run before the
    // fields below are set; switching it on again starts it.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<UserDashboardIntroAniamtion>();
    panel->BackButton = back;
    panel->ButtonRectTransform = button;
    panel->MixerGroup = mixer;
    panel->AnimationTime = 0.5f;
    panelObject->SetActive(true);
    EXPECT_FALSE(back->activeSelf());
    runtime.Step(0.1);

    auto volume = [&](const std::string& name) {
        float db = 0;
        EXPECT_TRUE(mixer->GetFloat(name, db));
        return db;
    };
    panel->ToggleShowUserDashboard();
    panel->ToggleShowUserDashboard(); // the second tap of a double tap
    EXPECT_TRUE(back->activeSelf());
    runtime.StepFor(0.25, 0.05);
    EXPECT_TRUE(panel->IsInAnimation());
    panel->ToggleShowUserDashboard(); // mid-slide: ignored
    const float x = panelObject->rectTransform()->anchoredPosition.x;
    // Half of the 0.5 s slide has passed. The wide bounds only ask that the panel is well under
    // way and do not fix the curve of the motion.
    EXPECT_GT(x, 300);
    EXPECT_LT(x, 800);
    // Both volumes have left their ends by now, so the music fades across during the slide and
    // does not switch at its end.
    EXPECT_GT(volume("DunmarelVolume"), -80);
    EXPECT_LT(volume("MainMenuVolume"), 0);
    // Makes 0.75 s in all, past the end of the slide. Had the ignored tap been kept for later, the
    // panel would not be at rest and shown here.
    runtime.StepFor(0.5, 0.05);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(panel->IsInAnimation());
    EXPECT_FLOAT_EQ(panelObject->rectTransform()->anchoredPosition.x, 1080);
    EXPECT_FLOAT_EQ(button->rectTransform()->anchoredPosition.x, UserDashboardIntroAniamtion::ButtonTargetX);
    EXPECT_FLOAT_EQ(volume("DunmarelVolume"), 0);
    EXPECT_FLOAT_EQ(volume("MainMenuVolume"), -80);

    panel->ToggleShowUserDashboard();
    // The back button goes off at the tap itself, before any frame has run, and not when the slide
    // is over.
    EXPECT_FALSE(back->activeSelf());
    runtime.StepFor(0.7, 0.05);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FLOAT_EQ(panelObject->rectTransform()->anchoredPosition.x, 0);
    // The button returns to the place it had before the slide, 120 in this layout.
    EXPECT_FLOAT_EQ(button->rectTransform()->anchoredPosition.x, 120);
    EXPECT_FLOAT_EQ(volume("DunmarelVolume"), -80);
    EXPECT_FLOAT_EQ(volume("MainMenuVolume"), 0);
}
