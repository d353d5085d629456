// A fresh install against the demo content server: the splash, the first-run landing page, its
// skip, and the home scene with the catalogue loaded; then a second start with the network off that
// goes straight home from the saved copies.
#include "app/App.h"
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/Downloader.h"
#include "app/catalogue/TagRepository.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/foundation/startup/LandingPage_Authuntication.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/foundation/startup/StartupSteps.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/covers/CoverParts.h"
#include "app/library/covers/DownloadingBar.h"
#include "app/library/covers/FavoriteBtn.h"
#include "app/library/filters/Favorite.h"
#include "app/library/filters/FilterNull.h"
#include "app/library/home/ContentListLoader.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/DeleteControls.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/CollectionCoverView.h"
#include "app/library/list/EntityCast.h"
#include "app/library/list/EntityViewHolder.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/DemoContent.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

using Velmoro::Engine::Repository::ContentListLoader;
using Velmoro::Engine::Repository::ContentRepository;
using Velmoro::Engine::Repository::TagRepository;

using e2e::AppRun;

namespace {

class FirstRun : public e2e::E2eTest {
protected:
    // Opens the first collection in view and brings its first story that is not stored to the
    // middle of the screen; that story's cover, or none (with the failure said).
    static ContentCoverView* UnstoredStoryCoverInView(AppRun& app) {
        return app.StoryCoverInView(
            [](const Velmoro::Engine::Ver_2::Content& c) { return !AssetsBundleLoader::IsCached(c); });
    }
};

TEST_F(FirstRun, FreshInstallGoesThroughTheLandingPageHomeThenOfflineStartGoesHomeFromSavedCopies) {
    size_t demoContents = 0;
    {
        AppRun app;
        ASSERT_TRUE(app.StepUntil([&] { return app.Reached("LandingPage"); }))
            << "the first run opens the landing page";
        EXPECT_FALSE(app.Reached("main.2.3"));
        ASSERT_NE(TagRepository::TagsCache(), nullptr);
        EXPECT_TRUE(ContentRepository::HasContent());

        auto* landing = platform::FindObjectOfType<LandingPage_Authuntication>();
        ASSERT_NE(landing, nullptr);
        landing->Skip();
        ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; })) << "home with the catalogue loaded";
        EXPECT_TRUE(VelmoroPrefs::GetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY));
        demoContents = app.contents.size();
        EXPECT_GE(demoContents, 50u);
        EXPECT_FALSE(app.collections.empty());
        EXPECT_TRUE(TagRepository::HasTags());
        // The home list's pictures and voice-overs are fetched (and answered) before the run ends.
        ASSERT_TRUE(app.StepUntil([&] { return !app.ShownCovers().empty(); })) << "the home list shows its covers";
        app.StepUntil([] { return false; }, 0.3);
        // The splash and then the home load each fetched the catalogue once.
        EXPECT_EQ(server_->RequestsTo("/engine-2-assets/API/V2.4/Android.json").size(), 2u);
    }

    platform::Settings::Set("networkReachable", false);
    server_->ClearRequests();
    {
        AppRun app;
        ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; })) << "straight home, offline";
        EXPECT_FALSE(app.Reached("LandingPage"));
        EXPECT_EQ(app.contents.size(), demoContents);
        EXPECT_FALSE(app.collections.empty());
        EXPECT_TRUE(TagRepository::HasTags());
        EXPECT_TRUE(app.StepUntil([&] { return !app.ShownCovers().empty(); })) << "covers from their saved copies";
        for (const auto& request : server_->Requests()) ADD_FAILURE() << "offline, yet asked for " << request.path;
    }
}

// The screen a child sees at home: the demo catalogue's collections with their pictures; a tap on
// a collection opens it and a second tap closes it; a heart tapped on a content puts it in the
// favourites, which the favourites button then lists.
TEST_F(FirstRun, HomeShowsTheCatalogueOpensACollectionOnATapAndListsAFavouredContent) {
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk()) << "a fresh installation asks about notifications on the first home";
    ASSERT_TRUE(app.StepUntil([&] { return !app.ShownCovers().empty(); })) << "covers with their pictures";
    auto* home = platform::FindObjectOfType<ContinousContentListView>();
    auto* list = platform::FindObjectOfType<BasicVelmoroContentList>();
    ASSERT_TRUE(home && list);
    ASSERT_FALSE(home->CleanedCollections.empty());
    EXPECT_EQ(list->GetItems(), home->CleanedCollections) << "collapsed: one cover per collection, and dividers";
    for (const auto& e : home->CleanedCollections) {
        if (e->CachedType() != Velmoro::Engine::Ver_2::EntityKind::Collection) continue;
        EXPECT_TRUE(
            std::any_of(app.collections.begin(), app.collections.end(), [&](const auto& c) { return c->ID == e->ID; }));
    }

    // The covers are drawn: the picture's area on screen holds many colours, not a blank card. A
    // busy machine draws fewer frames in a given time, so the check waits for the frames, not a time.
    auto blankCovers = [&] {
        std::vector<int> blank;
        for (CollectionCoverView* cover : app.ShownCovers()) {
            const platform::Rect area = cover->CoverImage->ScreenRect();
            const platform::Image pixels = platform::RenderSystem::Current()->ReadPixels(area);
            std::set<std::uint32_t> colours;
            for (size_t i = 0; i + 3 < pixels.rgba.size(); i += 4 * 7)
                colours.insert(pixels.rgba[i] << 16 | pixels.rgba[i + 1] << 8 | pixels.rgba[i + 2]);
            if (colours.size() < 20u) blank.push_back(cover->Collection->ID);
        }
        return blank;
    };
    app.StepUntil([&] { return blankCovers().empty(); }, 10);
    EXPECT_EQ(blankCovers(), std::vector<int>{}) << "collections whose cover is blank on screen";

    // A tap on a cover in full view opens its collection.
    auto tapVisibleCover = [&] {
        for (CollectionCoverView* cover : app.ShownCovers())
            if (auto point = platform::Input::ScreenPointOf(cover->object());
                point && point->x > 0 && point->x < platform::RenderSystem::Current()->Width())
                return platform::Input::TapObject(cover->object());
        return false;
    };
    ASSERT_TRUE(tapVisibleCover());
    ASSERT_TRUE(app.StepUntil([&] { return !ContinousContentListView::IsCollabsed && !home->IsScrolling(); }));
    EXPECT_EQ(list->GetItems(), ContinousContentListView::CleanedEntities) << "expanded: every collection's contents";

    // A heart on a content row in view.
    FavoriteBtn* heart = nullptr;
    for (int i = 0; i < list->VisibleItemsCount() && !heart; ++i)
        if (auto* row = list->HolderAtVisible(i); row && dynamic_cast<ContentViewHolder*>(row))
            if (auto* b = row->Root()->GetComponentInChildren<FavoriteBtn>();
                b && platform::Input::ScreenPointOf(b->object())->x > 0)
                heart = b;
    ASSERT_NE(heart, nullptr) << "a content row with its heart in view";
    const int favoured = heart->id;
    ASSERT_FALSE(Velmoro::Engine::Filter::Favorite::IsFavorite(favoured));
    ASSERT_TRUE(platform::Input::TapObject(heart->object()));
    // The tap takes its frames (down, then up) however long they last.
    EXPECT_TRUE(app.StepUntil(
        [&] { return !platform::Input::InjectionPending() && Velmoro::Engine::Filter::Favorite::IsFavorite(favoured); },
        10))
        << "the heart's tap favours its content";

    // Any collection cover closes the list again.
    ASSERT_TRUE(app.StepUntil([&] { return tapVisibleCover(); }));
    ASSERT_TRUE(app.StepUntil([&] { return ContinousContentListView::IsCollabsed && !home->IsScrolling(); }));
    EXPECT_EQ(list->GetItems(), home->CleanedCollections);

    auto* favourites = platform::Object::FindByName("Favorites");
    ASSERT_NE(favourites, nullptr);
    ASSERT_TRUE(platform::Input::TapObject(*favourites));
    ASSERT_TRUE(app.StepUntil([&] { return ContinousContentListView::CurrentListingMode == ListingMode::Favorites; }));
    ASSERT_EQ(list->GetItems().size(), 1u);
    EXPECT_EQ(list->GetItems()[0]->ID, favoured);
}

// A tap on a story's cover that is not stored downloads it: the cover's bar shows and follows the
// download, and once it is done the cover shows the story stored and the next tap opens it.
TEST_F(FirstRun, ATapOnAStoryCoverDownloadsItWithTheBarFollowingThenTheCoverShowsItStored) {
    using Velmoro::Engine::Ver15::DownloadModule::DownloadInProgressNotification;
    using Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager;
    using Velmoro::Engine::Ver15::DownloadModule::DownloadsNotifications;
    WriteArchives();
    std::filesystem::create_directories("screenshots");
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk()) << "a fresh installation asks about notifications on the first home";
    ASSERT_TRUE(app.StepUntil([&] { return !app.ShownCovers().empty(); }));
    auto* home = platform::FindObjectOfType<ContinousContentListView>();
    auto* list = platform::FindObjectOfType<BasicVelmoroContentList>();
    ContentCoverView* cover = UnstoredStoryCoverInView(app);
    ASSERT_NE(cover, nullptr) << "a story cover in view, not stored";
    const auto story = cover->content;
    auto* bar = cover->GetComponentInChildren<ContentCoverDownloadingBar>(true);
    auto* image = cover->GetComponentInChildren<ContentCoverImage>(true);
    ASSERT_TRUE(bar && image && image->DownloadIcon);
    EXPECT_FALSE(bar->object().activeSelf());
    EXPECT_TRUE(image->DownloadIcon->enabled()) << "the download mark of a story not stored";

    // What the bar reads at each progress post of this story.
    std::vector<std::string> read;
    auto* listener = platform::Object::Create("ProgressListener")->AddComponent<platform::Component>();
    platform::NotificationCenter::AddObserver(
        *listener, DownloadsNotifications::OnDownloadInProgress, [&](const platform::Notification& n) {
            const auto* p = n.Payload<DownloadInProgressNotification>();
            if (p && p->Story && p->Story->ID == story->ID && bar->object().activeInHierarchy())
                read.push_back(bar->LoaderPercentageText->text());
        });
    // The archive comes in over about two seconds, so the bar has a run of progress to follow.
    server_->AddRule({ArchivePath(*story), 0, 0, -1, static_cast<double>(ArchiveSize(*story)) / 2});
    ASSERT_TRUE(platform::Input::TapObject(cover->object()));
    ASSERT_TRUE(app.StepUntil([&] { return DownloadQueueManager::Instance()->IsStoryDownloading(story); }, 5));
    EXPECT_TRUE(bar->object().activeInHierarchy());
    app.StepUntil([&] { return read.size() > 3 && read.back() != "1 %"; }, 10);
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/Cover-Downloading.png");
    // The picture of the bar's place on screen: drawn during the download, gone after it.
    const platform::Rect barArea = bar->LoaderPercentageText->ScreenRect();
    const platform::Image during = platform::RenderSystem::Current()->ReadPixels(barArea);
    ASSERT_TRUE(app.StepUntil([&] { return !DownloadQueueManager::Instance()->IsStoryDownloading(story); }, 60));
    app.StepUntil([] { return false; }, 0.3);
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/Cover-Downloaded.png");
    const platform::Image after = platform::RenderSystem::Current()->ReadPixels(barArea);
    ASSERT_FALSE(during.Empty());
    EXPECT_NE(during.rgba, after.rgba) << "the bar shows in the picture during the download and not after it";

    ASSERT_GT(read.size(), 3u) << "the bar heard the story's progress";
    EXPECT_NE(read.back(), read.front()) << "and moved";
    EXPECT_EQ(read.back(), bar->LoaderPercentageText->text());
    for (size_t i = 1; i < read.size(); ++i) EXPECT_GE(std::stoi(read[i]), std::stoi(read[i - 1])) << "never back";
    EXPECT_TRUE(AssetsBundleLoader::IsCached(*story)) << "stored at the catalogue's version";
    EXPECT_FALSE(bar->object().activeSelf()) << "the bar goes with the download";
    if (cover->content == story) {
        EXPECT_FALSE(image->DownloadIcon->enabled()) << "the cover shows it stored";
    }

    // Stored now: the next tap goes to the content's landing page, no download, no dialog; then
    // back home, where the list comes back as it was left.
    if (cover->content == story) {
        ASSERT_TRUE(platform::Input::TapObject(cover->object()));
        ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() == "ContentLanding"; }, 5));
        EXPECT_FALSE(DownloadQueueManager::Instance()->IsStoryDownloading(story));
        EXPECT_EQ(platform::FindObjectOfType<PopupDialog>(), nullptr);
        app.homeLoaded = false;
        Velmoro::Engine::ScenesMaster::Instance()->LoadScene(Velmoro::Engine::ScenesMaster::VelmoroScenes::Home);
        ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
        app.StepUntil([] { return false; }, 0.3);
        home = platform::FindObjectOfType<ContinousContentListView>();
        list = platform::FindObjectOfType<BasicVelmoroContentList>();
        ASSERT_TRUE(home && list);
    }

    // The stored-contents filter lists it with its delete control; "Yes" deletes it, and the
    // delete-downloads button goes once nothing is stored.
    auto* trash = platform::Object::FindByName("Trash");
    ASSERT_TRUE(trash && trash->activeSelf());
    auto* stored = platform::Object::FindByName("Downloaded");
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(platform::Input::TapObject(*stored));
    ASSERT_TRUE(app.StepUntil([&] { return ContinousContentListView::CurrentListingMode == ListingMode::Offline; }));
    app.StepUntil([] { return false; }, 0.6);
    ASSERT_EQ(list->GetItems().size(), 1u);
    ContentViewDeleteBtn* control = nullptr;
    for (int i = 0; i < list->VisibleItemsCount() && !control; ++i)
        if (auto* row = list->HolderAtVisible(i); row && dynamic_cast<ContentViewHolder*>(row))
            control = row->Root()->GetComponentInChildren<ContentViewDeleteBtn>(true);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->btn->enabled()) << "shown by the stored-contents filter";
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/Cover-Stored.png");
    ASSERT_TRUE(platform::Input::TapObject(control->object()));
    app.StepUntil([] { return false; }, 0.2);
    auto* confirm = platform::FindObjectOfType<PopupDialog>();
    ASSERT_NE(confirm, nullptr);
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/Cover-DeleteDialog.png");
    ASSERT_TRUE(platform::Input::TapObject(confirm->LeftBtn->gameObject()));
    ASSERT_TRUE(app.StepUntil([&] { return !AssetsBundleLoader::IsCached(*story); }, 5));
    app.StepUntil([] { return false; }, 0.3);
    EXPECT_TRUE(list->GetItems().empty() || list->GetItems()[0]->ID != story->ID) << "it leaves the stored list";
    EXPECT_FALSE(trash->activeSelf()) << "nothing stored any more";
    ASSERT_TRUE(home->DownloadedEmptyState);
    EXPECT_TRUE(home->DownloadedEmptyState->activeSelf()) << "the empty state once the last stored content goes";

    // Another list puts the delete controls away: favourites, then the whole library again.
    ASSERT_TRUE(platform::Input::TapObject(*platform::Object::FindByName("Favorites")));
    ASSERT_TRUE(app.StepUntil([&] { return ContinousContentListView::CurrentListingMode == ListingMode::Favorites; }));
    EXPECT_FALSE(home->DownloadedEmptyState->activeSelf());
    home->Filter(std::make_shared<Velmoro::Engine::Filter::FilterNull>());
    app.StepUntil([] { return false; }, 0.6);
    int controls = 0;
    for (auto* c : home->object().GetComponentsInChildren<ContentViewDeleteBtn>(true)) {
        if (!c->btn) continue; // a cover never shown yet
        ++controls;
        EXPECT_FALSE(c->btn->enabled()) << "a delete control left on";
    }
    EXPECT_GT(controls, 0);
}

TEST_F(FirstRun, ACutArchiveTransferLeavesNothingStoredAndTheCoverOffersTheDownloadAgain) {
    using Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager;
    WriteArchives();
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk()) << "a fresh installation asks about notifications on the first home";
    ASSERT_TRUE(app.StepUntil([&] { return !app.ShownCovers().empty(); }));
    ContentCoverView* cover = UnstoredStoryCoverInView(app);
    ASSERT_NE(cover, nullptr);
    const auto story = cover->content;
    auto* image = cover->GetComponentInChildren<ContentCoverImage>(true);
    ASSERT_TRUE(image && image->DownloadIcon);

    // The server announces the whole archive and closes after half of it.
    server_->AddRule({ArchivePath(*story), 0, 0, ArchiveSize(*story) / 2, 0});
    ASSERT_TRUE(platform::Input::TapObject(cover->object()));
    ASSERT_TRUE(app.StepUntil([&] { return DownloadQueueManager::Instance()->IsStoryDownloading(story); }, 5));
    ASSERT_TRUE(app.StepUntil([&] { return !DownloadQueueManager::Instance()->IsStoryDownloading(story); }, 30));
    app.StepUntil([] { return false; }, 0.3);
    EXPECT_FALSE(AssetsBundleLoader::IsCached(*story));
    EXPECT_FALSE(std::filesystem::exists(AssetsBundleLoader::AssetBundlePath(*story))) << "no cut archive stored";
    ASSERT_EQ(cover->content, story);
    EXPECT_TRUE(image->DownloadIcon->enabled()) << "the cover still offers the download";

    // The next tap downloads it again, whole this time.
    server_->ClearRules();
    ASSERT_TRUE(platform::Input::TapObject(cover->object()));
    ASSERT_TRUE(app.StepUntil([&] { return DownloadQueueManager::Instance()->IsStoryDownloading(story); }, 5));
    ASSERT_TRUE(app.StepUntil([&] { return !DownloadQueueManager::Instance()->IsStoryDownloading(story); }, 30));
    EXPECT_TRUE(AssetsBundleLoader::IsCached(*story));
}

TEST_F(FirstRun, LeavingHomeAndComingBackRestoresTheListWhereTheChildLeftIt) {
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.StepUntil([&] { return !app.ShownCovers().empty(); }));
    auto* list = platform::FindObjectOfType<BasicVelmoroContentList>();
    ASSERT_NE(list, nullptr);
    const double opened = list->GetNormalizedPosition();
    // Half-way along, then to the settings and home again.
    list->SetNormalizedPosition(0.5);
    app.StepUntil([] { return false; }, 0.3);
    const double left = list->GetNormalizedPosition();
    ASSERT_GT(std::abs(left - opened), 0.1) << "the list moved";
    Velmoro::Engine::ScenesMaster::Instance()->LoadScene(Velmoro::Engine::ScenesMaster::VelmoroScenes::Settings);
    ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() == "Settings"; }, 5));
    app.homeLoaded = false;
    Velmoro::Engine::ScenesMaster::Instance()->LoadScene(Velmoro::Engine::ScenesMaster::VelmoroScenes::Home);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    app.StepUntil([] { return false; }, 0.3);
    list = platform::FindObjectOfType<BasicVelmoroContentList>();
    ASSERT_NE(list, nullptr);
    EXPECT_NEAR(list->GetNormalizedPosition(), left, 0.02) << "where the child left it";
}

// With the stored default content language ("All") home keeps every content, a story or song
// without a twin in the other language too: the same ones the category filter finds.
TEST_F(FirstRun, UnderTheDefaultContentLanguageHomeKeepsContentsWithoutATwin) {
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    auto* home = platform::FindObjectOfType<ContinousContentListView>();
    ASSERT_TRUE(home && !home->AllContent.empty());
    int untwinned = 0;
    for (const auto& c : home->AllContent) {
        if (!c || c->hasTwin || c->Category == Velmoro::Engine::Ver_2::Category::CategoryType::Activity) continue;
        ++untwinned;
        EXPECT_NE(std::find(home->CleanedContent.begin(), home->CleanedContent.end(), c), home->CleanedContent.end())
            << c->ID << " without a twin is kept";
    }
    EXPECT_GT(untwinned, 0) << "the demo catalogue has stories or songs without a twin";
    EXPECT_EQ(home->CleanedContent.size(), home->AllContent.size());
}

// The parent switches the interface to English in the settings; the next start is in English,
// from the splash on.
TEST_F(FirstRun, TheInterfaceLanguageChosenInTheSettingsIsKeptAcrossARestart) {
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    auto& table = platform::text::Localization::Shared();
    const std::string first = table.CurrentLanguage();
    ASSERT_EQ(first, "Arabic") << "the app starts in Arabic";
    {
        AppRun app(true);
        ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
        Velmoro::Engine::ScenesMaster::Instance()->LoadScene(Velmoro::Engine::ScenesMaster::VelmoroScenes::Settings);
        ASSERT_TRUE(app.InScene("Settings"));
        app.StepUntil([] { return false; }, 0.5);
        ASSERT_TRUE(app.Tap(platform::Object::FindByName("AppLanguage")->Find("English")));
        ASSERT_EQ(table.CurrentLanguage(), "English");
    }
    // A new process starts with the table's own first language.
    table.SetCurrentLanguage(first);
    {
        AppRun app(true);
        ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() == "Splash"; }, 5));
        EXPECT_EQ(table.CurrentLanguage(), "English") << "applied at start";
        ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
        EXPECT_EQ(table.CurrentLanguage(), "English");
    }
    table.SetCurrentLanguage(first);
}

} // namespace
