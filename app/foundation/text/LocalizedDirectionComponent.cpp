/*
 * Supplies the default direction and lets subclasses act only when the direction really changes.
 */
#include "app/foundation/text/LocalizedDirectionComponent.h"

void LocalizedDirectionComponent::Awake() {
    if (FallbackText.empty()) FallbackText = "LTR";
}

bool LocalizedDirectionComponent::ChangeDirection(const std::string& direction) {
    if (direction == lastDirection) return false;
    lastDirection = direction;
    return true;
}
