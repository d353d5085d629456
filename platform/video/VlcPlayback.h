#pragma once
// One libVLC playback: the media, its player, the memory-frame callbacks and the event queue. The
// video and media player components are written over it. libVLC calls us on its own threads; this
// class turns that into state the main thread polls: queued events, the latest decoded picture and
// the media's parsed description. Every wait here is bounded.
#include "platform/core/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::video {

enum class PlaybackEvent { Playing, Paused, Stopped, EndReached, Error };

enum class ParseState { None, Pending, Done, Failed };

struct MediaInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0; // frames per second; 0 when the media does not say
    double length = 0;    // seconds
    bool hasVideo = false;
    bool hasAudio = false;
};

struct PlaybackOptions {
    bool audio = true;          // decode and play the media's own sound
    bool dropLateFrames = true; // let VLC skip pictures that are late
};

class VlcPlayback {
public:
    VlcPlayback();
    ~VlcPlayback();
    VlcPlayback(const VlcPlayback&) = delete;
    VlcPlayback& operator=(const VlcPlayback&) = delete;

    // A local path, a file:// link or a network URL. Starts reading the media's description
    // (ParseState becomes Pending). False with error when it cannot even be opened (missing file).
    bool Open(const std::string& location, const PlaybackOptions& options, std::string& error);
    bool IsOpen() const;
    const std::string& Location() const;

    ParseState PollParse();
    const MediaInfo& Info() const;

    void Play();
    void SetPause(bool paused);
    // Synchronous: libVLC has stopped calling us when it returns.
    void Stop();
    void SetTime(double seconds);
    void SetPosition(float fraction);
    void SetRate(float rate);
    void SetMute(bool mute);
    void SetVolume(float volume); // 0..1

    double Time() const;    // seconds, as libVLC reports it
    float Position() const; // 0..1
    bool IsPlayingNow() const;

    std::vector<PlaybackEvent> TakeEvents();
    // Copies the latest picture into `into` when one arrived since the last call.
    bool TakeFrame(Image& into);
    // New pictures delivered by libVLC so far (repaints of the same picture while paused excluded).
    long PicturesDelivered() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace platform::video
