#pragma once
// A record of the tags file and its conversion into a Tag.
#include "app/model/RecordFields.h"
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

// The tags file's keys.
inline constexpr auto TagFields = [] {
    using namespace Velmoro::Engine::Ver_2::RecordFields;
    using R = TagJson;
    return std::tuple{Describe("ID", &R::ID, &Tag::ID, Same{}), Describe("Title", &R::Title, &Tag::Title, Same{}),
                      Describe("BGColor", &R::BGColor, &Tag::BGColor, ColorOrClear{}),
                      Describe("HasImage", &R::HasImage, &Tag::HasImage, Same{})};
}();

struct TagsJsonHolder {
    std::vector<TagJson> list;
};

} // namespace Velmoro::Engine::Tags
