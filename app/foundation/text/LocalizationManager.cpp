#include "app/foundation/text/LocalizationManager.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/text/Localization.h"

std::string LocalizationManager::Phrase(const std::string& phrase, const std::string& fallback) {
    auto translation = platform::text::Localization::Shared().GetTranslation(phrase);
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
