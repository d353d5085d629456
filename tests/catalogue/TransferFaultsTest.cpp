// The service against a server in trouble: half-written files of a killed run, server errors,
// unreachable and slow servers. Every fault must end in bounded time and leave a line in the log.
// The time-outs here are curl's and run on real time, so each test sets small ones through the
// settings to stay within a few seconds.
#include "ServiceTestSupport.h"

#include "platform/render/Sprite.h"

#include <chrono>

using namespace catalogue_test;

namespace {

class TransferFaultsTest : public ServiceTest {
protected:
    // The settings set here go with the base's reset.
    bool DownloadAll() {
        return Run(ContentRepository::DownloadAllContentData()) &&
               Run(ContentRepository::DownloadAllCollectionData()) && Run(TagRepository::DownloadTagsData());
    }
    void WriteSavedCatalogue() {
        const auto data = Data() / "Data";
        platform::testing::WriteFile(data / "Content.json", ListFile({MinimalContent(1), MinimalContent(2)}));
        platform::testing::WriteFile(data / "Collections.json", ListFile({CollectionRecord(9, {1, 2})}));
        platform::testing::WriteFile(data / "Tags.json", ListFile({TagRecord(1, "saved")}));
    }
    static double SecondsSince(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

TEST_F(TransferFaultsTest, InitRemovesStaleStagedFilesAndKeepsRealOnes) {
    namespace fs = std::filesystem;
    const fs::path data = Data();
    const std::vector<fs::path> stale = {
        data / "Data" / ".Content.json.part-0123456789abcdef",
        data / "Images" / ".12_a.png.png.part-fedcba9876543210",
        data / "Audio" / ".5_b.mp3.mp3.part-00000000000000ff",
        data / "Songs" / ".00000007.part-a0a0a0a0a0a0a0a0",
        data / "AssetsBundle" / "00000012" / ".assets.download.part-1111222233334444",
        data / "AssetsBundle" / "00000012" / "assets.download",
    };
    const std::vector<fs::path> kept = {
        data / "Data" / "Content.json",
        data / "Images" / "12_a.png.png",
        data / "Songs" / "00000007",
        data / "AssetsBundle" / "00000012" / "assets",
        // Not a staged name: a suffix of the wrong length, or no leading dot.
        data / "Data" / ".Content.json.part-0123",
        data / "Data" / "Content.json.part-0123456789abcdef",
        // Outside the store's folders: not ours to judge.
        data / ".prefs.json.part-0123456789abcdef",
    };
    for (const auto& path : stale) platform::testing::WriteFile(path, "half");
    for (const auto& path : kept) platform::testing::WriteFile(path, "whole");

    platform::LogCapture log;
    Downloader::Init();
    for (const auto& path : stale) EXPECT_FALSE(fs::exists(path)) << path;
    for (const auto& path : kept) EXPECT_EQ(platform::testing::ReadFile(path), "whole") << path;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Removed 6 half-written file(s)"));
    EXPECT_EQ(Downloader::RemoveStaleStagedFiles(), 0);
}

struct UnreachableCase {
    const char* name;
    bool online;
    std::function<void(devserver::DevServer&)> rules;
    const char* reason;
};

void PrintTo(const UnreachableCase& c, std::ostream* os) { *os << c.name; }

class SavedCopyReasonTest : public TransferFaultsTest, public ::testing::WithParamInterface<UnreachableCase> {};

// The saved catalogue carries the start-up, and the log says which copy was used and why.
TEST_P(SavedCopyReasonTest, LogsWhichSavedCopyWasUsedAndWhy) {
    ServeCatalogue({MinimalContent(5)}, {}, {TagRecord(2, "served")});
    WriteSavedCatalogue();
    platform::Settings::Set("connectionProbeSeconds", 0.5);
    SetOnline(GetParam().online);
    GetParam().rules(Server());
    platform::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(DownloadAll());
    EXPECT_LT(SecondsSince(start), 4.0);
    const std::string reason = GetParam().reason;
    for (const char* name : {"Content", "Collections", "Tags"})
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                                 std::string("Using the saved copy of ") + name + " (" + reason + ")"))
            << name;
    EXPECT_EQ(log.CountContaining("The content server is unreachable: " + reason), 3);
    ASSERT_NE(ContentRepository::ContentCache(), nullptr);
    EXPECT_EQ(ContentRepository::ContentCache()->size(), 2u);
    ASSERT_NE(TagRepository::Tags(), nullptr);
    EXPECT_TRUE(TagRepository::HasTags());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SavedCopyReasonTest,
    ::testing::Values(UnreachableCase{"ServerErrors", true,
                                      [](devserver::DevServer& server) {
                                          for (const auto& path : {kContentsPath, kCollectionsPath, kTagsPath})
                                              server.AddRule({path, 500});
                                      },
                                      "server error 500"},
                      UnreachableCase{"Offline", false, [](devserver::DevServer&) {}, "offline"},
                      // A probe answered after 45 s costs each download half a second, not 30.
                      UnreachableCase{"SlowProbe", true,
                                      [](devserver::DevServer& server) {
                                          devserver::Rule rule;
                                          rule.path = kCollectionsPath;
                                          rule.delaySeconds = 45;
                                          server.AddRule(rule);
                                      },
                                      "timed out after 0.5 s"}),
    [](const auto& info) { return std::string(info.param.name); });

// A contents file trickled at 20 bytes a second ends at the deadline, with a log line; the failure
// then takes the road of any online failure (an empty catalogue, the home load's retry).
TEST_F(TransferFaultsTest, ATrickledCatalogueEndsAtTheDeadlineWithALogLine) {
    ServeCatalogue({MinimalContent(1), MinimalContent(2)}, {}, {TagRecord(1, "t")});
    devserver::Rule rule;
    rule.path = kContentsPath;
    rule.bytesPerSecond = 20;
    Server().AddRule(rule);
    platform::Settings::Set("transferDeadlineSeconds", 1);
    platform::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Run(ContentRepository::DownloadAllContentData()));
    const double took = SecondsSince(start);
    EXPECT_GT(took, 0.8);
    EXPECT_LT(took, 4.0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, Url(kContentsPath) + "WWW download had an error:"));
    EXPECT_TRUE(log.Contains("timed out"));
    ASSERT_NE(ContentRepository::ContentCache(), nullptr);
    EXPECT_FALSE(ContentRepository::HasContent());
}

// Archives have a deadline of their own: one that takes longer than a catalogue text may is still
// stored, and one past its own deadline is logged and leaves nothing.
TEST_F(TransferFaultsTest, ArchivesKeepTheirOwnLongerDeadline) {
    const std::string path = "/engine-2-assets/Assets/00000012/Android/AssetsBundle";
    ServeZip(path, {{"manifest.json", R"({"Data": {"type": "json", "entry": "data.json"}})"},
                    {"data.json", "{}"},
                    {"pad.bin", std::string(3000, 'p')}});
    devserver::Rule rule;
    rule.path = path;
    rule.bytesPerSecond = 2000;
    Server().AddRule(rule);
    platform::Settings::Set("transferDeadlineSeconds", 0.3);
    auto content = std::make_shared<Velmoro::Engine::Ver_2::Content>();
    content->ID = 12;
    content->EntityVersion = 3;
    content->AssetBundleURL = Url(path);
    const std::string stored = Downloader::AssetBundlePath(*content);

    for (const double own : {0.3, 10.0}) {
        SCOPED_TRACE(own);
        platform::Settings::Set("largeTransferDeadlineSeconds", own);
        platform::LogCapture log;
        ASSERT_TRUE(Run(Downloader::Instance()->DownloadAssetBundle(content)));
        const bool expectStored = own > 1;
        EXPECT_EQ(std::filesystem::exists(stored), expectStored);
        EXPECT_FALSE(std::filesystem::exists(stored + ".download"));
        if (!expectStored) {
            EXPECT_TRUE(log.Contains("timed out"));
        }
    }
}

// Each kind of answer has its cap; a larger answer is refused with a log line and nothing of it is
// kept, in memory or on the disk.
TEST_F(TransferFaultsTest, AnswersLargerThanTheirKindsCapAreRefusedWithALogLine) {
    const std::string picture = "/engine-2-assets/Covers/3.png";
    const std::string archive = "/engine-2-assets/Assets/00000012/Android/AssetsBundle";
    Serve(kCollectionsPath, ListFile({}));
    Records many;
    for (int id = 1; id <= 20; ++id) many.push_back(MinimalContent(id));
    Serve(kContentsPath, ListFile(many));
    Serve(picture, std::string(4000, 'p'));
    const std::string video = "/engine-2-assets/Videos/7.mp4";
    Serve(video, std::string(4000, 'v'));
    ServeZip(archive, {{"manifest.json", R"({"Data": {"type": "json", "entry": "data.json"}})"},
                       {"data.json", "{}"},
                       {"pad.bin", std::string(3000, 'p')}});
    auto content = std::make_shared<Velmoro::Engine::Ver_2::Content>();
    content->ID = 12;
    content->EntityVersion = 3;
    content->AssetBundleURL = Url(archive);

    struct Case {
        const char* setting;
        std::function<platform::Routine()> fetch;
        std::function<bool()> refused;
    };
    bool gotText = false;
    bool gotPicture = false;
    const Case cases[] = {
        {"maxCatalogueBytes",
         [&] {
             return Downloader::Instance()->DownloadJson(
                 Url(kContentsPath), "Content", [&](std::string, Downloader::SaveTicket) { gotText = true; }, nullptr);
         },
         [&] { return !gotText; }},
        {"maxPictureBytes",
         [&] {
             return Downloader::Instance()->DownloadSpriteLogic(
                 Url(picture), false, [&](std::shared_ptr<platform::Sprite>) { gotPicture = true; });
         },
         [&] { return !gotPicture && !std::filesystem::exists(Downloader::ImagePath(Url(picture))); }},
        {"maxVideoBytes", [&] { return Downloader::Instance()->DownloadVideo(Url(video), "00000007"); },
         [&] { return !std::filesystem::exists(Downloader::SongVideoPathByID("00000007")); }},
        {"maxArchiveBytes", [&] { return Downloader::Instance()->DownloadAssetBundle(content); },
         [&] {
             const std::string stored = Downloader::AssetBundlePath(*content);
             return !std::filesystem::exists(stored) && !std::filesystem::exists(stored + ".download");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        platform::Settings::Set(c.setting, 1000);
        platform::LogCapture log;
        ASSERT_TRUE(Run(c.fetch()));
        EXPECT_TRUE(c.refused());
        EXPECT_TRUE(log.Contains("larger than the 1000 bytes allowed"));
    }
}

} // namespace
