/*
 * Reduces the localisation table's language name to one of two values by a case-sensitive search,
 * so "english" counts as Arabic.
 */
#include "app/model/InterfaceLanguage.h"

#include "platform/text/Localization.h"

InterfaceLanguage InterfaceLanguageOf(const std::string& name) {
    return name.find("English") != std::string::npos ? InterfaceLanguage::English : InterfaceLanguage::Arabic;
}

InterfaceLanguage CurrentInterfaceLanguage() {
    return InterfaceLanguageOf(platform::text::Localization::Shared().CurrentLanguage());
}
