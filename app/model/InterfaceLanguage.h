#pragma once
// The language of the app's own texts. The localisation table names it ("Arabic", "English"); every
// decision that follows it (right-to-left layout and shaping, the prompts in the child's language,
// the English collection covers) reads it here, in one way: a name that contains "English" is
// English, any other name Arabic, the app's first language.
#include <string>

enum class InterfaceLanguage { Arabic, English };

// The language a localisation table name stands for.
InterfaceLanguage InterfaceLanguageOf(const std::string& name);
// The localisation table's current language.
InterfaceLanguage CurrentInterfaceLanguage();
