/*
 * Plays one media through a VlcPlayback, keeping apart what the caller asked for (state_) and what
 * libVLC has confirmed (vlcPlaying_). Play, Pause and SetPosition act at once where they can; a
 * position set too early waits for the Playing event. Pump, registered with VideoSystem and run
 * once a frame, drains the event queue, raises the component's events and hands a new picture to
 * the sink.
 */
#include "platform/video/MediaPlayer.h"

#include "platform/core/Log.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/VlcPlayback.h"

#include <algorithm>

namespace platform {

MediaPlayer::MediaPlayer() {
    // The callback captures this, so the entry must be gone before the object is; OnDestroy and
    // the destructor both remove it, and removing it twice does nothing.
    VideoSystem::Register(this, [this] { Pump(); });
}

MediaPlayer::~MediaPlayer() {
    VideoSystem::Unregister(this);
    playback_.reset();
}

void MediaPlayer::Start() {
    if (autoPlay && !path.empty()) Play();
}

void MediaPlayer::OnDisable() { Stop(); }

void MediaPlayer::OnDestroy() {
    VideoSystem::Unregister(this);
    playback_.reset();
    state_ = State::Idle;
}

// Only queues the message: the next Pump raises errorReceived, so no listener runs inside Play.
// The Failed state makes a later Play open the source afresh.
void MediaPlayer::Fail(const std::string& message) {
    state_ = State::Failed;
    started_ = vlcPlaying_ = false;
    Log::Error("Media player " + name() + ": " + message);
    pendingErrors_.push_back(message);
}

void MediaPlayer::Play(const std::string& newPath) {
    path = newPath;
    Play();
}

void MediaPlayer::Play() {
    if (path.empty()) {
        Fail("no media path is set");
        return;
    }
    if (!playback_ || openedPath_ != path || state_ == State::Failed) {
        playback_ = std::make_unique<video::VlcPlayback>();
        openedPath_ = path;
        state_ = State::Idle;
        started_ = vlcPlaying_ = false;
        frame_ = Image();
        std::string error;
        if (!playback_->Open(path, video::PlaybackOptions{}, error)) {
            Fail("cannot open " + path + ": " + error);
            return;
        }
        if (mute) playback_->SetMute(true);
    }
    switch (state_) {
    // A second Play on a running stream changes nothing, whereas one after a failure or a path
    // change has already been reset to Idle above.
    case State::Playing: return;
    case State::Paused: playback_->SetPause(false); break;
    case State::Ended:
        playback_->Stop();
        playback_->Play();
        vlcPlaying_ = false;
        break;
    default:
        playback_->Play();
        vlcPlaying_ = false;
        break;
    }
    started_ = true;
    state_ = State::Playing;
}

void MediaPlayer::Pause() {
    if (state_ != State::Playing) return;
    playback_->SetPause(true);
    state_ = State::Paused;
}

void MediaPlayer::Stop() {
    if (playback_ && started_) playback_->Stop();
    started_ = vlcPlaying_ = false;
    pendingPosition_ = -1;
    // Failed survives a Stop, so the next Play still knows that it must reopen.
    if (state_ != State::Failed) state_ = State::Idle;
}

float MediaPlayer::position() const {
    // A position still waiting for libVLC is reported as if reached: after SetPosition(0.5) on an
    // idle player this returns 0.5, not 0.
    if (pendingPosition_ >= 0) return pendingPosition_;
    if (state_ == State::Ended) return 1.0f;
    if ((state_ == State::Playing || state_ == State::Paused) && playback_) return playback_->Position();
    return 0.0f;
}

void MediaPlayer::SetPosition(float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (state_ == State::Ended) {
        playback_->Stop();
        playback_->Play();
        vlcPlaying_ = false;
        started_ = true;
        state_ = State::Playing;
    }
    // Just after a restart vlcPlaying_ is false, so the fraction is held here and applied by Pump
    // on the Playing event.
    if (vlcPlaying_ && playback_) playback_->SetPosition(fraction);
    else pendingPosition_ = fraction;
}

double MediaPlayer::time() const {
    if (state_ == State::Ended) return length();
    return (state_ == State::Playing || state_ == State::Paused) && playback_ ? playback_->Time() : 0.0;
}

double MediaPlayer::length() const {
    if (!playback_) return 0;
    // Play does not wait for the media's description, so it is polled here before the length is
    // read.
    playback_->PollParse();
    return playback_->Info().length;
}

void MediaPlayer::Pump() {
    // The queue is emptied before listeners run: a failure that one of them causes is raised in
    // the next frame.
    auto errors = std::move(pendingErrors_);
    pendingErrors_.clear();
    for (const auto& e : errors) errorReceived.Invoke(e);
    if (!playback_ || !playback_->IsOpen()) return;
    if (playback_->PollParse() == video::ParseState::Failed && state_ != State::Failed) {
        Fail("not a playable media: " + openedPath_);
        return;
    }
    for (video::PlaybackEvent e : playback_->TakeEvents()) {
        // A listener may have destroyed the component, which releases the playback; the events
        // being walked are a separate vector.
        if (!playback_) return;
        switch (e) {
        case video::PlaybackEvent::Playing:
            // The event may belong to a stream that Stop has already ended.
            if (!started_) break;
            if (!vlcPlaying_) {
                vlcPlaying_ = true;
                if (pendingPosition_ >= 0) {
                    playback_->SetPosition(pendingPosition_);
                    pendingPosition_ = -1;
                }
                // A Pause made before libVLC was really playing is repeated now.
                if (state_ == State::Paused) playback_->SetPause(true);
            }
            playing.Invoke();
            break;
        case video::PlaybackEvent::Paused: paused.Invoke(); break;
        case video::PlaybackEvent::Stopped: stopped.Invoke(); break;
        case video::PlaybackEvent::EndReached:
            if (!started_) break;
            vlcPlaying_ = false;
            if (loop) {
                playback_->Stop();
                playback_->Play();
            } else {
                state_ = State::Ended;
            }
            endReached.Invoke();
            break;
        case video::PlaybackEvent::Error:
            if (state_ != State::Failed) Fail("playback failed: " + openedPath_);
            break;
        }
    }
    if (playback_ && playback_->TakeFrame(frame_)) {
        ++frameSerial_;
        if (sink_) sink_(frame_);
    }
}

} // namespace platform
