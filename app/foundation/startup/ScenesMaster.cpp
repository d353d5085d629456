/*
 * Loads scenes by id and starts the loader component that suits a content. LoadScene runs a
 * routine that covers the load with the busy overlay, while StartContent passes the content to a
 * hook and loads the landing page directly. Both set the time scale back to 1 first.
 * LoadCurrentContent goes from category to loader name to registered type, and only then creates
 * an object.
 */
#include "app/foundation/startup/ScenesMaster.h"

#include "app/foundation/startup/FoundationSeams.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/Types.h"

#include <array>
#include <string>

namespace Velmoro::Engine {

void ScenesMaster::LoadScene(VelmoroScenes id) { StartRoutine(_LoadScene(id)); }

platform::Routine ScenesMaster::_LoadScene(VelmoroScenes id) {
    // A scene left while paused (the jigsaw's pause, a tutorial) must not freeze the next one's
    // timed waits and tweens.
    platform::Time::SetTimeScale(1);
    FoundationSeams::LoadingBarShow();
    // Two ends of frame, so the overlay has been drawn before the load stalls the frame.
    co_yield platform::WaitForEndOfFrame{};
    co_yield platform::WaitForEndOfFrame{};
    co_yield platform::SceneManager::LoadAsync(GetSceneName(id));
    FoundationSeams::LoadingBarHide();
}

void ScenesMaster::StartContent(Ver_2::ContentPtr content) {
    // Handed over before the load starts, so the content is already current when the landing page
    // opens. With the hook unset the content is dropped and the page still opens.
    if (auto& keep = FoundationSeams::Current().SetCurrentContent) keep(std::move(content));
    platform::Time::SetTimeScale(1);
    // Nothing waits for this load: the method is no routine and returns while the scene is still
    // loading.
    platform::SceneManager::LoadAsync(GetSceneName(VelmoroScenes::ContentLandingPage));
}

std::string ScenesMaster::ContentLoaderTypeName(Ver_2::Category::CategoryType sceneCategory,
                                                const std::string& categoryData) {
    using Kind = Ver_2::Category::CategoryType;
    switch (sceneCategory) {
    case Kind::Story: return "StorySceneLoader";
    case Kind::Song: return "SongSceneLoader";
    case Kind::VideoStream: return "VideoStreamSceneLoader";
    // Only activities look at categoryData: "drag_drop" gives "DropShadowSceneLoader", while
    // "Jigsaw" with a capital gives an empty name. An activity marked "story" shares the loader of
    // the Story category.
    case Kind::Activity:
        if (categoryData == "jigsaw") return "JigsawSceneLoader";
        if (categoryData == "coloring") return "ColoringSceneLoader";
        if (categoryData == "drawing") return "DrawingSceneLoader";
        if (categoryData == "drag_drop") return "DropShadowSceneLoader";
        if (categoryData == "story") return "StorySceneLoader";
        return "";
    default: return "";
    }
}

void ScenesMaster::LoadCurrentContent(Ver_2::ContentPtr content) {
    // A null content or a kind without a loader name ends quietly; a name the registry cannot
    // create is logged below.
    if (!content) return;
    const std::string loader = ContentLoaderTypeName(content->SceneCategory, content->CategoryData);
    if (loader.empty()) return;
    // The loaders are components of the players; a kind whose loader is not in this build opens
    // nothing rather than leaving an empty object behind.
    const platform::TypeInfo* type = platform::TypeRegistry::Find(loader);
    if (!type || !type->create) {
        platform::Log::Error("No content loader " + loader + " for content " + std::to_string(content->ID));
        return;
    }
    platform::Object* host = platform::Object::Create(loader);
    host->AddComponent(type->fullName);
}

std::string ScenesMaster::GetSceneName(int id) {
    // The position in this array is the scene id, so its order must follow VelmoroScenes: Home is
    // 2 and gives "main.2.3". A new scene needs its entry at the matching place and a larger array
    // size.
    static const std::array<const char*, 13> names{"Splash",
                                                   "LandingPage",
                                                   "main.2.3",
                                                   "Settings",
                                                   "ContentLanding",
                                                   "Story",
                                                   "Song",
                                                   "Activity_Jigsaw",
                                                   "Activity_Coloring",
                                                   "Activity_Drawing",
                                                   "Activity_DropShadow",
                                                   "ContentLoader",
                                                   "VideoStream"};
    // Checked while the id is still signed, because -1 cast to size_t would become a huge index.
    if (id < 0 || id >= static_cast<int>(names.size())) return "";
    return names[static_cast<size_t>(id)];
}

} // namespace Velmoro::Engine
