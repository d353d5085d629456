/*
 * Checks how the app moves between scenes: a switch shows the loading overlay, waits, loads the
 * scene and hides the overlay again, while content gets a loader chosen by its kind and activity
 * name. The name lookups run without an engine. The other tests each start a Runtime and step it
 * by hand, since loads and waits advance only with frames, and register tiny builders where a
 * scene's real content does not matter. Hooks for the overlay and the downloader are replaced by
 * lambdas that record calls in test locals. Small startup components are tried on objects of their
 * own.
 */
#include "FoundationTestSupport.h"

#include "app/foundation/startup/DisableSimulateMouseAsTouch.h"
#include "app/foundation/startup/LoadScene.h"
#include "app/foundation/startup/OSBased.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/foundation/startup/SetSleepMode.h"
#include "app/foundation/startup/StartupOptimizer.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"

using namespace platform;
using Velmoro::Engine::ScenesMaster;
using Scenes = ScenesMaster::VelmoroScenes;
using Kind = Velmoro::Engine::Ver_2::Category::CategoryType;

namespace {
class SceneSwitching : public foundationtest::FoundationTest {};
} // namespace

// A scene id is a position in this list, from 0 to 12, so a name inserted in the middle would
// shift every id after it. Both sides of the range, -1 and 13, give an empty name instead of
// failing.
TEST(ScenesMasterNames, EveryIdHasItsSceneAndOthersNameNone) {
    const std::vector<std::string> expected{"Splash",
                                            "LandingPage",
                                            "main.2.3",
                                            "Settings",
                                            "ContentLanding",
                                            "Story",
                                            "Song",
                                            "Activity_Jigsaw",
                                            "Activity_Coloring",
                                            "Activity_Drawing",
                                            "Activity_DropShadow",
                                            "ContentLoader",
                                            "VideoStream"};
    for (int id = 0; id < 13; ++id) EXPECT_EQ(ScenesMaster::GetSceneName(id), expected[static_cast<size_t>(id)]) << id;
    EXPECT_EQ(ScenesMaster::GetSceneName(13), "");
    EXPECT_EQ(ScenesMaster::GetSceneName(-1), "");
    // The enum form must agree with the number: `Home` gives the same name as id 2.
    EXPECT_EQ(ScenesMaster::GetSceneName(Scenes::Home), "main.2.3");
}

// Story, Song and VideoStream ignore the data string. Activity depends on it alone and compares
// letter case, so "jigsaw" finds a loader and "Jigsaw" gives an empty name. The name "drag_drop"
// leads to the drop-shadow loader, and None finds nothing even with a valid activity name.
TEST(ScenesMasterNames, LoaderFollowsTheKindAndTheExactActivityName) {
    struct Row {
        Kind kind;
        const char* data;
        const char* loader;
    };
    const Row rows[] = {{Kind::Story, "anything", "StorySceneLoader"},
                        {Kind::Song, "", "SongSceneLoader"},
                        {Kind::VideoStream, "x", "VideoStreamSceneLoader"},
                        {Kind::Activity, "jigsaw", "JigsawSceneLoader"},
                        {Kind::Activity, "coloring", "ColoringSceneLoader"},
                        {Kind::Activity, "drawing", "DrawingSceneLoader"},
                        {Kind::Activity, "drag_drop", "DropShadowSceneLoader"},
                        {Kind::Activity, "story", "StorySceneLoader"},
                        {Kind::Activity, "Jigsaw", ""},
                        {Kind::Activity, "", ""},
                        {Kind::None, "jigsaw", ""}};
    for (const Row& r : rows) EXPECT_EQ(ScenesMaster::ContentLoaderTypeName(r.kind, r.data), r.loader) << r.data;
}

TEST_F(SceneSwitching, LoadShowsTheOverlayWaitsTwoFramesAndHidesItOnceLoaded) {
    Runtime rt{{true, false}};
    std::vector<std::pair<std::string, long>> journal;
    FoundationSeams::Current().ShowLoadingBar = [&] { journal.push_back({"show", Time::frameCount()}); };
    FoundationSeams::Current().HideLoadingBar = [&] {
        // The active scene is recorded at the moment of hiding, which shows that the overlay goes
        // only after the new scene is in place.
        journal.push_back({"hide:" + SceneManager::ActiveSceneName(), Time::frameCount()});
    };
    SceneManager::RegisterBuilder("Settings", [](Scene&) { Object::Create("Panel"); });
    SceneManager::SceneLoaded().AddListener([&](const std::string& name) {
        journal.push_back({"loaded:" + name, Time::frameCount()});
    });

    ScenesMaster* master = ScenesMaster::Instance();
    EXPECT_EQ(master->object().name(), "(singleton) Velmoro.Engine.ScenesMaster");
    master->LoadScene(Scenes::Settings);
    // Six steps leave room for the two waits and the load.
    for (int i = 0; i < 6; ++i) rt.Step(0.02);

    // The count is asserted first because the lines below index the journal. It also catches an
    // overlay shown or hidden twice.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].first, "show");
    EXPECT_EQ(journal[1].first, "loaded:Settings");
    EXPECT_EQ(journal[2].first, "hide:Settings");
    // Two end-of-frame waits come between the request and the load.
    EXPECT_GE(journal[1].second - journal[0].second, 2);
    // The same pointer after the switch shows that the manager outlives the scene change it runs.
    EXPECT_EQ(ScenesMaster::Instance(), master);
}

// Id 13 is one past the last entry, so its scene name is empty and the load logs an error. The
// overlay must still be hidden, or it would stay over the app after a failed switch.
TEST_F(SceneSwitching, AnIdOutsideTheTableStillHidesTheOverlay) {
    Runtime rt{{true, false}};
    int shown = 0, hidden = 0;
    FoundationSeams::Current().ShowLoadingBar = [&] { ++shown; };
    FoundationSeams::Current().HideLoadingBar = [&] { ++hidden; };
    LogCapture log;
    ScenesMaster::Instance()->LoadScene(static_cast<Scenes>(13));
    for (int i = 0; i < 6; ++i) rt.Step(0.02);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
}

TEST_F(SceneSwitching, ASwitchStartedWhilePausedRunsTheNextSceneAtFullSpeed) {
    Runtime rt{{true, false}};
    SceneManager::RegisterBuilder("Settings", [](Scene&) {});
    SceneManager::RegisterBuilder("ContentLanding", [](Scene&) {});
    // Both ways of leaving a scene are tried, since each must restore the time scale.
    // `StartContent` is given no content here and still reaches ContentLanding.
    const std::function<void()> switches[] = {[] { ScenesMaster::Instance()->LoadScene(Scenes::Settings); },
                                              [] { ScenesMaster::Instance()->StartContent(nullptr); }};
    for (const auto& leave : switches) {
        // At scale 0 a wait measured in scaled time would never end, so the switch has to finish
        // by counting frames.
        Time::SetTimeScale(0); // a paused game
        leave();
        for (int i = 0; i < 6; ++i) rt.Step(0.02);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "ContentLanding");
}

TEST_F(SceneSwitching, LoadSceneButtonOpensItsScene) {
    Runtime rt{{true, false}};
    SceneManager::RegisterBuilder("Button", [](Scene&) {
        Object::Create("Settings")->AddComponent<LoadScene>()->SceneToLoad = Scenes::Settings;
    });
    SceneManager::RegisterBuilder("Settings", [](Scene&) {});
    SceneManager::LoadAsync("Button");
    rt.Step(0.02);
    // The method is called by its name as a string, so renaming `Load` would break this call
    // without a compile error. "Settings" here is the object that carries the component, not the
    // scene it opens.
    ASSERT_TRUE(Object::FindByName("Settings")->SendMessage("Load"));
    for (int i = 0; i < 6; ++i) rt.Step(0.02);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Settings");
}

TEST_F(SceneSwitching, SleepModeIsRestoredWhenItsSceneCloses) {
    Runtime rt{{true, false}};
    // The value 30 differs from `NeverSleep`, so the last check can tell a real restore from a
    // setting left alone.
    Screen::SetSleepTimeout(30);
    SceneManager::RegisterBuilder("Story", [](Scene&) {
        Object* o = Object::Create("Awake");
        // The object is inactive while the component is added and configured, so the component
        // becomes active with its timeout already set.
        o->SetActive(false);
        o->AddComponent<SetSleepMode>()->Timeout = Screen::NeverSleep;
        o->SetActive(true);
    });
    SceneManager::RegisterBuilder("Home", [](Scene&) {});
    SceneManager::LoadAsync("Story");
    rt.Step(0.02);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
    SceneManager::LoadAsync("Home");
    rt.Step(0.02);
    EXPECT_EQ(Screen::sleepTimeout(), 30);
}

TEST_F(SceneSwitching, OSBasedKeepsItsObjectOnlyOnListedPlatforms) {
    Runtime rt{{true, false}};
    Settings::Set("platform", "Android");
    struct Row {
        std::vector<std::string> list;
        bool kept;
    };
    // An empty list means no restriction. With the platform set to Android, a list of only iOS
    // removes the object, while iOS and Android together keep it, so one match is enough.
    const Row rows[] = {{{}, true}, {{"Android"}, true}, {{"iOS"}, false}, {{"iOS", "Android"}, true}};
    int i = 0;
    for (const Row& r : rows) {
        const std::string name = "Only" + std::to_string(i++);
        Object* o = Object::Create(name);
        o->SetActive(false);
        o->AddComponent<OSBased>()->ActiveOnOS = r.list;
        o->SetActive(true);
        // The frame gives the removal time to take effect before the object is looked up by name.
        rt.Step(0.02);
        EXPECT_EQ(Object::FindByName(name) != nullptr, r.kept) << name;
    }
}

TEST_F(SceneSwitching, StartupComponentsTrimMemoryRecordTheDataFolderAndStopTouchAsMouse) {
    Runtime rt{{true, false}};
    int downloaderInits = 0;
    StartupSteps::Current().DownloaderInit = [&] { ++downloaderInits; };
    // Switched on beforehand, so that finding it off later proves the component did it.
    Input::SetSimulateMouseWithTouches(true);
    SceneManager::RegisterBuilder("Boot", [](Scene&) {
        Object* o = Object::Create("Boot");
        o->AddComponent<StartupOptimizer>();
        o->AddComponent<DisableSimulateMouseAsTouch>();
    });
    SceneManager::LoadAsync("Boot");
    rt.Step(0.02);
    EXPECT_EQ(downloaderInits, 1);
    rt.Step(0.02);
    EXPECT_FALSE(Input::simulateMouseWithTouches());
    // The flag is static and outlives this Runtime, so it is switched on again for later tests.
    Input::SetSimulateMouseWithTouches(true);
}

TEST_F(SceneSwitching, CurrentContentGetsItsKindsLoaderOrNothing) {
    Runtime rt{{true, false}};
    auto content = [](Kind kind, const std::string& data) {
        auto c = std::make_shared<Velmoro::Engine::Ver_2::Content>();
        c->SceneCategory = kind;
        c->CategoryData = data;
        return std::shared_ptr<const Velmoro::Engine::Ver_2::Content>(c);
    };
    // Counting objects before and after catches a host created for an unknown activity, even one
    // left without a loader.
    const size_t before = AllObjects(true).size();
    ScenesMaster::LoadCurrentContent(content(Kind::Activity, "Jigsaw"));
    EXPECT_EQ(AllObjects(true).size(), before) << "an activity kind with another letter case opens nothing";

    // The players' story loader, found by the name the switcher asks for.
    ScenesMaster::LoadCurrentContent(content(Kind::Activity, "story"));
    const TypeInfo* loader = TypeRegistry::Find("StorySceneLoader");
    ASSERT_NE(loader, nullptr);
    Object* host = Object::FindByName("StorySceneLoader");
    ASSERT_NE(host, nullptr);
    // The host carries the loader's type name and holds exactly one component. The registry's own
    // type test then confirms that it is the loader, so this file needs no header for that class.
    ASSERT_EQ(host->Components().size(), 1u);
    EXPECT_TRUE(loader->isInstance(host->Components().front().get()));
}
