#pragma once
// The streamed-video player of the "VideoStream" scene: plays the current content from its saved
// copy ("/Songs/" + id) when there is one, online or not, else asks the hosting service for the
// video's 360p link and plays that with the player of the scene's mode. A tap on a related video
// plays it here in place.
//
// Each PlayVideo starts its own streaming routine, and an older one may still be waiting for its
// answer: a routine acts only while its content is still CurrentContent, so a late answer never
// starts a video the child has moved away from. Saving for offline queues the 360p link resolved
// for the current content, never whatever path the media player holds (a saved copy's local path,
// an older video's link); without such a link it does nothing.
#include "app/library/covers/DownloadingBar.h"
#include "app/library/landing/ContentRecommendations.h"
#include "app/model/Content.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/services/VideoHosting.h"
#include "platform/ui/Widgets.h"
#include "platform/video/MediaPlayer.h"
#include "platform/video/VideoPlayer.h"

#include <string>

class VideoStreamController : public platform::Component {
public:
    enum class PlayerType { BuiltInVideoPlayer = 0, HostedPlayer = 1, MediaPlayer = 2, ExternalPlayer = 3 };

    static constexpr const char* kRendition = "360p";

    PlayerType PlayerMode = PlayerType::MediaPlayer;
    platform::Handle<platform::services::HostedVideoPlayer> hostedVideoPlayer;
    platform::Handle<Velmoro::Engine::ContentRecommendations> contentRecommendations;
    platform::Handle<platform::MediaPlayer> mediaPlayer;
    platform::Handle<platform::VideoPlayer> builtInVideoPlayer;
    platform::Handle<platform::ui::Button> DownloadButton;
    platform::Handle<DownloadingBar> downloadBar;

    const Velmoro::Engine::Ver_2::ContentPtr& CurrentContent() const { return currentContent_; }
    // The 360p link resolved for the current content, empty when none is.
    std::string CurrentLink() const;

    void PlayVideo(Velmoro::Engine::Ver_2::ContentPtr content);
    void SaveforOffline();
    void Close();

    void Awake() override;
    void Start() override;

    static void Describe(platform::TypeBuilder<VideoStreamController>& t) {
        t.Field("PlayerMode", &VideoStreamController::PlayerMode)
            .Field("hostedVideoPlayer", &VideoStreamController::hostedVideoPlayer)
            .Field("contentRecommendations", &VideoStreamController::contentRecommendations)
            .Field("mediaPlayer", &VideoStreamController::mediaPlayer)
            .Field("builtInVideoPlayer", &VideoStreamController::builtInVideoPlayer)
            .Field("DownloadButton", &VideoStreamController::DownloadButton)
            .Field("downloadBar", &VideoStreamController::downloadBar)
            .Method("SaveforOffline", &VideoStreamController::SaveforOffline)
            .Method("Close", &VideoStreamController::Close);
    }

protected:
    void SetCurrentContent(Velmoro::Engine::Ver_2::ContentPtr content) { currentContent_ = std::move(content); }

private:
    platform::Routine Streaming(Velmoro::Engine::Ver_2::ContentPtr content);
    bool StillCurrent(const Velmoro::Engine::Ver_2::ContentPtr& content) const { return content == currentContent_; }
    void SetSaveInteractable(bool value);
    // The media player plays path from its start, whatever it played before.
    void RestartMediaPlayer(const std::string& path);

    Velmoro::Engine::Ver_2::ContentPtr currentContent_;
    Velmoro::Engine::Ver_2::ContentPtr linkContent_; // the content the link was resolved for
    std::string link_;
};

PLATFORM_ENUM_NAMES(VideoStreamController::PlayerType,
                    {"BuiltInVideoPlayer", VideoStreamController::PlayerType::BuiltInVideoPlayer},
                    {"HostedPlayer", VideoStreamController::PlayerType::HostedPlayer},
                    {"MediaPlayer", VideoStreamController::PlayerType::MediaPlayer},
                    {"ExternalPlayer", VideoStreamController::PlayerType::ExternalPlayer})
