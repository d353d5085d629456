#pragma once
// The jigsaw's camera: pinch to zoom, double tap to zoom in and back, one finger to pan, all within
// limits around the view it started with. The game switches it off while a piece is held.
#include "platform/core/Math.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

class CameraController : public platform::Component {
public:
    float zoomSpeed = 0.5f;
    platform::Vector2 zoomLimits{3, -3};
    bool doubleClickZooming = true;
    bool disableZooming = false;
    float panSpeed = 0.5f;
    platform::Vector2 panLimits{10, 10};
    bool disablePanning = false;

    void Start() override;
    // After the game's own updates, so a piece taken this frame has already switched it off.
    void LateUpdate() override;

    float InitialZoom() const { return initialZoom; }
    platform::Vector2 InitialPosition() const { return initialPosition; }

    static void Describe(platform::TypeBuilder<CameraController>& t) {
        t.Field("zoomSpeed", &CameraController::zoomSpeed)
            .Field("zoomLimits", &CameraController::zoomLimits)
            .Field("doubleClickZooming", &CameraController::doubleClickZooming)
            .Field("disableZooming", &CameraController::disableZooming)
            .Field("panSpeed", &CameraController::panSpeed)
            .Field("panLimits", &CameraController::panLimits)
            .Field("disablePanning", &CameraController::disablePanning);
    }

private:
    float initialZoom = 5;
    float doubleClickMaxDelay = 0.3f;
    double doubleClickDelay = 0;
    platform::Vector2 initialPosition;
    platform::Vector3 cameraNewPosition;
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
