/*
 * Joins the resources folder and PHRASE_TABLE_PATH, loads that file into the shared Localization
 * table, and on failure logs the path and leaves the reaction to the caller.
 */
#include "app/foundation/text/LocalizationManager.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/text/Localization.h"

bool LocalizationManager::LoadPhraseTable() {
    const std::string path = platform::Settings::ResourcesDir() + "/" + PHRASE_TABLE_PATH;
    if (!platform::text::Localization::Shared().LoadFile(path)) {
        platform::Log::Error("The app's phrase table could not be loaded from " + path);
        return false;
    }
    return true;
}
