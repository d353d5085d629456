#pragma once
#include "platform/core/Types.h"

namespace app::players::legacy {
// The older stories' runtime, scene scripts with their markers, narrated text and the
// interface types they draw with.
void RegisterTypes(platform::TypeRegistry& registry);
} // namespace app::players::legacy
