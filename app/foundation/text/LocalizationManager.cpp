/*
 * Loads the phrase table, looks phrases up in it and keeps the chosen interface language in the
 * preferences. SetInterfaceLanguage writes the key that ApplyStoredInterfaceLanguage reads at the
 * next start. The table has to be loaded before that, since the kept name is checked against its
 * languages.
 */
#include "app/foundation/text/LocalizationManager.h"

#include "app/foundation/prefs/VelmoroPrefs.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/text/Localization.h"

#include <algorithm>

std::string LocalizationManager::Phrase(const std::string& phrase, const std::string& fallback) {
    auto translation = platform::text::Localization::Shared().GetTranslation(phrase);
    // An entry with empty text counts as missing, so the reader never gets a blank message in
    // place of the fallback.
    return translation && !translation->Text.empty() ? translation->Text : fallback;
}

bool LocalizationManager::LoadPhraseTable() {
    const std::string path = platform::Settings::ResourcesDir() + "/" + PHRASE_TABLE_PATH;
    if (!platform::text::Localization::Shared().LoadFile(path)) {
        platform::Log::Error("The app's phrase table could not be loaded from " + path);
        return false;
    }
    return true;
}

void LocalizationManager::SetInterfaceLanguage(const std::string& language) {
    auto& table = platform::text::Localization::Shared();
    // Selecting the language already shown changes nothing, so nothing is told again.
    if (table.CurrentLanguage() != language) table.SetCurrentLanguage(language);
    // Stored even when the language was already current, so an explicit choice is kept too.
    VelmoroPrefs::SetString(INTERFACE_LANGUAGE_KEY, language);
}

void LocalizationManager::ApplyStoredInterfaceLanguage() {
    if (!VelmoroPrefs::HasStringKey(INTERFACE_LANGUAGE_KEY)) return;
    const std::string stored = VelmoroPrefs::GetString(INTERFACE_LANGUAGE_KEY);
    auto& table = platform::text::Localization::Shared();
    const auto languages = table.Languages();
    // An unknown name leaves the current language alone and the stored value in place.
    if (std::find(languages.begin(), languages.end(), stored) == languages.end()) {
        platform::Log::Warning("The kept interface language '" + stored + "' is not in the phrase table");
        return;
    }
    if (table.CurrentLanguage() != stored) table.SetCurrentLanguage(stored);
}
