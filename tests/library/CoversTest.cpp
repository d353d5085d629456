// The content cover from the home list's row template: what a tap does, the download bar, the
// delete control and the delete-downloads button, the tag chips and the "new" rule.
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/Downloader.h"
#include "app/catalogue/TagRepository.h"
#include "app/foundation/dialogs/LocalizedPopupDialog.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/text/BidirectionalSupport.h"
#include "app/foundation/text/LocalizedArabicRichText.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/covers/CoverParts.h"
#include "app/library/covers/DownloadingBar.h"
#include "app/library/covers/IsNewRibbonView.h"
#include "app/library/filters/Favorite.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/DeleteControls.h"
#include "app/library/home/FilterBy.h"
#include "app/library/home/TagChips.h"
#include "platform/core/EnumNames.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Files.h"
#include "platform/text/Localization.h"
#include "platform/ui/Widgets.h"
#include "tests/library/LibraryTestSupport.h"

#include <filesystem>
#include <fstream>
#include <thread>

using namespace librarytest;
using namespace Velmoro::Engine::Ver15::DownloadModule;
using platform::Notification;
using platform::NotificationCenter;

namespace {

// Fixture for the cover tests. Downloads are not run here: tests write a stored file themselves,
// queue contents and post the queue's notifications by hand, then look at the widgets.
// Notification centre, seams, tag caches and engine version are process-wide, so SetUp and
// TearDown both reset them.
class Covers : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // 2.3.0 lies above the 2.2.2 that Versioned asks for by default and below the 9.0.0 of the
        // "too new" row, so both outcomes of the version check can be reached.
        platform::Settings::Set("appVersion", "2.3.0");
        Velmoro::Engine::Version::ResetEngineVersion();
        NotificationCenter::Reset();
        FoundationSeams::Reset();
        // A static flag, so a value set by one test would otherwise carry over into the next.
        FilterByDownloaded::DeleteButtonIsShown = false;
        Downloader::Init();
        Velmoro::Engine::Repository::TagRepository::ResetCaches();
        rt = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, true});
        // Stands in for opening a content: the tap's result lands in opened. The hook captures the
        // fixture and must not be called after it is gone, hence the second seam reset in
        // TearDown.
        FoundationSeams::Current().SetCurrentContent = [this](ContentPtr c) { opened = c; };
        // Every notification of the download queue's names, as posted.
        recorder = platform::Object::Create("Recorder")->AddComponent<platform::Component>();
        // Two names are observed. Start, progress and success notifications are not recorded, so
        // the exact comparisons with posted see completion and trash updates alone.
        for (const std::string* name :
             {&DownloadsNotifications::OnDownloadComplete, &DownloadsNotifications::UpdateTrashIconState})
            NotificationCenter::AddObserver(*recorder, *name,
                                            [this](const Notification& n) { posted.push_back(n.name); });
    }
    void TearDown() override {
        // The runtime is the last thing SetUp makes before the hooks and the recorder, and the
        // first to go here, ahead of the resets.
        rt.reset();
        NotificationCenter::Reset();
        FoundationSeams::Reset();
        Velmoro::Engine::Repository::TagRepository::ResetCaches();
        Velmoro::Engine::Version::ResetEngineVersion();
        LibraryTest::TearDown();
    }
    // Instantiates the real row prefab. A null content gives an unbound cover for tests that bind
    // it later; a missing prefab or component gives a null cover, not a crash here.
    ContentCoverView* MakeCover(ContentPtr content) {
        auto prefab = platform::Prefab::FromResources("Home/ContentRow");
        platform::Object* row = prefab ? prefab->Instantiate() : nullptr;
        auto* cover = row ? row->GetComponent<ContentCoverView>() : nullptr;
        if (cover && content) cover->SetContent(std::move(content));
        return cover;
    }
    // Makes a content count as stored without a download. It takes two traces: a file at the
    // archive path and the entity version under the version key, 3 for a record from Versioned.
    // Deleting the archive later leaves the second one behind.
    static void Store(const Content& content) {
        const std::string path = AssetsBundleLoader::AssetBundlePath(content);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before anything looks for it.
        std::ofstream(path) << "archive";
        platform::storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(content), content.EntityVersion);
    }
    static DownloadQueueManager& Queue() { return *DownloadQueueManager::Instance(); }
    // Finds whichever dialog is open, localised ones included. Tests that open several in turn
    // must destroy each one first, or the next lookup could return the old one.
    static PopupDialog* OpenDialog() { return platform::FindObjectOfType<PopupDialog>(); }
    // No dialog or no text object gives an empty string, which makes a comparison fail with a
    // readable message.
    static std::string DialogText(PopupDialog* dialog) {
        return dialog && dialog->DialogText ? dialog->DialogText->GetComponent<platform::ui::Label>()->text() : "";
    }
    // std::any keeps the exact type it is given, so callers must pass the notification struct that
    // belongs to the name.
    static void Post(const std::string& name, std::any payload) {
        NotificationCenter::PostNotification(nullptr, name, std::move(payload));
    }

    std::unique_ptr<platform::Runtime> rt;
    platform::Component* recorder = nullptr;
    std::vector<std::string> posted;
    // The content last handed to SetCurrentContent; null means that nothing was opened since it
    // was cleared.
    ContentPtr opened;
};

// MakeContent hands out a pointer to a const record, so the cast is needed to fill in the
// versions. The result is const again for the callers, and some of them cast it back to change
// more fields.
ContentPtr Versioned(int id, Velmoro::Engine::Version minimum = {2, 2, 2}) {
    auto c = std::const_pointer_cast<Content>(MakeContent(id));
    c->EntityVersion = 3;
    c->MinEngineVersion = minimum;
    return c;
}

} // namespace

// The rows pin the order of the checks: the engine version comes before everything, so a stored
// content that is too new is still refused; then a stored copy opens even offline; the network
// matters only for what is not stored.
TEST_F(Covers, ATapRefusesOpensOrStartsTheDownloadAsTheTableSays) {
    enum class Then { UpdateDialog, OfflineDialog, Opens, Queues };
    struct Row {
        const char* name;
        Velmoro::Engine::Version minimum;
        bool stored, online;
        Then then;
        // Defaults to false, so the rows that leave it out describe ordinary contents.
        bool video = false;
    } rows[] = {
        {"too new, even stored", {9, 0, 0}, true, true, Then::UpdateDialog},
        {"offline, not stored", {2, 2, 2}, false, false, Then::OfflineDialog},
        {"offline, stored", {2, 2, 2}, true, false, Then::Opens},
        {"online, not stored", {2, 2, 2}, false, true, Then::Queues},
        // A streamed video opens at once, without its landing page; offline only once saved.
        {"video, online", {2, 2, 2}, false, true, Then::Opens, true},
        {"video, offline, saved", {2, 2, 2}, true, false, Then::Opens, true},
        {"video, offline, not saved", {2, 2, 2}, false, false, Then::OfflineDialog, true},
    };
    int id = 10;
    for (const Row& row : rows) {
        // Each row gets its own ID, 11 to 17, so a file stored for one row cannot make a later row
        // count as stored.
        auto record = std::const_pointer_cast<Content>(Versioned(++id, row.minimum));
        if (row.video) record->SceneCategory = CategoryType::VideoStream;
        ContentPtr content = record;
        // A saved video is a plain file at the path for its ID, with no archive and no version
        // key, so Store would not do for it.
        if (row.stored && row.video) {
            const std::string saved = Downloader::SongVideoPathByID(content->ID_string());
            std::filesystem::create_directories(std::filesystem::path(saved).parent_path());
            std::ofstream(saved) << "video";
        } else if (row.stored) {
            Store(*content);
        }
        platform::Settings::Set("networkReachable", row.online);
        // Cleared for each row, or an earlier row's opened content would still be held here.
        opened = nullptr;
        ContentCoverView* cover = MakeCover(content);
        ASSERT_NE(cover, nullptr);
        // The tap goes through the button on the cover's own object.
        cover->GetComponent<platform::ui::Button>()->Press();

        PopupDialog* dialog = OpenDialog();
        // An empty text stands for "no dialog expected", so this one value drives both the
        // presence check and the text check below.
        const std::string expected = row.then == Then::UpdateDialog    ? ContentCoverView::UpdateText
                                     : row.then == Then::OfflineDialog ? ContentCoverView::OfflineText
                                                                       : "";
        EXPECT_EQ(dialog != nullptr, !expected.empty()) << row.name;
        if (dialog) {
            EXPECT_EQ(DialogText(dialog), BidirectionalSupport::Fix(expected)) << row.name;
        }
        // Compares pointers: the very record bound to the cover must reach the hook, not a copy of
        // it.
        EXPECT_EQ(opened == content, row.then == Then::Opens) << row.name;
        EXPECT_EQ(Queue().IsStoryDownloading(content), row.then == Then::Queues) << row.name;
        // The true includes inactive children. The bar hides by deactivating its object, so a
        // search of active ones would miss it in most rows.
        auto* bar = cover->GetComponentInChildren<ContentCoverDownloadingBar>(true);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->object().activeSelf(), row.then == Then::Queues) << row.name;
        if (row.then == Then::Queues) {
            // A download that has just been queued has no progress yet, but the label starts at 1,
            // not 0.
            EXPECT_EQ(bar->LoaderPercentageText->text(), "1 %");
        }
        if (dialog && row.then == Then::UpdateDialog) {
            // "تحديث" sends the child to this platform's store page.
            std::string visited;
            platform::Settings::Set("androidStoreLink", "https://store.example/velmoro");
            ContentCoverView::OpenURL = [&visited](const std::string& url) { visited = url; };
            dialog->LeftBtn->Press();
            // The hook is static and holds a reference to the local visited, so it must be cleared
            // before that string goes out of scope.
            ContentCoverView::OpenURL = nullptr;
            EXPECT_EQ(visited, "https://store.example/velmoro");
        }
        if (dialog) platform::Object::DestroyImmediate(&dialog->object());
        // Called for each row, queued or not, so that no download is left in the queue for the
        // next one.
        Queue().StopDownloadingStory(content, false);
    }
}

TEST_F(Covers, ATapOnAQueuedContentAsksToCancelAndYesCancelsOnlyWhileItIsStillQueued) {
    platform::Settings::Set("networkReachable", true);
    ContentPtr content = Versioned(30);
    ContentCoverView* cover = MakeCover(content);
    cover->OnClicked();
    ASSERT_TRUE(Queue().IsStoryDownloading(content));

    // The first pass cancels a running download. In the second the content leaves the queue while
    // the dialog is still open, so Yes comes too late and must have no effect.
    for (bool finishedMeanwhile : {false, true}) {
        // The first pass ended with the content out of the queue, so it has to be queued again
        // before the tap can ask about cancelling.
        if (finishedMeanwhile) Queue().DownloadStory(content);
        posted.clear();
        cover->OnClicked();
        // The cast gives null both for a plain dialog and for none at all, so the assertion below
        // covers both cases.
        auto* dialog = dynamic_cast<LocalizedPopupDialog*>(OpenDialog());
        ASSERT_NE(dialog, nullptr) << "a localised dialog asks";
        // A localised dialog keeps its translation as written; its label shapes it when drawn.
        EXPECT_EQ(DialogText(dialog), "هل تود وقف التنزيل؟");
        // This runs after posted was cleared, so the empty list expected below also shows that
        // stopping with false posts neither recorded name.
        if (finishedMeanwhile) Queue().StopDownloadingStory(content, false);
        dialog->LeftBtn->Press();
        EXPECT_FALSE(Queue().IsStoryDownloading(content));
        // Only a real cancel tells the list that the content left the queue.
        EXPECT_EQ(posted, finishedMeanwhile ? std::vector<std::string>{}
                                            : std::vector<std::string>{DownloadsNotifications::OnDownloadComplete});
        platform::Object::DestroyImmediate(&dialog->object());
    }
}

TEST_F(Covers, TheBarShowsWhileQueuedAndFollowsOnlyItsOwnContentsNotifications) {
    platform::Settings::Set("networkReachable", true);
    ContentPtr content = Versioned(40), other = Versioned(41);
    ContentCoverView* cover = MakeCover(content);
    auto* bar = cover->GetComponentInChildren<ContentCoverDownloadingBar>(true);
    EXPECT_FALSE(bar->object().activeSelf()) << "not queued";
    Queue().DownloadStory(content);
    // Bound again after queueing, so that the bar takes its state with the content already in the
    // queue.
    cover->SetContent(content);
    ASSERT_TRUE(bar->object().activeSelf());
    EXPECT_EQ(bar->LoaderPercentageText->text(), "1 %");
    EXPECT_EQ(bar->LoaderFill->fillAmount, 0);

    // A record of the same ID counts as the same content (a placeholder is not the catalogue's).
    auto twin = std::make_shared<Content>(*content);
    Post(DownloadsNotifications::OnDownloadInProgress, DownloadInProgressNotification{twin, 0.456f});
    // The label cuts the fraction off, 45.6 becoming 45, while the fill keeps the exact 0.456.
    EXPECT_EQ(bar->LoaderPercentageText->text(), "45 %");
    EXPECT_FLOAT_EQ(bar->LoaderFill->fillAmount, 0.456f);
    Post(DownloadsNotifications::OnDownloadInProgress, DownloadInProgressNotification{other, 0.9f});
    EXPECT_EQ(bar->LoaderPercentageText->text(), "45 %") << "another content's progress";
    // Start puts the fill back from 0.456 to 0, so a restarted download does not keep the old
    // progress.
    Post(DownloadsNotifications::OnDownloadStart, DownloadStartNotification{content});
    EXPECT_EQ(bar->LoaderFill->fillAmount, 0);
    Post(DownloadsNotifications::OnDownloadInProgress, DownloadInProgressNotification{content, 1.0f});
    EXPECT_EQ(bar->LoaderPercentageText->text(), "100 %");
    // Another content's success must leave the bar up; the same notification for its own content
    // takes it down.
    Post(DownloadsNotifications::OnDownloadSuccess, DownloadSuccessNotification{other});
    EXPECT_TRUE(bar->object().activeSelf());
    Post(DownloadsNotifications::OnDownloadSuccess, DownloadSuccessNotification{content});
    EXPECT_FALSE(bar->object().activeSelf());

    // Recycled for a content that is not queued: hidden.
    Queue().StopDownloadingStory(content, false);
    cover->SetContent(other);
    EXPECT_FALSE(bar->object().activeSelf());
    // Percentages are cut down and then held to at least 1: 0.009 gives 0.9, cut to 0 and raised
    // to 1, and 0.999 gives 99, so 100 appears only when the download is complete.
    for (auto [p, text] : {std::pair{0.0f, "1 %"}, {0.009f, "1 %"}, {0.5f, "50 %"}, {0.999f, "99 %"}})
        EXPECT_EQ(DownloadingBar::PercentText(p), text) << p;
}

// A cover the list recycles for one content after another shows each one stored once its own
// download succeeds, not only the first.
TEST_F(Covers, ARecycledCoverDropsTheDownloadMarkAtEachOfItsContentsDownloads) {
    ContentCoverView* cover = MakeCover(nullptr);
    auto* image = cover->GetComponentInChildren<ContentCoverImage>(true);
    ASSERT_TRUE(image && image->DownloadIcon);
    // All three contents go through the one cover made above; a subscription that ended after its
    // first success would pass for 50 and fail for 51.
    for (int id : {50, 51, 52}) {
        SCOPED_TRACE(id);
        ContentPtr content = Versioned(id);
        cover->SetContent(content);
        EXPECT_TRUE(image->DownloadIcon->enabled()) << "not stored yet";
        // Posting a notification writes nothing to disk, so the archive must be in place before
        // the cover hears of the success.
        Store(*content);
        Post(DownloadsNotifications::OnDownloadSuccess, DownloadSuccessNotification{content});
        EXPECT_FALSE(image->DownloadIcon->enabled()) << "stored by its download";
    }
}

TEST_F(Covers, TheDeleteControlAsksFirstAndYesRemovesTheStoredArchive) {
    ContentPtr content = Versioned(50);
    Store(*content);
    ContentCoverView* cover = MakeCover(content);
    auto* control = cover->GetComponentInChildren<ContentViewDeleteBtn>(true);
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->btn->enabled()) << "off until the stored-contents filter shows it";
    // Static: it takes the cover's object and switches the delete control found under it, the
    // button as well as its images.
    ContentViewDeleteBtn::SetShown(cover->object(), true);
    EXPECT_TRUE(control->btn->enabled());
    for (auto& image : control->images) EXPECT_TRUE(image->enabled());

    const std::string path = AssetsBundleLoader::AssetBundlePath(*content);
    struct Step {
        const char* language;
        const char *text, *yesLabel, *noLabel;
        // No comes first because both steps share one archive, and Yes removes it.
        bool yes;
    } steps[] = {{"English", "Are you sure?", "Yes", "No", false}, {"Arabic", "هل انت متأكد؟", "نعم", "لا", true}};
    for (const Step& step : steps) {
        // Set before the press, so that the dialog opens in this step's language.
        platform::text::Localization::Shared().SetCurrentLanguage(step.language);
        posted.clear();
        control->btn->Press();
        PopupDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        // An Arabic translation is shaped in place for a right-to-left layout; English stays as written.
        const bool arabic = std::string(step.language) == "Arabic";
        EXPECT_EQ(DialogText(dialog), arabic ? LocalizedArabicRichText::FixText(step.text) : step.text);
        auto label = [](platform::ui::Button* b) {
            return b->GetComponentInChildren<platform::ui::Label>(true)->text();
        };
        EXPECT_EQ(label(dialog->LeftBtn.Get()), BidirectionalSupport::Fix(step.yesLabel)) << step.language;
        EXPECT_EQ(label(dialog->RightBtn.Get()), BidirectionalSupport::Fix(step.noLabel)) << step.language;
        (step.yes ? dialog->LeftBtn : dialog->RightBtn)->Press();
        // The file itself and the loader's own answer are both checked: No leaves them as they
        // were, Yes changes both.
        EXPECT_EQ(std::filesystem::exists(path), !step.yes);
        EXPECT_EQ(AssetsBundleLoader::IsCached(*content), !step.yes);
        EXPECT_EQ(posted, step.yes ? std::vector<std::string>{DownloadsNotifications::UpdateTrashIconState}
                                   : std::vector<std::string>{});
        platform::Object::DestroyImmediate(&dialog->object());
    }
    // The localisation object is shared by the whole process, so the language is put back for
    // whatever runs next.
    platform::text::Localization::Shared().SetCurrentLanguage("Arabic");
    // The stored version stays: the content still counts as stored once, so it is never "new" again.
    EXPECT_TRUE(AssetsBundleLoader::WasCachedBefore(*content));
}

TEST_F(Covers, TheTrashButtonFollowsTheStoredContentsAtMostTwiceASecond) {
    ContentPtr kept = Versioned(60), plain = Versioned(61);
    Store(*kept);
    auto* home = platform::Object::Create("HomeList", nullptr, true)->AddComponent<ContinousContentListView>();
    auto* trashGO = platform::Object::Create("Trash", nullptr, true);
    // Starts hidden, so that the first check can tell "left alone" from "switched on".
    trashGO->SetActive(false);
    auto* trash = platform::Object::Create("TrashButton", nullptr, true)->AddComponent<TrashButton>();
    trash->TrashGO.Reset(trashGO);
    // The button is not given the list; it has found it by itself after this first frame.
    rt->Step(0.02);
    ASSERT_EQ(trash->list.Get(), home);

    NotificationCenter::PostNotification(nullptr, DownloadsNotifications::UpdateTrashIconState);
    EXPECT_FALSE(trashGO->activeSelf()) << "an empty list changes nothing";
    home->AllContent = {kept, plain};
    // No time has passed since the post on the empty list, and yet this one is acted on, so a
    // check that finds no contents must not start the half-second wait.
    NotificationCenter::PostNotification(nullptr, DownloadsNotifications::UpdateTrashIconState);
    EXPECT_TRUE(trashGO->activeSelf()) << "one stored content";

    AssetsBundleLoader::Instance()->Delete(*kept);
    rt->Step(0.2);
    NotificationCenter::PostNotification(nullptr, DownloadsNotifications::UpdateTrashIconState);
    EXPECT_TRUE(trashGO->activeSelf()) << "a re-check within half a second is dropped";
    // 0.2 and 0.4 make 0.6 seconds since the last check that counted. The dropped post in between
    // must not restart the wait, or 0.4 would still be too short.
    rt->StepFor(0.4, 0.1);
    NotificationCenter::PostNotification(nullptr, DownloadsNotifications::UpdateTrashIconState);
    EXPECT_FALSE(trashGO->activeSelf()) << "nothing stored any more";
}

// With the network off, the loading routine takes the tags from the JSON file written here, so the
// file must exist before the routine starts.
TEST_F(Covers, ChipRowsShowChipsThenPlaceholdersAndAtLeastThreeSlots) {
    // The tags as a saved catalogue copy, read offline.
    platform::Settings::Set("networkReachable", false);
    std::filesystem::create_directories(Downloader::persistentDataPath + "/Data");
    std::ofstream(Downloader::persistentDataPath + "/Data/Tags.json")
        << R"({"list":[{"ID":1,"Title":"بحر","BGColor":"#FF8800FF"},{"ID":2,"Title":"b"},{"ID":3,"Title":"c"},)"
           R"({"ID":4,"Title":"d"},{"ID":5,"Title":"e"}]})";
    platform::RoutineHandle load =
        Downloader::Instance()->StartRoutine(Velmoro::Engine::Repository::TagRepository::DownloadTagsData());
    // The parse runs on a worker thread: give it real time between frames.
    ASSERT_TRUE(platform::testing::StepUntil([&] { return !load.IsRunning(); },
                                             [&] {
                                                 rt->Step(0.02);
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                             },
                                             0.02, 30));
    ASSERT_EQ(Velmoro::Engine::Repository::TagRepository::GetAllTags().size(), 5u);

    struct Row {
        const char* name;
        Content::CoverSizeType size;
        std::vector<std::int32_t> ids;
        // idsAfter is the length of the record's own ID list after binding. A landscape cover pads
        // that list, from 2 to 5; a square one leaves it alone and fills up to three slots with
        // placeholders only. The unknown 77 gets no chip but stays in the list.
        size_t chips, placeholders, idsAfter;
    } rows[] = {
        {"landscape with 2", Content::CoverSizeType::Landscape, {1, 2}, 2, 3, 5},
        {"square with 1", Content::CoverSizeType::Square, {1}, 1, 2, 1},
        {"square with 5", Content::CoverSizeType::Square, {1, 2, 3, 4, 5}, 5, 0, 5},
        {"an unknown id", Content::CoverSizeType::Square, {77, 2}, 1, 2, 2},
    };
    ContentCoverView* cover = MakeCover(nullptr);
    auto* tagRow = cover->GetComponentInChildren<ContentCoverTagsListView>(true);
    ASSERT_NE(tagRow, nullptr);
    int id = 70;
    // The same cover, re-bound: pooled chips and placeholders are reused.
    for (const Row& row : rows) {
        auto content = std::const_pointer_cast<Content>(MakeContent(++id));
        content->CoverSize = row.size;
        content->TagsIDs = row.ids;
        cover->SetContent(content);
        std::vector<std::string> shown;
        // Inactive children are pooled leftovers and are skipped. The order of the rest counts:
        // chips must stand before placeholders.
        for (platform::Object* child : tagRow->object().Children())
            if (child->activeSelf()) shown.push_back(child->GetComponent<TagView>() ? "chip" : "nil");
        std::vector<std::string> expected(row.chips, "chip");
        // Only grows the list: the chips stay in front and "nil" fills the rest.
        expected.resize(row.chips + row.placeholders, "nil");
        EXPECT_EQ(shown, expected) << row.name;
        EXPECT_EQ(content->TagsIDs.size(), row.idsAfter) << row.name;
    }
    auto* first = tagRow->object().Child(0)->GetComponent<TagView>();
    // Tag 1 is the one entry in the saved file with a colour of its own and an Arabic title, so
    // both checks below have something to show.
    first->SetTag(Velmoro::Engine::Repository::TagRepository::GetByID(1));
    EXPECT_EQ(first->BackGroundImage->color, first->tag->BGColor);
    EXPECT_EQ(first->GetComponentInChildren<platform::ui::Label>()->text(), BidirectionalSupport::Fix("# بحر"));
}

TEST_F(Covers, ANewContentIsFlaggedNeverStoredNotAFavouriteAndNotQueued) {
    // Every record starts out flagged as new, and each one below, except the last, then gets a
    // single reason not to count as new.
    auto fresh = [](int id) {
        auto c = std::const_pointer_cast<Content>(Versioned(id));
        c->IsNew = true;
        return c;
    };
    auto unflagged = fresh(80);
    unflagged->IsNew = false;
    auto stored = fresh(81);
    Store(*stored);
    auto deleted = fresh(82);
    Store(*deleted);
    // The archive is gone but the version key stays, and that alone keeps a deleted content from
    // being new again.
    AssetsBundleLoader::Instance()->Delete(*deleted);
    auto favourite = fresh(83);
    // Favourites are kept by ID, so this number must match the record made just above.
    Velmoro::Engine::Filter::Favorite::MakeFavorite(83);
    auto queued = fresh(84);
    Queue().DownloadStory(queued);
    auto plain = fresh(85);
    for (auto [content, isNew] : {std::pair{unflagged, false},
                                  {stored, false},
                                  {deleted, false},
                                  {favourite, false},
                                  {queued, false},
                                  {plain, true}})
        EXPECT_EQ(IsNewRibbonView::IsNewEntity(*content), isNew) << content->ID;
    // A collection has nothing to store or queue, so here its flag decides, even with no contents
    // in it.
    auto collection = MakeCollection(1, CategoryType::Story, {});
    collection->IsNew = true;
    EXPECT_TRUE(IsNewRibbonView::IsNewEntity(*collection));
}

TEST_F(Covers, TitleAndLanguageColourFollowTheContentLanguageSetting) {
    auto activity = std::const_pointer_cast<Content>(MakeContent(90, CategoryType::Activity, Language::English));
    activity->EnglishTitle = "Puzzle";
    auto bare = std::const_pointer_cast<Content>(MakeContent(91, CategoryType::Activity));
    auto& hooks = Velmoro::Engine::Ver_2::CatalogueHooks::Current();
    // Replaces the language setting for the calls that follow. With English chosen, titles come
    // from EnglishTitle where there is one, and the language colour is plain white.
    hooks.GetContentLanguage = [] { return Language::English; };
    EXPECT_EQ(ContentCoverTitle::TitleOf(*activity), "Puzzle");
    EXPECT_EQ(ContentCoverTitle::TitleOf(*bare), bare->Title) << "no English title: the Arabic one";
    EXPECT_EQ(ContentCoverLanguageColor::ColorFor(*activity), platform::Color::White());
    // With all languages shown, the Arabic title is used even where an English one exists, and the
    // colour now tells the languages apart: blue for the English record, another for the one made
    // with the default language.
    hooks.GetContentLanguage = [] { return Language::All; };
    EXPECT_EQ(ContentCoverTitle::TitleOf(*activity), activity->Title);
    EXPECT_EQ(ContentCoverLanguageColor::ColorFor(*activity), platform::Color(0, 0, 1, 1));
    EXPECT_EQ(ContentCoverLanguageColor::ColorFor(*bare), platform::Color(1, 0.92156863f, 0.015686275f, 1));
}

TEST_F(Covers, TheCategoryIconFollowsTheContentAndOtherCategoriesKeepIt) {
    ContentCoverView* cover = MakeCover(nullptr);
    auto* icon = cover->GetComponentInChildren<ContentCoverIcon>(true);
    ASSERT_NE(icon, nullptr);
    auto* image = icon->GetComponent<platform::ui::Image>();
    // Without this check, icons that failed to load would compare equal as null and the rows below
    // would prove nothing.
    ASSERT_TRUE(icon->StoryIcon && icon->SongIcon && icon->ActivityIcon);
    // The order matters. VideoStream has no icon of its own and is expected to show the activity
    // icon only because the row before it set that one; Story comes last to show that the icon
    // still changes afterwards.
    struct Row {
        CategoryType category;
        std::shared_ptr<platform::Sprite> shown;
    } rows[] = {{CategoryType::Song, icon->SongIcon},
                {CategoryType::Activity, icon->ActivityIcon},
                {CategoryType::VideoStream, icon->ActivityIcon},
                {CategoryType::Story, icon->StoryIcon}};
    int id = 100;
    for (const Row& row : rows) {
        cover->SetContent(MakeContent(++id, row.category));
        EXPECT_EQ(image->sprite, row.shown) << platform::EnumToName(row.category);
    }
}
