#include "FoundationTestSupport.h"

#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/EngineSplashStarter.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/services/PushService.h"
#include "platform/video/VideoPlayer.h"

#include <chrono>
#include <optional>
#include <thread>

using namespace platform;
using foundationtest::StepTo;

namespace {

// What the player was asked to do; outlives the splash scene.
struct VideoJournal {
    std::string url;
    bool playing = false;
    bool paused = false;
};
VideoJournal gVideo;

// Stands in for the engine's video player: the test decides when the clip ends.
class FakeIntroVideo : public Component, public SplashVideoPlayer {
public:
    Event<> ended;
    void SetUrl(const std::string& u) override { gVideo.url = u; }
    void Play() override { gVideo.playing = true; }
    void Pause() override { gVideo.paused = true; }
    Event<>& LoopPointReached() override { return ended; }
};

Routine Wait(double seconds) { co_yield WaitForSeconds{seconds}; }

constexpr double kDt = 0.125;

// One splash run in stepped time: a splash scene with the fake player, the catalogue "ready"
// after a set time, touches and the overlay answered through the seams.
class SplashRun : public foundationtest::FoundationTest {
protected:
    SplashRun() {
        FoundationSeams& seams = FoundationSeams::Current();
        seams.ShowLoadingBar = [this] { overlay.push_back({Time::timeAsDouble(), true}); };
        seams.HideLoadingBar = [this] { overlay.push_back({Time::timeAsDouble(), false}); };
        seams.TouchCount = [this] { return touching ? 1 : 0; };
        platform::services::PushService::Reset();
        Settings::Set("pushApplicationId", "5d1c7a3e-2b4f-4c6d-8e9f-0a1b2c3d4e5f");
    }
    ~SplashRun() override { platform::services::PushService::Reset(); }

    // Builds the runtime and opens the splash; the catalogue is published `dataSeconds` after start.
    void Open(double dataSeconds, bool withFacilities = false) {
        StartupSteps::Current().DownloadTagsData = [dataSeconds] { return Wait(dataSeconds); };
        gVideo = VideoJournal{};
        rt = std::make_unique<Runtime>(RuntimeOptions{true, withFacilities});
        SceneManager::RegisterBuilder("Splash", [this](Scene&) {
            player = Object::Create("IntroVideo")->AddComponent<FakeIntroVideo>();
            Object::Create("Starter")->AddComponent<EngineSplashStarter>();
        });
        for (const char* next : {"LandingPage", "main.2.3"})
            SceneManager::RegisterBuilder(next, [](Scene&) { Object::Create("Screen"); });
        SceneManager::SceneLoaded().AddListener([this](const std::string& name) {
            loads.push_back({name, Time::timeAsDouble()});
        });
        SceneManager::LoadAsync("Splash");
        rt->Step(kDt);
    }

    std::vector<std::pair<std::string, double>> LoadsAfterSplash() const {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& l : loads)
            if (l.first != "Splash") out.push_back(l);
        return out;
    }
    std::optional<double> FirstOverlay(bool shown) const {
        for (const auto& [at, on] : overlay)
            if (on == shown) return at;
        return std::nullopt;
    }

    std::unique_ptr<Runtime> rt;
    Handle<FakeIntroVideo> player;
    bool touching = false;
    std::vector<std::pair<double, bool>> overlay;
    std::vector<std::pair<std::string, double>> loads;
};

struct TimingCase {
    const char* name;
    double dataAt;
    double videoEndAt;  // < 0: the clip is longer than the skip
    double touchAt;     // < 0: no touch
    double overlayFrom; // first Show, from this time (within a frame or two)
    double opensAt;     // the next scene is loaded from this time (within two frames and a load)
    bool paused;        // the clip was paused by a skip
};
inline void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class SplashTimings : public SplashRun, public ::testing::WithParamInterface<TimingCase> {};

} // namespace

TEST_P(SplashTimings, OpensTheNextSceneOnceWhenVideoAndDataAreBothDone) {
    const TimingCase& c = GetParam();
    Open(c.dataAt);
    ASSERT_TRUE(player);
    EXPECT_TRUE(gVideo.playing);
    EXPECT_EQ(gVideo.url, Settings::ResourcesDir() + "/shipped/IntroVideo.mp4");

    if (c.touchAt >= 0) {
        StepTo(*rt, c.touchAt, kDt);
        touching = true;
        rt->Step(kDt);
        touching = false;
    }
    if (c.videoEndAt >= 0) {
        StepTo(*rt, c.videoEndAt, kDt);
        player->ended.Invoke();
    }
    StepTo(*rt, c.opensAt - 2 * kDt, kDt);
    EXPECT_TRUE(LoadsAfterSplash().empty()) << "opened before " << c.opensAt;

    StepTo(*rt, 12, kDt);
    const auto opened = LoadsAfterSplash();
    ASSERT_EQ(opened.size(), 1u) << "exactly one next-scene request";
    EXPECT_EQ(opened[0].first, "LandingPage");
    EXPECT_GE(opened[0].second, c.opensAt - 1e-9);
    EXPECT_LE(opened[0].second, c.opensAt + 4 * kDt);

    auto shown = FirstOverlay(true);
    ASSERT_TRUE(shown);
    EXPECT_GE(*shown, c.overlayFrom - 1e-9);
    EXPECT_LE(*shown, c.overlayFrom + 2 * kDt);
    ASSERT_FALSE(overlay.empty());
    EXPECT_FALSE(overlay.back().second) << "the overlay hides once the scene is in place";
    EXPECT_GE(overlay.back().first, opened[0].second);
    EXPECT_EQ(gVideo.paused, c.paused);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

INSTANTIATE_TEST_SUITE_P(Table, SplashTimings,
                         ::testing::Values(
                             // The clip ends first: the overlay covers the wait for the data.
                             TimingCase{"video_at_3_data_at_5", 5, 3, -1, 3, 5, false},
                             // The data is ready first and the clip runs long: the 7-second skip opens the scene.
                             TimingCase{"data_at_2_skip_at_7", 2, -1, -1, 7, 7, true},
                             // A touch skips the clip; the scene opens as soon as the data is there.
                             TimingCase{"touch_at_1_data_at_4", 4, -1, 1, 1, 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashRun, SkipAndRepeatedTouchesAfterTheRequestChangeNothing) {
    Open(1);
    StepTo(*rt, 2, kDt);
    touching = true; // a finger stays down from 2 s on
    StepTo(*rt, 10, kDt);
    ASSERT_EQ(LoadsAfterSplash().size(), 1u);
}

TEST_F(SplashRun, FirstRunLandsThenSkipGoesHomeAndTheNextStartGoesStraightHome) {
    // The landing and home scenes come from their files here, and the skip is a real tap on the
    // landing page's button.
    FoundationSeams::Current().TouchCount = nullptr;
    Open(0.5, true);
    SceneManager::UnregisterBuilder("LandingPage");
    SceneManager::UnregisterBuilder("main.2.3");
    StepTo(*rt, 8, kDt);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "LandingPage");
    EXPECT_FALSE(VelmoroPrefs::GetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY));

    Object* skip = Object::FindByName("SkipButton");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(Input::TapObject(*skip));
    StepTo(*rt, 9, kDt);
    EXPECT_TRUE(VelmoroPrefs::GetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "main.2.3");
    rt.reset();
    Input::Reset();

    // The next start: the video ends at 1 s and the splash goes straight home.
    loads.clear();
    Open(0.5);
    StepTo(*rt, 1, kDt);
    player->ended.Invoke();
    StepTo(*rt, 2, kDt);
    const auto opened = LoadsAfterSplash();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "main.2.3");
}

TEST_F(SplashRun, PushServiceStartsWithTheBuildsIdAndFailuresDoNotStopStartUp) {
    Settings::Set("pushApplicationId", "0f8e2c1a-9b3d-4e5f-a6b7-c8d9e0f1a2b3");
    Open(0.5);
    EXPECT_TRUE(platform::services::PushService::IsInitialized());
    EXPECT_EQ(platform::services::PushService::ApplicationId(), "0f8e2c1a-9b3d-4e5f-a6b7-c8d9e0f1a2b3");
    EXPECT_EQ(platform::services::PushService::InFocusDisplaying(),
              platform::services::PushInFocusDisplay::Notification);
    rt.reset();

    platform::services::PushService::Reset();
    loads.clear();
    Settings::Set("pushApplicationId", "not-a-uuid");
    LogCapture log;
    Open(0.5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VelmoroWorld Error : "));
    EXPECT_FALSE(platform::services::PushService::IsInitialized());
    StepTo(*rt, 8, kDt);
    EXPECT_EQ(LoadsAfterSplash().size(), 1u);
}

TEST_F(SplashRun, LoggedInUserIsRefreshedOnlyWhenTheNetworkIsReachable) {
    int queries = 0;
    StartupSteps::Current().IsLoggedIn = [] { return true; };
    StartupSteps::Current().RefreshUser = [&queries](Component&) {
        ++queries;
        return Wait(0.25);
    };
    Settings::Set("networkReachable", false);
    Open(0.5);
    StepTo(*rt, 1, kDt);
    EXPECT_EQ(queries, 0);
    rt.reset();

    Settings::Set("networkReachable", true);
    Open(0.5);
    EXPECT_EQ(queries, 1);
}

TEST_F(SplashRun, MissingPlayerIsLoggedAndTheSkipCompletesTheVideo) {
    StartupSteps::Current().DownloadTagsData = [] { return Wait(0.5); };
    rt = std::make_unique<Runtime>(RuntimeOptions{true, false});
    SceneManager::RegisterBuilder("Splash",
                                  [](Scene&) { Object::Create("Starter")->AddComponent<EngineSplashStarter>(); });
    SceneManager::RegisterBuilder("LandingPage", [](Scene&) {});
    LogCapture log;
    SceneManager::LoadAsync("Splash");
    rt->Step(kDt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "video player"));
    StepTo(*rt, 6.5, kDt);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
    StepTo(*rt, 7.75, kDt);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LandingPage");
}

TEST_F(SplashRun, ARealTapOnTheScreenSkipsTheClip) {
    // The engine's own input this time, not the test's answer.
    FoundationSeams::Current().TouchCount = nullptr;
    Open(3);
    rt->AddSystem(std::make_unique<InputSystem>(*rt));
    StepTo(*rt, 1, kDt);
    EXPECT_FALSE(gVideo.paused);
    Input::Tap({200, 300});
    rt->Step(kDt);
    rt->Step(kDt);
    EXPECT_TRUE(gVideo.paused);
    auto shown = FirstOverlay(true);
    ASSERT_TRUE(shown);
    EXPECT_LE(*shown, 1.5);
    StepTo(*rt, 4, kDt);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LandingPage");
    Input::Reset();
}

TEST_F(SplashRun, TheSplashSceneFileGivesTheStarterItsPlayer) {
    rt = std::make_unique<Runtime>(RuntimeOptions{true, false});
    LogCapture log;
    SceneManager::LoadAsync("Splash");
    rt->Step(kDt);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Splash");
    auto* starter = FindObjectOfType<EngineSplashStarter>();
    ASSERT_NE(starter, nullptr);
    EXPECT_NE(starter->video, nullptr);
    EXPECT_FALSE(log.Contains("has no video player"));
    auto* player = Object::FindByName("IntroVideo")->GetComponent<VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->url, Settings::ResourcesDir() + "/shipped/IntroVideo.mp4");
}

TEST_F(SplashRun, TheShippedClipPlaysToItsEndAndTheSplashLeaves) {
    // The real player, in real time: the 3-second clip ends well before the 7-second skip.
    FoundationSeams::Current().TouchCount = [] { return 0; };
    FoundationSeams::Current().PrimaryMouseDown = [] { return false; };
    rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
    SceneManager::RegisterBuilder("LandingPage", [](Scene&) {});
    SceneManager::LoadAsync("Splash");
    const auto start = std::chrono::steady_clock::now();
    while (SceneManager::ActiveSceneName() != "LandingPage" &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(6)) {
        rt->Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LandingPage");
    EXPECT_LT(Time::timeAsDouble(), EngineSplashStarter::SkipAfterSeconds);
}
