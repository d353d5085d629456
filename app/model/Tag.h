#pragma once
// A content tag: a chip on covers and the landing page, and the filter of a tag search.
#include "app/model/Content.h"
#include "app/model/IFilter.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Velmoro::Engine::Tags {

class Tag : public Velmoro::Engine::Filter::IFilter {
public:
    Tag() = default;
    explicit Tag(std::int32_t id) : ID(id) {}

    std::int32_t ID = 0;
    std::string Title;
    // Gray until the record's colour replaces it.
    platform::Color BGColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool HasImage = false;

    // The id as at least 5 digits: the tag's image file and a search's id in the progress record.
    std::string ID_string() const;
    std::string GetTitle(Velmoro::Engine::Ver_2::Entity::Language lang) const;

    bool IsIncluded(const Velmoro::Engine::Ver_2::Content& content) const override;
    bool ShowCollection() const override { return false; }
    bool ForceSorting(std::vector<Velmoro::Engine::Ver_2::ContentPtr>& list) const override;
};

using TagPtr = std::shared_ptr<const Tag>;

} // namespace Velmoro::Engine::Tags
