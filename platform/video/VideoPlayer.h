#pragma once
// The engine's video player: a shipped file or a URL, decoded by libVLC. Prepare reads the media's
// description (size, frame rate, length); Play starts it (preparing first when needed). libVLC runs
// on its own threads: its events and pictures reach the component on the main thread, in the video
// system's step at the start of each frame, so every event below runs inside the frame loop.
//
// Frames: CurrentFrame() is the latest picture (straight RGBA) and FrameSerial() counts the pictures
// taken; a frame sink, when set, receives each new picture (the render facility's streaming texture).
// Time and frame: frame = floor(time x frameRate); at the end of the stream frame equals frameCount
// and the last picture stays until a seek or Stop. length = frameCount / frameRate.
// A missing or unplayable source logs an error and raises errorReceived; it never reports prepared.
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

enum class VideoAudioOutputMode { None, Direct };

class VideoPlayer : public Component {
public:
    using FrameSink = std::function<void(const Image& frame)>;

    std::string url; // a local path (as the shipped files give it), file:// or http(s)://
    bool playOnAwake = true;
    bool isLooping = false;
    bool skipOnDrop = true; // false: every picture is shown, even late
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;

    Event<> prepareCompleted;
    Event<> started;
    Event<> loopPointReached; // the end of the stream (every time, looping or not)
    Event<> seekCompleted;
    Event<> clockResyncOccurred; // playback went on after a pause or a stall
    Event<> frameReady;          // a new picture is in CurrentFrame()
    Event<std::string> errorReceived;

    VideoPlayer();
    ~VideoPlayer() override;

    void Prepare();
    void Play();
    // Ignored when there is nothing to pause.
    void Pause();
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const;
    bool isPaused() const;
    double time() const;
    void SetTime(double seconds);
    long frame() const;
    void SetFrame(long frame);
    long frameCount() const;
    double frameRate() const;
    double length() const;
    int width() const;
    int height() const;
    // 0 holds the picture and keeps the position while staying started; 1 plays.
    float playbackSpeed() const { return speed_; }
    void SetPlaybackSpeed(float speed);
    void SetDirectAudioMute(bool mute);
    void SetDirectAudioVolume(float volume);

    const Image& CurrentFrame() const { return frame_; }
    long FrameSerial() const { return frameSerial_; }
    // Pictures libVLC delivered since the source was opened (repaints excluded).
    long PicturesDelivered() const;
    void SetFrameSink(FrameSink sink) { sink_ = std::move(sink); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The video system calls it every frame: delivers queued events and takes the latest picture.
    void Pump();

    static void Describe(TypeBuilder<VideoPlayer>& t) {
        t.Field("url", &VideoPlayer::url)
            .Field("playOnAwake", &VideoPlayer::playOnAwake)
            .Field("isLooping", &VideoPlayer::isLooping)
            .Field("skipOnDrop", &VideoPlayer::skipOnDrop)
            .Field("audioOutputMode", &VideoPlayer::audioOutputMode)
            .Field("prepareCompleted", &VideoPlayer::prepareCompleted)
            .Field("started", &VideoPlayer::started)
            .Field("loopPointReached", &VideoPlayer::loopPointReached)
            .Field("seekCompleted", &VideoPlayer::seekCompleted)
            .Field("errorReceived", &VideoPlayer::errorReceived)
            .Method("Prepare", &VideoPlayer::Prepare)
            .Method("Play", &VideoPlayer::Play)
            .Method("Pause", &VideoPlayer::Pause)
            .Method("Stop", &VideoPlayer::Stop)
            .Method("SetPlaybackSpeed", &VideoPlayer::SetPlaybackSpeed);
    }

private:
    enum class State { Idle, Preparing, Ready, Playing, Paused, Ended, Failed };
    void Fail(const std::string& message);
    void StartPlayback();
    // Starts the stream from its beginning (afterEnd: one that played out).
    void PlayStream(bool afterEnd);
    void ApplySeek(double seconds);

    std::unique_ptr<video::VlcPlayback> playback_;
    std::string openedUrl_;
    State state_ = State::Idle;
    bool prepared_ = false;
    bool playWhenPrepared_ = false;
    bool vlcStarted_ = false; // libVLC's player has been started since the last stop
    bool vlcPlaying_ = false; // and has said it plays
    bool startedOnce_ = false;
    std::vector<std::string> pendingErrors_; // raised in the next Pump, on the main thread
    bool sawPause_ = false;                  // a Playing event after this is a resynchronisation
    float speed_ = 1;
    double pendingSeek_ = -1; // applied once libVLC is playing
    double seekTarget_ = -1;  // reported as the time until the seek completes
    long seekPictures_ = 0;
    double seekStartedAt_ = 0;
    Image frame_;
    long frameSerial_ = 0;
    FrameSink sink_;
};

} // namespace platform

PLATFORM_ENUM_NAMES(platform::VideoAudioOutputMode, {"None", platform::VideoAudioOutputMode::None},
                    {"Direct", platform::VideoAudioOutputMode::Direct})
