#include "app/players/contents/VideoStreamSceneLoader.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "platform/core/Log.h"
#include "platform/storage/ContentArchive.h"

namespace Velmoro::Engine::Contents::Song {

platform::Routine VideoStreamSceneLoader::LoadScene() {
    co_yield ScenesMaster::_LoadScene(ScenesMaster::VelmoroScenes::VideoStream);
}

platform::Routine VideoStreamSceneLoader::PrepareScene() {
    // The streamed-video scene reads the current content itself; no archive is asked for.
    co_return;
}

} // namespace Velmoro::Engine::Contents::Song
