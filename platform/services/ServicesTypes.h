#pragma once
// The registration function of the services facility, called by the composition root and by the
// test programs that link it: its component types.
namespace platform {
class TypeRegistry;
}

namespace platform::services {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace platform::services
