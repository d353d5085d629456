#pragma once
// Mirrors the rectangle's horizontal anchors, pivot and position when the direction changes.
#include "app/foundation/text/LocalizedDirectionComponent.h"

class LocalizedRectAlignment : public LocalizedDirectionComponent {
public:
    static void Describe(platform::TypeBuilder<LocalizedRectAlignment>& t) { t.Inherit<LocalizedDirectionComponent>(); }

protected:
    void OnTranslation(const std::optional<platform::text::Translation>& translation) override;
};
