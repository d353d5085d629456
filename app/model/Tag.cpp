/*
 * Answers a tag's filter questions: content matches when its SearchTagIDs hold the tag's ID, and
 * the title is the same for every language.
 */
#include "app/model/Tag.h"

#include "app/model/CatalogueHooks.h"

#include <algorithm>

namespace Velmoro::Engine::Tags {

std::string Tag::ID_string() const { return Velmoro::Engine::Ver_2::PadID(ID, 5); }

std::string Tag::GetTitle(Velmoro::Engine::Ver_2::Entity::Language) const { return "# " + Title; }

bool Tag::IsIncluded(const Velmoro::Engine::Ver_2::Content& content) const {
    return std::find(content.SearchTagIDs.begin(), content.SearchTagIDs.end(), ID) != content.SearchTagIDs.end();
}

bool Tag::ForceSorting(std::vector<Velmoro::Engine::Ver_2::ContentPtr>& list) const {
    // The caller's own list is replaced by the sorted one.
    list = Velmoro::Engine::Ver_2::CatalogueHooks::Sort(list);
    return true;
}

} // namespace Velmoro::Engine::Tags
