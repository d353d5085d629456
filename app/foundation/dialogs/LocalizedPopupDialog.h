#pragma once
// A dialog whose message is a translation entry: shaped and aligned for its language.
#include "app/foundation/dialogs/PopupDialog.h"
#include "platform/text/Localization.h"

#include <string>

class LocalizedPopupDialog : public PopupDialog {
public:
    // The keep-alignment flag handed to the translated text.
    bool CenterText = true;

    static LocalizedPopupDialog& ShowDialog(const platform::text::Translation& translation,
                                            const std::string& templateName);
    LocalizedPopupDialog& SetText(const platform::text::Translation& translation);

    // The translation in the current interface language, its text chosen by whether that
    // language's name contains "English" (the prompts that follow the interface language).
    static platform::text::Translation ForInterfaceLanguage(const std::string& english, const std::string& arabic);
    static bool InterfaceIsEnglish();

    static void Describe(platform::TypeBuilder<LocalizedPopupDialog>& t) {
        t.Inherit<PopupDialog>().Field("CenterText", &LocalizedPopupDialog::CenterText);
    }
};
