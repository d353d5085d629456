#include "app/foundation/text/LocalizedRectAlignment.h"

void LocalizedRectAlignment::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    if (!ChangeDirection(DirectionOf(translation))) return;
    platform::RectTransform* rect = rectTransform();
    if (!rect) return;
    // The mirror of the span [min, max] is [1 - max, 1 - min]: taking each anchor's mirror on its own
    // would turn a stretched rectangle inside out.
    const float min = rect->anchorMin.x;
    rect->anchorMin.x = 1 - rect->anchorMax.x;
    rect->anchorMax.x = 1 - min;
    rect->pivot.x = 1 - rect->pivot.x;
    rect->anchoredPosition.x = -rect->anchoredPosition.x;
}
