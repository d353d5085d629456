/*
 * Moves the page by the pointer's travel between drag events, then clamps it to its bounds; the
 * zoom uses the same clamp after a change of scale. BeginDrag has to come before Drag, as it sets
 * the reference point, and EndDrag clears the flag that tells a pan from a tap.
 */
#include "app/players/activities/Pan.h"

#include "platform/core/Object.h"
#include "platform/input/Input.h"

#include <algorithm>

namespace Velmoro::Engine::Contents::Activities::Coloring {

namespace {
platform::Vector3 PointerPosition() {
    const platform::Vector2 p = platform::Input::mousePosition();
    return {p.x, p.y, 0};
}
} // namespace

void Pan::BeginDrag() {
    IsDragging = true;
    startDragPosition = PointerPosition();
}

void Pan::Drag() {
    // A second finger makes it a pinch, which belongs to the zoom.
    if (platform::Input::touchCount() > 1) return;
    if (IsDragging) {
        const platform::Vector3 pointer = PointerPosition();
        const platform::Vector3 moved = (pointer - startDragPosition) * Speed;
        transform().SetLocalPosition(transform().localPosition() + platform::Vector3{moved.x, moved.y, 0});
        // The reference follows the pointer, so x at 10, 14, 20 adds 4 and then 6, not 4 and then
        // 10.
        startDragPosition = pointer;
    }
    ValidatePosition();
}

void Pan::EndDrag() { IsDragging = false; }

void Pan::ValidatePosition() {
    platform::RectTransform* rect = object().rectTransform();
    if (!rect) return;
    const platform::Vector2 size = rect->size();
    const platform::Vector3 scale = rect->localScale();
    const platform::Vector2 pivot = rect->pivot;
    auto clampAxis = [](float value, float length, float s, float p) {
        // The position is that of the pivot, so an off-centre pivot shifts the range. Length 1000
        // at scale 2 gives -500 to 500 for pivot 0.5, and -1500 to -500 for pivot 0.
        const float centre = length * s * (p - 0.5f);
        // Below scale 1 half would turn negative and the lower limit would pass the upper one,
        // which std::clamp does not allow.
        const float half = length * 0.5f * std::max(0.0f, s - 1);
        return std::clamp(value, centre - half, centre + half);
    };
    platform::Vector3 position = rect->localPosition();
    position.x = clampAxis(position.x, size.x, scale.x, pivot.x);
    position.y = clampAxis(position.y, size.y, scale.y, pivot.y);
    rect->SetLocalPosition(position);
}

} // namespace Velmoro::Engine::Contents::Activities::Coloring
