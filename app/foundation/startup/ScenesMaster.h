#pragma once
// The one scene switcher: scene ids to names, loads behind the busy overlay, opening a content's
// landing page and starting the per-kind content loader of the current content.
#include "app/foundation/base/Singleton.h"
#include "app/model/Content.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Routine.h"

#include <string>

namespace Velmoro::Engine {

class ScenesMaster : public Singleton<ScenesMaster> {
public:
    enum class VelmoroScenes {
        Splash = 0,
        NewUserLandingPage = 1,
        Home = 2,
        Settings = 3,
        ContentLandingPage = 4,
        StoryScene = 5,
        SongScene = 6,
        ActivityScene_Jigsaw = 7,
        ActivityScene_Coloring = 8,
        ActivityScene_Drawing = 9,
        ActivityScene_DropShadow = 10,
        ContentLoader = 11,
        VideoStream = 12,
    };

    // Starts _LoadScene on the switcher, whose object survives the switch, and returns at once.
    void LoadScene(VelmoroScenes id);
    // Overlay on, two end-of-frame waits, the asynchronous load, overlay off. Content loaders run
    // it on their own objects too.
    static platform::Routine _LoadScene(VelmoroScenes id);

    // Makes the content current and opens its landing page, without the overlay.
    static void StartContent(Ver_2::ContentPtr content);
    // Attaches the content's loader to a new object; a content of no known kind opens nothing.
    static void LoadCurrentContent(Ver_2::ContentPtr content);
    // The registered name of the loader for a scene category and activity kind (exact letter
    // case), or empty when that kind opens nothing.
    static std::string ContentLoaderTypeName(Ver_2::Category::CategoryType sceneCategory,
                                             const std::string& categoryData);

    // The scene name of an id; empty (naming no scene) outside 0..12.
    static std::string GetSceneName(int id);
    static std::string GetSceneName(VelmoroScenes id) { return GetSceneName(static_cast<int>(id)); }
};

} // namespace Velmoro::Engine

PLATFORM_ENUM_NAMES(Velmoro::Engine::ScenesMaster::VelmoroScenes,
                    {"Splash", Velmoro::Engine::ScenesMaster::VelmoroScenes::Splash},
                    {"NewUserLandingPage", Velmoro::Engine::ScenesMaster::VelmoroScenes::NewUserLandingPage},
                    {"Home", Velmoro::Engine::ScenesMaster::VelmoroScenes::Home},
                    {"Settings", Velmoro::Engine::ScenesMaster::VelmoroScenes::Settings},
                    {"ContentLandingPage", Velmoro::Engine::ScenesMaster::VelmoroScenes::ContentLandingPage},
                    {"StoryScene", Velmoro::Engine::ScenesMaster::VelmoroScenes::StoryScene},
                    {"SongScene", Velmoro::Engine::ScenesMaster::VelmoroScenes::SongScene},
                    {"ActivityScene_Jigsaw", Velmoro::Engine::ScenesMaster::VelmoroScenes::ActivityScene_Jigsaw},
                    {"ActivityScene_Coloring", Velmoro::Engine::ScenesMaster::VelmoroScenes::ActivityScene_Coloring},
                    {"ActivityScene_Drawing", Velmoro::Engine::ScenesMaster::VelmoroScenes::ActivityScene_Drawing},
                    {"ActivityScene_DropShadow",
                     Velmoro::Engine::ScenesMaster::VelmoroScenes::ActivityScene_DropShadow},
                    {"ContentLoader", Velmoro::Engine::ScenesMaster::VelmoroScenes::ContentLoader},
                    {"VideoStream", Velmoro::Engine::ScenesMaster::VelmoroScenes::VideoStream})
