// The planting game as the demo's "story" activities carry it: a story whose second page is the
// garden, played through the story player. The phases in order through real taps and drags, taps
// and drops out of their phase that change nothing (a locked piece released over the plant
// included), the drag's return, the bucket's side, a tree without stages, and pictures at the
// phone and tablet sizes in both languages.
#include "PlayersTestSupport.h"

#include "app/catalogue/Downloader.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/players/activities/planting/AgricultureActivity_Controller.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/reveal/Clipping.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"
#include "tests/support/ScreenshotChecks.h"
#include "tools/democontent/DemoArchives.h"

#include <chrono>
#include <filesystem>
#include <thread>

using namespace platform;
using namespace playerstest;
namespace pl = Velmoro::Engine::Contents::Activities::Planting;
namespace Story = Velmoro::Engine::Contents::Story;
using Phase = pl::AgricultureActivity_Controller::Phase;

namespace {

ContentPtr PlantingContent(bool arabic) {
    auto c = std::const_pointer_cast<Content>(MakeContent(arabic ? 71 : 72, Kind::Activity, "story"));
    c->Title = "ازرع شجرة";
    c->EnglishTitle = "Plant a Tree";
    c->ContentLanguage = arabic ? Content::Language::Arabic : Content::Language::English;
    return c;
}

// Each language's archive is written once per test program, when a test first needs it (the
// voices take a while).
platform::testing::TempDir& Archives() {
    static platform::testing::TempDir dir;
    return dir;
}
std::string ArchiveFile(bool arabic) {
    static bool written[2] = {false, false};
    const std::string file = Archives().Str() + (arabic ? "/ar.zip" : "/en.zip");
    if (!written[arabic]) {
        democontent::ArchiveBuilder builder(Archives().Str() + "/work");
        std::string error;
        written[arabic] = builder.WriteArchive(*PlantingContent(arabic), file, &error);
        EXPECT_TRUE(written[arabic]) << error;
    }
    return file;
}

class PlantingGame : public PlayersTest {
protected:
    PlantingGame() {
        rt.reset();
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        SceneManager::UnregisterBuilder("Story"); // the loader tests build a scene of their own
        SceneManager::RegisterBuilder("Empty", [](Scene&) {});
    }

    // Opens the garden: the story from its landing page, then its second page.
    void OpenGarden(bool arabic = false) {
        ContentPtr c = PlantingContent(arabic);
        const std::string path = AssetsBundleLoader::AssetBundlePath(*c);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(ArchiveFile(arabic), path, std::filesystem::copy_options::overwrite_existing);
        storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*c), c->EntityVersion);
        Velmoro::Engine::LandingPageMaster::content = c;
        Velmoro::Engine::ScenesMaster::LoadCurrentContent(c);
        ASSERT_TRUE(StepUntil([] {
            auto* list = FindObjectOfType<Story::PagesList>();
            return list && list->PageAt(0) && list->PageAt(0)->activeSelf();
        }));
        list = FindObjectOfType<Story::PagesList>();
        list->Next();
        ASSERT_TRUE(StepUntil([&] { return list->PageAt(1) && list->PageAt(1)->activeSelf(); }));
        game = list->PageAt(1)->GetComponentInChildren<pl::AgricultureActivity_Controller>();
        ASSERT_NE(game, nullptr);
        Seconds(0.2);
    }

    // Frames of 1/30 s: the garden redraws every frame at the phone's size.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 30 + 0.5); i < n; ++i) rt->Step(1.0 / 30);
    }
    Object& Part(const std::string& path) {
        Object* o = list->PageAt(1)->Find("Game/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    static Vector2 Centre(Object& o) { return ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform()).center(); }
    // Frames until the injected touches have all been applied, and one more for what they cause.
    void Settle() {
        while (Input::InjectionPending()) rt->Step(1.0 / 60);
        rt->Step(1.0 / 60);
    }
    void Tap(const std::string& path) {
        Input::Tap(Centre(Part(path)));
        Settle();
    }
    // A finger from the piece to a point (a few frames for the drop).
    void Drag(const std::string& piece, Vector2 to) {
        Input::Drag(Centre(Part(piece)), to, 8);
        Settle();
    }
    Vector2 Plant(float dx = 0) { return Centre(Part("Plant")) + Vector2(dx, 0); }
    bool Shown(const std::string& path) { return Part(path).activeInHierarchy(); }
    pl::AgricultureActivity_Dragable& Piece(const std::string& path) {
        return *Part(path).GetComponent<pl::AgricultureActivity_Dragable>();
    }
    Vector2 Anchored(const std::string& path) { return Part(path).rectTransform()->anchoredPosition; }
    int Stage() { return game->Tree->currentStage(); }
    // One watering from the right and one sunshine, each with its wait.
    void WaterAndShine() {
        ASSERT_EQ(game->CurrentPhase, Phase::WaitingWater);
        Drag("Bucket", Plant(60));
        ASSERT_EQ(game->CurrentPhase, Phase::Idle);
        Seconds(2.1);
        ASSERT_EQ(game->CurrentPhase, Phase::WaitingSun);
        Tap("Sun");
        ASSERT_EQ(game->CurrentPhase, Phase::Idle);
        Seconds(2.1);
    }

    Story::PagesList* list = nullptr;
    pl::AgricultureActivity_Controller* game = nullptr;
};

} // namespace

TEST_F(PlantingGame, EveryPhaseInOrderThroughTapsAndDragsToTheFinalPanel) {
    OpenGarden();
    EXPECT_EQ(game->CurrentPhase, Phase::NotStarted);
    EXPECT_FALSE(Piece("Tools").IsEnabled());
    EXPECT_FALSE(Piece("Bucket").IsEnabled());
    EXPECT_EQ(Part("Plant/Tree").GetComponent<ui::Image>()->color.a, 0);

    // The seed sinks into the soil over two seconds and the tools may be dragged.
    Tap("Plant/Seed");
    EXPECT_EQ(game->CurrentPhase, Phase::WaitingTools);
    EXPECT_TRUE(Piece("Tools").IsEnabled());
    Seconds(2.1);
    EXPECT_FLOAT_EQ(Anchored("Plant/Seed").y, -190);

    Drag("Tools", Plant());
    EXPECT_EQ(game->CurrentPhase, Phase::WaitingWater);
    EXPECT_TRUE(Shown("Plant/ToolsInPlace"));
    EXPECT_FALSE(Shown("Tools"));
    EXPECT_FALSE(Shown("Plant/Seed"));
    EXPECT_TRUE(Piece("Bucket").IsEnabled());
    EXPECT_TRUE(Shown("WaterDragHand"));
    EXPECT_FALSE(Shown("WaterDragHand/Hand"));
    Seconds(1.1);
    EXPECT_TRUE(Shown("WaterDragHand/Hand")); // the hint's own delay

    // Three rounds of water and sun, one stage each; the bucket comes back to its place.
    const Vector2 bucketHome = Anchored("Bucket");
    const float widths[] = {200, 320, 480}, heights[] = {220, 400, 600};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(game->CurrentPhase, Phase::WaitingWater);
        Drag("Bucket", Plant(60));
        EXPECT_TRUE(Shown("Plant/BucketInPlace_Right"));
        EXPECT_FALSE(Shown("Plant/BucketInPlace_Left"));
        EXPECT_FALSE(Shown("Bucket"));
        EXPECT_FALSE(Shown("WaterDragHand"));
        EXPECT_FALSE(Piece("Bucket").IsEnabled());
        Seconds(1.9);
        EXPECT_EQ(game->CurrentPhase, Phase::Idle);
        Seconds(0.2);
        EXPECT_EQ(game->CurrentPhase, Phase::WaitingSun);
        EXPECT_TRUE(Shown("Bucket"));
        EXPECT_EQ(Anchored("Bucket"), bucketHome);
        EXPECT_FALSE(Shown("Plant/BucketInPlace_Right"));
        EXPECT_TRUE(Shown("SunTapHand"));
        Tap("Sun");
        EXPECT_TRUE(Shown("SunEffectGO"));
        EXPECT_FALSE(Shown("SunTapHand"));
        EXPECT_EQ(Stage(), round);
        Seconds(2.1);
        EXPECT_FALSE(Shown("SunEffectGO"));
        ASSERT_EQ(Stage(), round + 1);
        // Native width, a quarter of the native height: the stage pictures are drawn four times as tall.
        EXPECT_FLOAT_EQ(Part("Plant/Tree").rectTransform()->sizeDelta.x, widths[round]);
        EXPECT_FLOAT_EQ(Part("Plant/Tree").rectTransform()->sizeDelta.y, heights[round]);
        EXPECT_EQ(Part("Plant/Tree").GetComponent<ui::Image>()->color, Color::White());
    }

    // The fruit drops a second after the last sunshine, and Zadadod smiles.
    EXPECT_EQ(game->CurrentPhase, Phase::Idle);
    EXPECT_FALSE(Shown("Plant/Fruit"));
    Seconds(0.8);
    EXPECT_FALSE(Shown("Plant/Fruit"));
    Seconds(0.2);
    EXPECT_TRUE(Shown("Plant/Fruit"));
    EXPECT_EQ(game->CurrentPhase, Phase::WaitingClickZadadod);
    EXPECT_TRUE(game->Zadadod->enabled());
    EXPECT_EQ(Part("Zadadod").GetComponent<ui::Image>()->sprite, game->Zadadod->SmileSprite);

    Tap("Zadadod");
    EXPECT_EQ(game->CurrentPhase, Phase::Completed);
    EXPECT_EQ(Part("Zadadod").GetComponent<ui::Image>()->sprite, game->Zadadod->JumpSprite);
    EXPECT_FALSE(Part("Zadadod").GetComponent<ui::Button>()->enabled());
    EXPECT_TRUE(Shown("FinalInfo"));
    // The panel's button starts the content again.
    LogCapture log;
    Tap("FinalInfo/Card/PlayAgain");
    EXPECT_TRUE(StepUntil([&] { return log.Contains("Loaded scene ContentLoader"); }))
        << SceneManager::ActiveSceneName();
}

TEST_F(PlantingGame, TapsAndDropsOutOfTheirPhaseChangeNothing) {
    OpenGarden();
    // Before anything: the sun, Zadadod, and pieces that may not be dragged yet, one of them
    // pressed and released right over the plant.
    Tap("Sun");
    Tap("Zadadod");
    const Vector2 bucketHome = Anchored("Bucket"), toolsHome = Anchored("Tools");
    Drag("Bucket", Plant());
    Drag("Tools", Plant());
    Input::Drag(Centre(Part("Bucket")), Centre(Part("Bucket")) + Vector2(30, 30), 4);
    Settle();
    EXPECT_EQ(game->CurrentPhase, Phase::NotStarted);
    EXPECT_EQ(Anchored("Bucket"), bucketHome);
    EXPECT_EQ(Anchored("Tools"), toolsHome);
    EXPECT_FALSE(Shown("SunEffectGO"));
    EXPECT_FALSE(Shown("FinalInfo"));

    // A goal reported out of its phase is refused too (a page could wire a list wrongly).
    game->OnWaterBucketReachGoal();
    game->OnToolsReachGoal();
    EXPECT_EQ(game->CurrentPhase, Phase::NotStarted);

    // Waiting for the tools: the locked bucket dropped on the plant, the sun, Zadadod.
    Tap("Plant/Seed");
    Drag("Bucket", Plant());
    Tap("Sun");
    Tap("Zadadod");
    game->OnWaterBucketReachGoal();
    EXPECT_EQ(game->CurrentPhase, Phase::WaitingTools);
    EXPECT_FALSE(Shown("Plant/BucketInPlace_Right") || Shown("Plant/BucketInPlace_Left"));

    // Waiting for water: the sun and a seed tap (the seed is under the ground by now) do nothing.
    Drag("Tools", Plant());
    ASSERT_EQ(game->CurrentPhase, Phase::WaitingWater);
    Tap("Sun");
    game->OnSeedButtonClick();
    game->OnToolsReachGoal();
    EXPECT_EQ(game->CurrentPhase, Phase::WaitingWater);
    EXPECT_FALSE(Shown("SunEffectGO"));

    // While the bucket pours and the sun shines, nothing more is taken.
    Drag("Bucket", Plant(-60));
    EXPECT_TRUE(Shown("Plant/BucketInPlace_Left"));
    Tap("Sun");
    game->OnWaterBucketReachGoal();
    EXPECT_EQ(game->CurrentPhase, Phase::Idle);
    Seconds(2.1);
    Tap("Sun");
    Tap("Sun");
    EXPECT_EQ(game->CurrentPhase, Phase::Idle);
    Seconds(2.1);
    EXPECT_EQ(Stage(), 1); // one sunshine, one stage
    Tap("Zadadod");
    EXPECT_EQ(game->CurrentPhase, Phase::WaitingWater);
}

TEST_F(PlantingGame, ADragEndingAwayFromThePlantReturnsAfterFiveHundredthsOfASecond) {
    OpenGarden();
    Tap("Plant/Seed");
    Tap("Plant/Seed"); // again: the seed's animation runs again, still waiting for the tools
    EXPECT_EQ(game->CurrentPhase, Phase::WaitingTools);
    pl::AgricultureActivity_Dragable& tools = Piece("Tools");
    int began = 0, ended = 0;
    tools.OnOnBeginDragEvent.AddListener([&] { ++began; });
    tools.OnEndDragEvent.AddListener([&] { ++ended; });
    const Vector2 home = Anchored("Tools");
    const Vector2 from = Centre(Part("Tools")), to = from + Vector2(250, 0); // beside the plant
    Input::Queue(InputEvent(InputEvent::Kind::TouchDown, 0, from));
    for (int i = 1; i <= 5; ++i)
        Input::Queue(InputEvent(InputEvent::Kind::TouchMove, 0, from + (to - from) * (i / 5.0f)), 1 + i);
    Seconds(0.15);
    EXPECT_EQ(began, 1);
    EXPECT_FLOAT_EQ(Part("Tools").GetComponent<ui::Image>()->color.a, 0.5f);
    EXPECT_GT(Anchored("Tools").x, home.x + 100); // it follows the finger
    Input::Queue(InputEvent(InputEvent::Kind::TouchUp, 0, to));
    rt->Step(1.0 / 60);
    rt->Step(1.0 / 60);
    EXPECT_FLOAT_EQ(Part("Tools").GetComponent<ui::Image>()->color.a, 1);
    EXPECT_NE(Anchored("Tools"), home);
    EXPECT_EQ(ended, 0);
    rt->Step(0.04);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Anchored("Tools"), home);
    EXPECT_EQ(game->CurrentPhase, Phase::WaitingTools);
}

TEST_F(PlantingGame, TheBucketPoursFromTheSideOfTheDrop) {
    struct Case {
        float x;
        const char* shown;
        const char* hidden;
    };
    for (const Case& c : {Case{10, "Plant/BucketInPlace_Right", "Plant/BucketInPlace_Left"},
                          Case{-10, "Plant/BucketInPlace_Left", "Plant/BucketInPlace_Right"}}) {
        SCOPED_TRACE(c.x);
        OpenGarden();
        Tap("Plant/Seed");
        Drag("Tools", Plant());
        ASSERT_EQ(game->CurrentPhase, Phase::WaitingWater);
        Part("Bucket").rectTransform()->anchoredPosition.x = c.x;
        game->WaterBucket->ReachedGoal();
        EXPECT_TRUE(Shown(c.shown));
        EXPECT_FALSE(Shown(c.hidden));
        EXPECT_FALSE(game->WaterBucket->ReturnToOriginalPlace);
        SceneManager::LoadAsync("Empty"); // the next round opens the garden afresh
        Seconds(0.1);
    }
}

TEST_F(PlantingGame, ATreeWithoutStagesDropsTheFruitAfterTheFirstSunshine) {
    OpenGarden();
    game->Tree->Stages.clear();
    Tap("Plant/Seed");
    Drag("Tools", Plant());
    WaterAndShine();
    EXPECT_EQ(game->CurrentPhase, Phase::Idle);
    Seconds(1.05);
    EXPECT_EQ(game->CurrentPhase, Phase::WaitingClickZadadod);
    EXPECT_TRUE(Shown("Plant/Fruit"));
    EXPECT_FALSE(game->Tree->Evolve());
}

TEST_F(PlantingGame, TheTitlePageRevealsItsPictureWhileTheTitleSlidesIn) {
    ContentPtr c = PlantingContent(false);
    const std::string path = AssetsBundleLoader::AssetBundlePath(*c);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file(ArchiveFile(false), path, std::filesystem::copy_options::overwrite_existing);
    storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*c), c->EntityVersion);
    Velmoro::Engine::LandingPageMaster::content = c;
    Velmoro::Engine::ScenesMaster::LoadCurrentContent(c);
    Object* title = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        auto* pages = FindObjectOfType<Story::PagesList>();
        title = pages ? pages->PageAt(0) : nullptr;
        return title && title->activeSelf();
    }));
    auto* clipping = title->GetComponent<Clipping>();
    ASSERT_TRUE(clipping);
    Object* band = title->Find("Text/Band");
    ASSERT_TRUE(band);
    EXPECT_LT(band->rectTransform()->anchoredPosition.x, -500);
    Seconds(0.75); // half the reveal: the material keeps the right half
    EXPECT_NEAR(clipping->_ClipLeft, 0.5f, 0.05f);
    EXPECT_NEAR(clipping->MaterialInUse()->GetFloat("_ClipLeft"), 0.5f, 0.05f);
    EXPECT_EQ(band->rectTransform()->anchoredPosition.x, 0);
    Seconds(1);
    EXPECT_FLOAT_EQ(clipping->MaterialInUse()->GetFloat("_ClipLeft"), 1);
}

TEST_F(PlantingGame, EnablingAPieceIsLoggedAndAnnounced) {
    LogCapture log;
    OpenGarden();
    EXPECT_TRUE(log.Contains("Bucket Dragable isEnabled set to : False"));
    EXPECT_TRUE(log.Contains("Tools Dragable isEnabled "));
    int enabled = 0;
    Piece("Tools").OnEnabled.AddListener([&] { ++enabled; });
    Tap("Plant/Seed");
    EXPECT_TRUE(log.Contains("Tools Dragable isEnabled set to : True"));
    EXPECT_EQ(enabled, 1);
    Piece("Tools").SetIsEnabled(false);
    EXPECT_EQ(enabled, 1);
    // The tools' own goal component fires its list.
    pl::AgricultureActivity_Tools goal;
    int reached = 0;
    goal.OnReachGoal.AddListener([&] { ++reached; });
    goal.ReachedGoal();
    EXPECT_EQ(reached, 1);
}

TEST_F(PlantingGame, PicturesAtPhoneAndTabletSizeInArabicAndEnglish) {
    std::filesystem::create_directories("screenshots");
    platform::testing::ForEachDeviceAndLanguage(
        [&](const platform::testing::Device&, const std::string& language, const std::string& name) {
            const bool arabic = language == "Arabic";
            rt.reset();
            rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
            SceneManager::UnregisterBuilder("Story");
            ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
            text::Localization::Shared().SetCurrentLanguage(language);
            OpenGarden(arabic);
            ASSERT_TRUE(rt->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/Planting-" + name + ".png"));
            EXPECT_GE(platform::testing::CheckTargets(150, [](const Object& o) { return o.name() != "Sun"; }), 1);
            Tap("Plant/Seed");
            Drag("Tools", Plant());
            for (int round = 0; round < 2; ++round) WaterAndShine();
            Drag("Bucket", Plant(-60));
            ASSERT_TRUE(rt->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/Planting-Pouring-" + name + ".png"));
            Seconds(2.1);
            Tap("Sun");
            Seconds(3.2);
            ASSERT_TRUE(rt->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/Planting-Fruit-" + name + ".png"));
            Tap("Zadadod");
            Seconds(0.3);
            ASSERT_EQ(game->CurrentPhase, Phase::Completed);
            ASSERT_TRUE(rt->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/Planting-Final-" + name + ".png"));
            for (ui::Label* label : Part("FinalInfo").GetComponentsInChildren<ui::Label>())
                platform::testing::CheckCaption(*label, arabic, false);
            rt.reset();
        });
}
