/*
 * Animates a progress bar by tweening the fill's maximum anchor from where it stands to the share
 * of levels passed.
 */
#include "app/players/activities/DropShadow_LevelIndicatior.h"

#include "platform/anim/Tween.h"

#include <algorithm>

namespace Velmoro::Engine::Contents::Activities {

float DropShadow_LevelIndicatior::FillFor(int current, int total) {
    // No levels at all reads as a full bar rather than a division by zero.
    const float share = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 1.0f;
    // 3 of 12 gives 0.25, 0 of 12 is raised to 0.04, and 13 of 12 stops at 1.
    return std::clamp(share, kMinimumFill, 1.0f);
}

void DropShadow_LevelIndicatior::Increment(int current, int total) {
    platform::RectTransform* fill = FillRectTransform ? FillRectTransform.Get()->rectTransform() : nullptr;
    if (!fill) return;
    const platform::Vector2 from = fill->anchorMax;
    const platform::Vector2 to{FillFor(current, total), 1};
    // The tween runs on after this call, so it keeps a handle and looks the rectangle up again at
    // each step.
    platform::Handle<platform::Object> target = FillRectTransform;
    platform::Tweens::To(from, to, kSeconds, [target](platform::Vector2 v) {
        if (platform::Object* o = target.Get(); o && o->rectTransform()) o->rectTransform()->anchorMax = v;
    }).SetOwner(*this);
}

} // namespace Velmoro::Engine::Contents::Activities
