// The end-of-content recommendations: which contents they pick, when the dialog opens, and where
// its two buttons lead.
#include "PlayersTestSupport.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/library/landing/ContentRecommendations.h"
#include "app/library/landing/RecommendationsDialog.h"
#include "app/library/landing/RecommendationsList.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"

using namespace playerstest;
using platform::Object;
using platform::SceneManager;
using Velmoro::Engine::ContentRecommendations;
using Velmoro::Engine::LandingPageMaster;
using Velmoro::Engine::RecommendationsDialog;
using Velmoro::Engine::RecommendationsList;

namespace {

// Draws from a fixed list, then repeats its last value; counts the draws.
struct Script {
    std::vector<std::size_t> values;
    int draws = 0;
    RecommendationsList::Draw Draw() {
        return [this](std::size_t n) {
            // With {0, 0, 2} the draws give 0, 0, 2, 2 and so on. The list needs at least one
            // value: for an empty one size() - 1 wraps round and the index falls outside.
            const std::size_t v = values[std::min<std::size_t>(static_cast<std::size_t>(draws), values.size() - 1)];
            ++draws;
            // The modulo turns a scripted value into an index below n. It needs n above 0, which
            // fits the first row of the table below: no candidates, no draw.
            return v % n;
        };
    }
};

class Recommendations : public PlayersTest {
protected:
    // Touches reach the app through the input system, which comes with the runtime's systems.
    Recommendations() {
        // Reset first: the assignment alone would build the new runtime while the old one still
        // exists.
        rt.reset();
        rt = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, true});
    }
    ContentRecommendations* Scene() {
        // The builder runs as part of the load, so the step has to come before the search for the
        // component.
        SceneManager::RegisterBuilder(
            "Song", [](platform::Scene&) { Object::Create("Recommender")->AddComponent<ContentRecommendations>(); });
        SceneManager::LoadAsync("Song");
        Step();
        return platform::FindObjectOfType<ContentRecommendations>();
    }
    static size_t Dialogs() { return platform::FindObjectsOfType<RecommendationsDialog>().size(); }
};

} // namespace

TEST(RecommendationPicks, AnotherContentWhenThereIsOneElseTheOnlyOne) {
    const ContentPtr current = MakeContent(1, Kind::Song), other = MakeContent(2, Kind::Song),
                     third = MakeContent(3, Kind::Song);
    struct Row {
        const char* what;
        std::vector<ContentPtr> candidates;
        std::vector<std::size_t> draws;
        int wantID; // 0: none
        int wantDraws;
    };
    // A single candidate other than the current content is taken without a draw. Otherwise the
    // current one is drawn again until another comes up: {0, 0, 2} hits content 1 twice, then
    // content 3, in three draws. The redraws are bounded, and the bound grows with the candidates:
    // 22 draws for one, 43 for two, after which the current content is accepted.
    const Row rows[] = {
        {"no candidates", {}, {0}, 0, 0},
        {"one other", {other}, {0}, 2, 0},
        {"only the current one", {current}, {0}, 1, 22},
        {"current drawn first", {current, other, third}, {0, 0, 2}, 3, 3},
        {"current drawn every time", {current, other}, {0}, 1, 43},
    };
    for (const Row& r : rows) {
        Script script{r.draws};
        const ContentPtr pick = RecommendationsList::Pick(r.candidates, current, script.Draw());
        EXPECT_EQ(pick ? pick->ID : 0, r.wantID) << r.what;
        EXPECT_EQ(script.draws, r.wantDraws) << r.what;
    }
}

TEST_F(Recommendations, TouchesKeepTheIdleWaitFromEndingThenItOpensOnce) {
    ContentRecommendations* recommender = Scene();
    ASSERT_NE(recommender, nullptr);
    recommender->LoadIfIdle();
    // A touch every 4 seconds for 20 seconds: never 5 seconds untouched.
    for (int second = 0; second < 20; ++second) {
        // Taps fall at the start of seconds 3, 7, 11, 15 and 19, so the longest untouched stretch
        // is 4 seconds and the loop ends 1 second after the last tap.
        if (second % 4 == 3) platform::Input::Tap({10, 10});
        for (int f = 0; f < 10; ++f) rt->Step(0.1);
    }
    EXPECT_EQ(Dialogs(), 0u);
    // These 5.2 seconds make 6.2 since the last tap, past the 5 second wait.
    for (int f = 0; f < 52; ++f) rt->Step(0.1);
    EXPECT_EQ(Dialogs(), 1u);
    recommender->Load();
    recommender->LoadIfIdle();
    // Six more seconds, longer than the idle wait, so a second wait started by LoadIfIdle would
    // have run out by now.
    for (int f = 0; f < 60; ++f) rt->Step(0.1);
    EXPECT_EQ(Dialogs(), 1u) << "at most once per scene";
}

TEST_F(Recommendations, LoadTwiceShowsOneDialogWithTheTitle) {
    auto song = std::const_pointer_cast<Content>(MakeContent(4, Kind::Song));
    song->Title = "أغنية الألوان 4";
    LandingPageMaster::content = song;
    ContentRecommendations* recommender = Scene();
    recommender->Load();
    // Called again in the same frame, so the first call must already count before the dialog has
    // had a frame of its own.
    recommender->Load();
    Step();
    ASSERT_EQ(Dialogs(), 1u);
    auto* dialog = platform::FindObjectOfType<RecommendationsDialog>();
    ASSERT_TRUE(dialog->CurrentContentTitle);
    // The label holds the title as ArabicFix converts it, so the expected text goes through the
    // same conversion.
    EXPECT_EQ(dialog->CurrentContentTitle->text(), ArabicFix::Fix("أغنية الألوان 4"));
}

TEST_F(Recommendations, CloseLeadsAStoryToItsLandingPageAndRestartToTheLoaderScene) {
    using Velmoro::Engine::ScenesMaster;
    for (const char* scene : {"ContentLanding", "main.2.3", "ContentLoader", "Song"})
        SceneManager::RegisterBuilder(scene, [](platform::Scene&) {});
    struct Row {
        Kind kind;
        bool restart;
        const char* scene;
    };
    for (const Row& r : {Row{Kind::Story, false, "ContentLanding"}, Row{Kind::Song, false, "main.2.3"},
                         Row{Kind::Activity, false, "main.2.3"}, Row{Kind::Story, true, "ContentLoader"}}) {
        // Going back to Song for each row matters: two rows in succession expect main.2.3, and the
        // second would pass without any click if the scene were still the one left by the first.
        SceneManager::LoadAsync("Song"); // a content's scene, where the dialog opens
        Step();
        LandingPageMaster::content = MakeContent(5, r.kind);
        Object* host = Object::Create("Dialog");
        auto* dialog = host->AddComponent<RecommendationsDialog>();
        if (r.restart) dialog->OnClickRestart();
        else dialog->OnClickClose();
        // The dialog goes with the scene it was opened in.
        ASSERT_TRUE(StepUntil([&] { return SceneManager::ActiveSceneName() == r.scene; }, 20)) << r.scene;
    }
}
