#include "app/foundation/dialogs/LocalizedPopupDialog.h"

#include "app/model/InterfaceLanguage.h"
#include "platform/core/Log.h"

LocalizedPopupDialog& LocalizedPopupDialog::ShowDialog(const platform::text::Translation& translation,
                                                       const std::string& templateName) {
    // The base's EmptyDialog is a plain PopupDialog and cannot be returned as this type, so this
    // class keeps its own. With empty_ set, SetText does not log the missing label and Close
    // returns early.
    static LocalizedPopupDialog empty;
    empty.empty_ = true;
    platform::Object* instance = CreateFromTemplate(templateName);
    if (!instance) return empty;
    auto* dialog = instance->GetComponent<LocalizedPopupDialog>();
    if (!dialog) {
        platform::Log::Error("The template '" + templateName + "' holds no localised dialog");
        platform::Object::Destroy(instance);
        return empty;
    }
    return dialog->SetText(translation);
}

LocalizedPopupDialog& LocalizedPopupDialog::SetText(const platform::text::Translation& translation) {
    if (DialogText) DialogText->SetText(translation, CenterText);
    else if (!empty_) platform::Log::Error("A localised dialog without its text: " + gameObject().Path());
    return *this;
}

bool LocalizedPopupDialog::InterfaceIsEnglish() { return CurrentInterfaceLanguage() == InterfaceLanguage::English; }

platform::text::Translation LocalizedPopupDialog::ForInterfaceLanguage(const std::string& english,
                                                                       const std::string& arabic) {
    return {platform::text::Localization::Shared().CurrentLanguage(), InterfaceIsEnglish() ? english : arabic};
}
