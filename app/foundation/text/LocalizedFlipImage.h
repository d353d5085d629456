#pragma once
// Mirrors the object horizontally when the direction changes (arrows and pictures that point the way of reading).
#include "app/foundation/text/LocalizedDirectionComponent.h"

class LocalizedFlipImage : public LocalizedDirectionComponent {
public:
    static void Describe(platform::TypeBuilder<LocalizedFlipImage>& t) { t.Inherit<LocalizedDirectionComponent>(); }

protected:
    void OnTranslation(const std::optional<platform::text::Translation>& translation) override;
};
