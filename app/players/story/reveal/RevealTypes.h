#pragma once
// Registration of the newer story pages' reveal drivers, clipping and scroll intro.
#include "platform/core/Types.h"

namespace app::players::story::reveal {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace app::players::story::reveal
