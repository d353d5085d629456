#include "app/foundation/settings/AppLanguageSelectionView.h"

#include "app/foundation/forms/SmartToggle.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/model/InterfaceLanguage.h"
#include "platform/text/Localization.h"

SmartToggleItem* AppLanguageSelectionView::DefaultSelected() const {
    return CurrentInterfaceLanguage() == InterfaceLanguage::Arabic ? Arabic.Get() : English.Get();
}

void AppLanguageSelectionView::Awake() {
    // Before the group starts, so its start shows this item selected.
    if (SmartToggleItem* selected = DefaultSelected()) SmartToggleGroup::SetDefaultOf(selected->object());
}

void AppLanguageSelectionView::SetInterfaceLanguage(const std::string& language) {
    LocalizationManager::SetInterfaceLanguage(language);
}
