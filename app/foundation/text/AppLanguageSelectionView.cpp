#include "app/foundation/text/AppLanguageSelectionView.h"

#include "platform/text/Localization.h"

PLATFORM_COMPONENT(AppLanguageSelectionView)

platform::ui::Toggle* AppLanguageSelectionView::DefaultSelected() const {
    const std::string& language = platform::text::Localization::Shared().CurrentLanguage();
    return language.find("Arabic") != std::string::npos ? Arabic.Get() : English.Get();
}

void AppLanguageSelectionView::Awake() {
    // Shown selected without telling the wiring: nothing changed, the screen only opened.
    if (platform::ui::Toggle* selected = DefaultSelected()) selected->SetIsOnWithoutNotify(true);
}
