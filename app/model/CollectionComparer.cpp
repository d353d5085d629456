/*
 * Compares categories first; IndexToInsert counts only between two collections of one category,
 * and other pairs within a category are equal.
 */
#include "app/model/CollectionComparer.h"

#include "app/model/Collection.h"

namespace Velmoro::Engine::Ver_2 {

int CollectionComparer::Compare(const Entity& x, const Entity& y) {
    if (x.Category == y.Category) {
        if (x.CachedType() == EntityKind::Collection && y.CachedType() == EntityKind::Collection) {
            const int a = static_cast<const Collection&>(x).IndexToInsert;
            const int b = static_cast<const Collection&>(y).IndexToInsert;
            return a > b ? -1 : (a < b ? 1 : 0);
        }
        return 0;
    }
    // Activity (2) against Story (0) gives -1, so the activity comes first.
    return static_cast<int>(x.Category) > static_cast<int>(y.Category) ? -1 : 1;
}

} // namespace Velmoro::Engine::Ver_2
