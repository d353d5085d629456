/*
 * Chooses how the current content is played. PlayVideo records the content, then either plays a
 * saved file at once or starts Streaming, a routine that waits over several frames for the hosting
 * service, resolves a file link and hands it to the player of the chosen mode. The routine
 * compares its own content with the current one after each wait and stops when they differ. The
 * link is stored with the content it belongs to, and SaveforOffline reads it through CurrentLink.
 */
#include "app/players/stream/VideoStreamController.h"

#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/dialogs/Toast.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/covers/DownloadingBar.h"
#include "app/library/landing/ContentRecommendations.h"
#include "app/library/landing/LandingPageMaster.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"

using Velmoro::Engine::LandingPageMaster;
using Velmoro::Engine::ScenesMaster;
using Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager;
using Velmoro::Engine::Ver_2::ContentPtr;

void VideoStreamController::Awake() {
    if (builtInVideoPlayer) builtInVideoPlayer->playOnAwake = false;
    if (hostedVideoPlayer && hostedVideoPlayer->AccessToken().empty()) {
        // The token is a setting of the build, never part of the code; without one the service
        // refuses and only saved copies play.
        const std::string token = platform::Settings::GetString("videoHostingToken");
        if (token.empty()) platform::Log::Warning("The video-hosting token is not set: only saved videos can play");
        hostedVideoPlayer->SetAccessToken(token);
    }
}

// Automatic play is turned off first, so that what plays is decided by PlayVideo, called last with
// the content the landing page holds.
void VideoStreamController::Start() {
    if (hostedVideoPlayer) hostedVideoPlayer->autoPlay = false;
    if (mediaPlayer) mediaPlayer->autoPlay = false;
    if (PlayerMode != PlayerType::BuiltInVideoPlayer && builtInVideoPlayer)
        builtInVideoPlayer->gameObject().SetActive(false);
    PlayVideo(LandingPageMaster::content);
}

void VideoStreamController::SetSaveInteractable(bool value) {
    if (DownloadButton) DownloadButton->SetInteractable(value);
}

// Saved copies and streamed links both come through here, so a saved copy plays in the media
// player whatever PlayerMode says.
void VideoStreamController::RestartMediaPlayer(const std::string& path) {
    if (!mediaPlayer) return;
    mediaPlayer->Stop();
    mediaPlayer->path = path;
    mediaPlayer->Play();
}

// A link resolved for an earlier content counts as none, so nothing has to clear link_ when the
// content changes.
std::string VideoStreamController::CurrentLink() const {
    return currentContent_ && linkContent_ == currentContent_ ? link_ : std::string();
}

void VideoStreamController::PlayVideo(ContentPtr content) {
    if (!content) {
        platform::Log::Warning("VideoStreamController: there is no video to play");
        return;
    }
    // Set before either way of playing is chosen: from here on, a routine still waiting for
    // another content fails StillCurrent and ends, even when a saved copy plays.
    SetCurrentContent(content);
    if (downloadBar) downloadBar->SetContent(content);
    if (Downloader::IsVideoCachedByID(content->ID_string())) {
        RestartMediaPlayer(Downloader::SongVideoPathByID(content->ID_string()));
        return;
    }
    StartRoutine(Streaming(std::move(content)));
}

// Takes the content by value because the routine outlives the call that starts it and needs it
// after every wait.
platform::Routine VideoStreamController::Streaming(ContentPtr content) {
    // Saving is enabled again only further down, once a link is known and, for the built-in
    // player, the video is prepared.
    SetSaveInteractable(false);
    const std::string id = content->CategoryData;
    // An empty id would match any loaded video: nothing is asked for and nothing plays.
    if (id.empty()) {
        platform::Log::Warning("VideoStreamController: the stream " + content->ID_string() +
                               " names no hosted video; nothing to play");
        if (mediaPlayer) mediaPlayer->Stop();
        co_return;
    }
    // Loading needs a player whose service is up, so the routine looks once a frame and gives up
    // when another content becomes current.
    while (!hostedVideoPlayer || !hostedVideoPlayer->HasService()) {
        co_yield platform::WaitForEndOfFrame{};
        if (!StillCurrent(content)) co_return;
    }
    // Already the client's video: it goes on playing.
    if (hostedVideoPlayer->CurrentVideoId().find(id) != std::string::npos) co_return;
    hostedVideoPlayer->LoadVideo(id);
    // The hosted player plays by id and needs no file link, so this mode ends here without storing
    // one.
    if (PlayerMode == PlayerType::HostedPlayer) {
        hostedVideoPlayer->LoadAndPlay();
        co_return;
    }
    // The description of this video (the client names it by the id it was asked for, or one that
    // contains it), as long as the child stays on it. A request that ended without it, or no
    // answer within the transfer deadline, ends the wait with the offline dialog.
    const double deadline = platform::Settings::GetNumber("transferDeadlineSeconds", 10);
    double waited = 0;
    for (;;) {
        // Tested on every turn, because the player may have gone during the frame just waited.
        if (!hostedVideoPlayer) co_return;
        const auto& loaded = hostedVideoPlayer->LoadedVideo();
        // Looked at before IsLoading, so a description that is there when the request ends is
        // accepted and not taken for a failure.
        if (loaded && loaded->id.find(id) != std::string::npos) break;
        // With a deadline of 10 the wait ends once more than 10 seconds have been counted; a
        // deadline of 0 or less leaves only the end of the request to stop it.
        if (!hostedVideoPlayer->IsLoading() || (deadline > 0 && waited > deadline)) {
            platform::Log::Warning("VideoStreamController: no description of the hosted video " + id + " came");
            ContentCoverView::ShowOfflineDialog();
            co_return;
        }
        co_yield platform::WaitForEndOfFrame{};
        if (!StillCurrent(content)) co_return;
        // Unscaled time keeps the deadline in real seconds even when game time is slowed or
        // stopped.
        waited += platform::Time::unscaledDeltaTime();
    }
    const std::string link = hostedVideoPlayer->LoadedVideo()->FileLink(kRendition);
    if (link.empty()) {
        platform::Log::Warning("VideoStreamController: the hosted video " + content->ID_string() + " has no " +
                               kRendition + " file");
        co_return;
    }
    // Content and link are stored as a pair before any player starts; CurrentLink relies on the
    // two belonging together.
    linkContent_ = content;
    link_ = link;
    switch (PlayerMode) {
    case PlayerType::MediaPlayer:
        RestartMediaPlayer(link);
        SetSaveInteractable(true);
        break;
    case PlayerType::BuiltInVideoPlayer:
        if (!builtInVideoPlayer) break;
        builtInVideoPlayer->Stop();
        builtInVideoPlayer->url = link;
        builtInVideoPlayer->Prepare();
        // Play has to wait for preparation, which takes a number of frames. The checks after each
        // one keep a video prepared too late from starting over a newer choice.
        while (!builtInVideoPlayer || !builtInVideoPlayer->isPrepared()) {
            co_yield platform::WaitForEndOfFrame{};
            if (!StillCurrent(content) || !builtInVideoPlayer) co_return;
        }
        builtInVideoPlayer->Play();
        SetSaveInteractable(true);
        break;
    // No player is started for this mode; the resolved link only makes saving possible.
    case PlayerType::ExternalPlayer: SetSaveInteractable(true); break;
    case PlayerType::HostedPlayer: break;
    }
}

void VideoStreamController::SaveforOffline() {
    // Each press is answered in a message: saving, already saved, no network, not ready yet.
    if (currentContent_ && Downloader::IsVideoCachedByID(currentContent_->ID_string())) {
        platform::Log::Info("VideoStreamController: the current video is saved already; nothing to save");
        Toast::Show("StreamAlreadySaved", "This video is saved: it plays without the internet");
        return;
    }
    const std::string link = CurrentLink();
    if (link.empty()) {
        platform::Log::Info("VideoStreamController: no file link is known for the current video; nothing to save");
        if (!platform::net::Http::IsNetworkReachable())
            Toast::Show("NoInternet", "You need to be connected to the internet");
        else Toast::Show("StreamNotReady", "The video is still on its way: try again in a moment");
        return;
    }
    // A link that is not empty implies a current content, since CurrentLink checks for it, so the
    // content needs no test of its own here.
    DownloadQueueManager::Instance()->DownloadVideoStream(link, currentContent_->ID);
    if (downloadBar) downloadBar->gameObject().SetActive(true);
    Toast::Show("StreamSaving", "Saving the video: soon it plays without the internet too");
}

void VideoStreamController::Close() { ScenesMaster::Instance()->LoadScene(ScenesMaster::VelmoroScenes::Home); }
