/*
 * Sets just the width of its rect's size delta; without a rect transform nothing happens.
 */
#include "app/players/story/SiderOverlayController.h"

namespace Velmoro::Engine::Contents::Story {

void SiderOverlayController::Init(int width) {
    platform::RectTransform* rect = object().rectTransform();
    if (!rect) return;
    rect->sizeDelta.x = static_cast<float>(width);
}

} // namespace Velmoro::Engine::Contents::Story
