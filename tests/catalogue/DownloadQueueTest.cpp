// The download queue against a content server on loopback: one content at a time in request order,
// its notifications with their payloads, cancels of the current and of a waiting content, and the
// failures of songs, streamed videos and archives.
#include "ServiceTestSupport.h"
#include "app/foundation/dialogs/Toast.h"
#include "app/foundation/text/LocalizationManager.h"
#include "platform/net/WebRequest.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/FirstTimePreDownloadContent.h"
#include "platform/core/NotificationCenter.h"

using namespace catalogue_test;
using namespace Velmoro::Engine::Ver15::DownloadModule;
using platform::Notification;
using platform::NotificationCenter;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::ContentPtr;
using CategoryType = Velmoro::Engine::Ver_2::Category::CategoryType;

namespace queuetest {

// Observes the four download notifications and writes down what came, when, from whom.
class Journal : public platform::Component {
public:
    // One recorded notification; id is -1 when a start, success or complete came without the
    // expected payload or content.
    struct Line {
        std::string what;
        int id = 0;
        double time = 0;
        // True when the sender was the queue's own instance, so a notification posted by another
        // object can be told apart.
        bool fromQueue = false;
    };
    std::vector<Line> lines;
    // Holds the value of each accepted progress notification, while lines keeps one entry per run:
    // a start followed by 0.1, 0.5 and 1.0 gives two lines and three values here.
    std::vector<float> progress;

    // The names must match the posted ones letter for letter. With a misspelt one the handler
    // would stay silent and the waits on its lines would time out.
    void Awake() override {
        NotificationCenter::AddObserver(*this, "OnDownloadStart", &Journal::OnDownloadStart);
        NotificationCenter::AddObserver(*this, "OnDownloadInProgress", &Journal::OnDownloadInProgress);
        NotificationCenter::AddObserver(*this, "OnDownloadSuccess", &Journal::OnDownloadSuccess);
        NotificationCenter::AddObserver(*this, "OnDownloadComplete", &Journal::OnDownloadComplete);
    }
    void OnDownloadStart(const Notification& n) {
        // The payload pointer and the content inside it are both tested, so a malformed
        // notification becomes a visible "Start -1" and not a crash.
        const auto* p = n.Payload<DownloadStartNotification>();
        Add(n, "Start", p && p->Story ? p->Story->ID : -1);
    }
    void OnDownloadInProgress(const Notification& n) {
        const auto* p = n.Payload<DownloadInProgressNotification>();
        // Ends this handler alone, before anything is recorded; the test is marked as failed but
        // keeps running.
        ASSERT_TRUE(p && p->Story);
        EXPECT_GE(p->Progress, 0.f);
        EXPECT_LE(p->Progress, 1.f);
        progress.push_back(p->Progress);
        // Folding looks at the last line only. Any other notification in between opens a new run,
        // which is how each content gets its own "Progress" line.
        if (lines.empty() || lines.back().what != "Progress") Add(n, "Progress", p->Story->ID);
    }
    void OnDownloadSuccess(const Notification& n) {
        const auto* p = n.Payload<DownloadSuccessNotification>();
        Add(n, "Success", p && p->Content ? p->Content->ID : -1);
    }
    void OnDownloadComplete(const Notification& n) {
        const auto* p = n.Payload<DownloadCompleteNotification>();
        Add(n, "Complete", p && p->Content ? p->Content->ID : -1);
    }
    // "Start 12" lines, progress folded into one line per run.
    std::vector<std::string> Names(bool withProgress = false) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (withProgress || l.what != "Progress") out.push_back(l.what + " " + std::to_string(l.id));
        return out;
    }
    // Returns the first match, or null. The pointer goes into the lines vector, so it should be
    // used before another notification is recorded, as a growing vector moves its elements.
    const Line* Find(const std::string& what, int id) const {
        for (const auto& l : lines)
            if (l.what == what && l.id == id) return &l;
        return nullptr;
    }
    static void Describe(platform::TypeBuilder<Journal>&) {}

private:
    void Add(const Notification& n, const std::string& what, int id) {
        // The sender may be empty, so it is tested before it is compared with the singleton.
        const bool fromQueue = n.sender && n.sender.Get() == DownloadQueueManager::Instance();
        // Unscaled time is stored so that the gap between two lines can be measured against the
        // queue's pause.
        lines.push_back({what, id, platform::Time::unscaledTimeAsDouble(), fromQueue});
    }
};

} // namespace queuetest

namespace {

using queuetest::Journal;
using Names = std::vector<std::string>;

// The tests share one pattern: put files on the server, add rules that slow or fail some of them,
// ask the queue, step until a journal line appears, then compare the whole journal. Comparing the
// full list also catches extra or misplaced notifications.
class DownloadQueue : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(LocalizationManager::LoadPhraseTable()); // the messages' texts
        // The type is registered before AddComponent creates a component of it.
        platform::TypeRegistry::Shared().Register<Journal>("queuetest::Journal");
        // Must come before the journal is created, since a reset after that would drop the
        // observers it has just added.
        NotificationCenter::Reset();
        journal = platform::Object::Create("journal")->AddComponent<Journal>();
    }
    void TearDown() override {
        // A picture fetched beside an archive may still be coming: the next test starts with no
        // transfer of this one in flight.
        EXPECT_TRUE(StepUntil([] { return platform::net::Http::ActiveTransfers() == 0; }));
        NotificationCenter::Reset();
        ServiceTest::TearDown();
    }
    // Ids are padded to eight digits: 12 gives /engine-2-assets/Assets/00000012.
    static std::string Base(int id) { return "/engine-2-assets/Assets/" + Velmoro::Engine::Ver_2::PadID(id, 8); }
    static std::string ArchivePath(int id) { return Base(id) + "/Android/AssetsBundle"; }
    static std::string VideoPath(int id) { return Base(id) + "/Video.mp4"; }
    // A content of the kind with its files on the server (an archive with some padding, so that a
    // slow rule gives several frames of progress).
    std::shared_ptr<Content> Make(int id, CategoryType kind = CategoryType::Story) {
        auto content = std::make_shared<Content>();
        content->ID = id;
        // The stored archive's version is taken from this field, so it needs a definite value.
        content->EntityVersion = 2;
        content->SceneCategory = kind;
        content->AssetBundleURL = Url(ArchivePath(id));
        content->LandingPageImageURL = Url(Base(id) + "/Image_Landing.png");
        // Only the two video kinds carry a URL here; a story's CategoryData stays as constructed.
        if (kind == CategoryType::Song || kind == CategoryType::VideoStream) content->CategoryData = Url(VideoPath(id));
        // The manifest and the entry it names make this a valid content archive. The padding byte
        // is the id, so archives of different contents differ.
        ServeZip(ArchivePath(id), {{"manifest.json", R"({"Data": {"type": "json", "entry": "d.json"}})"},
                                   {"d.json", "{}"},
                                   {"pad.bin", std::string(48 * 1024, static_cast<char>(id))}});
        // The video is served raw at 48 KiB, so its duration follows from the rule: about 0.38
        // seconds at 128 KiB per second and 3 seconds at 16 KiB per second.
        Serve(VideoPath(id), std::string(48 * 1024, 'v'));
        // The body is no image on purpose: a landing picture that cannot be decoded must not keep
        // the content's download from succeeding.
        Serve(Base(id) + "/Image_Landing.png", "not really a picture");
        return content;
    }
    void Slow(const std::string& path, double bytesPerSecond) { Server().AddRule({path, 0, 0, -1, bytesPerSecond}); }
    DownloadQueueManager& Queue() { return *DownloadQueueManager::Instance(); }
    // Also true for a line recorded before the call, so tests that use one fixture for several
    // rounds need fresh ids or a cleared journal. Returns false on timeout.
    bool Until(const std::string& what, int id, double seconds = 15) {
        return StepUntil([&] { return journal->Find(what, id) != nullptr; }, seconds);
    }
    // "Complete" is a notification and not proof that the queue has let go of the content, so both
    // the waiting list and the current content are looked at.
    bool Idle() {
        return StepUntil([&] { return Queue().ToDownload.empty() && !Queue().CurrentDownloadingContent(); });
    }
    Journal* journal = nullptr;
};

TEST_F(DownloadQueue, ContentsDownloadOneAtATimeInRequestOrderWithTheirNotifications) {
    auto first = Make(12);
    auto second = Make(13);
    // Slowed so that the transfer spans several frames and progress can be seen.
    Slow(ArchivePath(12), 256 * 1024);
    Slow(ArchivePath(13), 256 * 1024);
    Queue().DownloadStory(first);
    Queue().DownloadStory(second);
    // Null must be ignored; the exact journal below would show any entry it caused.
    Queue().DownloadStory(nullptr); // nothing
    // A waiting content counts as downloading just like the current one, and the question can be
    // asked with a shared or a raw pointer.
    EXPECT_TRUE(Queue().IsStoryDownloading(first));
    EXPECT_TRUE(Queue().IsStoryDownloading(second.get()));
    // Waiting for the last content's end means the full sequence is recorded when it is compared.
    ASSERT_TRUE(Until("Complete", 13));
    EXPECT_EQ(journal->Names(true), (Names{"Start 12", "Progress 12", "Success 12", "Complete 12", "Start 13",
                                           "Progress 13", "Success 13", "Complete 13"}))
        << ::testing::PrintToString(journal->Names(true));
    for (const auto& line : journal->lines) EXPECT_TRUE(line.fromQueue) << line.what;
    EXPECT_EQ(Queue().object().name(), "(singleton) Velmoro.Engine.Ver15.DownloadModule.DownloadQueueManager");
    EXPECT_GE(journal->progress.size(), 2u);
    // The second starts only after the first has ended and the queue has paused.
    EXPECT_GE(journal->Find("Start", 13)->time - journal->Find("Complete", 12)->time, 0.25 - 1e-6);
    EXPECT_FALSE(Queue().IsStoryDownloading(first));
    EXPECT_EQ(Queue().CurrentDownloadingContent(), nullptr);
    // Success has to mean the archive is on disk, and the next check but one asks that it is held
    // by the loader as well.
    EXPECT_TRUE(AssetsBundleLoader::IsCached(*first));
    EXPECT_TRUE(AssetsBundleLoader::IsCached(*second));
    EXPECT_TRUE(AssetsBundleLoader::Instance()->Loaded(12));
    // The landing image was fetched along the way, once.
    EXPECT_EQ(RequestsTo(Base(12) + "/Image_Landing.png"), 1u);
}

TEST_F(DownloadQueue, ASongStoresItsVideoAndThenItsArchive) {
    auto song = Make(14, CategoryType::Song);
    Slow(VideoPath(14), 128 * 1024);
    Slow(ArchivePath(14), 128 * 1024);
    Queue().DownloadStory(song);
    ASSERT_TRUE(Until("Complete", 14));
    EXPECT_EQ(journal->Names(), (Names{"Start 14", "Success 14", "Complete 14"}));
    // The server's request log gives the real order of the transfers, which the notifications do
    // not show: a song posts one start and one success for both files.
    const auto requests = Server().Requests();
    std::vector<std::string> order;
    for (const auto& r : requests)
        if (r.path == VideoPath(14) || r.path == ArchivePath(14)) order.push_back(r.path);
    EXPECT_EQ(order, (std::vector<std::string>{VideoPath(14), ArchivePath(14)}));
    EXPECT_TRUE(std::filesystem::exists(Downloader::SongVideoPath(song->CategoryData)));
    EXPECT_TRUE(AssetsBundleLoader::IsCached(*song));
    // Progress ran from low to high twice: the video, then the archive.
    int restarts = 0;
    // Counts the places where progress falls. A run such as 0.2, 0.9, 0.1, 0.8 falls once, at the
    // switch from video to archive; a third transfer or a jittering value would raise the count.
    for (size_t i = 1; i < journal->progress.size(); ++i) restarts += journal->progress[i] < journal->progress[i - 1];
    EXPECT_EQ(restarts, 1) << ::testing::PrintToString(journal->progress);
}

TEST_F(DownloadQueue, AStreamedVideoIsQueuedOncePerURLAndSucceedsOnlyWhenItsFileIsSaved) {
    const std::string url = Url(VideoPath(30));
    Serve(VideoPath(30), std::string(1024, 'v'));
    platform::LogCapture log;
    Queue().DownloadVideoStream(url, 30);
    // The second request has the same URL and must only be logged, which the list size of 1 and
    // the single start below confirm.
    Queue().DownloadVideoStream(url, 30);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Added to Queue :: " + url));
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Info, "Tried to Download something that is going to be downloaded " + url));
    EXPECT_EQ(Queue().ToDownload.size(), 1u);
    ASSERT_TRUE(Until("Complete", 30));
    EXPECT_EQ(journal->Names(), (Names{"Start 30", "Success 30", "Complete 30"}));
    // The video is looked up by its padded id, although the queue was given the number 30 and a
    // URL.
    EXPECT_TRUE(Downloader::IsVideoCachedByID("00000030"));

    // A transfer that fails saves nothing and posts no success, but still the end.
    Server().AddRule({VideoPath(31), 500});
    Queue().DownloadVideoStream(Url(VideoPath(31)), 31);
    ASSERT_TRUE(Until("Complete", 31));
    // The journal was not cleared, so the lines of the first video come first; the failed one adds
    // a start and an end with no success between them.
    EXPECT_EQ(journal->Names(), (Names{"Start 30", "Success 30", "Complete 30", "Start 31", "Complete 31"}));
    EXPECT_FALSE(Downloader::IsVideoCachedByID("00000031"));
}

// The child who asked is told the download did not come (the server answered nothing usable).
void ExpectSaidNotSaved() {
    // A fatal assertion in a helper leaves the helper only, so the null check protects the next
    // line while the calling test goes on.
    ASSERT_NE(Toast::Current(), nullptr) << "a failed download says so";
    // Compared with the phrase table and not with a literal, so rewording the message does not
    // break the tests; SetUp loads the table for this.
    EXPECT_EQ(Toast::Current()->Message(), LocalizationManager::Phrase("DownloadFailed", ""));
}

TEST_F(DownloadQueue, ASongWhoseVideoFailsSkipsItsArchiveAndOnlyEnds) {
    auto song = Make(15, CategoryType::Song);
    Server().AddRule({VideoPath(15), 500});
    Queue().DownloadStory(song);
    ASSERT_TRUE(Until("Complete", 15));
    // Waiting until the queue is idle gives a wrongly started archive request the chance to show
    // up before requests are counted.
    ASSERT_TRUE(Idle());
    EXPECT_EQ(journal->Names(), (Names{"Start 15", "Complete 15"}));
    EXPECT_EQ(RequestsTo(ArchivePath(15)), 0u);
    EXPECT_FALSE(AssetsBundleLoader::IsCached(*song));
    ExpectSaidNotSaved();
}

// A forced download that fails leaves no callback of the queue behind: a later load of the same
// content hands the archive to its own caller and posts nothing.
TEST_F(DownloadQueue, AFailedArchiveDownloadEndsWithoutSuccessAndLeavesNoStaleCallback) {
    auto story = Make(16);
    Server().AddRule({ArchivePath(16), 500});
    Queue().DownloadStory(story);
    ASSERT_TRUE(Until("Complete", 16));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(journal->Names(), (Names{"Start 16", "Complete 16"}));
    EXPECT_FALSE(AssetsBundleLoader::IsCached(*story));
    // Nobody may still be waiting for this id in the loader: a callback left there would run on
    // the next load and post a success for a download that ended long ago.
    EXPECT_EQ(AssetsBundleLoader::Instance()->Waiting(16), 0u);
    ExpectSaidNotSaved();

    // The archive itself was on the server all along; with the rule gone the same URL now answers
    // properly.
    Server().ClearRules();
    int handed = 0;
    // Counts the archives handed over, so a null answer leaves handed at 0 and the wait below
    // times out.
    AssetsBundleLoader::Instance()->LoadAssetBundle(story,
                                                    [&](AssetsBundleLoader::Archive a) { handed += a != nullptr; });
    ASSERT_TRUE(StepUntil([&] { return handed == 1; }));
    // One more frame lets a leftover callback act before the journal is compared.
    Rt().Step(1.0 / 60);
    EXPECT_EQ(journal->Names(), (Names{"Start 16", "Complete 16"}));
}

// Cancelling the current download aborts its transfer, posts the end at once and no success, and
// the next content starts without the pause; nothing else leaves the queue.
TEST_F(DownloadQueue, CancellingTheCurrentDownloadAbortsItAndTheNextStartsAtOnce) {
    // Both kinds run in one fixture, and the archive and the streamed video must behave alike when
    // cancelled.
    for (CategoryType kind : {CategoryType::Story, CategoryType::VideoStream}) {
        SCOPED_TRACE(platform::EnumToName(kind));
        // The second round compares the complete journal, so the lines of the first have to go.
        journal->lines.clear();
        // The rounds use 17 with 27 and 18 with 28, so no file, cached archive or journal line of
        // one is mistaken for the other's.
        const int id = kind == CategoryType::Story ? 17 : 18;
        auto slow = Make(id, kind);
        auto next = Make(id + 10);
        // Both files are slowed because the kind decides which one is transferred.
        Slow(ArchivePath(id), 16 * 1024);
        Slow(VideoPath(id), 16 * 1024);
        if (kind == CategoryType::Story) Queue().DownloadStory(slow);
        else Queue().DownloadVideoStream(slow->CategoryData, id);
        Queue().DownloadStory(next);
        // Progress proves that bytes are flowing, so the cancel hits a running transfer and not
        // one about to start.
        ASSERT_TRUE(Until("Progress", id));
        // Taken from the queue because a streamed video is queued by URL and id, with no content
        // object passed in. Holding the pointer also keeps the content alive for the questions
        // after the cancel.
        ContentPtr current = Queue().CurrentDownloadingContent();
        ASSERT_TRUE(current);
        platform::LogCapture log;
        Queue().StopDownloadingStory(current, true);
        // No frame is stepped between the cancel and this check, so the end must be posted inside
        // the call itself.
        EXPECT_EQ(journal->lines.back().what + " " + std::to_string(journal->lines.back().id),
                  "Complete " + std::to_string(id));
        const double cancelled = platform::Time::unscaledTimeAsDouble();
        EXPECT_EQ(Queue().CurrentDownloadingContent(), nullptr);
        EXPECT_EQ(Toast::Current(), nullptr) << "a cancel is no failure to report";
        EXPECT_FALSE(Queue().IsStoryDownloading(current));
        EXPECT_TRUE(Queue().IsStoryDownloading(next));
        ASSERT_TRUE(Until("Complete", id + 10));
        // An ordinary change of content takes at least 0.25 seconds, as the first test measures;
        // after a cancel the gap must be shorter.
        EXPECT_LT(journal->Find("Start", id + 10)->time - cancelled, 0.25);
        EXPECT_EQ(journal->Names(), (Names{"Start " + std::to_string(id), "Complete " + std::to_string(id),
                                           "Start " + std::to_string(id + 10), "Success " + std::to_string(id + 10),
                                           "Complete " + std::to_string(id + 10)}));
        EXPECT_FALSE(AssetsBundleLoader::IsCached(*slow));
        EXPECT_FALSE(Downloader::IsVideoCachedByID(slow->ID_string()));
        EXPECT_EQ(AssetsBundleLoader::Instance()->Waiting(id), 0u);
        ASSERT_TRUE(Idle());
        Server().ClearRules();
        // The loader's callbacks belong to archives, so the check for leftovers applies to the
        // story round alone.
        if (kind == CategoryType::Story) {
            // No callback of the cancelled download is left to post for a later load.
            const size_t before = journal->lines.size();
            bool handed = false;
            AssetsBundleLoader::Instance()->LoadAssetBundle(
                slow, [&](AssetsBundleLoader::Archive a) { handed = a != nullptr; });
            ASSERT_TRUE(StepUntil([&] { return handed; }));
            Rt().Step(1.0 / 60);
            // The later load belongs to its own caller, so it must add no line, progress included.
            EXPECT_EQ(journal->lines.size(), before);
        }
    }
}

TEST_F(DownloadQueue, CancellingAWaitingContentRemovesItAndTheCurrentGoesOn) {
    auto current = Make(19);
    auto waiting = Make(20);
    auto last = Make(21);
    Slow(ArchivePath(19), 64 * 1024);
    for (const auto& c : {current, waiting, last}) Queue().DownloadStory(c);
    // Content 19 has to be the current one before the cancel, so that 20 is surely a waiting one.
    ASSERT_TRUE(Until("Start", 19));
    Queue().StopDownloadingStory(waiting, true);
    Queue().StopDownloadingStory(nullptr, true); // nothing
    EXPECT_FALSE(Queue().IsStoryDownloading(waiting));
    EXPECT_EQ(Queue().CurrentDownloadingContent(), current);
    ASSERT_TRUE(Until("Complete", 21));
    EXPECT_EQ(journal->Names(),
              (Names{"Start 19", "Complete 20", "Success 19", "Complete 19", "Start 21", "Success 21", "Complete 21"}));
    EXPECT_FALSE(AssetsBundleLoader::IsCached(*waiting));
    // Without notify, a cancel posts nothing.
    const size_t before = journal->lines.size();
    // Queued and cancelled within the same frame, so the download never begins and not even a
    // start is expected.
    Queue().DownloadStory(waiting);
    Queue().StopDownloadingStory(waiting, false);
    Rt().Step(1.0 / 60);
    EXPECT_EQ(journal->lines.size(), before);
    EXPECT_TRUE(Queue().ToDownload.empty());
}

TEST_F(DownloadQueue, ThePreDownloadStoresTagPicturesAndQueuesTheFixedContentsNeverStoredBefore) {
    auto withImage = TagRecord(7, "with picture");
    // Tag 8 is left without this field and so stands for a tag with no picture to fetch.
    withImage["HasImage"] = true;
    ServeCatalogue({}, {}, {withImage, TagRecord(8, "without")});
    // The tags have to be loaded first, since the pre-download takes the pictures to fetch from
    // them.
    ASSERT_TRUE(Run(TagRepository::DownloadTagsData()));
    Serve("/engine-2-assets/Tags/00007.png", "picture");
    std::vector<ContentPtr> contents;
    for (int id : {5, 70, 71, 52, 3}) {
        auto c = std::make_shared<Content>();
        c->ID = id;
        contents.push_back(c);
    }
    // A stored version number is what marks a content as downloaded before; no archive file is
    // needed for it.
    platform::storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*contents[2]), 1); // 71 stored before
    Queue().DownloadStory(contents[3]);                                                         // 52 already queued
    FirstTimePreDownloadContent::StartDownloading(contents);
    std::vector<int> queued;
    for (const auto& c : Queue().ToDownload) queued.push_back(c->ID);
    // From 5, 70, 71, 52 and 3: 5 is not one of the fixed contents, 71 has a stored version, and
    // 52 is already waiting and keeps its place in front. That leaves 70 and 3, added in the order
    // they were given.
    EXPECT_EQ(queued, (std::vector<int>{52, 70, 3}));
    ASSERT_TRUE(StepUntil([&] { return RequestsTo("/engine-2-assets/Tags/00007.png") == 1; }));
    // Asked after tag 7's picture was requested, so the pass over the tags has visibly done its
    // work.
    EXPECT_EQ(RequestsTo("/engine-2-assets/Tags/00008.png"), 0u);
}

} // namespace
