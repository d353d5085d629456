// A story read from start to end through the whole app against the demo content server: home, a
// story's cover (download, then open), its landing page with a dialect chosen, play, every page in
// turn in auto mode on a stepped clock with the chosen dialect's narration, and the recommendations
// at the end; then a second start, offline, reads the same story from the stored archive.
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/landing/DialectBtn.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/library/landing/RecommendationsDialog.h"
#include "app/players/story/PagesList.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/render/RenderSystem.h"
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using e2e::AppRun;
using Velmoro::Engine::DialectBtn;
using Velmoro::Engine::LandingPageMaster;
using Velmoro::Engine::Ver_2::Content;
namespace Story = Velmoro::Engine::Contents::Story;

namespace {

class StoryRoad : public e2e::E2eTest {
protected:
    // From the landing page: play, then the first page on screen.
    static Story::PagesList* PlayFromLanding(AppRun& app) {
        if (!app.InScene("ContentLanding")) return nullptr;
        // The archive loads into memory behind the overlay before play can start the story.
        if (!app.StepUntil([] { return !LoadingBar::IsShown(); }, 20)) return nullptr;
        if (!app.Tap(platform::Object::FindByName("Play")) || !app.InScene("Story")) return nullptr;
        Story::PagesList* list = nullptr;
        app.StepUntil([&] {
            list = platform::FindObjectOfType<Story::PagesList>();
            return list && list->PageAt(0) && list->PageAt(0)->activeSelf() && !LoadingBar::IsShown();
        });
        return list && list->PageAt(0) ? list : nullptr;
    }
};

} // namespace

TEST_F(StoryRoad, EveryPageInTurnThenTheRecommendationsAndOfflineTheSameStoryAgain) {
    WriteArchives();
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    std::filesystem::create_directories("screenshots");
    int storyId = 0;
    ::DialectType chosen = ::DialectType::Classic;
    {
        AppRun app(true);
        ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
        ASSERT_TRUE(app.DismissPushSoftAsk());
        ASSERT_TRUE(app.StepUntil([&] { return !app.ShownCovers().empty(); }));
        // An Arabic story of several dialects that is not stored yet.
        ContentCoverView* cover = app.StoryCoverInView(
            [](const Content& c) { return !AssetsBundleLoader::IsCached(c) && c.AvailableDialects.size() > 1; });
        ASSERT_NE(cover, nullptr);
        const auto story = cover->content;
        storyId = story->ID;
        ASSERT_TRUE(app.Tap(&cover->object())) << "the first tap downloads";
        ASSERT_TRUE(app.StepUntil([&] { return AssetsBundleLoader::IsCached(*story); }, 60));
        app.StepUntil([] { return false; }, 0.3);
        ASSERT_TRUE(app.Tap(&cover->object())) << "the second tap opens";
        ASSERT_TRUE(app.InScene("ContentLanding"));

        // A dialect other than the one offered first.
        auto buttons = platform::FindObjectsOfType<DialectBtn>();
        ASSERT_EQ(buttons.size(), story->AvailableDialects.size());
        DialectBtn* other = buttons.back();
        chosen = other->DialectType;
        ASSERT_TRUE(app.Tap(&other->object()));
        ASSERT_EQ(LandingPageMaster::DialectType, chosen);

        Story::PagesList* list = PlayFromLanding(app);
        ASSERT_NE(list, nullptr) << "the story's first page shows";
        const int pages = list->PageCount();
        EXPECT_GE(pages, 6);
        EXPECT_LE(pages, 10);
        std::vector<int> shown{0};
        std::vector<std::string> narrations;
        auto narrationOf = [&](int index) {
            for (platform::Object* child : list->PageAt(index)->Children())
                if (child->name().rfind("Narration", 0) == 0 && child->activeSelf())
                    narrations.push_back(child->name());
        };
        narrationOf(0);
        list->OnPageChanged.AddListener([&](int index) {
            shown.push_back(index);
            narrationOf(index);
        });

        // Auto mode: each page turns when its narration has ended; the end brings the recommendations.
        ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/StoryMenu/TopRow/AutoModeBtn")));
        ASSERT_TRUE(
            app.StepUntil([] { return platform::FindObjectOfType<Velmoro::Engine::RecommendationsDialog>(); }, 120))
            << "reached page " << list->CurrentPageIndex() + 1 << " of " << pages;
        std::vector<int> every(static_cast<size_t>(pages));
        for (int i = 0; i < pages; ++i) every[static_cast<size_t>(i)] = i;
        EXPECT_EQ(shown, every);
        EXPECT_EQ(narrations,
                  std::vector<std::string>(static_cast<size_t>(pages), "Narration_" + platform::EnumToName(chosen)));
        app.Frames(3);
        platform::RenderSystem::Current()->SaveScreenshot("screenshots/StoryRoad-Recommendations.png");
        int offered = 0;
        for (ContentCoverView* c : platform::FindObjectsOfType<ContentCoverView>())
            if (c->object().IsChildOf(
                    &platform::FindObjectOfType<Velmoro::Engine::RecommendationsDialog>()->object())) {
                ++offered;
                ASSERT_TRUE(c->content);
                EXPECT_NE(c->content->ID, storyId);
            }
        EXPECT_EQ(offered, 3) << "an activity, a song and a story";
    }

    platform::Settings::Set("networkReachable", false);
    server_->ClearRequests();
    {
        AppRun app(true);
        ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
        ASSERT_TRUE(app.StepUntil([&] { return !app.ShownCovers().empty(); }));
        ContentCoverView* cover = app.StoryCoverInView([&](const Content& c) { return c.ID == storyId; });
        ASSERT_NE(cover, nullptr);
        ASSERT_TRUE(app.Tap(&cover->object()));
        Story::PagesList* list = PlayFromLanding(app);
        ASSERT_NE(list, nullptr) << "offline, the stored story opens";
        list->Next();
        ASSERT_TRUE(app.StepUntil([&] { return list->PageAt(1) && list->PageAt(1)->activeSelf(); }, 5));
        for (const auto& request : server_->Requests()) ADD_FAILURE() << "offline, yet asked for " << request.path;
    }
}
