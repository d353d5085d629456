#pragma once
// The media player: plays a local file or a file link straight away (no prepare step), with its
// position as a fraction of the length. libVLC's playing, paused, stopped and end-reached events are
// raised on the main thread, in the video system's step at the start of a frame. A missing or
// unplayable source logs an error and raises errorReceived.
#include "platform/core/Image.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace video {
class VlcPlayback;
}

class MediaPlayer : public Component {
public:
    using FrameSink = std::function<void(const Image& frame)>;

    std::string path;     // a local path, file:// link or http(s):// link
    bool autoPlay = true; // play `path` when the component starts
    bool loop = false;
    bool mute = false;

    Event<> playing;
    Event<> paused;
    Event<> stopped;
    Event<> endReached;
    Event<std::string> errorReceived;

    MediaPlayer();
    ~MediaPlayer() override;

    // Plays `path` (resuming when paused on the same path, from the start after the end).
    void Play();
    void Play(const std::string& newPath);
    void Pause();
    void Stop();

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // 0..1; 1 after the end.
    float position() const;
    void SetPosition(float fraction);
    double time() const;
    double length() const;

    const Image& CurrentFrame() const { return frame_; }
    long FrameSerial() const { return frameSerial_; }
    void SetFrameSink(FrameSink sink) { sink_ = std::move(sink); }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Pump();

    static void Describe(TypeBuilder<MediaPlayer>& t) {
        t.Field("path", &MediaPlayer::path)
            .Field("autoPlay", &MediaPlayer::autoPlay)
            .Field("loop", &MediaPlayer::loop)
            .Field("mute", &MediaPlayer::mute)
            .Field("playing", &MediaPlayer::playing)
            .Field("paused", &MediaPlayer::paused)
            .Field("stopped", &MediaPlayer::stopped)
            .Field("endReached", &MediaPlayer::endReached)
            .Field("errorReceived", &MediaPlayer::errorReceived)
            .Method("Play", static_cast<void (MediaPlayer::*)()>(&MediaPlayer::Play))
            .Method("Pause", &MediaPlayer::Pause)
            .Method("Stop", &MediaPlayer::Stop);
    }

private:
    enum class State { Idle, Playing, Paused, Ended, Failed };
    void Fail(const std::string& message);

    std::unique_ptr<video::VlcPlayback> playback_;
    std::string openedPath_;
    State state_ = State::Idle;
    bool started_ = false;       // libVLC has been asked to play since the last stop
    float pendingPosition_ = -1; // applied once libVLC plays
    bool vlcPlaying_ = false;
    std::vector<std::string> pendingErrors_;
    Image frame_;
    long frameSerial_ = 0;
    FrameSink sink_;
};

} // namespace platform
