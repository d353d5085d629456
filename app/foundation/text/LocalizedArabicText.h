#pragma once
// A plain label that follows the interface language through the ArabicText on its object, with
// numbered arguments ("{0}", "{1}", ...) filled into the translated text.
#include "app/foundation/text/LocalizedComponent.h"

#include <optional>
#include <string>
#include <vector>

class LocalizedArabicText : public LocalizedComponent {
public:
    // Shown (shaped) when the phrase has no translation.
    std::string FallbackText;
    // Values of the numbered placeholders; empty: the text is shown as translated.
    std::vector<std::string> Args;

    // A negative index does nothing; the list grows to index + 1 (new entries empty). A changed
    // value, or a grown list, refreshes the text at once.
    void SetArg(const std::string& value, int index);

    // "{0}" ... replaced by the values in order.
    static std::string FormatArgs(const std::string& text, const std::vector<std::string>& args);

    static void Describe(platform::TypeBuilder<LocalizedArabicText>& t) {
        t.Inherit<LocalizedComponent>()
            .Field("FallbackText", &LocalizedArabicText::FallbackText)
            .Field("Args", &LocalizedArabicText::Args);
    }

protected:
    void OnTranslation(const std::optional<platform::text::Translation>& translation) override;
};
