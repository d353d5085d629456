#pragma once
// What the splash needs of its scene's video player: a source, play and pause, and the end of the
// clip. A component of the splash scene implements it over the engine's player; the splash finds
// it among the scene's components.
#include "platform/core/Types.h"

#include <string>

class SplashVideoPlayer {
public:
    virtual ~SplashVideoPlayer() = default;
    virtual void SetUrl(const std::string& url) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Raised once when the clip reaches its end.
    virtual platform::Event<>& LoopPointReached() = 0;
};
