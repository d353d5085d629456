/*
 * Registers the facility's one component type, HostedVideoPlayer, with the given registry under
 * its fully qualified name.
 */
#include "platform/services/ServicesTypes.h"

#include "platform/core/Types.h"
#include "platform/services/VideoHosting.h"

namespace platform::services {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<platform::services::HostedVideoPlayer>("platform::services::HostedVideoPlayer");
}

} // namespace platform::services
