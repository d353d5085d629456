// The demo contents' archives and song videos: every archive opens and holds, with the right types,
// every asset that the contract names for its kind, and the same content gives the same bytes.
#include "CatalogueTestSupport.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/sounds/AudioTag.h"
#include "app/model/CatalogueReader.h"
#include "app/players/activities/dropshadow/DropShadowTypes.h"
#include "app/players/activities/dropshadow/DropShadow_GameData.h"
#include "app/players/activities/planting/AgricultureActivity_Controller.h"
#include "app/players/contents/ArchiveRecord.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/ContentArchive.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/DemoArchives.h"
#include "tools/democontent/DemoContent.h"

#include <filesystem>
#include <set>

using namespace Velmoro::Engine::Ver_2;
using platform::storage::ContentArchive;
using platform::storage::JsonAsset;
using Velmoro::Engine::Repository::ContentRepository;
using Type = Category::CategoryType;

namespace {

// Builds the demo tree once for the whole suite and lets the tests read it. The Check functions
// each verify the archive of one kind of content. An ASSERT inside them ends only that function,
// not the test that called it.
class DemoArchives : public catalogue_test::CatalogueTest {
protected:
    static void SetUpTestSuite() {
        // No fixture SetUp has run at this point, so the origin has to be set by hand before the
        // content is written. It must match the prefix that FileAt strips.
        platform::Settings::Set("contentServerOrigin", "http://cdn.test");
        dir = std::make_unique<platform::testing::TempDir>();
        democontent::DemoOptions options{dir->Str(), false, 10000};
        options.archives = true;
        std::vector<std::string> written;
        std::string error;
        // The result is kept because a failure here does not stop the tests from starting; the
        // test asserts it before it reads the tree.
        ok = democontent::WriteDemoContent(options, written, &error);
        EXPECT_TRUE(ok) << error;
        platform::Settings::Reset();
    }
    // Removes the directory when the suite ends instead of leaving it to the destruction of static
    // objects.
    static void TearDownTestSuite() { dir.reset(); }
    void SetUp() override {
        CatalogueTest::SetUp();
        platform::Settings::Set("contentServerOrigin", "http://cdn.test");
    }

    static std::filesystem::path FileAt(const std::string& url) {
        return dir->Path() / url.substr(std::string("http://cdn.test/").size());
    }
    std::vector<ContentPtr> Contents() {
        std::vector<ContentPtr> out;
        std::string error;
        // Goes through the app's own catalogue reader, so the URLs tested are those the app would
        // work out from the written catalogue.
        const auto text = platform::testing::ReadFile(FileAt(ContentRepository::ContentJsonAPI() + "Android_Dev.json"));
        EXPECT_TRUE(CatalogueReader::ReadContents(text, ContentURLBases::Current(), out, &error)) << error;
        return out;
    }
    template <typename T>
    static std::shared_ptr<T> Asset(ContentArchive& a, const std::string& name, const char* type) {
        auto asset = a.Load<T>(name, type);
        // A missing asset is recorded as a failure but the null pointer is still returned, so
        // callers that go on to use the asset check it first.
        EXPECT_TRUE(asset) << "no " << type << " \"" << name << "\" in " << a.Path();
        return asset;
    }
    // A {"asset": "archive:Name"} reference of a data record, loaded from the archive.
    template <typename T>
    static std::shared_ptr<T> Referenced(ContentArchive& a, const nlohmann::ordered_json& ref, const char* type) {
        const std::string address = ref.value("asset", std::string());
        // rfind with position 0 is a starts-with test: it gives 0 only if the address begins with
        // "archive:". That prefix is 8 characters long, so "archive:Sun" loads the asset "Sun".
        EXPECT_EQ(address.rfind("archive:", 0), 0u) << ref.dump();
        return Asset<T>(a, address.substr(8), type);
    }

    // A story of pages; the fruits story plays in its own player over its one page.
    void CheckStory(ContentArchive& a, size_t leastPages = 2) {
        auto data = Asset<JsonAsset>(a, "StoryData", "json");
        ASSERT_TRUE(data);
        const auto& d = data->data;
        EXPECT_EQ(d.value("CameraSize", 0.0), 5.0);
        EXPECT_EQ(d.value("StoryWidth", 0), 2730);
        ASSERT_TRUE(d["Data"].is_array());
        ASSERT_GE(d["Data"].size(), leastPages);
        for (const auto& page : d["Data"]) {
            // The story data names its page templates; each name must be a prefab in the same
            // archive.
            const std::string name = page.value("TemplateName", std::string());
            auto prefab = Asset<platform::Prefab>(a, name, "prefab");
            ASSERT_TRUE(prefab);
            std::string error;
            // The page is really instantiated, which shows that its component types are registered
            // and its references resolve, not just that the file parses.
            platform::Object* root = prefab->Instantiate(nullptr, false, &error);
            ASSERT_TRUE(root) << name << ": " << error;
            auto* picture = root->GetComponent<platform::SpriteRenderer>();
            ASSERT_TRUE(picture && picture->sprite) << name;
            ASSERT_TRUE(picture->sharedMaterial()) << name;
            // The material only carries a shader name, so the engine must know a shader of that
            // name for the page to be drawn.
            EXPECT_TRUE(platform::Shader::Find(picture->sharedMaterial()->shaderName())) << name;
            auto* voice = root->GetComponentInChildren<platform::AudioSource>(true);
            ASSERT_TRUE(voice && voice->clip) << name;
            // The length check, in seconds, tells a real narration from an empty or token clip.
            EXPECT_GT(voice->clip->length(), 0.5f);
            auto* tag = voice->GetComponent<AudioTag>();
            ASSERT_TRUE(tag) << name;
            EXPECT_EQ(tag->TagType, AudioTag::Tag::VO);
            // Each page is destroyed before the next one is built, so pages do not pile up in the
            // runtime over the many stories.
            platform::Object::DestroyImmediate(root);
        }
    }
    // The garden page of a story activity: the planting game with every part wired, a tree of three
    // stages whose pictures are four times as tall as they show.
    static void CheckPlanting(ContentArchive& a) {
        namespace pl = Velmoro::Engine::Contents::Activities::Planting;
        // The garden is looked for under this fixed name, so the planting game has to stay on the
        // page template Page02.
        auto prefab = Asset<platform::Prefab>(a, "Page02", "prefab");
        ASSERT_TRUE(prefab);
        std::string error;
        platform::Object* root = prefab->Instantiate(nullptr, false, &error);
        ASSERT_TRUE(root) << error;
        auto* game = root->GetComponentInChildren<pl::AgricultureActivity_Controller>(true);
        ASSERT_TRUE(game);
        // These references are set by the prefab's data; a misspelt or missing target would leave
        // one null and only show up in play.
        EXPECT_TRUE(game->WaterBucket && game->Seed && game->Tree && game->Tools && game->ToolsInPlace &&
                    game->BucketInPlace_Left && game->BucketInPlace_Right && game->FinalInfo && game->SunEffectGO &&
                    game->Fruit && game->Zadadod && game->SunTapHand && game->WaterDragHand);
        ASSERT_EQ(game->Tree->Stages.size(), 3u);
        for (const auto& stage : game->Tree->Stages) {
            ASSERT_TRUE(stage);
            // Height over width must be 4 x 1.1 = 4.4 for the first stage and 4 x 1.25 = 5 for the
            // other two, within 0.01.
            EXPECT_NEAR(stage->rect().height / stage->rect().width, 4 * (stage == game->Tree->Stages[0] ? 1.1f : 1.25f),
                        0.01f);
        }
        // Counts the listeners that come from the prefab itself. Exactly one is wanted: none would
        // leave the game stuck at that step, and two would answer the goal twice.
        EXPECT_EQ(game->WaterBucket->OnReachGoal.GetPersistentEventCount(), 1u);
        EXPECT_EQ(game->Tools->OnReachGoal.GetPersistentEventCount(), 1u);
        EXPECT_FALSE(game->Zadadod->enabled()); // until the fruit has dropped
        platform::Object::DestroyImmediate(root);
    }
    static void CheckColours(ContentArchive& a, size_t atLeast) {
        auto colours = Asset<JsonAsset>(a, "Colors", "json");
        ASSERT_TRUE(colours);
        ASSERT_GE(colours->data["Colors"].size(), atLeast);
        for (const auto& c : colours->data["Colors"]) {
            // Every colour is four numbers between 0 and 1; values on a 0 to 255 scale would fail
            // here.
            ASSERT_EQ(c.size(), 4u);
            for (const auto& v : c) EXPECT_TRUE(v.get<double>() >= 0 && v.get<double>() <= 1);
        }
    }
    void CheckShadowMatching(ContentArchive& a) {
        auto data = Asset<JsonAsset>(a, "Data", "json");
        ASSERT_TRUE(data);
        ASSERT_GE(data->data["Levels"].size(), 1u);
        // First the raw JSON is checked, reference by reference, so that a failure names the
        // missing picture or sound. The typed read further down then covers the path the game
        // takes.
        for (const auto& level : data->data["Levels"]) {
            EXPECT_TRUE(Referenced<platform::Sprite>(a, level["Background"], "sprite"));
            EXPECT_EQ(level["ContainerColor"].size(), 4u);
            EXPECT_EQ(level["ContainerBorderColor"].size(), 4u);
            int right = 0;
            for (const auto& object : level["Objects"]) {
                EXPECT_TRUE(Referenced<platform::Sprite>(a, object["Image"], "sprite"));
                EXPECT_TRUE(Referenced<platform::AudioClip>(a, object["Sound"], "audioclip"));
                // A bool adds 0 or 1, and a missing key counts as false. Objects marked false,
                // true, false sum to 1, which passes; a level with no right answer or with two
                // fails.
                right += object.value("isRightAnswer", false);
            }
            EXPECT_EQ(right, 1);
        }
        // As the game reads it: a typed record whose pictures and words all load.
        namespace ds = Velmoro::Engine::Contents::Activities::DropShadow;
        // The record's types are registered by hand before the typed load, since this fixture does
        // not run the app's registration.
        ds::RegisterTypes(platform::TypeRegistry::Shared());
        auto levels = Velmoro::Engine::Contents::LoadArchiveRecord<ds::DropShadow_GameData>(a, "Data");
        ASSERT_TRUE(levels);
        for (const auto& level : levels->Levels) {
            EXPECT_TRUE(level.HasRightAnswer());
            ASSERT_TRUE(level.Background);
            for (const auto& object : level.Objects) {
                // Both pointers must be set before the length is read on the next line.
                ASSERT_TRUE(object.Image && object.Sound);
                EXPECT_GT(object.Sound->length(), 0.2f); // a spoken word, not silence
            }
        }
    }

    // Static, because the tree is written once and must outlive the fixture object that GoogleTest
    // makes for each test.
    static inline std::unique_ptr<platform::testing::TempDir> dir;
    static inline bool ok = false;
    platform::Runtime runtime{{true, false}};
};

// Every archive holds its kind's assets; sizes vary, with one story of about 20 MB for the download
// benchmarks and the rest small. (One test: the tree takes seconds to build.)
TEST_F(DemoArchives, EveryContentsArchiveHoldsTheAssetsOfItsKindAndSizesVary) {
    ASSERT_TRUE(ok);
    // Kinds and sizes are collected over the whole loop and judged at the end, where a kind that
    // was left out can be noticed.
    std::set<std::string> kinds;
    std::set<std::uintmax_t> sizes;
    for (const auto& c : Contents()) {
        SCOPED_TRACE(c->ID_string());
        const auto file = FileAt(c->AssetBundleURL);
        if (c->SceneCategory == Type::VideoStream) continue; // streamed videos have no archive
        std::string error;
        auto archive = ContentArchive::Open(file.string(), error);
        ASSERT_TRUE(archive) << file << ": " << error;
        const auto size = std::filesystem::file_size(file);
        sizes.insert(size);
        if (c->ID == democontent::LargeStoryID) {
            // The bounds are in units of 1024 x 1024 bytes, so the large story must lie between
            // 19,922,944 and 27,262,976 bytes.
            EXPECT_GE(size, 19u * 1024 * 1024);
            EXPECT_LE(size, 26u * 1024 * 1024);
        } else {
            EXPECT_LT(size, 6u * 1024 * 1024); // a story of ten pages narrated in five dialects is the largest
        }
        // Activities are told apart by their category data, the rest by category name. So "Story"
        // is an ordinary story while "story" is an activity that plays as one; the comparisons
        // below depend on that difference in case.
        const std::string kind =
            c->SceneCategory == Type::Activity ? c->CategoryData : platform::EnumToName(c->SceneCategory);
        kinds.insert(kind);
        // The fruits story may have a single page; the others need two at least.
        if (kind == "Story") CheckStory(*archive, c->EnglishTitle == democontent::FruitsStoryTitle ? 1 : 2);
        else if (kind == "story") { // the planting game's story
            CheckStory(*archive);
            CheckPlanting(*archive);
        } else if (kind == "Song") {
            for (const char* name : {"Music", "VO"}) {
                auto clip = Asset<platform::AudioClip>(*archive, name, "audioclip");
                EXPECT_TRUE(clip && clip->length() > 0.5f) << name;
            }
            // The video is beside the archive, at the song's video URL: an MP4 file.
            const std::string video = platform::testing::ReadFile(FileAt(c->CategoryData));
            ASSERT_GT(video.size(), 1000u);
            // An MP4 file opens with a four-byte box size followed by the box type, so the type is
            // read from offset 4.
            EXPECT_EQ(video.substr(4, 4), "ftyp");
        } else if (kind == "coloring") {
            auto image = Asset<platform::Texture>(*archive, "Image", "texture");
            ASSERT_TRUE(image);
            // Line art: white paper, black outlines with anti-aliased (grey) edges, grey only.
            const auto& px = image->image();
            // Expects ink in the middle of row 3, close to the picture's edge, where a drawing
            // without a border line would show white paper.
            EXPECT_EQ(px.Pixel(px.width / 2, 3)[0], 0);
            int paper = 0, ink = 0, edge = 0;
            // Sampling every third pixel in both directions looks at about a ninth of the picture,
            // which is enough for the proportions and keeps the test quick.
            for (int y = 0; y < px.height; y += 3)
                for (int x = 0; x < px.width; x += 3) {
                    const std::uint8_t* p = px.Pixel(x, y);
                    ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << y;
                    (p[0] == 255 ? paper : p[0] == 0 ? ink : edge) += 1;
                }
            // Paper must outweigh pure black more than tenfold: with 1,000 black samples, over
            // 10,000 white ones. A filled or inverted picture fails.
            EXPECT_GT(paper, 10 * ink);
            // Values strictly between 0 and 255 are the smoothed edges; a hard two-tone picture
            // would have none.
            EXPECT_GT(edge, 0);
            CheckColours(*archive, 10);
            // Together with the check above, this keeps a colouring palette between 10 and 16
            // colours.
            EXPECT_LE(Asset<JsonAsset>(*archive, "Colors", "json")->data["Colors"].size(), 16u);
        } else if (kind == "drawing") {
            CheckColours(*archive, 2);
        } else if (kind == "drag_drop") {
            CheckShadowMatching(*archive);
        } else if (kind == "jigsaw") {
            EXPECT_TRUE(Asset<platform::Texture>(*archive, "Background", "texture"));
            auto data = Asset<JsonAsset>(*archive, "Data", "json");
            ASSERT_TRUE(data);
            EXPECT_GE(data->data.value("Rows", 0), 1);
            EXPECT_GE(data->data.value("Columns", 0), 1);
        } else {
            // A new kind of archive fails here until it gets a branch of its own, and it must also
            // be added to the set below.
            ADD_FAILURE() << "an archive of an unknown kind " << kind;
        }
    }
    // Exact equality works both ways: an unexpected kind fails, and so does one of these seven
    // that no demo content uses any more.
    EXPECT_EQ(kinds, (std::set<std::string>{"Story", "Song", "story", "coloring", "drawing", "drag_drop", "jigsaw"}));
    EXPECT_GT(sizes.size(), 10u);
}

// Built twice, a content's archive has the same bytes: fixed seeds and one fixed entry time.
TEST(DemoArchiveBuilder, TheSameContentGivesTheSameBytes) {
    platform::testing::TempDir work;
    // One builder serves both runs, so anything it keeps in its work directory from the first run
    // must not change the bytes of the second.
    democontent::ArchiveBuilder builder((work.Path() / "work").string());
    Content story, shadows, song, seasons, zorizaz;
    story.ID = 3;
    story.Title = "قصة";
    seasons.ID = 61;
    seasons.EnglishTitle = democontent::SeasonsStoryTitle;
    zorizaz.ID = 64;
    zorizaz.EnglishTitle = democontent::ZorizazStoryTitle;
    shadows.ID = 40;
    shadows.SceneCategory = Type::Activity;
    shadows.CategoryData = "drag_drop";
    song.ID = 25;
    song.SceneCategory = Type::Song;
    // Covers a plain story, an activity, a song and the two stories known by their English titles.
    for (const Content* c : {&story, &shadows, &song, &seasons, &zorizaz}) {
        std::string first, error;
        for (int run = 0; run < 2; ++run) {
            const auto file = work.Path() / ("run" + std::to_string(run) + ".zip");
            ASSERT_TRUE(builder.WriteArchive(*c, file.string(), &error)) << error;
            // Run 0 is kept in memory as the reference and run 1 is compared with it. The two file
            // names are reused by the next content, which is why the bytes are read back straight
            // away.
            if (run == 0) first = platform::testing::ReadFile(file);
            else EXPECT_EQ(platform::testing::ReadFile(file), first) << c->ID_string();
        }
    }
}

} // namespace
