// The composition root: every hook the running app needs is filled, the open ones say what they
// wait for, and the connections it makes work end to end.
#include "app/App.h"
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/actions/CallableFunc.h"
#include "app/foundation/analytics/Analytics.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/settings/SettingsSeams.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/StartupSteps.h"
#include "app/library/filters/FilterSeams.h"
#include "app/library/home/ContentListLoader.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/FilterMenu.h"
#include "app/library/home/TagChips.h"
#include "app/library/progress/BadgesMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/model/CatalogueHooks.h"
#include "app/model/Collection.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using Velmoro::Engine::Repository::ContentListLoader;
using Velmoro::Engine::Ver_2::CatalogueHooks;

namespace {

// Every hook table starts empty, as in a process where nothing has been wired yet.
class AppInstall : public ::testing::Test {
protected:
    AppInstall() {
        // The folder is set before the preferences are closed, so the next use of the store opens
        // in this test's own folder and not in one an earlier test had open.
        platform::Settings::MutableCommand().dataDir = data.Str();
        platform::storage::Preferences::Close();
        ResetHooks();
    }
    ~AppInstall() override {
        // This body runs before the members are destroyed, so the preferences are closed while
        // their folder still exists. Settings are reset and loaded again because they are shared
        // by the process and tests change them.
        ResetHooks();
        platform::storage::Preferences::Close();
        platform::Settings::MutableCommand().dataDir.clear();
        platform::Settings::Reset();
        platform::Settings::LoadDefaults();
    }
    // Runs before and after each test, since the tables are static and would carry one test's
    // connections into the next. A new hook table must be cleared here too, or the check that
    // nothing is set before Install depends on test order.
    static void ResetHooks() {
        CatalogueHooks::Reset();
        StartupSteps::Reset();
        FoundationSeams::Reset();
        SettingsSeams::Reset();
        Analytics::Choices() = {};
        ContentListLoader::ResetSeams();
        Velmoro::Engine::Filter::FilterSeams::Reset();
        Velmoro::Engine::Ver15::PlayRandomClipLanguageBased::CurrentContent = nullptr;
    }

    // Declared before the runtime and so destroyed after it; the folder is still there while the
    // runtime shuts down.
    platform::testing::TempDir data;
    platform::Runtime runtime{{true, false}};
};

TEST_F(AppInstall, FillsEveryHookTheRunningAppNeedsAndLeavesOnlyTheWaitingOnesOpen) {
    for (const App::Hook& hook : App::Hooks()) EXPECT_FALSE(hook.set) << hook.name << " is set before Install";
    App::Install();
    const auto hooks = App::Hooks();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(hooks.empty());
    for (const App::Hook& hook : hooks) {
        // Checks both directions. A hook with no mark must be set, and one that names what it
        // waits for must still be open, so connecting it later fails here until its mark is
        // removed.
        if (hook.waitsFor.empty()) EXPECT_TRUE(hook.set) << hook.name << " is left unset";
        else EXPECT_FALSE(hook.set) << hook.name << " is set: drop its mark (" << hook.waitsFor << ")";
    }
}

TEST_F(AppInstall, HomeLoadsRaiseTheStartAppScoreAndCompletionsReachTheCatalogue) {
    App::Install();
    // Runs the startup step that Install connected, as the app would, before any score is raised.
    StartupSteps::Run(StartupSteps::Current().InitBadges);
    for (int load = 1; load <= 3; ++load) {
        // Stands for one load of the home list; each call must add exactly one to the score, which
        // goes 1, 2, 3.
        ContentListLoader::RegisterStartApp();
        EXPECT_EQ(BadgesMaster::Instance()->Score(AchievementType::StartApp), load);
    }
    // The score is also in the stored preferences, as JSON keyed by the achievement's name, not
    // just in memory.
    EXPECT_EQ(VelmoroPrefs::GetString(BadgesMaster::ACHIEVEMENTS_SCORE_KEEPER_KEY, ""), R"({"StartApp":3})");

    // Checked before the event as well, so the true below can only come from the completion fired
    // in between.
    EXPECT_FALSE(CatalogueHooks::AnyContentCompleted());
    EventsMaster::Instance()->EventFired(EventsMaster::EventScope::Song, EventsMaster::EventType::Complete, "00000005");
    EXPECT_TRUE(CatalogueHooks::AnyContentCompleted());
}

TEST_F(AppInstall, TheSettingsAndTheSplashReachTheHomeListAndItsFilterMenu) {
    App::Install();
    // The flag is static and may hold a value from earlier, so it is set to the opposite of what
    // the hook must produce.
    ContinousContentListView::ShouldUpdateLanguauge = false;
    SettingsSeams::Current().MarkHomeListLanguageChanged();
    EXPECT_TRUE(ContinousContentListView::ShouldUpdateLanguauge);
    ContinousContentListView::ShouldUpdateLanguauge = false;

    auto* menu = platform::Object::Create("Menu")->AddComponent<FilterMenu>();
    auto* button = platform::Object::Create("Favorites", &menu->object())->AddComponent<SelectionFilter>();
    SettingsSeams::Current().SetMenuDefaultFilter(menu->object(), button->object());
    // The hook is given plain objects; the menu must end up with the SelectionFilter component
    // found on the button.
    EXPECT_EQ(menu->DefaultFilter.Get(), button);

    // Both values are set away from the ones expected, so the checks show that the splash step
    // changed them.
    ContinousContentListView::IsCollabsed = false;
    ContinousContentListView::CurrentListingMode = ListingMode::Favorites;
    StartupSteps::Run(StartupSteps::Current().ResetHomeList);
    EXPECT_TRUE(ContinousContentListView::IsCollabsed);
    EXPECT_EQ(ContinousContentListView::CurrentListingMode, ListingMode::Velmoro);
}

TEST_F(AppInstall, AnEnglishInterfaceWithTheContentLanguageAllGivesTheEnglishCollectionFiles) {
    App::Install();
    platform::Settings::Set("contentServerOrigin", "http://cdn.test");
    auto& table = platform::text::Localization::Shared();
    // The language table is shared by the process, so the language found here is put back at the
    // end of the test.
    const std::string previous = table.CurrentLanguage();
    Velmoro::Engine::Ver_2::Collection collection;
    collection.ID = 5;
    for (const char* language : {"Arabic", "English"}) {
        table.SetCurrentLanguage(language);
        // Just the interface language changes between rounds. English adds an "E" after the
        // number, which is the ID padded to eight digits: 5 gives 00000005E for English and
        // 00000005 for Arabic.
        const std::string e = std::string(language) == "English" ? "E" : "";
        EXPECT_EQ(collection.CoverURL(), "http://cdn.test/engine-2-assets/Collections/Images/00000005" + e + ".png");
        EXPECT_EQ(collection.VOAudioURL(), "http://cdn.test/engine-2-assets/Collections/Audio/00000005" + e + ".mp3");
    }
    table.SetCurrentLanguage(previous);
}

TEST_F(AppInstall, TheHomeOrderAsksTheQueueAndTheStoreAndStoredArchivesAreOpenedByTheStore) {
    App::Install();
    auto make = [](int id) {
        auto c = std::make_shared<Velmoro::Engine::Ver_2::Content>();
        c->ID = id;
        // Has to match the version stored for the archive further down.
        c->EntityVersion = 2;
        return c;
    };
    auto queued = make(1), stored = make(2), other = make(3);
    Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager::Instance()->DownloadStory(queued);
    const std::string path = AssetsBundleLoader::AssetBundlePath(*stored);
    // The content does not matter for the ordering, but it makes the archive fail to open in the
    // second half of the test.
    platform::testing::WriteFile(path, "not an archive");
    // The file alone is not the whole picture: the version kept beside it is set to 2, the same as
    // the content's EntityVersion.
    platform::storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*stored), 2);
    std::vector<int> order;
    // Passed in as 3, 2, 1, so the sort has to move items: the stored one comes first, then the
    // queued one, then the rest.
    for (const auto& c : ContentListLoader::SortContent({other, stored, queued})) order.push_back(c->ID);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));

    // A stored file that does not open is removed by the archive store.
    platform::LogCapture log;
    platform::RoutineHandle handover =
        AssetsBundleLoader::Instance()->StartRoutine(AssetsBundleLoader::Instance()->LoadAssetBundleFromFile(stored));
    // The archive opens on the loading worker, in real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Stepping moves only the runtime's own clock, so the short sleep gives the worker real time
    // to finish. The deadline of 10 seconds keeps a stuck load from hanging the test run.
    while (handover.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        runtime.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Tells a finished load from a loop that ran into the deadline.
    EXPECT_FALSE(handover.IsRunning());
    // A failed load must also drop its loading mark, here for content 2.
    EXPECT_FALSE(AssetsBundleLoader::Instance()->IsLoading(2));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "does not open and is removed"));
    EXPECT_FALSE(AssetsBundleLoader::IsCached(*stored));
}

} // namespace
