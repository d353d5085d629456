#pragma once
// A record of the tags file and its conversion into a Tag.
#include "app/model/Tag.h"

#include <optional>
#include <vector>

namespace Velmoro::Engine::Tags {

struct TagJson {
    std::int32_t ID = 0;
    std::string Title;
    // No colour (missing, null or not a text) converts to all four components 0.
    std::optional<platform::Color> BGColor;
    bool HasImage = false;

    static Tag Convert(const TagJson& record);
    static TagJson Convert(const Tag& tag);
};

struct TagsJsonHolder {
    std::vector<TagJson> list;
};

} // namespace Velmoro::Engine::Tags
