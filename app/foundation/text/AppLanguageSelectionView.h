#pragma once
// The interface-language choice: two toggles, Arabic and English; the one of the current
// interface language is the group's default selection. The toggles set the table's language
// through the scene's wiring.
#include "platform/core/Types.h"
#include "platform/ui/Widgets.h"

class AppLanguageSelectionView : public platform::Component {
public:
    platform::Handle<platform::ui::Toggle> Arabic;
    platform::Handle<platform::ui::Toggle> English;

    void Awake() override;
    // The toggle that stands for the current interface language (its name contains "Arabic").
    platform::ui::Toggle* DefaultSelected() const;

    static void Describe(platform::TypeBuilder<AppLanguageSelectionView>& t) {
        t.Field("Arabic", &AppLanguageSelectionView::Arabic).Field("English", &AppLanguageSelectionView::English);
    }
};
