#pragma once
// Two-finger zoom of the colouring page between its minimum and maximum scale. A tap that comes
// within ZoomEffectTimeToConsider of the last zoom step is the end of the pinch, not a fill.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Activities::Coloring {

class Pan;

class Zoom : public platform::Component {
public:
    // The page, whose rectangle is scaled.
    platform::Handle<platform::Object> rectTransform;
    float zoomSpeed = 0.5f;
    bool IsZooming = false;
    float ZoomEffectTimeToConsider = 0.4f;

    void Awake() override;
    void Update() override;
    // Adds a scale change (clamped), keeps the page within bounds and starts the tap guard.
    void ApplyZoom(float change);
    float CurrentScale() const { return currentScale; }

    static void Describe(platform::TypeBuilder<Zoom>& t) {
        t.Field("rectTransform", &Zoom::rectTransform)
            .Field("zoomSpeed", &Zoom::zoomSpeed)
            .Field("ZoomEffectTimeToConsider", &Zoom::ZoomEffectTimeToConsider);
    }

private:
    float lastZoomingTime = 0;
    float currentScale = 1;
    float maxScale = 3;
    float minScale = 1;
    platform::Handle<Pan> pan;
};

} // namespace Velmoro::Engine::Contents::Activities::Coloring
