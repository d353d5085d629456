/*
 * Load and the idle wait in Update share the isLoading latch: whichever comes first opens the
 * dialog, and the other then does nothing until Start clears it.
 */
#include "app/library/landing/ContentRecommendations.h"

#include "app/library/landing/RecommendationsDialog.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace Velmoro::Engine {

void ContentRecommendations::Start() {
    waitTimer = 0;
    isLoading = false;
    waitToLoad = false;
}

void ContentRecommendations::Load() {
    if (isLoading) return;
    isLoading = true;
    RecommendationsDialog::ShowDialog();
}

void ContentRecommendations::LoadIfIdle() {
    waitTimer = 0;
    waitToLoad = true;
}

void ContentRecommendations::Update() {
    if (!waitToLoad) return;
    waitTimer += platform::Time::deltaTime();
    // Cleared after the frame's time is added, so a finger held down keeps the wait at zero.
    if (platform::Input::touchCount() > 0) waitTimer = 0;
    if (waitTimer > TimeToWait && !isLoading) {
        isLoading = true;
        RecommendationsDialog::ShowDialog();
    }
}

} // namespace Velmoro::Engine
