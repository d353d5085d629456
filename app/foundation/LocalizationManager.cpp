#include "app/foundation/LocalizationManager.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/text/Localization.h"

#include <memory>

bool LocalizationManager::LoadPhraseTable() {
    const std::string path = platform::Settings::ResourcesDir() + "/" + PHRASE_TABLE_PATH;
    if (!platform::text::Localization::Shared().LoadFile(path)) {
        platform::Log::Error("The app's phrase table could not be loaded from " + path);
        return false;
    }
    return true;
}

namespace {

// Puts the phrases in place when the engine starts, before any scene's component asks for one. A
// table already filled (by a test, or an earlier engine of the same run) is left as it is.
class PhraseTableLoader : public platform::System {
public:
    PhraseTableLoader() {
        if (platform::text::Localization::Shared().Languages().empty()) LocalizationManager::LoadPhraseTable();
    }
};

[[maybe_unused]] const bool phraseTableRegistered = platform::Runtime::RegisterSystem(
    1, [](platform::Runtime&) -> std::unique_ptr<platform::System> { return std::make_unique<PhraseTableLoader>(); });

}  // namespace
