#include "app/foundation/startup/EngineSplashStarter.h"

#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/foundation/startup/StartupSteps.h"
#include "app/foundation/text/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/services/PushService.h"
#include "platform/storage/Folders.h"

#include <exception>
#include <stdexcept>

using Velmoro::Engine::ScenesMaster;

namespace {
// The first component of the loaded scenes that is a splash video player.
platform::Component* FindVideoPlayer() {
    for (platform::Object* o : platform::AllObjects(false))
        for (const auto& c : o->Components())
            if (!c->IsDestroyed() && dynamic_cast<SplashVideoPlayer*>(c.get())) return c.get();
    return nullptr;
}
} // namespace

void EngineSplashStarter::Awake() {
    // The parent's interface language before anything is shown in it.
    LocalizationManager::ApplyStoredInterfaceLanguage();
    const StartupSteps& steps = StartupSteps::Current();
    StartupSteps::Run(steps.DownloaderInit);
    StartupSteps::Run(steps.AccountInit);
    try {
        platform::Component* player = FindVideoPlayer();
        if (!player) throw std::runtime_error("The splash scene has no video player");
        videoComponent_.Reset(player);
        video = dynamic_cast<SplashVideoPlayer*>(player);
        video->SetUrl(platform::storage::Folders::ShippedDir() + "/" + IntroVideoFile);
        platform::Handle<EngineSplashStarter> self(this);
        video->LoopPointReached().AddListener([self] {
            if (self) self->OnVideoEnd();
        });
        video->Play();
    } catch (const std::exception& e) {
        // Without the clip the skip timer (or a touch) completes the video part.
        video = nullptr;
        videoComponent_.Reset();
        platform::Log::Error(e.what());
    }
}

void EngineSplashStarter::Start() { StartRoutine(StartRoutineSteps()); }

void EngineSplashStarter::Update() {
    // While a finger stays down this repeats; the overlay and the guarded next-scene request make
    // the repeats harmless.
    if (FoundationSeams::AnyPointerPressed()) SkipVideo();
}

void EngineSplashStarter::OnVideoEnd() {
    videoCompleted = true;
    if (dataCompleted) StartNextScene();
    else FoundationSeams::LoadingBarShow();
}

// Only the call that completes the video part pauses the player; later calls go straight to the
// next scene or the overlay.
void EngineSplashStarter::SkipVideo() {
    if (!videoCompleted) {
        if (videoComponent_ && video) {
            try {
                video->Pause();
            } catch (...) {
                // A player that cannot pause is skipped all the same.
            }
        }
        videoCompleted = true;
    }
    if (dataCompleted) StartNextScene();
    else FoundationSeams::LoadingBarShow();
}

void EngineSplashStarter::StartNextScene() {
    // Nothing here clears the flag, so one splash instance requests at most one scene.
    if (loadingNextScene) return;
    loadingNextScene = true;
    // The key is stored when the first-run journey ends, so a user who quit before that gets the
    // landing page again.
    const bool returning = VelmoroPrefs::GetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY);
    ScenesMaster::Instance()->LoadScene(returning ? ScenesMaster::VelmoroScenes::Home
                                                  : ScenesMaster::VelmoroScenes::NewUserLandingPage);
}

void EngineSplashStarter::StartPushService() {
    try {
        const std::string applicationId = platform::Settings::GetString("pushApplicationId");
        platform::services::PushService::StartInit(applicationId, [](const platform::services::PushNotification&) {});
        platform::services::PushService::EndInit();
        platform::services::PushService::SetInFocusDisplaying(platform::services::PushInFocusDisplay::Notification);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("VelmoroWorld Error : ") + e.what());
    }
}

// An unset step ends at once, and the steps after it still run. The reference is read when the
// routine runs, so the function must outlive it; the callers pass members of the current steps
// object.
platform::Routine EngineSplashStarter::RunStep(const std::function<platform::Routine()>& step) {
    if (step) co_yield StartRoutine(step());
}

platform::Routine EngineSplashStarter::StartRoutineSteps() {
    const StartupSteps& steps = StartupSteps::Current();
    // The timer starts before the loading. With a clip that has not ended by then and data that
    // takes 10 seconds, the overlay appears at 7 and the scene opens at 10; with data ready after
    // 4 seconds and a clip of 6, it opens at 6.
    Invoke("SkipVideo", SkipAfterSeconds);
    StartupSteps::Run(steps.ResetHomeList);
    StartPushService();
    StartupSteps::Run(steps.InitBadges);
    platform::Application::SetTargetFrameRate(60);

    if (steps.IsLoggedIn && steps.IsLoggedIn() && steps.RefreshUser && platform::net::Http::IsNetworkReachable())
        co_yield StartRoutine(steps.RefreshUser(*this));

    // The downloads run one after the other, each starting when the one before it has ended.
    co_yield RunStep(steps.DownloadAllContentData);
    co_yield RunStep(steps.DownloadAllCollectionData);
    co_yield RunStep(steps.DownloadTagsData);
    // The content and collection caches are published by their own workers before their routines
    // end; the tag list is the last one to wait for.
    while (steps.TagsPublished && !steps.TagsPublished()) co_yield platform::WaitForEndOfFrame{};

    // If the video part is still open, nothing is loaded here; OnVideoEnd or SkipVideo finds this
    // flag set and opens the scene.
    dataCompleted = true;
    if (videoCompleted) StartNextScene();
}
