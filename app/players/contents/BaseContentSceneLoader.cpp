/*
 * Runs the common sequence of the content loaders and gives their archive callbacks static helpers
 * for asking, checking and reporting. A callback returns at once when Require is false, since the
 * report has been made by then.
 */
#include "app/players/contents/BaseContentSceneLoader.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/players/story/BrokenContentReport.h"
#include "platform/core/Scenes.h"
#include "platform/storage/ContentArchive.h"

namespace Velmoro::Engine::Contents {

void BaseContentSceneLoader::Awake() {
    // Must come before the routine starts: a scene load would otherwise take this object and its
    // running routine away.
    platform::SceneManager::KeepAcrossLoads(&object());
    StartRoutine(StartLoading());
}

platform::Routine BaseContentSceneLoader::StartLoading() {
    // PrepareScene looks for objects of the new scene, so the load has to finish first.
    co_yield LoadScene();
    co_yield PrepareScene();
    platform::Object::Destroy(&object());
}

void BaseContentSceneLoader::ReportBrokenContent(const std::string& loader, const std::string& what) {
    ::ReportBrokenContent(loader, what);
}

bool BaseContentSceneLoader::Require(const std::string& loader, const Archive& archive,
                                     std::initializer_list<std::pair<const char*, const char*>> assets) {
    // Tested before the loop, which dereferences the archive.
    if (!archive) {
        ReportBrokenContent(loader, "its archive did not load");
        return false;
    }
    for (const auto& [name, type] : assets) {
        if (!archive->Has(name, type)) {
            ReportBrokenContent(loader, std::string("its archive has no ") + type + " \"" + name + "\"");
            return false;
        }
    }
    return true;
}

void BaseContentSceneLoader::RequestArchive(const std::string& loader, std::function<void(Archive)> callback) {
    if (!LandingPageMaster::content) {
        ReportBrokenContent(loader, "there is no current content");
        return;
    }
    AssetsBundleLoader::Instance()->LoadAssetBundle(LandingPageMaster::content, std::move(callback));
}

} // namespace Velmoro::Engine::Contents
