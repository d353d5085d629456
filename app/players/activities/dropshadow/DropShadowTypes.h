#pragma once
// Registration of the shadow-matching game's types (and the level bar it shares with the jigsaw).
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Activities::DropShadow {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
