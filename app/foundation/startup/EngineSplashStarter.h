#pragma once
// The splash scene's start-up: plays the intro clip while the catalogue and the stored account
// are prepared, and then opens, exactly once, the home scene or the first-run landing scene.
#include "app/foundation/startup/SplashVideoPlayer.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <string>

class EngineSplashStarter : public platform::Component {
public:
    static constexpr float SkipAfterSeconds = 7.0f;
    static inline const std::string IntroVideoFile = "IntroVideo.mp4";

    bool videoCompleted = false;
    bool dataCompleted = false;
    bool loadingNextScene = false;
    SplashVideoPlayer* video = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SkipVideo();
    void StartNextScene();
    void OnVideoEnd();
    // The start routine: skip timer, push service, frame rate, user refresh, catalogue.
    platform::Routine StartRoutineSteps();
    // Starts the push service with the build's application id; a failure is logged and start-up
    // goes on.
    static void StartPushService();

    static void Describe(platform::TypeBuilder<EngineSplashStarter>& t) {
        t.Method("SkipVideo", &EngineSplashStarter::SkipVideo);
    }

private:
    platform::Handle<platform::Component> videoComponent_;
    platform::Routine RunStep(const std::function<platform::Routine()>& step);
};
