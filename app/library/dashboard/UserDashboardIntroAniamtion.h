#pragma once
// The dashboard panel sliding in over the home page and out again, its button gliding aside as it
// comes, and the home's menu music handing over to the dashboard's own while it slides.
#include "platform/audio/AudioMixer.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <memory>

class UserDashboardIntroAniamtion : public platform::Component {
public:
    static inline const std::string DashboardVolume = "DunmarelVolume";
    static inline const std::string MainMenuVolume = "MainMenuVolume";
    static constexpr float ButtonTargetX = -60;

    platform::Handle<platform::Object> BackButton;
    float AnimationTime = 0.5f;
    platform::Handle<platform::Object> ButtonRectTransform;
    std::shared_ptr<platform::AudioMixer> MixerGroup;

    void Awake() override;
    void Start() override;
    // The dashboard button (and the back button): slides to the other state; ignored mid-slide.
    void ToggleShowUserDashboard();

    bool IsShown() const { return isShown; }
    bool IsInAnimation() const { return isInAnimation; }

    static void Describe(platform::TypeBuilder<UserDashboardIntroAniamtion>& t) {
        t.Field("BackButton", &UserDashboardIntroAniamtion::BackButton)
            .Field("AnimationTime", &UserDashboardIntroAniamtion::AnimationTime)
            .Field("ButtonRectTransform", &UserDashboardIntroAniamtion::ButtonRectTransform)
            .Field("MixerGroup", &UserDashboardIntroAniamtion::MixerGroup)
            .Method("ToggleShowUserDashboard", &UserDashboardIntroAniamtion::ToggleShowUserDashboard);
    }

private:
    platform::Routine Slide(bool show);
    void Place(float t);

    platform::RectTransform* panel_ = nullptr;
    bool isShown = false;
    bool isInAnimation = false;
    float ButtonOriginalPositionX = 0;
    // The button's own height on the screen, kept while it slides (only x moves), so that it
    // comes back to its place when the dashboard closes.
    float buttonY_ = 0;
    float ButtonTargetPositionX = ButtonTargetX;
};
