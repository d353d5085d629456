#pragma once
// The common part of the components that lay an object out for the interface language's
// direction: the phrase translates to "RTL" or "LTR", and the fallback stands in when it does not.
#include "app/foundation/text/LocalizedComponent.h"

#include <optional>
#include <string>

class LocalizedDirectionComponent : public LocalizedComponent {
public:
    // "LTR" when the scene leaves it empty.
    std::string FallbackText;
    // The direction the object is laid out for now (the scene gives the start value).
    std::string lastDirection;

    void Awake() override;

    static void Describe(platform::TypeBuilder<LocalizedDirectionComponent>& t) {
        t.Inherit<LocalizedComponent>()
            .Field("FallbackText", &LocalizedDirectionComponent::FallbackText)
            .Field("lastDirection", &LocalizedDirectionComponent::lastDirection);
    }

protected:
    std::string DirectionOf(const std::optional<platform::text::Translation>& translation) const {
        return translation ? translation->Text : FallbackText;
    }
    // Records a new direction; whether it differed from the one laid out.
    bool ChangeDirection(const std::string& direction);
};
