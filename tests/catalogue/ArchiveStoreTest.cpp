// The archive store against a content server on loopback: validity by stored version, loads with
// queued callbacks, failed loads that answer none and retry, and deletion of a content's files.
#include "ServiceTestSupport.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/ContentArchive.h"

using namespace catalogue_test;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::ContentPtr;
using CategoryType = Velmoro::Engine::Ver_2::Category::CategoryType;

namespace {

const std::string kManifest = R"({"Data": {"type": "json", "entry": "data.json"}})";

// Joins the two sides of a load: Make describes a content, ServeArchive puts its archive on the
// server, and Store puts it on disk with its version. Both use the same ID, so a test picks a
// cached, outdated or absent archive by which of them it calls.
class ArchiveStore : public ServiceTest {
protected:
    std::shared_ptr<Content> Make(int id, int version = 4) {
        auto content = std::make_shared<Content>();
        content->ID = id;
        content->EntityVersion = version;
        content->Title = "content " + std::to_string(id);
        // The URL is built from the same ArchivePath that ServeArchive uses, so a content made
        // here finds the archive served for its ID.
        content->AssetBundleURL = Url(ArchivePath(id));
        return content;
    }
    static std::string ArchivePath(int id) {
        return "/engine-2-assets/Assets/" + Velmoro::Engine::Ver_2::PadID(id, 8) + "/Android/AssetsBundle";
    }
    void ServeArchive(int id, const std::string& data = "{\"n\": 1}") {
        ServeZip(ArchivePath(id), {{"manifest.json", kManifest}, {"data.json", data}});
    }
    // Stores an archive as a finished download would: the file, then its version.
    void Store(const Content& content, const std::string& data = "{\"n\": 1}") {
        storage_test::WriteZip(AssetsBundleLoader::AssetBundlePath(content),
                               {{"manifest.json", kManifest}, {"data.json", data}});
        // The version is what makes the file current. Written without it, a file for a version 4
        // content would not count as cached and the load would go to the server.
        platform::storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(content), content.EntityVersion);
    }
    // What each callback received, in call order: the archive's data text, or "none".
    AssetsBundleLoader::Callback Record(std::vector<std::string>& got) {
        // The vector is captured by reference, so it must outlive any load still waiting to
        // answer.
        return [&got](AssetsBundleLoader::Archive archive) {
            if (!archive) {
                got.push_back("none");
                return;
            }
            auto data = archive->Load<platform::storage::JsonAsset>("Data", "json");
            // dump() writes compact JSON, so an archive stored with {"n": 7} is recorded as
            // {"n":7}; the expected texts have no spaces for that reason.
            got.push_back(data ? data->data.dump() : "no data");
        };
    }
    AssetsBundleLoader& Loader() { return *AssetsBundleLoader::Instance(); }
};

TEST_F(ArchiveStore, CurrentMeansTheFileAndTheCatalogueVersionAndStoredBeforeOutlivesADelete) {
    auto content = Make(12, 4);
    EXPECT_FALSE(AssetsBundleLoader::IsCached(*content));
    EXPECT_FALSE(AssetsBundleLoader::WasCachedBefore(*content));
    Store(*content);
    EXPECT_TRUE(AssetsBundleLoader::IsCached(*content));
    EXPECT_TRUE(AssetsBundleLoader::WasCachedBefore(*content));
    // The catalogue moves on to version 5: stored before, no longer current.
    auto newer = Make(12, 5);
    EXPECT_FALSE(AssetsBundleLoader::IsCached(*newer));
    EXPECT_TRUE(AssetsBundleLoader::WasCachedBefore(*newer));
    Loader().Delete(*content);
    EXPECT_FALSE(AssetsBundleLoader::IsCached(*content));
    EXPECT_TRUE(AssetsBundleLoader::WasCachedBefore(*content));
    // Without a stored version, a version 0 content counts its file as current.
    auto unversioned = Make(13, 0);
    platform::testing::WriteFile(AssetsBundleLoader::AssetBundlePath(*unversioned), "x");
    EXPECT_TRUE(AssetsBundleLoader::IsCached(*unversioned));
    EXPECT_FALSE(AssetsBundleLoader::WasCachedBefore(*unversioned));
}

TEST_F(ArchiveStore, DeleteRemovesTheContentsStoredFilesByKindAndKeepsItsVersion) {
    // The flags say which of the two video files Delete must remove for a kind: the one filed by
    // URL for a song, the one filed by content ID for a stream.
    struct Case {
        CategoryType kind;
        bool songVideoGoes, streamGoes;
    };
    for (const Case c : {Case{CategoryType::Story, false, false}, Case{CategoryType::Song, true, false},
                         Case{CategoryType::VideoStream, false, true}}) {
        SCOPED_TRACE(platform::EnumToName(c.kind));
        // An ID per kind keeps the cases apart, so files and versions left by one case cannot
        // satisfy the checks of the next.
        auto content = Make(20 + static_cast<int>(c.kind));
        content->SceneCategory = c.kind;
        content->CoverImageURL = Url("/c/" + content->ID_string() + "/Image_Cover.jpg");
        content->LandingPageImageURL = Url("/c/" + content->ID_string() + "/Image_Landing.jpg");
        content->CategoryData = Url("/c/" + content->ID_string() + "/Video.mp4");
        // The order matters to the checks below: 0 and 1 are the pictures, 2 is the video by URL,
        // 3 is the video by ID.
        const std::vector<std::string> files = {
            Downloader::ImagePath(content->CoverImageURL), Downloader::ImagePath(content->LandingPageImageURL),
            Downloader::SongVideoPath(content->CategoryData), Downloader::SongVideoPathByID(content->ID_string())};
        for (const auto& f : files) platform::testing::WriteFile(f, "stored");
        Store(*content);
        platform::LogCapture log;
        Loader().Delete(*content);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                                 "DELETE :: " + content->Title + ", " + platform::EnumToName(c.kind)));
        EXPECT_FALSE(std::filesystem::exists(files[0]));
        EXPECT_FALSE(std::filesystem::exists(files[1]));
        // Existence must be the opposite of the flag. For a Song, file 2 is gone and file 3 stays;
        // for a VideoStream it is the other way round; for a Story both stay.
        EXPECT_NE(std::filesystem::exists(files[2]), c.songVideoGoes);
        EXPECT_NE(std::filesystem::exists(files[3]), c.streamGoes);
        EXPECT_FALSE(std::filesystem::exists(AssetsBundleLoader::AssetBundlePath(*content)));
        EXPECT_TRUE(AssetsBundleLoader::WasCachedBefore(*content));
        Loader().Delete(*content); // nothing left to delete is no error
    }
}

TEST_F(ArchiveStore, CallersWaitingForALoadAreCalledOnceEachInOrderAndLaterOnesAtOnce) {
    auto content = Make(12);
    Store(*content, "{\"n\": 7}");
    std::vector<std::string> got;
    // All three requests are made before a frame runs, so they queue on one load and nothing is
    // recorded yet.
    for (int i = 0; i < 3; ++i) Loader().LoadAssetBundle(content, Record(got));
    EXPECT_TRUE(Loader().IsLoading(12));
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(StepUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got, (std::vector<std::string>(3, "{\"n\":7}")));
    Loader().LoadAssetBundle(content, Record(got));
    EXPECT_EQ(got.size(), 4u); // at once, without a frame
    // One more frame shows that the immediate answer was not also queued for later.
    Rt().Step(1.0 / 60);
    EXPECT_EQ(got.size(), 4u);
    // The stored archive was current, so no request may have reached the server.
    EXPECT_EQ(RequestsTo(ArchivePath(12)), 0u);
}

TEST_F(ArchiveStore, AnArchiveThatIsNotCurrentIsDownloadedStoredAndHandedOn) {
    auto content = Make(12, 5);
    // Leaves version 4 on disk under the ID whose version 5 is asked for, with different data so
    // that the result shows which archive was opened.
    Store(*Make(12, 4), "{\"old\": 1}");
    ServeArchive(12, "{\"new\": 1}");
    std::vector<std::string> got;
    Loader().LoadAssetBundle(content, Record(got));
    Loader().LoadAssetBundle(content, Record(got));
    ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>(2, "{\"new\":1}")));
    EXPECT_TRUE(AssetsBundleLoader::IsCached(*content));
    // Two callers, one transfer: the second request joined the download already under way.
    EXPECT_EQ(RequestsTo(ArchivePath(12)), 1u);
}

// A load whose download fails, or whose stored file does not open, answers every waiting caller
// with none and forgets the entry, so that the next request tries again.
TEST_F(ArchiveStore, AFailedLoadAnswersNoneToEveryCallerAndTheNextRequestRetries) {
    struct Case {
        const char* what;
        // Runs after the good archive is being served, so each arrangement only has to spoil that
        // working state.
        std::function<void(const Content&)> arrange;
    };
    const Case cases[] = {
        {"server error",
         [this](const Content&) {
             Server().AddRule({ArchivePath(12), 503});
         }},
        {"cut transfer",
         [this](const Content&) {
             Server().AddRule({ArchivePath(12), 0, 0, 40});
         }},
        {"not an archive", [this](const Content&) { Serve(ArchivePath(12), "<html>portal</html>"); }},
        {"offline", [](const Content&) { SetOnline(false); }},
        {"stored file does not open",
         [](const Content& c) {
             // The damaged file gets the matching version, so it passes as current and the load
             // fails on opening the file, not on a download.
             platform::testing::WriteFile(AssetsBundleLoader::AssetBundlePath(c), "damaged");
             platform::storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(c), c.EntityVersion);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto content = Make(12);
        // Every case uses ID 12, and the one before ended with a successful retry. Delete clears
        // its stored file and UnloadAssetBundle its loaded archive; with that still loaded, the
        // next request would be answered at once and the failure would not be reached.
        Loader().Delete(*content);
        Loader().UnloadAssetBundle(*content);
        Server().ClearRules();
        ServeArchive(12);
        c.arrange(*content);
        std::vector<std::string> got;
        Loader().LoadAssetBundle(content, Record(got));
        Loader().LoadAssetBundle(content, Record(got));
        EXPECT_TRUE(got.empty()); // never answered inside the call
        ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
        EXPECT_EQ(got, (std::vector<std::string>{"none", "none"}));
        EXPECT_FALSE(Loader().IsLoading(12));
        EXPECT_EQ(Loader().Waiting(12), 0u);
        // Holds for the damaged file as well: after the failed open it no longer counts as cached,
        // so the retry fetches a fresh copy.
        EXPECT_FALSE(AssetsBundleLoader::IsCached(*content));

        // Undoes whatever the case arranged, be it a rule, the offline state or a replaced body,
        // so that the retry meets a working server.
        Server().ClearRules();
        SetOnline(true);
        ServeArchive(12);
        Loader().LoadAssetBundle(content, Record(got));
        ASSERT_TRUE(StepUntil([&] { return got.size() == 3; }));
        EXPECT_EQ(got.back(), "{\"n\":1}");
        Rt().Step(1.0 / 60);
        EXPECT_EQ(got.size(), 3u); // nobody was called twice
    }
}

TEST_F(ArchiveStore, AForcedDownloadReplacesTheLoadedArchiveAndKeepsItsWaitingCallers) {
    auto content = Make(12);
    Store(*content, "{\"n\": 1}");
    std::vector<std::string> got;
    Loader().LoadAssetBundle(content, Record(got));
    ASSERT_TRUE(StepUntil([&] { return got.size() == 1; }));
    // Held on to so that the old archive can still be asked whether it was unloaded once the
    // loader has replaced it.
    auto first = Loader().Loaded(12);
    ASSERT_TRUE(first);
    ServeArchive(12, "{\"n\": 2}");
    platform::RoutineHandle force = Loader().StartRoutine(Loader().ForceDownloadAsync(content, Record(got)));
    // No frame has run since StartRoutine, so the routine must unload the old archive in its first
    // stretch, before it waits for the download.
    EXPECT_TRUE(first->IsUnloaded());
    Loader().LoadAssetBundle(content, Record(got)); // asks while the fresh one downloads
    ASSERT_TRUE(StepUntil([&] { return !force.IsRunning(); }));
    // The first entry is from the original load; the other two are the forced download's own
    // callback and the caller that joined it, both given the new data.
    EXPECT_EQ(got, (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}", "{\"n\":2}"}));
}

} // namespace
