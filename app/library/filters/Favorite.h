#pragma once
// The child's favourites: one stored flag per content ("IsFavorite_" + the plain decimal id), and
// the filter that keeps the favoured contents.
#include "app/model/Content.h"
#include "app/model/IFilter.h"

#include <string>

namespace Velmoro::Engine::Filter {

class Favorite : public IFilter {
public:
    static std::string Key(int id) { return "IsFavorite_" + std::to_string(id); }

    static bool IsFavorite(const Velmoro::Engine::Ver_2::Content& content) { return IsFavorite(content.ID); }
    static bool IsFavorite(int id);
    static void MakeFavorite(const Velmoro::Engine::Ver_2::Content& content) { MakeFavorite(content.ID); }
    static void MakeFavorite(int id);
    static void UnFavorite(const Velmoro::Engine::Ver_2::Content& content) { UnFavorite(content.ID); }
    static void UnFavorite(int id);

    bool IsIncluded(const Velmoro::Engine::Ver_2::Content& content) const override { return IsFavorite(content); }
    bool ShowCollection() const override { return false; }
    bool ForceSorting(std::vector<ContentPtr>&) const override { return false; }
};

} // namespace Velmoro::Engine::Filter
