#pragma once
// The splash's intro clip: drives the engine's video player on the same object, shows the
// pictures that the video texture beside it receives on a sprite that fills the main camera's view
// (the whole clip visible, centred), and reports the end of the clip to the splash.
#include "app/foundation/startup/SplashVideoPlayer.h"
#include "platform/core/Types.h"

#include <memory>

namespace platform {
class VideoPlayer;
class Texture;
} // namespace platform

class IntroVideoPlayer : public platform::Component, public SplashVideoPlayer {
public:
    void Awake() override;
    void LateUpdate() override;

    void SetUrl(const std::string& url) override;
    void Play() override;
    void Pause() override;
    platform::Event<>& LoopPointReached() override;

private:
    // The engine's player on this object; throws when the scene left it out (the splash logs it).
    platform::VideoPlayer& Player();
    void OnPicture();
    std::shared_ptr<platform::Texture> shown_;
    int shownWidth_ = 0, shownHeight_ = 0;
};
