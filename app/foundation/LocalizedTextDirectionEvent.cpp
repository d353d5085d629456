/*
 * Invokes OnDirectionChange on a translation, but only when ChangeDirection returns true for its
 * direction.
 */
#include "app/foundation/LocalizedTextDirectionEvent.h"

PLATFORM_COMPONENT(LocalizedTextDirectionEvent)

void LocalizedTextDirectionEvent::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    if (ChangeDirection(DirectionOf(translation))) OnDirectionChange.Invoke();
}
