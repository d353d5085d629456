#pragma once
// The registration function of the physics facility, called by the composition root and by the test
// programs that link it: its component types and its system.
namespace platform {
class TypeRegistry;
}

namespace platform::physics {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace platform::physics
