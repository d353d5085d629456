#include "app/foundation/settings/ContentLanguageSelectionView.h"

#include "app/foundation/forms/SmartToggle.h"
#include "app/foundation/settings/ContentLanguageMaster.h"
#include "app/foundation/settings/SettingsSeams.h"
#include "platform/ui/Widgets.h"

using Language = Velmoro::Engine::Ver_2::Entity::Language;

platform::Object* ContentLanguageSelectionView::StoredItem() const {
    switch (ContentLanguageMaster::GetContentLanguage()) {
    case Language::English: return English.Get();
    case Language::Arabic: return Arabic.Get();
    case Language::All: break;
    }
    return Both.Get();
}

void ContentLanguageSelectionView::Awake() {
    platform::Object* stored = StoredItem();
    // Items of the selection kit: the stored one becomes its toggle group's default selection.
    for (platform::Object* item : {Arabic.Get(), English.Get(), Both.Get()}) {
        if (item && item->GetComponent<SmartToggleItem>()) {
            if (stored) SmartToggleGroup::SetDefaultOf(*stored);
            return;
        }
    }
    // Without the selection kit the items are plain toggles of one group: the stored one starts on,
    // and switching one on is the selection.
    platform::Handle<ContentLanguageSelectionView> self(this);
    const std::pair<platform::Object*, const char*> items[] = {
        {Arabic.Get(), "Arabic"}, {English.Get(), "English"}, {Both.Get(), "All"}};
    for (const auto& [item, value] : items) {
        if (!item) continue;
        auto* toggle = item->GetComponent<platform::ui::Toggle>();
        if (!toggle) continue;
        if (item == stored) toggle->SetIsOnWithoutNotify(true);
        toggle->onValueChanged.AddListener([self, text = std::string(value)](bool on) {
            if (on && self) self->SetLanguage(text);
        });
    }
}

void ContentLanguageSelectionView::SetLanguage(const std::string& language) {
    if (const auto& mark = SettingsSeams::Current().MarkHomeListLanguageChanged) mark();
    ContentLanguageMaster::SetContentLanguage(language);
}
