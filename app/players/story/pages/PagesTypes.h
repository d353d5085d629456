#pragma once
// Registration of the newer story pages' reactions by name and their shared page routines.
#include "platform/core/Types.h"

namespace app::players::story::pages {

void RegisterTypes(platform::TypeRegistry& registry);

} // namespace app::players::story::pages
