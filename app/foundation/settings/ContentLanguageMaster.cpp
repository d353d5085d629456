#include "app/foundation/settings/ContentLanguageMaster.h"

#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/text/TabTextLocalizer.h"

using Language = Velmoro::Engine::Ver_2::Entity::Language;

Language ContentLanguageMaster::GetContentLanguage() {
    return VelmoroPrefs::GetEnum(CONTENT_LANGUAGE_SETTING_KEY, Language::All);
}

Language ContentLanguageMaster::ParseContentLanguage(const std::string& language) {
    if (language == "Arabic") return Language::Arabic;
    if (language == "English") return Language::English;
    // "arabic" in lower case ends here too, and storing it replaces an earlier Arabic with All.
    return Language::All;
}

void ContentLanguageMaster::SetContentLanguage(const std::string& language) {
    VelmoroPrefs::SetEnum(CONTENT_LANGUAGE_SETTING_KEY, ParseContentLanguage(language));
}

void ContentLanguageMaster::UpdateContentLanguage(bool /*flag*/) {
    // The labels follow the stored setting, so a new choice has to be stored before this runs.
    TabTextLocalizer::SetAllContentLanguage(GetContentLanguage());
}
