/*
 * Turns clicks into play or pause requests for every player that is set, while the button's state
 * and picture follow the playing and paused events that come back.
 */
#include "app/players/stream/StreamPlayButton.h"

void StreamPlayButton::Start() {
    isPlaying = false;
    if (Player) {
        Player->playing.AddListener([this] { VideoPlay(); });
        Player->paused.AddListener([this] { VideoPause(); });
    }
    if (hostedVideoPlayer) {
        hostedVideoPlayer->playing.AddListener([this] { VideoPlay(); });
        hostedVideoPlayer->paused.AddListener([this] { VideoPause(); });
    }
}

void StreamPlayButton::VideoPlay() {
    isPlaying = true;
    if (playButton) playButton->sprite = PauseSprite;
}

void StreamPlayButton::VideoPause() {
    isPlaying = false;
    if (playButton) playButton->sprite = PlaySprite;
}

void StreamPlayButton::OnClick() {
    // The click leaves isPlaying as it is: a request that brings no event changes neither the
    // picture nor what the next click asks for.
    if (isPlaying) {
        if (Player) Player->Pause();
        if (hostedVideoPlayer) hostedVideoPlayer->Pause();
        if (builtInVideoPlayer) builtInVideoPlayer->Pause();
    } else {
        if (Player) Player->Play();
        if (hostedVideoPlayer) hostedVideoPlayer->Play();
        if (builtInVideoPlayer) builtInVideoPlayer->Play();
    }
}
