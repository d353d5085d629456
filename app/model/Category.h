/*
 * Ties a section's CategoryType to the IFilter contract. Entity holds a CategoryType and its
 * header includes this one, so Entity is only declared ahead here.
 */
#pragma once
// A list section of the home list (stories, songs, activities) and the filter that keeps one.
#include "app/model/IFilter.h"
#include "platform/core/EnumNames.h"

namespace Velmoro::Engine::Ver_2 {

class Entity;

class Category : public Velmoro::Engine::Filter::IFilter {
public:
    // None marks the list dividers.
    enum class CategoryType { Story = 0, Song = 1, Activity = 2, None = 3, VideoStream = 4 };

    explicit Category(CategoryType type) : type(type) {}
    CategoryType Type() const { return type; }

    bool IsIncluded(const Entity& entity) const;
    bool IsIncluded(const Content& content) const override;
    bool ShowCollection() const override;
    bool ForceSorting(std::vector<Velmoro::Engine::Filter::ContentPtr>& list) const override;

private:
    // Assigning one Category to another replaces this value, but the base keeps its own filter id.
    CategoryType type;
};

} // namespace Velmoro::Engine::Ver_2

// Catalogue records are written with these names, and CollectionComparer orders by the numbers
// behind them, so renaming or renumbering a value changes files or order. A new value needs its
// pair here.
PLATFORM_ENUM_NAMES(Velmoro::Engine::Ver_2::Category::CategoryType,
                    {"Story", Velmoro::Engine::Ver_2::Category::CategoryType::Story},
                    {"Song", Velmoro::Engine::Ver_2::Category::CategoryType::Song},
                    {"Activity", Velmoro::Engine::Ver_2::Category::CategoryType::Activity},
                    {"None", Velmoro::Engine::Ver_2::Category::CategoryType::None},
                    {"VideoStream", Velmoro::Engine::Ver_2::Category::CategoryType::VideoStream})
