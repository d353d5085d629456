/*
 * Makes the video components known to the type registry by name, and registers a factory through
 * which the runtime can create the VideoSystem that pumps them.
 */
#include "platform/video/VideoTypes.h"

#include "platform/core/Runtime.h"
#include "platform/core/Types.h"
#include "platform/video/MediaPlayer.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSystem.h"
#include "platform/video/VideoTexture.h"

#include <memory>

namespace platform::video {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<platform::VideoPlayer>("platform::VideoPlayer");
    registry.Register<platform::MediaPlayer>("platform::MediaPlayer");
    registry.Register<platform::VideoTexture>("platform::VideoTexture");
    // Without this system no Pump would run: players would never become prepared or raise events.
    Runtime::RegisterSystem(SystemOrder::Video,
                            [](Runtime& runtime) { return std::make_unique<VideoSystem>(runtime); });
}

} // namespace platform::video
