#pragma once
// The content-language choice of the settings: three items of one toggle group (Arabic, English,
// both). When created it preselects the stored choice; a selection stores the item's value and has
// the home list rebuild its language-cleaned lists.
#include "platform/core/Types.h"

#include <string>

class ContentLanguageSelectionView : public platform::Component {
public:
    // The items' objects. Each carries the value SetLanguage expects: "Arabic", "English", and for
    // Both any other text ("All").
    platform::Handle<platform::Object> Arabic;
    platform::Handle<platform::Object> English;
    platform::Handle<platform::Object> Both;

    void Awake() override;
    // The selection event of the group, with the selected item's value.
    void SetLanguage(const std::string& language);

    // The item that stands for the stored setting.
    platform::Object* StoredItem() const;

    static void Describe(platform::TypeBuilder<ContentLanguageSelectionView>& type) {
        type.Field("Arabic", &ContentLanguageSelectionView::Arabic)
            .Field("English", &ContentLanguageSelectionView::English)
            .Field("Both", &ContentLanguageSelectionView::Both)
            .Method("SetLanguage", &ContentLanguageSelectionView::SetLanguage);
    }
};
