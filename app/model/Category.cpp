/*
 * Decides which items a home section lists, whether it keeps collection covers and whether it
 * forces an order. The content language is asked for on every call, so a changed setting applies
 * at the next one.
 */
#include "app/model/Category.h"

#include "app/model/CatalogueHooks.h"
#include "app/model/Content.h"

#include <algorithm>

namespace Velmoro::Engine::Ver_2 {

bool Category::IsIncluded(const Entity& entity) const {
    const bool included = entity.IsHomeListing && entity.Category == type;
    // Activities are listed whatever their language.
    if (entity.Category == CategoryType::Activity) return included;
    const Entity::Language setting = CatalogueHooks::ContentLanguage();
    // With the setting English an Arabic story fails here and below; with All it passes below.
    if (entity.ContentLanguage == setting) return included;
    return included && setting == Entity::Language::All;
}

// The cast selects the Entity overload; without it this function would call itself forever.
bool Category::IsIncluded(const Content& content) const { return IsIncluded(static_cast<const Entity&>(content)); }

bool Category::ShowCollection() const {
    return type == CategoryType::Story && CatalogueHooks::ContentLanguage() != Entity::Language::English;
}

bool Category::ForceSorting(std::vector<Velmoro::Engine::Filter::ContentPtr>& list) const {
    if (type != CategoryType::Activity) return false;
    // Drawing leads the activities: the last drawing activity of the list moves to the front.
    for (size_t i = list.size(); i-- > 0;) {
        // A null entry counts as having no kind and is skipped.
        std::string kind = list[i] ? list[i]->CategoryData : std::string();
        std::transform(kind.begin(), kind.end(), kind.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
        if (kind == "drawing") {
            // Shifts the items before it back by one and keeps their order: [a, b, drawing, c]
            // becomes [drawing, a, b, c].
            std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i),
                        list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return true;
        }
    }
    return false;
}

} // namespace Velmoro::Engine::Ver_2
