#pragma once
// The registration function of the app's foundation, called by the composition root and by the test
// programs that link it: every topic's component and record types.
namespace platform {
class TypeRegistry;
}

namespace app::foundation {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace app::foundation
