#pragma once
// The registration function of accounts, called by the composition root and by the test programs
// that link it: the account screens' component types.
namespace platform {
class TypeRegistry;
}

namespace app::accounts {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace app::accounts
