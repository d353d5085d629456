#pragma once
// The interface-language choice: two items of one toggle group, Arabic and English. When created it
// makes the item of the current interface language the group's default selection; the items'
// selection events set the table's language through the scene's wiring (SetInterfaceLanguage).
#include "platform/core/Types.h"

#include <string>

#include "app/foundation/forms/SmartToggle.h"

class AppLanguageSelectionView : public platform::Component {
public:
    platform::Handle<SmartToggleItem> Arabic;
    platform::Handle<SmartToggleItem> English;

    void Awake() override;
    // The item that stands for the current interface language (its name contains "Arabic").
    SmartToggleItem* DefaultSelected() const;
    // The target of the items' selection events: the localisation table's language by name.
    void SetInterfaceLanguage(const std::string& language);

    static void Describe(platform::TypeBuilder<AppLanguageSelectionView>& t) {
        t.Field("Arabic", &AppLanguageSelectionView::Arabic)
            .Field("English", &AppLanguageSelectionView::English)
            .Method("SetInterfaceLanguage", &AppLanguageSelectionView::SetInterfaceLanguage);
    }
};
