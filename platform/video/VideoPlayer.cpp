/*
 * Drives one VlcPlayback through a prepare-then-play state machine. Prepare opens the source
 * without waiting for its description; Pump polls for that each frame, moves Preparing to Ready
 * and starts the stream if Play was asked for meanwhile. From then on state_ holds what the caller
 * wants, while vlcStarted_ and vlcPlaying_ tell how far libVLC has followed. Seeks made before its
 * Playing event are held and applied there, and Pump then watches each applied seek until it can
 * be reported complete.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/VlcPlayback.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// A seek that shows no new picture within this time (a paused stream that repaints nothing) is
// reported complete anyway, so that nobody waits on it for ever.
constexpr double kSeekGiveUpSeconds = 1.0;
} // namespace

VideoPlayer::VideoPlayer() {
    VideoSystem::Register(this, [this] { Pump(); });
}

VideoPlayer::~VideoPlayer() {
    VideoSystem::Unregister(this);
    playback_.reset();
}

void VideoPlayer::Awake() {
    if (playOnAwake && !url.empty()) Play();
}

void VideoPlayer::OnDisable() {
    playWhenPrepared_ = false;
    Stop();
}

void VideoPlayer::OnDestroy() {
    VideoSystem::Unregister(this);
    playback_.reset();
    state_ = State::Idle;
}

// Clearing prepared_ sends the next Play through Prepare again, which reopens a Failed source even
// when the url is unchanged.
void VideoPlayer::Fail(const std::string& message) {
    state_ = State::Failed;
    prepared_ = false;
    playWhenPrepared_ = false;
    Log::Error("Video player " + name() + ": " + message);
    pendingErrors_.push_back(message);
}

void VideoPlayer::Prepare() {
    if (url.empty()) {
        Fail("no video source is set");
        return;
    }
    if (playback_ && openedUrl_ == url && state_ != State::Failed) return; // prepared or on its way
    playback_ = std::make_unique<video::VlcPlayback>();
    openedUrl_ = url;
    prepared_ = false;
    vlcStarted_ = vlcPlaying_ = false;
    // Seeks belong to the source they were made on, so opening another drops them.
    pendingSeek_ = seekTarget_ = -1;
    frame_ = Image();
    state_ = State::Preparing;
    video::PlaybackOptions options;
    // Both options are read only when a source is opened; changing audioOutputMode or skipOnDrop
    // later takes effect at the next opening.
    options.audio = audioOutputMode == VideoAudioOutputMode::Direct;
    options.dropLateFrames = skipOnDrop;
    std::string error;
    if (!playback_->Open(url, options, error)) Fail("cannot open " + url + ": " + error);
}

void VideoPlayer::Play() {
    if (!prepared_ || openedUrl_ != url) {
        // Set before Prepare, because a failure in there clears it again. When the same url is
        // already being prepared, Prepare returns early and this flag alone makes Pump start it.
        playWhenPrepared_ = true;
        Prepare();
        return;
    }
    StartPlayback();
}

void VideoPlayer::StartPlayback() {
    switch (state_) {
    case State::Ready: PlayStream(false); break;
    case State::Paused:
        playback_->SetPause(false);
        state_ = State::Playing;
        break;
    case State::Ended: PlayStream(true); break;
    default: break;
    }
}

void VideoPlayer::PlayStream(bool afterEnd) {
    // libVLC plays an ended stream again only once it is stopped.
    if (afterEnd) playback_->Stop();
    playback_->Play();
    vlcStarted_ = true;
    // Stays false until Pump sees the Playing event, so a SetTime made in between is held as a
    // pending seek.
    vlcPlaying_ = false;
    state_ = State::Playing;
}

void VideoPlayer::Pause() {
    // Pausing while the source is still being prepared cancels the start that Play had asked for.
    playWhenPrepared_ = false;
    if (state_ != State::Playing) return; // nothing to pause: ignored
    playback_->SetPause(true);
    state_ = State::Paused;
}

void VideoPlayer::Stop() {
    playWhenPrepared_ = false;
    if (playback_ && vlcStarted_) playback_->Stop();
    vlcStarted_ = vlcPlaying_ = false;
    pendingSeek_ = seekTarget_ = -1;
    frame_ = Image();
    // A stopped stream stays open and prepared, so Play can start it again without a new parse.
    // Preparing and Failed are left as they are.
    if (state_ == State::Playing || state_ == State::Paused || state_ == State::Ended) state_ = State::Ready;
}

bool VideoPlayer::isPlaying() const { return state_ == State::Playing; }
bool VideoPlayer::isPaused() const { return state_ == State::Paused; }

double VideoPlayer::frameRate() const { return playback_ ? playback_->Info().frameRate : 0.0; }

long VideoPlayer::frameCount() const {
    if (!playback_ || !prepared_) return 0;
    const auto& info = playback_->Info();
    return info.frameRate > 0 ? std::lround(info.length * info.frameRate) : 0;
}

// Derived from the rounded frame count so that time and frames agree at the end: 10.03 s at 25
// frames per second is 250.75, rounded to 251 frames, which gives 10.04 s. Without a frame rate
// the media's own length is returned.
double VideoPlayer::length() const {
    if (!playback_ || !prepared_) return 0;
    const double rate = frameRate();
    return rate > 0 ? static_cast<double>(frameCount()) / rate : playback_->Info().length;
}

int VideoPlayer::width() const { return playback_ ? playback_->Info().width : 0; }
int VideoPlayer::height() const { return playback_ ? playback_->Info().height : 0; }

double VideoPlayer::time() const {
    // While a seek is under way its target is reported, so the time does not jump back to the old
    // position until the picture arrives.
    if (seekTarget_ >= 0) return seekTarget_;
    if (pendingSeek_ >= 0) return pendingSeek_;
    switch (state_) {
    case State::Ended: return length();
    case State::Playing:
    case State::Paused: {
        const double t = playback_->Time();
        const double len = length();
        return len > 0 ? std::min(t, len) : t;
    }
    default: return 0;
    }
}

// Returns -1 unless the stream is playing, paused or ended. The small addition keeps a product
// such as 6.9999999999 from falling to frame 6. Before the end the result stops at the last frame:
// with 250 frames at 25 per second, a time of 10.0 gives 249, and 250 is reported only once the
// stream has ended.
long VideoPlayer::frame() const {
    if (state_ == State::Ended) return frameCount();
    if (state_ != State::Playing && state_ != State::Paused) return -1;
    const long count = frameCount();
    const long f = static_cast<long>(std::floor(time() * frameRate() + 1e-6));
    return count > 0 ? std::clamp(f, 0L, count - 1) : std::max(0L, f);
}

void VideoPlayer::SetFrame(long f) {
    // Frame 50 at 25 frames per second becomes 2.0 s; with no known frame rate the call does
    // nothing.
    if (frameRate() > 0) SetTime(static_cast<double>(f) / frameRate());
}

void VideoPlayer::ApplySeek(double seconds) {
    playback_->SetTime(seconds);
    seekTarget_ = seconds;
    // The picture count and clock are noted here so that Pump can tell a picture delivered after
    // the seek from earlier ones, and can give up in time.
    seekPictures_ = playback_->PicturesDelivered();
    seekStartedAt_ = Time::realtimeSinceStartup();
}

void VideoPlayer::SetTime(double seconds) {
    const double len = length();
    // An unknown length is 0, and then only the lower bound applies.
    seconds = std::max(0.0, len > 0 ? std::min(seconds, len) : seconds);
    switch (state_) {
    case State::Playing:
    case State::Paused:
        if (vlcPlaying_) ApplySeek(seconds);
        else pendingSeek_ = seconds;
        break;
    case State::Ended:
        // After the end the stream is opened again and goes on from the new time.
        PlayStream(true);
        // PlayStream has just cleared vlcPlaying_, so the seek must wait for the restarted
        // stream's Playing event.
        pendingSeek_ = seconds;
        break;
    default: pendingSeek_ = seconds; break;
    }
}

// Negative speeds count as 0. Speed 0 is not passed on as a rate: the stream is paused instead,
// while state_ stays Playing and isPlaying() remains true. A later positive speed lifts that
// pause, but does not resume a player the caller has paused.
void VideoPlayer::SetPlaybackSpeed(float speed) {
    speed_ = std::max(0.0f, speed);
    if (!playback_) return;
    if (speed_ > 0) playback_->SetRate(speed_);
    if (state_ == State::Playing && vlcPlaying_) playback_->SetPause(speed_ == 0);
}

void VideoPlayer::SetDirectAudioMute(bool mute) {
    if (playback_) playback_->SetMute(mute);
}

void VideoPlayer::SetDirectAudioVolume(float volume) {
    if (playback_) playback_->SetVolume(volume);
}

long VideoPlayer::PicturesDelivered() const { return playback_ ? playback_->PicturesDelivered() : 0; }

void VideoPlayer::Pump() {
    auto errors = std::move(pendingErrors_);
    pendingErrors_.clear();
    for (const auto& e : errors) errorReceived.Invoke(e);
    if (!playback_ || !playback_->IsOpen()) return;

    if (state_ == State::Preparing) {
        const video::ParseState parse = playback_->PollParse();
        if (parse == video::ParseState::Done) {
            // Both are set before the event is raised, so a listener can call Play directly and
            // have the stream start.
            prepared_ = true;
            state_ = State::Ready;
            prepareCompleted.Invoke();
            // The state is checked again because a listener may already have started the stream.
            if (playWhenPrepared_ && state_ == State::Ready) {
                playWhenPrepared_ = false;
                StartPlayback();
            }
        } else if (parse == video::ParseState::Failed) {
            Fail("not a playable video: " + openedUrl_);
        }
    }

    for (video::PlaybackEvent e : playback_->TakeEvents()) {
        if (!playback_) return;
        switch (e) {
        case video::PlaybackEvent::Playing:
            if (!vlcStarted_) break; // a late event of a stopped stream
            if (!vlcPlaying_) {
                vlcPlaying_ = true;
                if (pendingSeek_ >= 0) {
                    ApplySeek(pendingSeek_);
                    pendingSeek_ = -1;
                }
                // Pauses asked for before libVLC was really playing are applied now.
                if (state_ == State::Paused || speed_ == 0) playback_->SetPause(true);
                // Never reset, so started is raised once in the component's life, not for each
                // Play or source.
                if (!startedOnce_) {
                    startedOnce_ = true;
                    started.Invoke();
                } else if (sawPause_) {
                    clockResyncOccurred.Invoke();
                }
            } else if (sawPause_) {
                clockResyncOccurred.Invoke();
            }
            sawPause_ = false;
            break;
        case video::PlaybackEvent::Paused: sawPause_ = true; break;
        case video::PlaybackEvent::EndReached: {
            if (!vlcStarted_) break;
            vlcPlaying_ = false;
            // A seek just before the end may play out before its picture is counted: the end
            // completes it, so that whoever waits for the seek is not left waiting.
            const bool seeking = seekTarget_ >= 0;
            // Cleared before the stream restarts, so an old seek is not applied to the next round
            // of the loop.
            seekTarget_ = pendingSeek_ = -1;
            if (isLooping) {
                playback_->Stop();
                playback_->Play();
                state_ = State::Playing;
            } else {
                state_ = State::Ended;
            }
            loopPointReached.Invoke();
            // The playback is checked again because a loopPointReached listener may have destroyed
            // the component.
            if (seeking && playback_) seekCompleted.Invoke();
            break;
        }
        case video::PlaybackEvent::Error:
            if (state_ != State::Failed) Fail("playback failed: " + openedUrl_);
            break;
        case video::PlaybackEvent::Stopped: break;
        }
    }
    if (!playback_) return;

    if (playback_->TakeFrame(frame_)) {
        // The picture and serial are up to date before the sink runs, and the sink runs before
        // frameReady, so a listener finds the sink already served.
        ++frameSerial_;
        if (sink_) sink_(frame_);
        frameReady.Invoke();
    }
    if (seekTarget_ >= 0) {
        // A new picture alone could still come from before the seek, so the stream time must also
        // be near the target: for a seek to 12.0 s, a time of 11.8 passes and 3.2 does not.
        const bool shown =
            playback_->PicturesDelivered() > seekPictures_ && std::abs(playback_->Time() - seekTarget_) < 0.5;
        if (shown || Time::realtimeSinceStartup() - seekStartedAt_ > kSeekGiveUpSeconds) {
            // Cleared first, so a listener reads the stream's own time and may begin another seek
            // without losing it.
            seekTarget_ = -1;
            seekCompleted.Invoke();
        }
    }
}

} // namespace platform
