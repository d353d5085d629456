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

    // Loads the app's phrase table into the shared table; false (logged) when it cannot.
    static bool LoadPhraseTable();

    // The phrase's text in the interface language; the fallback when the table has none (a
    // table not loaded, a phrase missing). Messages the user reads go through it, so each one
    // reads in the interface language.
    static std::string Phrase(const std::string& phrase, const std::string& fallback);
};
