// A story read from start to end through the whole app against the demo content server: home, a
// story's cover (download, then open), its landing page with a dialect chosen, play, every page in
// turn in auto mode on a stepped clock with the chosen dialect's narration, and the recommendations
// at the end; then a second start, offline, reads the same story from the stored archive. And a
// story read to its last page and closed with its close control: its start and end announced, and
// its completion in the progress record from the close on; and every way out of the
// recommendations ends the story once.
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/landing/DialectBtn.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/library/landing/RecommendationsDialog.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/story/PagesList.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/render/RenderSystem.h"
#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using e2e::AppRun;
using platform::services::RecordingAnalytics;
using Velmoro::Engine::DialectBtn;
using Velmoro::Engine::LandingPageMaster;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::ContentPtr;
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
    // From a fresh start: downloads the first story in view that `pick` takes and that is not
    // stored yet with a tap on its cover, then opens its landing page with a second tap.
    static ContentPtr OpenNewStory(AppRun& app, const std::function<bool(const Content&)>& pick) {
        if (!app.StepUntil([&] { return app.homeLoaded; }) || !app.DismissPushSoftAsk() ||
            !app.StepUntil([&] { return !app.ShownCovers().empty(); }))
            return nullptr;
        ContentCoverView* cover =
            app.StoryCoverInView([&](const Content& c) { return !AssetsBundleLoader::IsCached(c) && pick(c); });
        if (!cover) return nullptr;
        const auto story = cover->content;
        if (!app.Tap(&cover->object()) || !app.StepUntil([&] { return AssetsBundleLoader::IsCached(*story); }, 60))
            return nullptr;
        app.StepUntil([] { return false; }, 0.3);
        return app.Tap(&cover->object()) && app.InScene("ContentLanding") ? story : nullptr;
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
        // An Arabic story of several dialects.
        const auto story = OpenNewStory(app, [](const Content& c) { return c.AvailableDialects.size() > 1; });
        ASSERT_NE(story, nullptr) << "the first tap downloads, the second opens";
        storyId = story->ID;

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

TEST_F(StoryRoad, AStoryReadToItsLastPageAndClosedIsRecordedAsCompletedAtTheClose) {
    WriteArchives();
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    RecordingAnalytics recorder;
    AppRun app(true);
    const ContentPtr story = OpenNewStory(app, [](const Content&) { return true; });
    ASSERT_NE(story, nullptr) << "a story is stored and its landing page open";
    auto* events = EventsMaster::Instance();
    const int before = events->StoriesCompletedCounter();
    recorder.Clear();

    Story::PagesList* list = PlayFromLanding(app);
    ASSERT_NE(list, nullptr);
    const auto started = e2e::SentEvents(recorder, "content_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(e2e::PropertyOf<std::int32_t>(started[0], "id"), story->ID);

    // Page by page with the forward arrow, which reads in the story's direction.
    platform::Object* forward =
        platform::Object::FindByPath(Story::PagesList::ArabicStory() ? "/StoryMenu/LeftBtn" : "/StoryMenu/RightBtn");
    ASSERT_NE(forward, nullptr);
    const int pages = list->PageCount();
    for (int page = 1; page < pages; ++page) {
        ASSERT_TRUE(app.StepUntil([&] { return forward->activeInHierarchy(); }, 20)) << "the arrow on page " << page;
        ASSERT_TRUE(app.Tap(forward)) << "to page " << page + 1;
        ASSERT_TRUE(app.StepUntil([&] { return list->PageAt(page) && list->PageAt(page)->activeSelf(); }, 20))
            << "page " << page + 1 << " of " << pages << " shows";
    }
    EXPECT_FALSE(events->StoriesCompletedIDs().Contains(story->ID_string())) << "a story reports only at its close";
    EXPECT_EQ(events->StoriesCompletedCounter(), before);
    EXPECT_TRUE(e2e::SentEvents(recorder, "content_ended").empty());

    // Back one page, then the close control: the last page was shown, so the story counts as read.
    list->Prev();
    ASSERT_TRUE(app.StepUntil([&] { return list->PageAt(pages - 2) && list->PageAt(pages - 2)->activeSelf(); }, 20));
    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/StoryMenu/TopRow/CloseBtn")));
    ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() != "Story"; }, 20));
    EXPECT_TRUE(events->StoriesCompletedIDs().Contains(story->ID_string()));
    EXPECT_EQ(events->StoriesCompletedCounter(), before + 1);
    const auto ended = e2e::SentEvents(recorder, "content_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(e2e::PropertyOf<std::int32_t>(ended[0], "id"), story->ID);
    EXPECT_TRUE(e2e::PropertyOf<bool>(ended[0], "isCompleted"));
    EXPECT_GT(e2e::PropertyOf<double>(ended[0], "duration"), 0.0);
}

// A story read to its end brings the recommendations; each of their ways out (close, restart, a
// recommended content's cover) ends the story once, with its completion in the progress record.
TEST_F(StoryRoad, EveryWayOutOfTheRecommendationsEndsTheStoryOnceWithItsCompletion) {
    WriteArchives();
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    RecordingAnalytics recorder;
    AppRun app(true);
    const ContentPtr story = OpenNewStory(app, [](const Content&) { return true; });
    ASSERT_NE(story, nullptr);
    auto* events = EventsMaster::Instance();
    Story::PagesList* list = PlayFromLanding(app);
    ASSERT_NE(list, nullptr);

    enum class Way { Close, Restart, Cover };
    for (Way way : {Way::Close, Way::Restart, Way::Cover}) {
        SCOPED_TRACE(static_cast<int>(way));
        const int before = events->StoriesCompletedCounter();
        recorder.Clear();
        for (int page = list->CurrentPageIndex() + 1; page < list->PageCount(); ++page) {
            list->Next();
            ASSERT_TRUE(app.StepUntil([&] { return list->PageAt(page) && list->PageAt(page)->activeSelf(); }, 20));
        }
        Velmoro::Engine::RecommendationsDialog* dialog = nullptr;
        ASSERT_TRUE(app.StepUntil(
            [&] { return (dialog = platform::FindObjectOfType<Velmoro::Engine::RecommendationsDialog>()) != nullptr; },
            60));
        app.Frames(3);
        const std::string next = way == Way::Close     ? "ContentLanding"
                                 : way == Way::Restart ? "Story"
                                                       : "ContentLanding";
        if (way == Way::Cover) {
            // A recommended content: the first tap stores it, the second opens its landing page.
            ContentCoverView* cover = nullptr;
            for (ContentCoverView* c : platform::FindObjectsOfType<ContentCoverView>())
                if (c->object().IsChildOf(&dialog->object()) && c->content && !cover) cover = c;
            ASSERT_NE(cover, nullptr);
            const auto other = cover->content;
            ASSERT_TRUE(app.Tap(&cover->object()));
            ASSERT_TRUE(app.StepUntil([&] { return AssetsBundleLoader::IsCached(*other); }, 60));
            app.StepUntil([] { return false; }, 0.3);
            EXPECT_TRUE(e2e::SentEvents(recorder, "content_ended").empty()) << "a download is no way out";
            ASSERT_TRUE(app.Tap(&cover->object()));
        } else {
            ASSERT_TRUE(app.Tap(dialog->object().Find(way == Way::Close ? "Panel/Close" : "Panel/Restart")));
        }
        ASSERT_TRUE(app.StepUntil([&] { return app.scenes.back() == next && !LoadingBar::IsShown(); }, 20));
        app.Frames(3);
        const auto ended = e2e::SentEvents(recorder, "content_ended");
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(e2e::PropertyOf<std::int32_t>(ended[0], "id"), story->ID);
        EXPECT_TRUE(e2e::PropertyOf<bool>(ended[0], "isCompleted"));
        EXPECT_EQ(events->StoriesCompletedCounter(), before + 1);
        EXPECT_TRUE(events->StoriesCompletedIDs().Contains(story->ID_string()));
        if (way == Way::Close) list = PlayFromLanding(app);
        if (way == Way::Restart) {
            app.StepUntil([&] {
                list = platform::FindObjectOfType<Story::PagesList>();
                return list && list->PageAt(0) && list->PageAt(0)->activeSelf() && !LoadingBar::IsShown();
            });
        }
        if (way != Way::Cover) {
            ASSERT_NE(list, nullptr);
        }
    }
}
