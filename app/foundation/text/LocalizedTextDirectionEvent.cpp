/*
 * Hands each translation's direction to ChangeDirection and raises OnDirectionChange only when
 * that returns true.
 */
#include "app/foundation/text/LocalizedTextDirectionEvent.h"

PLATFORM_COMPONENT(LocalizedTextDirectionEvent)

void LocalizedTextDirectionEvent::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    if (ChangeDirection(DirectionOf(translation))) OnDirectionChange.Invoke();
}
