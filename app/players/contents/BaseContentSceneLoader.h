#pragma once
// Opens the current content in the scene of its kind: the loader's object survives the switch,
// loads the scene, asks the archive store for the content's archive and destroys itself. The work
// that waits for the archive is the archive store's callback, which never refers to the loader, so
// it still runs after the loader's object has gone.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace platform::storage {
class ContentArchive;
}

namespace Velmoro::Engine::Contents {

class BaseContentSceneLoader : public platform::Component {
public:
    using Archive = std::shared_ptr<platform::storage::ContentArchive>;

    void Awake() override;

    static void Describe(platform::TypeBuilder<BaseContentSceneLoader>&) {}

    // A broken content (no archive, or one without an asset its scene needs) must not leave the child
    // under the overlay or crash on a missing asset: log it, drop the overlay, show the error dialog.
    // The scene's own close control still leads out.
    static void ReportBrokenContent(const std::string& loader, const std::string& what);
    // True when the archive is there and holds every (name, type); else reports what is missing.
    static bool Require(const std::string& loader, const Archive& archive,
                        std::initializer_list<std::pair<const char*, const char*>> assets);

    // Asks the archive store for the current content's archive; with no current content the
    // callback is not called and the content is reported broken.
    static void RequestArchive(const std::string& loader, std::function<void(Archive)> callback);

protected:
    platform::Routine StartLoading();
    virtual platform::Routine LoadScene() = 0;
    virtual platform::Routine PrepareScene() = 0;
};

} // namespace Velmoro::Engine::Contents
