#pragma once
// The streamed-video scene's play button: asks each player that is set to play or pause, and
// shows the pause picture while one of them reports that it plays. The engine's own video player
// reports neither, so with that one alone the button always asks it to play.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"
#include "platform/services/VideoHosting.h"
#include "platform/ui/Graphic.h"
#include "platform/video/MediaPlayer.h"
#include "platform/video/VideoPlayer.h"

#include <memory>

class StreamPlayButton : public platform::Component {
public:
    platform::Handle<platform::services::HostedVideoPlayer> hostedVideoPlayer;
    platform::Handle<platform::VideoPlayer> builtInVideoPlayer;
    platform::Handle<platform::MediaPlayer> Player;
    platform::Handle<platform::ui::Image> playButton;
    std::shared_ptr<platform::Sprite> PlaySprite;
    std::shared_ptr<platform::Sprite> PauseSprite;
    bool isPlaying = false;

    void OnClick();
    void VideoPlay();
    void VideoPause();

    void Start() override;

    static void Describe(platform::TypeBuilder<StreamPlayButton>& t) {
        t.Field("hostedVideoPlayer", &StreamPlayButton::hostedVideoPlayer)
            .Field("builtInVideoPlayer", &StreamPlayButton::builtInVideoPlayer)
            .Field("Player", &StreamPlayButton::Player)
            .Field("playButton", &StreamPlayButton::playButton)
            .Field("PlaySprite", &StreamPlayButton::PlaySprite)
            .Field("PauseSprite", &StreamPlayButton::PauseSprite)
            .Method("OnClick", &StreamPlayButton::OnClick);
    }
};
