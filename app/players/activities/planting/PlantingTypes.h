#pragma once
// Registration of the planting game's types.
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Activities::Planting {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace Velmoro::Engine::Contents::Activities::Planting
