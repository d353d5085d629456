#pragma once
// The registration function of the catalogue's services, called by the composition root and by the
// test programs that link it: their component types.
namespace platform {
class TypeRegistry;
}

namespace app::catalogue {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace app::catalogue
