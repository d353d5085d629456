/*
 * Invokes OnDirectionChange only when the direction differs from the last one recorded.
 */
#include "app/foundation/text/LocalizedTextDirectionEvent.h"

void LocalizedTextDirectionEvent::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    if (ChangeDirection(DirectionOf(translation))) OnDirectionChange.Invoke();
}
