#pragma once
// Registration of the drawing activity's types (and the drawing kit they drive).
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Activities::Drawing {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace Velmoro::Engine::Contents::Activities::Drawing
