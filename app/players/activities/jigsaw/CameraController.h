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

    // What FitTo keeps clear (scene values): the parts of the screen's height that the
    // interface's top and bottom bars cover, and a margin in world units around the area.
    float fitTopMargin = 0;
    float fitBottomMargin = 0;
    float fitPadding = 0.5f;

    void Start() override;
    // After the game's own updates, so a piece taken this frame has already switched it off.
    void LateUpdate() override;

    // A starting view for an area: the size and centre that show all of it (with the padding)
    // between the bars on a screen of that aspect (width / height), zoom limits that go no
    // further out than that and in down to `closest` (never past the start), and pan limits
    // that keep the view's centre over the area.
    struct View {
        float size = 0;
        platform::Vector2 centre, zoomLimits, panLimits;
    };
    static View FitView(platform::Rect area, float aspect, float topMargin, float bottomMargin, float padding,
                        float closest);
    // Puts the camera on the view that fits the area on this screen and starts from there.
    void FitTo(platform::Rect area, float closest);
    // Takes the camera's view as the one the limits are around (what Start does).
    void TakeStartingView();

    float InitialZoom() const { return initialZoom; }
    platform::Vector2 InitialPosition() const { return initialPosition; }

    static void Describe(platform::TypeBuilder<CameraController>& t) {
        t.Field("zoomSpeed", &CameraController::zoomSpeed)
            .Field("zoomLimits", &CameraController::zoomLimits)
            .Field("doubleClickZooming", &CameraController::doubleClickZooming)
            .Field("disableZooming", &CameraController::disableZooming)
            .Field("panSpeed", &CameraController::panSpeed)
            .Field("panLimits", &CameraController::panLimits)
            .Field("disablePanning", &CameraController::disablePanning)
            .Field("fitTopMargin", &CameraController::fitTopMargin)
            .Field("fitBottomMargin", &CameraController::fitBottomMargin)
            .Field("fitPadding", &CameraController::fitPadding);
    }

private:
    float initialZoom = 5;
    float doubleClickMaxDelay = 0.3f;
    double doubleClickDelay = 0;
    platform::Vector2 initialPosition;
    platform::Vector3 cameraNewPosition;
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
