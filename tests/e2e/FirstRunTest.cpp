// A fresh install against the demo content server: the splash, the first-run landing page, its
// skip, and the home scene with the catalogue loaded; then a second start with the network off that
// goes straight home from the saved copies.
#include "app/App.h"
#include "app/catalogue/ContentListLoader.h"
#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/catalogue/TagRepository.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/foundation/startup/LandingPage_Authuntication.h"
#include "app/foundation/startup/StartupSteps.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/DemoContent.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

using Velmoro::Engine::Repository::ContentListLoader;
using Velmoro::Engine::Repository::ContentRepository;
using Velmoro::Engine::Repository::TagRepository;

namespace {

// One run of the app: a headless runtime on the splash scene, the scenes it loads recorded, and the
// home scene's catalogue loader in place.
class AppRun {
public:
    AppRun() {
        // A new run: the memory caches start empty, as in a new process.
        ContentRepository::ResetCaches();
        TagRepository::ResetCaches();
        ContentListLoader::ResetState();
        runtime_ = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, false});
        platform::SceneManager::SceneLoaded().AddListener([this](const std::string& name) {
            scenes.push_back(name);
            if (name == "main.2.3") AttachHomeLoader();
        });
        platform::SceneManager::LoadAsync("Splash");
    }
    ~AppRun() {
        runtime_.reset();
        Downloader::WaitForSaves();
    }

    // Steps frames (with a moment of real time each, for the server) until pred holds.
    bool StepUntil(const std::function<bool()>& pred, double realSeconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime_->Step(1.0 / 30);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    bool Reached(const std::string& scene) const {
        return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
    }

    std::vector<std::string> scenes;
    bool homeLoaded = false;
    ContentListLoader::ContentList contents;
    ContentListLoader::EntityList collections;

private:
    // The home scene's file has no loader yet; the run puts one on its "Home" object.
    void AttachHomeLoader() {
        platform::Object* home = platform::Object::FindByName("Home");
        if (!home) home = platform::Object::Create("Home");
        auto* loader = home->GetComponent<ContentListLoader>();
        if (!loader) loader = home->AddComponent<ContentListLoader>();
        loader->OnDataLoaded.AddListener([this](ContentListLoader::EntityList c, ContentListLoader::ContentList l) {
            homeLoaded = true;
            collections = std::move(c);
            contents = std::move(l);
        });
    }

    std::unique_ptr<platform::Runtime> runtime_; // its scene manager, and the listener, go with it
};

class FirstRun : public ::testing::Test {
protected:
    void SetUp() override {
        previousDataDir_ = platform::Settings::Command().dataDir;
        platform::Settings::MutableCommand().dataDir = (dir_.Path() / "data").string();
        platform::storage::Preferences::Close();
        StartupSteps::Reset();
        FoundationSeams::Reset();
        ContentListLoader::ResetSeams();
        App::Install();

        server_ =
            std::make_unique<devserver::DevServer>(devserver::DevServer::Options{(dir_.Path() / "server").string(), 0});
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
        platform::Settings::Set("contentServerOrigin", server_->Origin());
        platform::Settings::Set("platform", "Android");
        platform::Settings::Set("networkReachable", true);
        std::vector<std::string> written;
        ASSERT_TRUE(democontent::WriteDemoContent({(dir_.Path() / "server").string(), false, 10000}, written, &error))
            << error;
    }
    void TearDown() override {
        server_->Stop();
        ContentRepository::ResetCaches();
        TagRepository::ResetCaches();
        ContentListLoader::ResetState();
        StartupSteps::Reset();
        FoundationSeams::Reset();
        platform::storage::Preferences::Close();
        platform::Settings::MutableCommand().dataDir = previousDataDir_;
        platform::Settings::Reset();
        platform::Settings::LoadDefaults();
    }

    platform::testing::TempDir dir_;
    std::string previousDataDir_;
    std::unique_ptr<devserver::DevServer> server_;
};

TEST_F(FirstRun, FreshInstallGoesThroughTheLandingPageHomeThenOfflineStartGoesHomeFromSavedCopies) {
    size_t demoContents = 0;
    {
        AppRun app;
        ASSERT_TRUE(app.StepUntil([&] { return app.Reached("LandingPage"); }))
            << "the first run opens the landing page";
        EXPECT_FALSE(app.Reached("main.2.3"));
        ASSERT_NE(TagRepository::TagsCache(), nullptr);
        EXPECT_TRUE(ContentRepository::HasContent());

        auto* landing = platform::FindObjectOfType<LandingPage_Authuntication>();
        ASSERT_NE(landing, nullptr);
        landing->Skip();
        ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; })) << "home with the catalogue loaded";
        EXPECT_TRUE(VelmoroPrefs::GetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY));
        demoContents = app.contents.size();
        EXPECT_GE(demoContents, 50u);
        EXPECT_FALSE(app.collections.empty());
        EXPECT_TRUE(TagRepository::HasTags());
        // The splash and then the home load each fetched the catalogue once.
        EXPECT_EQ(server_->RequestsTo("/engine-2-assets/API/V2.4/Android.json").size(), 2u);
    }

    platform::Settings::Set("networkReachable", false);
    server_->ClearRequests();
    {
        AppRun app;
        ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; })) << "straight home, offline";
        EXPECT_FALSE(app.Reached("LandingPage"));
        EXPECT_EQ(app.contents.size(), demoContents);
        EXPECT_FALSE(app.collections.empty());
        EXPECT_TRUE(TagRepository::HasTags());
        EXPECT_TRUE(server_->Requests().empty());
    }
}

} // namespace
