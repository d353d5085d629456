#pragma once
// The registration function of the input facility, called by the composition root and by the test
// programs that link it: its system.
namespace platform {
class TypeRegistry;
}

namespace platform::input {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace platform::input
