#pragma once
// The content-language setting: which contents the home list shows (Arabic, English or both).
// Read app-wide through the static accessors; the component itself only refreshes the tab labels
// when a scene asks it to.
#include "app/model/Entity.h"
#include "platform/core/Types.h"

#include <string>

class ContentLanguageMaster : public platform::Component {
public:
    static constexpr const char* CONTENT_LANGUAGE_SETTING_KEY = "main::menu::content::language::toggle";

    // The stored setting; All when nothing is stored or the stored text names no language.
    static Velmoro::Engine::Ver_2::Entity::Language GetContentLanguage();
    // "Arabic" and "English" (exact letter case) store that language; any other text stores All.
    static void SetContentLanguage(const std::string& language);
    // The language a choice's text stands for, by the rule of SetContentLanguage.
    static Velmoro::Engine::Ver_2::Entity::Language ParseContentLanguage(const std::string& language);

    // Bound in scenes; the flag is the toggle's state and does not matter.
    void UpdateContentLanguage(bool flag);

    static void Describe(platform::TypeBuilder<ContentLanguageMaster>& type) {
        type.Method("UpdateContentLanguage", &ContentLanguageMaster::UpdateContentLanguage);
    }
};
