#pragma once
// The registration function of the network facility, called by the composition root and by the test
// programs that link it: the system that pumps transfers each frame.
namespace platform {
class TypeRegistry;
}

namespace platform::net {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace platform::net
