#pragma once
// The app's side of the localisation table: its phrase table (a resource, loaded when the engine
// starts) and the language code the search panel sends.
#include <string>

class LocalizationManager {
public:
    // The phrase table of the app's resources.
    static constexpr const char* PHRASE_TABLE_PATH = "Localization/Phrases.json";

    // Always "Ar".
    static std::string CurrentLanguage() { return "Ar"; }

    // The interface language the parent chose in the settings, by the table's language name.
    static constexpr const char* INTERFACE_LANGUAGE_KEY = "app::interface::language";

    // Loads the app's phrase table into the shared table; false (logged) when it cannot.
    static bool LoadPhraseTable();
    // Makes the language current and keeps the choice for the next start.
    static void SetInterfaceLanguage(const std::string& language);
    // At start: the kept choice, when it names a language of the table, becomes current.
    static void ApplyStoredInterfaceLanguage();

    // The phrase's text in the interface language; the fallback when the table has none (a
    // table not loaded, a phrase missing). Messages the user reads go through it, so each one
    // reads in the interface language.
    static std::string Phrase(const std::string& phrase, const std::string& fallback);
};
