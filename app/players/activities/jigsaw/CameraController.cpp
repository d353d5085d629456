/*
 * Keeps a starting view (initialZoom, initialPosition) and lets touches move the camera only
 * within limits around it. FitTo computes that view with FitView, applies it and records it
 * through TakeStartingView; LateUpdate then turns touches into a new size and position each frame.
 * Both are written back every frame, so a move made elsewhere in x or y is undone unless
 * TakeStartingView follows it.
 */
#include "app/players/activities/jigsaw/CameraController.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

void CameraController::Start() { TakeStartingView(); }

void CameraController::TakeStartingView() {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    initialZoom = camera->orthographicSize;
    const platform::Vector3 at = camera->transform().position();
    initialPosition = at.xy();
    cameraNewPosition = at;
    // Forgets a first tap made on the old view.
    doubleClickDelay = 0;
}

// For a 10 by 6 area with padding 0.5, aspect 2 and a top bar of 0.2, the band is 0.8 and the size
// max(7 / 1.6, 11 / 4) = 4.375. The band's middle is at 0.4, so the centre rises by 0.1 * 8.75 =
// 0.875 and the area sits below the bar.
CameraController::View CameraController::FitView(platform::Rect area, float aspect, float topMargin, float bottomMargin,
                                                 float padding, float closest) {
    View v;
    const float band = std::clamp(1 - std::max(0.0f, topMargin) - std::max(0.0f, bottomMargin), 0.1f, 1.0f);
    const float width = std::max(0.0f, area.width) + 2 * padding, height = std::max(0.0f, area.height) + 2 * padding;
    // Half the view's height: the area's height in the band between the bars, and its width across.
    v.size = std::max({height / (2 * band), width / (2 * std::max(0.01f, aspect)), 0.01f});
    // The band's middle sits above or below the screen's by as much as the bars differ.
    const float bandMiddle = std::max(0.0f, bottomMargin) + band / 2;
    v.centre = {area.center().x, area.center().y + (0.5f - bandMiddle) * 2 * v.size};
    // The limits are offsets from the starting size. With size 4.375, closest 2 gives -2.375,
    // while closest 6 gives 0 and so no zooming in.
    v.zoomLimits = {0, std::min(0.0f, closest - v.size)};
    v.panLimits = {width / 2, height / 2};
    return v;
}

void CameraController::FitTo(platform::Rect area, float closest) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera || platform::Screen::height() <= 0) return;
    const float aspect = static_cast<float>(platform::Screen::width()) / static_cast<float>(platform::Screen::height());
    const View v = FitView(area, aspect, fitTopMargin, fitBottomMargin, fitPadding, closest);
    camera->SetOrthographicSize(v.size);
    const platform::Vector3 at = camera->transform().position();
    camera->transform().SetPosition({v.centre.x, v.centre.y, at.z});
    zoomLimits = v.zoomLimits;
    panLimits = v.panLimits;
    // Must come after the camera is placed; otherwise LateUpdate would put the old position back.
    TakeStartingView();
}

void CameraController::LateUpdate() {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    // Depth is taken from the camera each frame, so only x and y are controlled here.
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
            // Fingers spreading from 100 to 120 pixels apart change the size by -20 * 0.5 / 5 =
            // -2, which zooms in.
            size += (before - now) * zoomSpeed / 5;
        }
        if (doubleClickZooming && platform::Input::GetMouseButtonUp(0) && platform::Time::timeScale() > 0) {
            const double time = platform::Time::unscaledTimeAsDouble();
            // doubleClickDelay is a deadline, not a length: a release at 10.0 s sets 10.3, so one
            // at 10.2 counts as the second tap. Clearing it afterwards makes a third tap start a
            // new pair.
            if (time < doubleClickDelay) {
                size = size < initialZoom ? initialZoom : initialZoom + zoomLimits.y;
                const platform::Vector2 screen = platform::Input::mousePosition();
                // Read with the size the camera still has, as the new one is set only at the end.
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
        // The inner min keeps the lower bound from passing the upper one, which std::clamp
        // requires.
        size = std::clamp(size, std::min(smallest, initialZoom + zoomLimits.x), initialZoom + zoomLimits.x);
    }
    if (!disablePanning && platform::Input::touchCount() == 1 &&
        platform::Input::GetTouch(0).phase == platform::TouchPhase::Moved && initialZoom > 0) {
        const platform::Vector2 d = platform::Input::GetTouch(0).deltaPosition * (panSpeed * 100);
        // Subtracting makes the picture follow the finger. At panSpeed 0.5, a drag of 1% of the
        // width moves 0.5 units at the starting size and half that at half the size.
        cameraNewPosition.x -= (size / initialZoom) * (d.x / std::max(1, platform::Screen::width()));
        cameraNewPosition.y -= (size / initialZoom) * (d.y / std::max(1, platform::Screen::height()));
        cameraNewPosition = clampToPanLimits(cameraNewPosition);
    }
    camera->SetOrthographicSize(size);
    camera->transform().SetPosition(cameraNewPosition);
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
