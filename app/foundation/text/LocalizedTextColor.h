#pragma once
// Colours the plain label on its object to mark the language it names: one colour while that
// language is the interface language, another otherwise.
#include "app/foundation/text/LocalizedComponent.h"
#include "platform/core/Math.h"

#include <optional>
#include <string>

class LocalizedTextColor : public LocalizedComponent {
public:
    platform::Color OnSelectedColor = platform::Color::White();
    platform::Color DefaultColor = platform::Color::White();
    std::string LanguageToHighlight;

    static void Describe(platform::TypeBuilder<LocalizedTextColor>& t) {
        t.Inherit<LocalizedComponent>()
            .Field("OnSelectedColor", &LocalizedTextColor::OnSelectedColor)
            .Field("DefaultColor", &LocalizedTextColor::DefaultColor)
            .Field("LanguageToHighlight", &LocalizedTextColor::LanguageToHighlight);
    }

protected:
    void OnTranslation(const std::optional<platform::text::Translation>& translation) override;
};
