#pragma once
// An ordering of catalogue items: by descending category, and collections of one category by
// descending IndexToInsert. Kept for authoring tools; no list of the app sorts with it.
#include "app/model/Entity.h"

namespace Velmoro::Engine::Ver_2 {

class CollectionComparer {
public:
    // Negative when x comes first, positive when y does, 0 when they compare equal.
    static int Compare(const Entity& x, const Entity& y);
};

} // namespace Velmoro::Engine::Ver_2
