/*
 * Hands Runtime a factory that builds an IoPumpSystem, under the IoPump order slot, without
 * building one itself.
 */
#include "platform/net/NetTypes.h"

#include "platform/core/Runtime.h"
#include "platform/core/Types.h"
#include "platform/net/IoPumpSystem.h"

#include <memory>

namespace platform::net {

void RegisterTypes(platform::TypeRegistry&) {
    Runtime::RegisterSystem(SystemOrder::IoPump, [](Runtime&) { return std::make_unique<IoPumpSystem>(); });
}

} // namespace platform::net
