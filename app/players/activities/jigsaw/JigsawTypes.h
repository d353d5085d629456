#pragma once
// The jigsaw's component and record types, registered by the composition root and by tests.
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
