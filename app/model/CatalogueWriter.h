#pragma once
// Writes catalogue records as the content server serves them: an object whose "list" holds the
// records, enumerations by value name, absent required keys left out.
#include "app/model/CollectionJson.h"
#include "app/model/ContentJson.h"
#include "app/model/TagJson.h"

#include <nlohmann/json.hpp>

namespace Velmoro::Engine::Ver_2 {

class CatalogueWriter {
public:
    static nlohmann::json ToJson(const ContentJson& record);
    static nlohmann::json ToJson(const CollectionJson& record);
    static nlohmann::json ToJson(const Velmoro::Engine::Tags::TagJson& record);
    static nlohmann::json ToJson(const ContentJsonHolder& holder);
    static nlohmann::json ToJson(const CollectionJsonHolder& holder);
    static nlohmann::json ToJson(const Velmoro::Engine::Tags::TagsJsonHolder& holder);
};

} // namespace Velmoro::Engine::Ver_2
