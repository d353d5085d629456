// The repositories: download, read on a worker, publish whole; the saved copy is replaced only by a
// text that was read as a catalogue, and every road publishes a cache.
#include "ServiceTestSupport.h"

using namespace catalogue_test;
using Velmoro::Engine::Ver_2::ContentPtr;

namespace {

class RepositoryTest : public ServiceTest {
protected:
    // Runs the downloads one after another and stops at the first that returns false. True means
    // the download ran to its end and published something, not that records arrived: it also comes
    // back offline and after a broken answer.
    bool DownloadAll() {
        return Run(ContentRepository::DownloadAllContentData()) &&
               Run(ContentRepository::DownloadAllCollectionData()) && Run(TagRepository::DownloadTagsData());
    }
};

TEST_F(RepositoryTest, ContentsArePublishedLastRecordFirstAndCollectionsInFileOrder) {
    ServeCatalogue({MinimalContent(1), MinimalContent(2), MinimalContent(3)},
                   {CollectionRecord(9, {1, 2}), CollectionRecord(8, {3})}, {TagRecord(1, "a")});
    // Null means that nothing has been published yet. After any download the cache is a list,
    // possibly an empty one.
    EXPECT_EQ(ContentRepository::ContentCache(), nullptr);
    ASSERT_TRUE(DownloadAll());
    // The file lists 1, 2, 3 and the repository publishes them reversed. Collections keep their
    // order, so 9 stays in front of 8.
    EXPECT_EQ(IdsOf(ContentRepository::GetAllContent()), (std::vector<int>{3, 2, 1}));
    ASSERT_EQ(ContentRepository::GetAllCollection().size(), 2u);
    EXPECT_EQ(ContentRepository::GetAllCollection()[0]->ID, 9);
    EXPECT_EQ(ContentRepository::GetContentByIDString("00000002")->ID, 2);
    // The lookup compares with the padded form of the ID, so the bare "2" finds nothing although
    // content 2 exists.
    EXPECT_EQ(ContentRepository::GetContentByIDString("2"), nullptr);
    EXPECT_TRUE(ContentRepository::HasContent());
    // The texts read whole became the saved copies.
    EXPECT_EQ(SavedCopy("Content"), ListFile({MinimalContent(1), MinimalContent(2), MinimalContent(3)}));
    EXPECT_NE(SavedCopy("Collections"), "<none>");
    EXPECT_NE(SavedCopy("Tags"), "<none>");
}

// The list and the lookup by ID answer differently on purpose: all three records stay in the list,
// while GetByID(4) gives the later "second". An unknown ID gives null.
TEST_F(RepositoryTest, ARepeatedTagIdMapsToTheLaterRecordAndTheListKeepsBoth) {
    ServeCatalogue({}, {}, {TagRecord(4, "first"), TagRecord(5, "other"), TagRecord(4, "second")});
    ASSERT_TRUE(Run(TagRepository::DownloadTagsData()));
    EXPECT_EQ(TagRepository::GetAllTags().size(), 3u);
    ASSERT_NE(TagRepository::GetByID(4), nullptr);
    EXPECT_EQ(TagRepository::GetByID(4)->Title, "second");
    EXPECT_EQ(TagRepository::GetByID(6), nullptr);
    EXPECT_TRUE(TagRepository::HasTags());
}

TEST_F(RepositoryTest, DebugModeReadsTheDevFilesExceptForTags) {
    ServeCatalogue({MinimalContent(1)}, {CollectionRecord(1, {})}, {TagRecord(1, "t")});
    // The ordinary files are served as well, so the result and the request counts show which ones
    // were asked for. Content 77 exists only in the dev file.
    Serve(kApi + "Android_Dev.json", ListFile({MinimalContent(1), MinimalContent(77)}));
    Serve(kApi + "Collections_Dev.json", ListFile({CollectionRecord(1, {}), CollectionRecord(2, {77})}));
    platform::storage::Preferences::SetInt("debugmode", 1);
    ASSERT_TRUE(DownloadAll());
    EXPECT_EQ(IdsOf(ContentRepository::GetAllContent()), (std::vector<int>{77, 1}));
    EXPECT_EQ(ContentRepository::GetAllCollection().size(), 2u);
    // Tags have no dev file and are requested from the usual path even in debug mode.
    EXPECT_EQ(RequestsTo(kTagsPath), 1u);
    EXPECT_EQ(RequestsTo(kContentsPath), 0u);
    // Only the stored int 1 counts as debug mode.
    platform::storage::Preferences::SetInt("debugmode", 2);
    EXPECT_EQ(ContentRepository::ContentsURL(), Url(kContentsPath));
}

struct BrokenAnswer {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::string body;
    // GoogleTest finds this through the argument's type and prints the short name in place of the
    // whole body.
    friend void PrintTo(const BrokenAnswer& a, std::ostream* os) { *os << a.name; }
};

class BrokenAnswerTest : public RepositoryTest, public ::testing::WithParamInterface<BrokenAnswer> {};

// A broken answer still ends in success with an empty, non-null cache and an error in the log. The
// good text on disk must not be overwritten by the bad one.
TEST_P(BrokenAnswerTest, PublishesEmptyLogsAndKeepsTheSavedCopy) {
    const std::string good = ListFile({MinimalContent(5)});
    Serve(kCollectionsPath, ListFile({}));
    // Placed directly where the repository keeps its saved copy, as if an earlier run had
    // downloaded it.
    platform::testing::WriteFile(Data() / "Data" / "Content.json", good);
    Serve(kContentsPath, GetParam().body);
    platform::LogCapture log;
    ASSERT_TRUE(Run(ContentRepository::DownloadAllContentData()));
    ASSERT_NE(ContentRepository::ContentCache(), nullptr);
    // The saved copy is not used to fill the gap while online; it is read only in the offline run
    // below.
    EXPECT_TRUE(ContentRepository::ContentCache()->empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "could not be read"));
    EXPECT_EQ(SavedCopy("Content"), good);
    // The next offline start still has its library.
    SetOnline(false);
    ASSERT_TRUE(Run(ContentRepository::DownloadAllContentData()));
    EXPECT_EQ(IdsOf(ContentRepository::GetAllContent()), (std::vector<int>{5}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BrokenAnswerTest,
    ::testing::Values(BrokenAnswer{"PortalPage", "<html><body>Sign in to continue</body></html>"},
                      BrokenAnswer{"CutText", ListFile({MinimalContent(1), MinimalContent(2)}).substr(0, 40)},
                      BrokenAnswer{
                          "RecordWithoutRequiredKey",
                          ListFile({MinimalContent(1), nlohmann::json{{"ID", 2}, {"MinEngineVersion", "2.2.2"}}})},
                      BrokenAnswer{"BadEngineVersion",
                                   [] {
                                       auto record = MinimalContent(1);
                                       // This text is valid JSON and fails only when the version
                                       // is read. Checking the syntax alone would therefore not be
                                       // enough before replacing the saved copy.
                                       record["MinEngineVersion"] = "two";
                                       return ListFile({record});
                                   }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepositoryTest, EveryRoadPublishesACache) {
    // Offline with no saved copy.
    SetOnline(false);
    ASSERT_TRUE(DownloadAll());
    ASSERT_NE(ContentRepository::ContentCache(), nullptr);
    ASSERT_NE(ContentRepository::CollectionCache(), nullptr);
    ASSERT_NE(TagRepository::TagsCache(), nullptr);
    ASSERT_NE(TagRepository::Tags(), nullptr);
    // HasContent tells an empty cache from a filled one, which a null check on the cache cannot do
    // after a download.
    EXPECT_FALSE(ContentRepository::HasContent());
    EXPECT_FALSE(TagRepository::HasTags());

    // Online with server errors, after a good catalogue: the old caches are replaced by empty ones.
    SetOnline(true);
    ServeCatalogue({MinimalContent(1)}, {}, {TagRecord(1, "t")});
    ASSERT_TRUE(DownloadAll());
    ASSERT_TRUE(ContentRepository::HasContent());
    // The rules answer in place of the catalogue served above, which stays set up behind them.
    for (const auto& path : {kContentsPath, kTagsPath}) Server().AddRule({path, 503});
    ASSERT_TRUE(DownloadAll());
    // The good download before this left records in memory, yet they do not outlive a server
    // error.
    EXPECT_FALSE(ContentRepository::HasContent());
    EXPECT_FALSE(TagRepository::HasTags());
    ASSERT_NE(TagRepository::TagsCache(), nullptr);

    // A JSON null root reads as an empty list.
    Server().ClearRules();
    Serve(kTagsPath, "null");
    ASSERT_TRUE(Run(TagRepository::DownloadTagsData()));
    ASSERT_NE(TagRepository::TagsCache(), nullptr);
    EXPECT_TRUE(TagRepository::TagsCache()->empty());
}

} // namespace
