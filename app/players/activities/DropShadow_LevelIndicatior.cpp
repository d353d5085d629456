#include "app/players/activities/DropShadow_LevelIndicatior.h"

#include "platform/core/Runtime.h"

#include <algorithm>

namespace Velmoro::Engine::Contents::Activities::DropShadow {

void DropShadow_LevelIndicatior::Increment(int current, int total) {
    platform::RectTransform* fill = FillRectTransform ? FillRectTransform->rectTransform() : nullptr;
    from = fill ? fill->anchorMax.x : to;
    to = std::max(0.04f, total > 0 ? static_cast<float>(current) / total : 0.0f);
    elapsed = 0;
}

void DropShadow_LevelIndicatior::Update() {
    if (elapsed >= 1) return;
    elapsed = std::min(1.0f, elapsed + platform::Time::deltaTime());
    if (platform::RectTransform* fill = FillRectTransform ? FillRectTransform->rectTransform() : nullptr)
        fill->anchorMax = {from + (to - from) * elapsed, 1};
}

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
