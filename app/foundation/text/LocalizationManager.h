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
};
