#pragma once
// A record of the collections file and its conversion into a Collection. A collection has no
// language, version or English title of its own.
#include "app/model/Collection.h"
#include "app/model/RecordFields.h"

#include <optional>
#include <vector>

namespace Velmoro::Engine::Ver_2 {

struct CollectionJson {
    std::optional<std::vector<std::int32_t>> ContentIDs; // absent: the collection's empty list
    std::string Title;
    bool ForceSort = false;
    bool IsNew = false;
    std::int32_t ID = 0;
    std::int32_t IndexToInsert = 0;
    ::Velmoro::Engine::Ver_2::Category::CategoryType Category = ::Velmoro::Engine::Ver_2::Category::CategoryType::Story;

    static Collection Convert(const CollectionJson& record);
    static Collection Convert(CollectionJson&& record);
    static CollectionJson Convert(const Collection& collection);
};

// The collections file's keys.
inline constexpr auto CollectionFields = [] {
    using namespace RecordFields;
    using R = CollectionJson;
    return std::tuple{Describe("ContentIDs", &R::ContentIDs, &Collection::ContentIDs, OrEmpty{}),
                      Describe("Title", &R::Title, &Collection::Title, Same{}),
                      Describe("ForceSort", &R::ForceSort, &Collection::ForceSoring, Same{}),
                      Describe("IsNew", &R::IsNew, &Collection::IsNew, Same{}),
                      Describe("ID", &R::ID, &Collection::ID, Same{}),
                      Describe("IndexToInsert", &R::IndexToInsert, &Collection::IndexToInsert, Same{}),
                      Describe("Category", &R::Category, &Collection::Category, Same{})};
}();

struct CollectionJsonHolder {
    std::vector<CollectionJson> list;
};

} // namespace Velmoro::Engine::Ver_2
