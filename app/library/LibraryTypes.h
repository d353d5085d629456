#pragma once
// The registration function of library browsing and progress, called by the composition root and by
// the test programs that link it: every sub-folder's component and record types.
namespace platform {
class TypeRegistry;
}

namespace app::library {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace app::library
