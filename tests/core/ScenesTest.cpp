/*
 * Loads scenes by name, from JSON files or from builders in code, and checks what each load leaves
 * behind. Every test creates its own Runtime, asks SceneManager for a load and then calls Step,
 * since an accepted load completes during a step and not inside LoadAsync. Results are read from
 * the returned operation, the active scene name, object lookups, the captured log and the shared
 * coretest journal.
 */
#include "CoreTestTypes.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using coretest::Recorder;

namespace {

// Gives each test a temporary resource folder holding two loadable scenes and one that must be
// refused. The folder is found through an environment variable, which is process-wide state, so
// TearDown puts the earlier value back.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::RegisterTypes();
        coretest::Journal().clear();
        const char* old = std::getenv("VELMORO_RESOURCES");
        // Copied into a string before setenv runs, because the pointer from getenv may not stay
        // valid once the variable changes.
        oldResources_ = old ? old : "";
        setenv("VELMORO_RESOURCES", dir.Str().c_str(), 1);
        platform::testing::WriteFile(dir.Path() / "scenes/First.scene.json",
                                     R"({"format": "velmoro-prefab/1", "objects": [
            {"name": "One", "components": [{"type": "coretest.Recorder", "fields": {"label": "one"}}]},
            {"name": "Two"}]})");
        platform::testing::WriteFile(dir.Path() / "scenes/Second.scene.json",
                                     R"({"format": "velmoro-prefab/1", "objects": [{"name": "Three"}]})");
        // Well-formed JSON whose component type is not registered, so the refusal comes from the
        // type name and not from parsing.
        platform::testing::WriteFile(
            dir.Path() / "scenes/Broken.scene.json",
            R"({"format": "velmoro-prefab/1", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    }
    void TearDown() override { setenv("VELMORO_RESOURCES", oldResources_.c_str(), 1); }
    platform::testing::TempDir dir;
    std::string oldResources_;
};

} // namespace

TEST_F(Scenes, LoadReplacesOpenScenesAndKeepsTheKeptOne) {
    Runtime rt{{true, false}};
    LogCapture log;
    std::vector<std::string> loaded;
    SceneManager::SceneLoaded().AddListener([&](const std::string& n) { loaded.push_back(n); });
    auto op = SceneManager::LoadAsync("First");
    EXPECT_FALSE(op->IsDone());
    rt.Step(0.01);
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->succeeded);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_TRUE(Object::FindByName("Two"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded scene First"));
    Object* keeper = Object::Create("Keeper");
    SceneManager::KeepAcrossLoads(keeper);
    // A handle tests false once its object is destroyed, so it can be checked after the load,
    // where a raw pointer would dangle.
    Handle<Object> one(Object::FindByName("One"));
    SceneManager::LoadAsync("Second");
    rt.Step(0.01);
    EXPECT_FALSE(one);
    EXPECT_TRUE(Object::FindByName("Three"));
    EXPECT_EQ(Object::FindByName("Keeper"), keeper);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
    auto j = coretest::Journal();
    EXPECT_EQ(j.back(), "one.OnDestroy");
}

TEST_F(Scenes, UnknownOrBrokenScenesAreRefusedAndChangeNothing) {
    Runtime rt{{true, false}};
    SceneManager::LoadAsync("First");
    rt.Step(0.01);
    LogCapture log;
    auto unknown = SceneManager::LoadAsync("Nowhere");
    // An unknown name is finished as soon as LoadAsync returns, with no step in between.
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_FALSE(unknown->succeeded);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    auto broken = SceneManager::LoadAsync("Broken");
    rt.Step(0.01);
    EXPECT_TRUE(broken->IsDone());
    EXPECT_FALSE(broken->succeeded);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown component type 'Nope'"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
    EXPECT_TRUE(Object::FindByName("One"));
    EXPECT_FALSE(SceneManager::Exists("../First"));
}

namespace {
class Loader : public Component {
public:
    std::vector<std::string> seen;
    Routine LoadTwice() {
        seen.push_back("before " + SceneManager::ActiveSceneName());
        // The routine resumes once the yielded load is done, so the next line already sees the new
        // scene name.
        co_yield SceneManager::LoadAsync("Second");
        seen.push_back("after " + SceneManager::ActiveSceneName());
    }
};
} // namespace

TEST_F(Scenes, ARoutineWaitsForALoadAndSurvivesItWhenKept) {
    Runtime rt{{true, false}};
    SceneManager::LoadAsync("First");
    rt.Step(0.01);
    Object* o = Object::Create("Loader");
    // Without this the load would destroy the object that owns the running routine.
    SceneManager::KeepAcrossLoads(o);
    auto* loader = o->AddComponent<Loader>();
    loader->StartRoutine(loader->LoadTwice());
    rt.Step(0.01);
    EXPECT_EQ(loader->seen, (std::vector<std::string>{"before First", "after Second"}));
}

TEST_F(Scenes, BuildersMakeScenesInCode) {
    Runtime rt{{true, false}};
    SceneManager::RegisterBuilder("Built", [](Scene&) { Object::Create("Made")->AddComponent<Recorder>(); });
    SceneManager::LoadAsync("Built");
    rt.Step(0.01);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Built");
    EXPECT_TRUE(Object::FindByName("Made"));
    // SetUp emptied the journal, so the first entry comes from the builder's Recorder.
    EXPECT_EQ(coretest::Journal().front(), "r.Awake");
}

TEST_F(Scenes, ASceneLeftWhilePausedOpensTheNextAtGameSpeedOneAndARefusedLoadKeepsThePause) {
    Runtime rt{{true, false}};
    SceneManager::LoadAsync("First");
    rt.Step(0.01);
    Time::SetTimeScale(0);
    SceneManager::LoadAsync("Broken");
    rt.Step(0.01);
    EXPECT_EQ(Time::timeScale(), 0.0f); // nothing was left
    SceneManager::LoadAsync("Second");
    rt.Step(0.01);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    rt.Step(0.5);
    // Only unpaused steps count: 0.01 for First, 0 for the refused load, 0 for the step that opens
    // Second, then 0.5, which makes 0.51. Had the step that opened Second run at speed one, the
    // sum would be 0.52, outside the tolerance.
    EXPECT_NEAR(Time::time(), 0.51, 1e-4);
}
