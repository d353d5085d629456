// The content scene loaders: which loader each kind gets and which scene it opens, the story's
// start from an archive already in memory, the jigsaw's grid rule, and broken contents.
#include "PlayersTestSupport.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/activities/dropshadow/DropShadowTypes.h"
#include "app/players/activities/dropshadow/DropShadow_Controller.h"
#include "app/players/activities/jigsaw/JigsawFromSprite.h"
#include "app/players/activities/jigsaw/JigsawTypes.h"
#include "app/players/activities/jigsaw/PuzzleController.h"
#include "app/players/activities/jigsaw/PuzzleGenerator_Runtime.h"
#include "app/players/contents/BaseContentSceneLoader.h"
#include "app/players/contents/ContentLoaderMaster.h"
#include "app/players/contents/JigsawSceneLoader.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/StoryAudioMaster.h"
#include "app/players/story/StoryDialectMaster.h"
#include "app/players/story/StoryMenu.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/render/Camera.h"
#include "platform/storage/Codecs.h"

using namespace playerstest;
using platform::Object;
using platform::SceneManager;
using Velmoro::Engine::LandingPageMaster;
using Velmoro::Engine::ScenesMaster;
using Velmoro::Engine::Contents::BaseContentSceneLoader;
namespace Story = Velmoro::Engine::Contents::Story;
namespace Jigsaw = Velmoro::Engine::Contents::Activities::Jigsaw;
namespace DropShadow = Velmoro::Engine::Contents::Activities::DropShadow;

namespace {

// One object with a Page component. StoryManifest points both Page01 and Page02 at this single
// file, so the two templates differ in name only.
const char* kPage = R"({"format": "velmoro-prefab/1", "objects": [{"name": "Page01",
                          "components": [{"type": "Velmoro.Engine.Contents.Story.Page"}]}]})";

// The manifest's keys are the names that story data and "archive:" references use; "entry" is the
// file inside the archive. The object is left open until the return, so the optional Main entry
// can be appended after a comma and the closing brace still comes last.
std::string StoryManifest(bool withMain = false) {
    std::string m = R"({"StoryData": {"type": "json", "entry": "StoryData.json"},
                        "Page01": {"type": "prefab", "entry": "Page01.prefab.json"},
                        "Page02": {"type": "prefab", "entry": "Page01.prefab.json"})";
    if (withMain) m += R"(, "Main": {"type": "prefab", "entry": "Main.prefab.json"})";
    return m + "}";
}

// The extra text is pasted straight after the Data array, so it is either empty or begins with a
// comma, as in `, "CameraSize": 0`. Anything else would make the JSON invalid, and the test would
// then exercise the broken-content path instead.
std::string StoryDataText(const std::string& extra) {
    return R"({"Data": [{"TemplateName": "Page01"}, {"TemplateName": "Page02", "hasClose": false}])" + extra + "}";
}

// The story scene as the loader needs it: page list with its companions, the menu with its side
// overlay and buttons, an orthographic main camera.
void BuildStoryScene() {
    // The starting values are chosen to differ from what the tests' story data sets: camera size 7
    // against 3.5, overlay width 100 against 1800. A check can therefore tell a setting that was
    // applied from a scene value that was left alone.
    SceneManager::RegisterBuilder("Story", [](platform::Scene&) {
        Object* camera = Object::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<platform::Camera>()->orthographicSize = 7;
        Object* pages = Object::Create("Pages");
        pages->AddComponent<Story::PagesList>();
        pages->AddComponent<Story::StoryAudioMaster>();
        pages->AddComponent<Story::StoryDialectMaster>();
        Object* menu = Object::Create("Menu", nullptr, true);
        auto* storyMenu = menu->AddComponent<Story::StoryMenu>();
        Object* overlay = Object::Create("Sider", menu, true);
        // A story's width replaces x only; the height of 640 is there to show that y survives.
        overlay->rectTransform()->sizeDelta = {100, 640};
        storyMenu->SiderOverlay = overlay->AddComponent<Story::SiderOverlayController>();
        // The names Auto, Mute and Replay matter as much as the fields: the tests look the buttons
        // up by name to see whether the settings removed them.
        storyMenu->AutoModeBtn = Object::Create("Auto", menu, true);
        storyMenu->MuteBtn = Object::Create("Mute", menu, true);
        storyMenu->ReplayFrameBtn = Object::Create("Replay", menu, true);
    });
}

// Shared steps for the loader tests. The usual order is to store an archive, load it into memory,
// then Open; leaving out the middle step makes the loader deal with the archive itself, which the
// broken-content test relies on.
class ContentLoaders : public PlayersTest {
protected:
    // Opens the current content as play does and steps until its loader has gone.
    bool Open(const ContentPtr& content) {
        // The content is set as the current one and also passed along, so code that reads the
        // static and code that takes the argument see the same item. A true result says only that
        // no loader is left: a broken content also ends this way, so callers have to check the
        // scene or the log for success.
        LandingPageMaster::content = content;
        ScenesMaster::LoadCurrentContent(content);
        return StepUntil([] { return platform::FindObjectOfType<BaseContentSceneLoader>() == nullptr; });
    }
    // Only stores the archive; the caller still has to call LoadIntoMemory for a start without
    // waiting. Passing withMain adds the Main asset, but the story uses it only if its data also
    // names it as MainTemplate.
    ContentPtr StoredStory(const std::string& storyData, bool withMain = false) {
        ContentPtr story = MakeContent(5, Kind::Story);
        std::map<std::string, std::string> entries{
            {"manifest.json", StoryManifest(withMain)}, {"StoryData.json", storyData}, {"Page01.prefab.json", kPage}};
        // The file goes in under the same condition as its manifest entry, so the manifest doesn't
        // name a file the archive lacks.
        if (withMain)
            entries["Main.prefab.json"] =
                R"({"format": "velmoro-prefab/1", "objects": [{"name": "Main", "components": [{"type": "AudioTag"}]}]})";
        StoreArchive(*story, entries);
        return story;
    }
};

} // namespace

TEST_F(ContentLoaders, EveryKindOpensItsSceneThroughItsRegisteredLoader) {
    // The data string matters only for activities here. An activity with "story" has to reach the
    // very loader that Kind::Story gets, which is why both rows expect the same full name and
    // scene.
    struct Row {
        Kind kind;
        const char* data;
        const char* fullName;
        const char* scene;
    };
    const Row rows[] = {
        {Kind::Story, "", "Velmoro.Engine.Contents.Story.StorySceneLoader", "Story"},
        {Kind::Activity, "story", "Velmoro.Engine.Contents.Story.StorySceneLoader", "Story"},
        {Kind::Song, "", "Velmoro.Engine.Contents.Song.SongSceneLoader", "Song"},
        {Kind::Activity, "jigsaw", "Velmoro.Engine.Contents.Activities.Jigsaw.JigsawSceneLoader", "Activity_Jigsaw"},
        {Kind::Activity, "coloring", "Velmoro.Engine.Contents.Activities.Coloring.ColoringSceneLoader",
         "Activity_Coloring"},
        {Kind::Activity, "drawing", "Velmoro.Engine.Contents.Activities.Drawing.DrawingSceneLoader",
         "Activity_Drawing"},
        {Kind::Activity, "drag_drop", "Velmoro.Engine.Contents.Activities.DropShadow.DropShadowSceneLoader",
         "Activity_DropShadow"},
        {Kind::VideoStream, "", "Velmoro.Engine.Contents.Song.VideoStreamSceneLoader", "VideoStream"},
    };
    for (const Row& r : rows) {
        // The type is looked up by the short name and then compared by its full name. This proves
        // that the short name is registered and also that it leads to the class in the expected
        // namespace.
        const std::string shortName = ScenesMaster::ContentLoaderTypeName(r.kind, r.data);
        const platform::TypeInfo* type = platform::TypeRegistry::Find(shortName);
        ASSERT_NE(type, nullptr) << shortName;
        EXPECT_EQ(type->fullName, r.fullName);
        // An empty builder is enough, since this test looks at the loader type and the scene's
        // name and not at what the scene contains.
        SceneManager::RegisterBuilder(r.scene, [](platform::Scene&) {});
        platform::LogCapture log; // the scenes are empty: every kind but the stream reports a broken content
        ASSERT_TRUE(Open(MakeContent(40, r.kind, r.data))) << r.fullName;
        // Checked after the loader has gone: a kind whose content turned out broken still has to
        // leave its own scene active.
        EXPECT_EQ(SceneManager::ActiveSceneName(), r.scene) << r.fullName;
    }
}

TEST(JigsawGridRule, LargerValueBecomesRowsAndColumnsAreTwoUnlessBothAreOne) {
    // The inputs come first, the expected grid after them.
    struct Row {
        int rows, columns, wantRows, wantColumns;
    };
    // The rows value is the larger input, held to at most 3. {1, 4} and {4, 1} both give 3x2, so
    // the order of the inputs doesn't matter; {5, 5} also ends at 3x2, and {2, 1} gets a second
    // column to become 2x2. Only {1, 1} keeps a single column.
    const Row rows[] = {{1, 4, 3, 2}, {4, 1, 3, 2}, {2, 1, 2, 2}, {1, 1, 1, 1},
                        {3, 2, 3, 2}, {5, 5, 3, 2}, {2, 2, 2, 2}};
    for (const Row& r : rows) {
        const auto grid = Jigsaw::JigsawSceneLoader::GridRule(r.rows, r.columns);
        EXPECT_EQ(grid.Rows, r.wantRows) << r.rows << "x" << r.columns;
        EXPECT_EQ(grid.Columns, r.wantColumns) << r.rows << "x" << r.columns;
    }
}

TEST_F(ContentLoaders, JigsawHandsTheRuledGridOrKeepsTheScenesWithoutData) {
    // The scene's own grid of 4x5 is one the rule doesn't produce in its table, because rows stop
    // at 3 and columns at 2. If it is still there afterwards, the loader handed nothing over.
    SceneManager::RegisterBuilder("Activity_Jigsaw", [](platform::Scene&) {
        Object* o = Object::Create("Jigsaw");
        o->AddComponent<Jigsaw::JigsawFromSprite>();
        auto* generator = o->AddComponent<Jigsaw::PuzzleGenerator_Runtime>();
        generator->rows = 4;
        generator->cols = 5;
        generator->subElement = std::make_shared<platform::Texture>(platform::Image(40, 20));
    });
    Jigsaw::RegisterTypes(platform::TypeRegistry::Shared());
    // The picture is encoded at run time, so the archive holds a real PNG that the loader has to
    // decode. The lambda returns a string, so it uses EXPECT: gtest's ASSERT macros need a
    // function that returns void.
    const std::string png = [] {
        platform::Image picture(400, 400);
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(platform::storage::ImageCodec::EncodePng(picture, bytes, error)) << error;
        return std::string(bytes.begin(), bytes.end());
    }();
    struct Row {
        int id;
        bool withData;
        int wantRows, wantColumns;
    };
    // Row 71 carries Rows 1 and Columns 4, which the rule turns into 3x2, so 6 pieces. Row 72 has
    // no data and keeps the scene's 4x5, so 20 pieces. Each row has its own id because loaded
    // archives are looked up by content id.
    for (const Row& r : {Row{71, true, 3, 2}, Row{72, false, 4, 5}}) {
        ContentPtr jigsaw = MakeContent(r.id, Kind::Activity, "jigsaw");
        std::string manifest = R"({"Background": {"type": "texture", "entry": "bg.png"})";
        // Data.json is stored in both archives; only the manifest entry differs. The second row
        // therefore shows that a file the manifest doesn't name is not picked up.
        if (r.withData) manifest += R"(, "Data": {"type": "json", "entry": "Data.json"})";
        StoreArchive(
            *jigsaw,
            {{"manifest.json", manifest + "}"}, {"bg.png", png}, {"Data.json", R"({"Rows": 1, "Columns": 4})"}});
        // With the archive already in memory the scene can start without waiting for storage.
        ASSERT_TRUE(LoadIntoMemory(jigsaw));
        ASSERT_TRUE(Open(jigsaw));
        auto* sprite = platform::FindObjectOfType<Jigsaw::JigsawFromSprite>();
        auto* generator = platform::FindObjectOfType<Jigsaw::PuzzleGenerator_Runtime>();
        ASSERT_TRUE(sprite && generator);
        EXPECT_TRUE(sprite->BackgroundTexture) << r.id;
        EXPECT_EQ(generator->rows, r.wantRows) << r.id;
        EXPECT_EQ(generator->cols, r.wantColumns) << r.id;
        // The activity started: the picture was cut into that grid.
        ASSERT_TRUE(generator->Puzzle()) << r.id;
        // The piece count ties the handed grid to the puzzle actually built: setting rows and cols
        // after the cut would pass the two checks above but fail here.
        EXPECT_EQ(generator->Puzzle()->pieces.size(), static_cast<size_t>(r.wantRows * r.wantColumns)) << r.id;
    }
}

TEST_F(ContentLoaders, ShadowMatchingHandsItsLevelsOverAsATypedRecordOrReportsThemBroken) {
    DropShadow::RegisterTypes(platform::TypeRegistry::Shared());
    SceneManager::RegisterBuilder("Activity_DropShadow", [](platform::Scene&) {
        Object::Create("Game")->AddComponent<DropShadow::DropShadow_Controller>();
    });
    // Small, but a real PNG, since both the level's background and an object's image have to
    // decode from it.
    const std::string png = [] {
        platform::Image picture(4, 4);
        std::vector<std::uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(platform::storage::ImageCodec::EncodePng(picture, bytes, error)) << error;
        return std::string(bytes.begin(), bytes.end());
    }();
    // "Pic" is declared as a sprite, and the rows refer to it as "archive:Pic"; the reference uses
    // the manifest key, not the file name pic.png.
    const std::string manifest =
        R"({"Data": {"type": "json", "entry": "Data.json"}, "Pic": {"type": "sprite", "entry": "pic.png"}})";
    struct Row {
        int id;
        const char* data;
        bool reads;
    };
    // The first row leaves out the second object's Image, which is allowed: a missing field is
    // fine. An unknown one is not, so "Picture" in row 82 makes the whole record fail instead of
    // being skipped, and row 83 fails because Levels is text where a list is needed.
    const Row rows[] = {
        {81, R"({"Levels": [{"Background": {"asset": "archive:Pic"}, "ContainerColor": [1, 0, 0, 1],
                 "Objects": [{"Image": {"asset": "archive:Pic"}, "isRightAnswer": true}, {"isRightAnswer": false}]}]})",
         true},
        {82, R"({"Levels": [{"Objects": [{"Picture": {"asset": "archive:Pic"}}]}]})", false}, // an unknown field
        {83, R"({"Levels": "three"})", false},
    };
    for (const Row& r : rows) {
        ContentPtr game = MakeContent(r.id, Kind::Activity, "drag_drop");
        StoreArchive(*game, {{"manifest.json", manifest}, {"pic.png", png}, {"Data.json", r.data}});
        ASSERT_TRUE(LoadIntoMemory(game));
        // A fresh capture for each row, so a message from one broken row can't count for the next.
        platform::LogCapture log;
        ASSERT_TRUE(Open(game));
        auto* controller = platform::FindObjectOfType<DropShadow::DropShadow_Controller>();
        ASSERT_NE(controller, nullptr);
        // The controller exists in each case because the scene creates it; only its GameData tells
        // whether the record was read. The log check is the exact opposite, so a failure has to be
        // reported and a success has to stay silent.
        EXPECT_EQ(static_cast<bool>(controller->GameData), r.reads) << r.id;
        EXPECT_EQ(log.Contains("cannot be played"), !r.reads) << r.id;
        // Broken rows leave GameData empty, and the lines below dereference it.
        if (!r.reads) continue;
        const auto& level = controller->GameData->Levels.at(0);
        EXPECT_TRUE(level.Background);
        EXPECT_EQ(level.ContainerColor, platform::Color(1, 0, 0, 1));
        ASSERT_EQ(level.Objects.size(), 2u);
        EXPECT_TRUE(level.Objects[0].Image);
        EXPECT_TRUE(level.Objects[0].isRightAnswer);
        EXPECT_FALSE(level.Objects[1].isRightAnswer);
    }
    // Takes the one-object scene out of the registry, so the name no longer builds it once this
    // test is over.
    SceneManager::UnregisterBuilder("Activity_DropShadow");
}

TEST_F(ContentLoaders, StoryInMemoryStartsInOneFrameWithItsSettings) {
    BuildStoryScene();
    // Each setting here contradicts what BuildStoryScene made, so a setting that was ignored shows
    // up as a failed check.
    ContentPtr story = StoredStory(StoryDataText(R"(, "CameraSize": 3.5, "StoryWidth": 1800, "HasMute": false,
                                                     "HasAutoMode": false, "HasReplayFrame": false)"));
    ASSERT_TRUE(LoadIntoMemory(story));
    // Set before Open, because the story picks the dialect up while it starts.
    LandingPageMaster::DialectType = DialectType::Egypt;

    // Each entry is a call and the frame it came in. The order shows that the overlay was hidden
    // again; the frame numbers show that the story's part took no waiting.
    std::vector<std::pair<std::string, long>> overlay;
    FoundationSeams::Current().ShowLoadingBar = [&] { overlay.push_back({"show", platform::Time::frameCount()}); };
    FoundationSeams::Current().HideLoadingBar = [&] { overlay.push_back({"hide", platform::Time::frameCount()}); };
    ASSERT_TRUE(Open(story));

    auto* pages = platform::FindObjectOfType<Story::PagesList>();
    ASSERT_NE(pages, nullptr);
    // The names keep the order of the Data list, and two page objects appear although both
    // templates come from the same prefab file.
    EXPECT_EQ(pages->PageTemplateNames, (std::vector<std::string>{"Page01", "Page02"}));
    EXPECT_EQ(pages->PageObjects.size(), 2u);
    EXPECT_EQ(platform::FindObjectOfType<Story::StoryDialectMaster>()->CurrentDialect, DialectType::Egypt);
    EXPECT_FLOAT_EQ(platform::Camera::main()->orthographicSize, 3.5f);
    Object* sider = Object::FindByName("Sider");
    EXPECT_FLOAT_EQ(sider->rectTransform()->sizeDelta.x, 1800);
    EXPECT_FLOAT_EQ(sider->rectTransform()->sizeDelta.y, 640);
    for (const char* button : {"Auto", "Mute", "Replay"}) EXPECT_EQ(Object::FindByName(button), nullptr) << button;
    // Compares pointers: the story has to play from the archive that was already loaded, not from
    // a second copy.
    EXPECT_EQ(Velmoro::Engine::Repository::ContentRepository::ActiveAssetBundle,
              AssetsBundleLoader::Instance()->Loaded(story->ID));
    // The scene switch's own overlay, then the story's: shown and hidden in the frame it starts.
    ASSERT_EQ(overlay.size(), 4u);
    // Only the last two calls are held to one frame. The first pair belongs to the scene switch,
    // and the test doesn't limit how many frames that takes.
    EXPECT_EQ(overlay[0].first, "show");
    EXPECT_EQ(overlay[1].first, "hide");
    EXPECT_EQ(overlay[2].first, "show");
    EXPECT_EQ(overlay[3].first, "hide");
    EXPECT_EQ(overlay[2].second, overlay[3].second);
    // The two hooks refer to the local overlay list, so they are dropped before it goes out of
    // scope.
    FoundationSeams::Reset();
}

// A camera size of 0 counts as not set, so the scene's 7 stays. The three Has... flags are missing
// from this data and the buttons remain, which shows that they count as true when left out.
TEST_F(ContentLoaders, ZeroCameraSizeAndNoMainTemplateLeaveTheSceneAsItIs) {
    BuildStoryScene();
    ContentPtr story = StoredStory(StoryDataText(R"(, "CameraSize": 0)"));
    ASSERT_TRUE(LoadIntoMemory(story));
    ASSERT_TRUE(Open(story));
    EXPECT_FLOAT_EQ(platform::Camera::main()->orthographicSize, 7);
    // The lookup takes the whole name, so the object called "Main Camera" is no match for "Main".
    EXPECT_EQ(Object::FindByName("Main"), nullptr);
    for (const char* button : {"Auto", "Mute", "Replay"}) EXPECT_NE(Object::FindByName(button), nullptr) << button;
    EXPECT_EQ(platform::FindObjectOfType<Story::PagesList>()->PageObjects.size(), 2u);
}

TEST_F(ContentLoaders, MainTemplateStaysBesideThePages) {
    BuildStoryScene();
    // Both halves are needed: the data's reference to "archive:Main" and, through the true
    // argument, the manifest entry and file it resolves to.
    ContentPtr story = StoredStory(StoryDataText(R"(, "MainTemplate": {"asset": "archive:Main"})"), true);
    ASSERT_TRUE(LoadIntoMemory(story));
    ASSERT_TRUE(Open(story));
    EXPECT_NE(Object::FindByName("Main"), nullptr);
}

TEST_F(ContentLoaders, BrokenContentEndsInTheErrorDialogWithTheOverlayHidden) {
    BuildStoryScene();
    SceneManager::RegisterBuilder("Song", [](platform::Scene&) {});
    // One way for a content to be broken. The label goes into each failure message, since the rows
    // share the same checks.
    struct Row {
        const char* what;
        ContentPtr content;
        std::map<std::string, std::string> entries; // empty: no archive stored at all
    };
    ContentPtr noArchive = MakeContent(90, Kind::Story);
    ContentPtr noData = MakeContent(91, Kind::Story);
    ContentPtr badData = MakeContent(92, Kind::Story);
    ContentPtr songWithoutVoice = MakeContent(93, Kind::Song);
    // The rows fail at successive stages: nothing stored for the content, a readable archive
    // without the StoryData entry, an entry whose record has an unknown field, and a song archive
    // that has an asset but not its VO.
    const Row rows[] = {
        {"no archive", noArchive, {}},
        {"no StoryData",
         noData,
         {{"manifest.json", R"({"Page01": {"type": "prefab", "entry": "p.json"}})"}, {"p.json", kPage}}},
        {"unknown field",
         badData,
         {{"manifest.json", R"({"StoryData": {"type": "json", "entry": "s.json"}})"}, {"s.json", R"({"Spawn": "x"})"}}},
        {"song without VO",
         songWithoutVoice,
         {{"manifest.json", R"({"Music": {"type": "json", "entry": "s.json"}})"}, {"s.json", "{}"}}},
    };
    for (const Row& r : rows) {
        if (!r.entries.empty()) StoreArchive(*r.content, r.entries);
        // Started before Open, because the error may be logged while the scene is still opening.
        platform::LogCapture log;
        // LoadIntoMemory is deliberately not called, so the loader itself has to fetch the archive
        // and cope when there is none.
        ASSERT_TRUE(Open(r.content)) << r.what;
        ASSERT_TRUE(StepUntil([&] { return log.Count(platform::LogLevel::Error) > 0; })) << r.what;
        // The overlay may go some frames after the error. The result is dropped because the next
        // line makes the same check and names the row when it fails.
        StepUntil([] { return !LoadingBar::IsShown(); }, 30);
        EXPECT_FALSE(LoadingBar::IsShown()) << r.what;
        EXPECT_NE(platform::FindObjectOfType<PopupDialog>(), nullptr) << r.what;
        // The song's scene is empty and has no page list, hence the condition. For the stories, no
        // page may have been created before the failure was noticed.
        if (auto* pages = platform::FindObjectOfType<Story::PagesList>()) {
            EXPECT_TRUE(pages->PageObjects.empty()) << r.what;
        }
    }
}

TEST_F(ContentLoaders, ContentLoaderSceneStartsTheCurrentContentEachTime) {
    SceneManager::RegisterBuilder("ContentLoader", [](platform::Scene&) {
        Object::Create("Loader")->AddComponent<Velmoro::Engine::Contents::ContentLoaderMaster>();
    });
    SceneManager::RegisterBuilder("VideoStream", [](platform::Scene&) {});
    // Only the static is set here and nothing is passed along: the ContentLoader scene has to find
    // the content there by itself.
    LandingPageMaster::content = MakeContent(12, Kind::VideoStream);
    // The second pass starts from the VideoStream scene left by the first, so it shows that the
    // loader scene works again and isn't a one-time start.
    for (int i = 0; i < 2; ++i) {
        SceneManager::LoadAsync("ContentLoader");
        Step();
        // LoadAsync takes effect with the next step. After it there has to be exactly one loader:
        // none would mean the scene started nothing, two that an old one was left over.
        EXPECT_EQ(platform::FindObjectsOfType<BaseContentSceneLoader>().size(), 1u) << i;
        ASSERT_TRUE(StepUntil([] { return SceneManager::ActiveSceneName() == "VideoStream"; })) << i;
    }
    // A stream plays without an archive, so no bundle may be left active.
    EXPECT_EQ(Velmoro::Engine::Repository::ContentRepository::ActiveAssetBundle, nullptr);
}
