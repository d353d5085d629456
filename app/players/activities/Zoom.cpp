/*
 * Turns the change in distance between two fingers into a scale step, applies it within limits and
 * has the pan pull the page back into bounds. Each step also renews a time stamp, and Update drops
 * IsZooming once that stamp is old enough.
 */
#include "app/players/activities/Zoom.h"

#include "app/players/activities/Pan.h"
#include "platform/core/SceneTime.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace Velmoro::Engine::Contents::Activities::Coloring {

void Zoom::Awake() { pan.Reset(object().GetComponent<Pan>()); }

void Zoom::Update() {
    if (platform::Input::touchCount() == 2) {
        const platform::Touch a = platform::Input::GetTouch(0);
        const platform::Touch b = platform::Input::GetTouch(1);
        // Position minus delta is where the finger was before: a gap growing from 200 to 202 at
        // zoomSpeed 0.5 adds 1 to the scale.
        const platform::Vector2 previousA = a.position - a.deltaPosition;
        const platform::Vector2 previousB = b.position - b.deltaPosition;
        const float change =
            (platform::Vector2::Distance(a.position, b.position) - platform::Vector2::Distance(previousA, previousB)) *
            zoomSpeed;
        // Called for a change of 0 too, so two resting fingers keep IsZooming set.
        ApplyZoom(change);
    }
    if (IsZooming && static_cast<float>(platform::TimeSinceLevelLoad()) - lastZoomingTime > ZoomEffectTimeToConsider)
        IsZooming = false;
}

void Zoom::ApplyZoom(float change) {
    currentScale = std::clamp(currentScale + change, minScale, maxScale);
    if (rectTransform) rectTransform.Get()->transform().SetLocalScale({currentScale, currentScale, 1});
    // The bounds depend on the scale, so this has to follow SetLocalScale.
    if (pan) pan.Get()->ValidatePosition();
    IsZooming = true;
    lastZoomingTime = static_cast<float>(platform::TimeSinceLevelLoad());
}

} // namespace Velmoro::Engine::Contents::Activities::Coloring
