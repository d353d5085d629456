// The home scene's catalogue load: the 30-minute rule, the offline dialog and its retry, the
// server that answers with nothing usable, the push prompt once per installation, and the
// standard content order.
#include "ServiceTestSupport.h"

#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/prefs/VelmoroPrefs.h"

using namespace catalogue_test;
using Velmoro::Engine::Ver_2::ContentPtr;
using namespace std::chrono_literals;

namespace {

// Replaces the loader's clock, dialogs and events by counters and switches held in the fixture.
// The hooks keep a pointer to it, so they are good for the length of one test.
class HomeLoadTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The loader reads the time from here, so a test passes 30 minutes by adding to now
        // instead of waiting.
        ContentListLoader::Now = [this] { return now; };
        ContentListLoader::RegisterStartAppEvent = [this] { ++startAppEvents; };
        ContentListLoader::ShowVelmoroSubscribeDialog = [this] {
            ++pushPrompts;
            // The answer tells the loader whether the dialog could be shown, and that decides
            // whether the prompt is remembered as done.
            return pushDialogShown;
        };
        ContentListLoader::ShowOfflineDialog = [this](std::function<void()> onRetry) {
            ++offlineDialogs;
            // Keeps the retry instead of running it, so that a test decides when the user presses
            // the button.
            retry = std::move(onRetry);
        };
        FoundationSeams::Current().ShowLoadingBar = [this] { overlay = true; };
        FoundationSeams::Current().HideLoadingBar = [this] { overlay = false; };
        ServeCatalogue({MinimalContent(1), MinimalContent(2)}, {CollectionRecord(10, {1})}, {TagRecord(1, "t")});
    }

    // Opens the home scene's loader; true when it raised OnDataLoaded within the time.
    bool LoadHome(double seconds = 10) {
        // Cleared first, because a test may open the home scene several times and each opening has
        // to raise its own event.
        loaded = false;
        auto* loader = platform::Object::Create("Home")->AddComponent<ContentListLoader>();
        loader->OnDataLoaded.AddListener([this](ContentListLoader::EntityList c, ContentListLoader::ContentList l) {
            loaded = true;
            collections = std::move(c);
            contents = std::move(l);
        });
        // A timeout gives false and no failure. Tests that expect the offline dialog use this with
        // a short time.
        return StepUntil([this] { return loaded; }, seconds);
    }

    ContentListLoader::Clock::time_point now = ContentListLoader::Clock::time_point(1700000000s);
    int startAppEvents = 0, pushPrompts = 0, offlineDialogs = 0;
    bool pushDialogShown = true;
    std::function<void()> retry;
    bool overlay = false, loaded = false;
    ContentListLoader::EntityList collections;
    ContentListLoader::ContentList contents;
};

TEST_F(HomeLoadTest, FirstLoadOfARunRefreshesThenThirtyMinutesKeepTheLists) {
    // As after start-up: the catalogue is already in memory, yet the first home load of the run
    // downloads it again.
    ASSERT_TRUE(Run(ContentRepository::DownloadAllContentData()));
    ASSERT_TRUE(Run(TagRepository::DownloadTagsData()));
    // This makes the second contents request: the first came from the start-up download above. The
    // list arrives as 2, 1, the reverse of the order served.
    ASSERT_TRUE(LoadHome());
    EXPECT_EQ(RequestsTo(kContentsPath), 2u);
    EXPECT_EQ(IdsOf(contents), (std::vector<int>{2, 1}));
    EXPECT_EQ(collections.size(), 1u);
    EXPECT_FALSE(overlay);
    const auto firstContents = contents;

    // Exactly 30 minutes later the copy is still used: the lists come at once, nothing is fetched.
    now += 30min;
    Server().ClearRequests();
    ASSERT_TRUE(LoadHome());
    EXPECT_EQ(RequestsTo(kContentsPath), 0u);
    EXPECT_EQ(contents, firstContents);

    // Past 30 minutes it refreshes.
    now += 1s;
    ASSERT_TRUE(LoadHome());
    EXPECT_EQ(RequestsTo(kContentsPath), 1u);
    EXPECT_EQ(RequestsTo(kTagsPath), 1u);
    EXPECT_EQ(startAppEvents, 3) << "one StartApp event on every load of the home scene";
}

// After 45 minutes the copy is old, but offline it is kept without a dialog. Its time is set to
// now although nothing was downloaded, so the next refresh is due 30 minutes from here, even if
// the network returns sooner.
TEST_F(HomeLoadTest, StaleCopyOfflineKeepsTheListsAndRestartsTheThirtyMinutes) {
    ASSERT_TRUE(LoadHome());
    const auto firstContents = contents;
    now += 45min;
    SetOnline(false);
    Server().ClearRequests();
    ASSERT_TRUE(LoadHome());
    EXPECT_EQ(IdsOf(contents), IdsOf(firstContents));
    EXPECT_EQ(Server().Requests().size(), 0u);
    ASSERT_TRUE(ContentListLoader::TimeOFCache);
    EXPECT_EQ(*ContentListLoader::TimeOFCache, now);
    EXPECT_FALSE(overlay);
    EXPECT_EQ(offlineDialogs, 0);
}

TEST_F(HomeLoadTest, NoCatalogueAndNoNetworkKeepsTheUserInTheOfflineDialogUntilARetryWorks) {
    SetOnline(false);
    EXPECT_FALSE(LoadHome(0.5));
    EXPECT_EQ(offlineDialogs, 1);
    ASSERT_TRUE(retry);

    // A retry while still offline shows the dialog again.
    std::exchange(retry, nullptr)();
    // The retry is taken out of the member before it runs, because showing the dialog again stores
    // a new callback there. Calling the member directly would overwrite the function while it
    // runs.
    ASSERT_TRUE(StepUntil([this] { return offlineDialogs == 2; }));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(Server().Requests().size(), 0u);

    SetOnline(true);
    std::exchange(retry, nullptr)();
    ASSERT_TRUE(StepUntil([this] { return loaded; }));
    EXPECT_EQ(IdsOf(contents), (std::vector<int>{2, 1}));
    EXPECT_EQ(offlineDialogs, 2);
    EXPECT_FALSE(overlay);
}

TEST_F(HomeLoadTest, TheAppsOwnOfflineDialogHasNoCloseButtonAndItsRetryLoadsTheCatalogue) {
    // With no hook set, the loader shows the app's own dialog, so this test covers the real
    // buttons. The left one is the retry. The close button may be missing or hidden, as long as
    // the user cannot leave without a catalogue.
    ContentListLoader::ShowOfflineDialog = nullptr;
    SetOnline(false);
    EXPECT_FALSE(LoadHome(0.5));
    PopupDialog* dialog = platform::FindObjectOfType<PopupDialog>();
    ASSERT_NE(dialog, nullptr);
    if (dialog->CloseBtn) {
        EXPECT_FALSE(dialog->CloseBtn->gameObject().activeSelf());
    }
    ASSERT_TRUE(dialog->LeftBtn);
    EXPECT_TRUE(dialog->LeftBtn->gameObject().activeSelf());

    SetOnline(true);
    dialog->LeftBtn->onClick.Invoke();
    ASSERT_TRUE(StepUntil([this] { return loaded; }));
    EXPECT_EQ(IdsOf(contents), (std::vector<int>{2, 1}));
    EXPECT_EQ(platform::FindObjectOfType<PopupDialog>(), nullptr) << "the button closed the dialog";
}

// The server answers correctly but with an empty list, which counts as no catalogue. The load must
// stop at the dialog: five more seconds bring no further request, and the second one comes from
// the retry.
TEST_F(HomeLoadTest, AServerWithNothingUsableWaitsForTheRetryInsteadOfFetchingAgain) {
    Serve(kContentsPath, "{\"list\":[]}");
    EXPECT_FALSE(LoadHome(1.0));
    EXPECT_EQ(RequestsTo(kContentsPath), 1u) << "one attempt, then the dialog";
    EXPECT_EQ(offlineDialogs, 1);
    Rt().StepFor(5.0);
    EXPECT_EQ(RequestsTo(kContentsPath), 1u);

    ServeCatalogue({MinimalContent(3)}, {}, {TagRecord(1, "t")});
    std::exchange(retry, nullptr)();
    ASSERT_TRUE(StepUntil([this] { return loaded; }));
    EXPECT_EQ(IdsOf(contents), (std::vector<int>{3}));
    EXPECT_EQ(RequestsTo(kContentsPath), 2u);
}

TEST_F(HomeLoadTest, AStaleRefreshThatEmptiesTheCatalogueGoesToTheRetryDialog) {
    ASSERT_TRUE(LoadHome());
    now += 31min;
    // The contents are still served well; a tags file that cannot be read is enough to send the
    // load to the dialog. The old lists are not shown in its place, unlike when the refresh finds
    // no network.
    Serve(kTagsPath, "<html>maintenance</html>");
    Server().ClearRequests();
    EXPECT_FALSE(LoadHome(1.0));
    EXPECT_EQ(RequestsTo(kTagsPath), 1u);
    EXPECT_EQ(offlineDialogs, 1);
    EXPECT_FALSE(overlay) << "the overlay is off while the dialog waits";
}

TEST_F(HomeLoadTest, PushPromptShowsOncePerInstallation) {
    ASSERT_TRUE(LoadHome());
    // One more frame after the data event, since the prompt may follow the event instead of coming
    // with it.
    Rt().Step(1.0 / 60);
    EXPECT_EQ(pushPrompts, 1);
    EXPECT_TRUE(VelmoroPrefs::GetBool(ContentListLoader::PushPromptKey));
    // Drops the state of the run but not the stored preference, which is what must keep the prompt
    // from coming back.
    ContentListLoader::ResetState(); // as a new run of the same installation
    ASSERT_TRUE(LoadHome());
    Rt().Step(1.0 / 60);
    EXPECT_EQ(pushPrompts, 1);
}

// The preference is written when the dialog reports that it was shown, not when it is asked for. A
// failed attempt leaves it unset, so the next run tries again and the count reaches 2.
TEST_F(HomeLoadTest, PushPromptThatCouldNotBeShownIsOfferedAgain) {
    pushDialogShown = false;
    ASSERT_TRUE(LoadHome());
    Rt().Step(1.0 / 60);
    EXPECT_EQ(pushPrompts, 1);
    EXPECT_FALSE(VelmoroPrefs::GetBool(ContentListLoader::PushPromptKey));
    pushDialogShown = true;
    ContentListLoader::ResetState();
    ASSERT_TRUE(LoadHome());
    Rt().Step(1.0 / 60);
    EXPECT_EQ(pushPrompts, 2);
    EXPECT_TRUE(VelmoroPrefs::GetBool(ContentListLoader::PushPromptKey));
}

// The key stays unset here, since no prompt was shown.
TEST_F(HomeLoadTest, PushPromptNeverShowsOnceNotificationsAreAccepted) {
    ContentListLoader::IsPushNotificationAccepted = [] { return true; };
    ASSERT_TRUE(LoadHome());
    Rt().Step(1.0 / 60);
    EXPECT_EQ(pushPrompts, 0);
    EXPECT_FALSE(VelmoroPrefs::GetBool(ContentListLoader::PushPromptKey));
}

// New items come first: 3, 6. Then those stored or downloading: 2, 7. Then the rest: 1, 4, 5, 8.
// Within a group the input order holds, so 3 precedes 6 although the hook names 6 first.
TEST_F(HomeLoadTest, SortContentPutsNewThenStoredOrQueuedThenTheRestEachInInputOrder) {
    std::vector<ContentPtr> list;
    for (int id = 1; id <= 8; ++id) list.push_back(MakeContent(id));
    ContentListLoader::IsNewEntity = [](const Velmoro::Engine::Ver_2::Content& c) { return c.ID == 6 || c.ID == 3; };
    ContentListLoader::IsStoryDownloading = [](const Velmoro::Engine::Ver_2::Content& c) { return c.ID == 7; };
    // Content 2's archive is stored at the catalogue's version; content 5's at an older one.
    for (int id : {2, 5}) {
        auto c = MakeContent(id);
        platform::testing::WriteFile(Downloader::AssetBundlePath(*c), "archive");
        // Both have an archive on disk, but 5 is recorded with version -1 while the catalogue has
        // 0. An outdated archive does not count as stored, so 5 lands in the last group.
        platform::storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*c), id == 2 ? 0 : -1);
    }
    EXPECT_EQ(IdsOf(ContentListLoader::SortContent(list)), (std::vector<int>{3, 6, 2, 7, 1, 4, 5, 8}));
}

} // namespace
