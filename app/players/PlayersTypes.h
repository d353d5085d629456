#pragma once
// The registration function of the content players and activities, called by the composition root
// and by the test programs that link it: every sub-folder's component and record types.
namespace platform {
class TypeRegistry;
}

namespace app::players {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace app::players
