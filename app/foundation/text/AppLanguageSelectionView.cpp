#include "app/foundation/text/AppLanguageSelectionView.h"

#include "app/foundation/forms/SmartToggle.h"
#include "platform/text/Localization.h"

SmartToggleItem* AppLanguageSelectionView::DefaultSelected() const {
    const std::string& language = platform::text::Localization::Shared().CurrentLanguage();
    return language.find("Arabic") != std::string::npos ? Arabic.Get() : English.Get();
}

void AppLanguageSelectionView::Awake() {
    // Before the group starts, so its start shows this item selected.
    if (SmartToggleItem* selected = DefaultSelected()) SmartToggleGroup::SetDefaultOf(selected->object());
}

void AppLanguageSelectionView::SetInterfaceLanguage(const std::string& language) {
    // Selecting the language already shown changes nothing, so nothing is told again.
    auto& table = platform::text::Localization::Shared();
    if (table.CurrentLanguage() != language) table.SetCurrentLanguage(language);
}
