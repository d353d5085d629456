#include "app/foundation/text/LocalizedRectAlignment.h"

PLATFORM_COMPONENT(LocalizedRectAlignment)

void LocalizedRectAlignment::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    if (!ChangeDirection(DirectionOf(translation))) return;
    platform::RectTransform* rect = rectTransform();
    if (!rect) return;
    rect->anchorMin.x = 1 - rect->anchorMin.x;
    rect->anchorMax.x = 1 - rect->anchorMax.x;
    rect->pivot.x = 1 - rect->pivot.x;
    rect->anchoredPosition.x = -rect->anchoredPosition.x;
}
