#include "app/players/activities/jigsaw/CameraController.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

void CameraController::Start() {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    initialZoom = camera->orthographicSize;
    const platform::Vector3 at = camera->transform().position();
    initialPosition = at.xy();
    cameraNewPosition = at;
}

void CameraController::LateUpdate() {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    cameraNewPosition.z = camera->transform().position().z;
    float size = camera->orthographicSize;
    auto clampToPanLimits = [this](platform::Vector3 p) {
        p.x = std::clamp(p.x, initialPosition.x - panLimits.x, initialPosition.x + panLimits.x);
        p.y = std::clamp(p.y, initialPosition.y - panLimits.y, initialPosition.y + panLimits.y);
        return p;
    };
    if (!disableZooming) {
        if (platform::Input::touchCount() >= 2) {
            const platform::Touch a = platform::Input::GetTouch(0), b = platform::Input::GetTouch(1);
            const float before =
                platform::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
            const float now = platform::Vector2::Distance(a.position, b.position);
            size += (before - now) * zoomSpeed / 5;
        }
        if (doubleClickZooming && platform::Input::GetMouseButtonUp(0) && platform::Time::timeScale() > 0) {
            const double time = platform::Time::unscaledTimeAsDouble();
            if (time < doubleClickDelay) {
                size = size < initialZoom ? initialZoom : initialZoom + zoomLimits.y;
                const platform::Vector2 screen = platform::Input::mousePosition();
                const platform::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
                // The tapped point becomes the centre, but never beyond where panning may go.
                cameraNewPosition = clampToPanLimits({world.x, world.y, cameraNewPosition.z});
                doubleClickDelay = 0;
            } else {
                doubleClickDelay = time + doubleClickMaxDelay;
            }
        }
        // However small the starting view, the view keeps a positive size.
        const float smallest = std::max(initialZoom + zoomLimits.y, initialZoom * 0.1f);
        size = std::clamp(size, std::min(smallest, initialZoom + zoomLimits.x), initialZoom + zoomLimits.x);
    }
    if (!disablePanning && platform::Input::touchCount() == 1 &&
        platform::Input::GetTouch(0).phase == platform::TouchPhase::Moved && initialZoom > 0) {
        const platform::Vector2 d = platform::Input::GetTouch(0).deltaPosition * (panSpeed * 100);
        cameraNewPosition.x -= (size / initialZoom) * (d.x / std::max(1, platform::Screen::width()));
        cameraNewPosition.y -= (size / initialZoom) * (d.y / std::max(1, platform::Screen::height()));
        cameraNewPosition = clampToPanLimits(cameraNewPosition);
    }
    camera->SetOrthographicSize(size);
    camera->transform().SetPosition(cameraNewPosition);
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
