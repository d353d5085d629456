#pragma once
// Reverses the order of the object's children when the direction changes (a row read from the right).
#include "app/foundation/text/LocalizedDirectionComponent.h"

class LocalizedChildReverse : public LocalizedDirectionComponent {
public:
    static void Describe(platform::TypeBuilder<LocalizedChildReverse>& t) { t.Inherit<LocalizedDirectionComponent>(); }

protected:
    void OnTranslation(const std::optional<platform::text::Translation>& translation) override;
};
