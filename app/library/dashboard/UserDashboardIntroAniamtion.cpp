/*
 * Slides the dashboard in or out with one routine per toggle. Slide turns elapsed time into a
 * fraction, 0 for closed and 1 for open, and Place applies it to the panel, button and both
 * volumes, so they stay in step. Start must have recorded the button's resting place before the
 * first slide.
 */
#include "app/library/dashboard/UserDashboardIntroAniamtion.h"

#include "app/library/progress/BadgesListView.h"
#include "platform/core/Runtime.h"

#include <algorithm>

void UserDashboardIntroAniamtion::Awake() {
    if (BackButton) BackButton->SetActive(false);
    panel_ = object().rectTransform();
}

void UserDashboardIntroAniamtion::Start() {
    if (ButtonRectTransform && ButtonRectTransform->rectTransform()) {
        ButtonOriginalPositionX = ButtonRectTransform->rectTransform()->anchoredPosition.x;
        buttonY_ = ButtonRectTransform->rectTransform()->anchoredPosition.y;
    }
    ButtonTargetPositionX = ButtonTargetX;
}

void UserDashboardIntroAniamtion::ToggleShowUserDashboard() {
    if (isInAnimation) return;
    // Set before the routine's first step, so a second tap in the same frame finds it sliding.
    isInAnimation = true;
    StartRoutine(Slide(!isShown));
}

void UserDashboardIntroAniamtion::Place(float t) {
    if (MixerGroup) {
        // The volumes cross over between -80 and 0: at t = 0.5 both stand at -40.
        MixerGroup->SetFloat(DashboardVolume, 80 * t - 80);
        MixerGroup->SetFloat(MainMenuVolume, -80 * t);
    }
    if (panel_) panel_->anchoredPosition = {t * panel_->rect().width, 0};
    if (ButtonRectTransform && ButtonRectTransform->rectTransform())
        ButtonRectTransform->rectTransform()->anchoredPosition = {
            ButtonOriginalPositionX + (ButtonTargetPositionX - ButtonOriginalPositionX) * t, buttonY_};
}

platform::Routine UserDashboardIntroAniamtion::Slide(bool show) {
    if (show)
        if (auto* badges = platform::FindObjectOfType<BadgesListView>()) badges->Validate();
    if (BackButton) BackButton->SetActive(show);
    isInAnimation = true;
    float timer = 0;
    while (timer < AnimationTime) {
        timer += platform::Time::deltaTime();
        // The clamp lands the last step exactly on the end: with 0.5 s and frames of 0.2 s, f runs
        // 0.4, 0.8, 1.
        const float f = AnimationTime > 0 ? std::clamp(timer / AnimationTime, 0.0f, 1.0f) : 1.0f;
        Place(show ? f : 1 - f);
        co_yield platform::WaitForEndOfFrame{};
    }
    // With no duration the loop never runs, so the end state is placed here.
    if (AnimationTime <= 0) Place(show ? 1.0f : 0.0f);
    isInAnimation = false;
    isShown = show;
}
