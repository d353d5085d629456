/*
 * Reorders the children only when the direction differs from the recorded one.
 */
#include "app/foundation/text/LocalizedChildReverse.h"

void LocalizedChildReverse::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    if (!ChangeDirection(DirectionOf(translation))) return;
    // With A, B, C: C goes to 0, B to 1, A to 2.
    std::vector<platform::Object*> children = gameObject().Children();
    for (size_t i = 0; i < children.size(); ++i)
        children[children.size() - 1 - i]->SetSiblingIndex(static_cast<int>(i));
}
