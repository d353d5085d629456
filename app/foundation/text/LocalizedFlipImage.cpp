/*
 * Negates the x scale only on a change, since a repeated flip would undo the first.
 */
#include "app/foundation/text/LocalizedFlipImage.h"

void LocalizedFlipImage::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    if (!ChangeDirection(DirectionOf(translation))) return;
    platform::Vector3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
}
