/*
 * Ties each component class to the name it is registered under; the string is separate from the
 * C++ name.
 */
#include "app/players/story/pages/PagesTypes.h"

#include "app/players/story/pages/ElementsClick.h"
#include "app/players/story/pages/GlobalFunctions.h"

namespace app::players::story::pages {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<ElementsClick>("ElementsClick");
    registry.Register<GlobalFunctions>("GlobalFunctions");
}

} // namespace app::players::story::pages
