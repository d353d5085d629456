#pragma once
// A rich-text label that follows the interface language: right to left, aligned right and shaped
// around its tags for Arabic; left to right and as written for any other language.
#include "app/foundation/text/LocalizedComponent.h"
#include "platform/core/Types.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"

#include <functional>
#include <optional>
#include <string>

class LocalizedArabicRichText : public LocalizedComponent {
public:
    // A platform's own phrase: the name gets "_ios" on Apple devices, "_android" on Android.
    bool specialForIos = false;
    bool specialForAndroid = false;
    bool keepAlignment = false;
    // Told every translation after it was applied (set in code or by the scene).
    std::function<void(const std::optional<platform::text::Translation>&)> OnUpdateTranslation;

    // Per line: the tags are lifted out, the rest is shaped (diacritics kept, Latin digits) and
    // put back in logical order, and the tags go back at their places.
    static std::string FixText(const std::string& text);
    static void SetTextToMeshPro(const std::optional<platform::text::Translation>& translation,
                                 platform::ui::RichLabel& label, bool keepAlignment);

    static void Describe(platform::TypeBuilder<LocalizedArabicRichText>& t) {
        t.Inherit<LocalizedComponent>()
            .Field("specialForIos", &LocalizedArabicRichText::specialForIos)
            .Field("specialForAndroid", &LocalizedArabicRichText::specialForAndroid)
            .Field("keepAlignment", &LocalizedArabicRichText::keepAlignment);
    }

protected:
    std::string PhraseName() const override;
    void OnTranslation(const std::optional<platform::text::Translation>& translation) override;
};
