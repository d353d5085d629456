#pragma once
// Aligns the plain label on its object to the right for "RTL" and to the left otherwise, at the
// top or in the middle, on every translation.
#include "app/foundation/text/LocalizedComponent.h"

#include <optional>
#include <string>

class LocalizedTextDirection : public LocalizedComponent {
public:
    // "LTR" when the scene leaves it empty.
    std::string FallbackText;
    bool AlignTop = true;

    void Awake() override;

    static void Describe(platform::TypeBuilder<LocalizedTextDirection>& t) {
        t.Inherit<LocalizedComponent>()
            .Field("FallbackText", &LocalizedTextDirection::FallbackText)
            .Field("AlignTop", &LocalizedTextDirection::AlignTop);
    }

protected:
    void OnTranslation(const std::optional<platform::text::Translation>& translation) override;
};
