#pragma once
// The base of every catalogue item. Items are published as shared_ptr<const ...> and never change
// afterwards; a list of mixed items tells them apart by CachedType.
#include "app/model/Category.h"
#include "app/model/Version.h"
#include "platform/core/EnumNames.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Velmoro::Engine::Ver_2 {

// The concrete kind of an item; EmptyEntity is the home list's divider.
enum class EntityKind { Entity, Content, Collection, EmptyEntity };

class Entity {
public:
    enum class Language { Arabic = 0, English = 1, All = 2 };

    Entity() = default;

    ::Velmoro::Engine::Ver_2::Category::CategoryType Category = ::Velmoro::Engine::Ver_2::Category::CategoryType::Story;
    // Collections carry no language key and stay Arabic.
    Language ContentLanguage = Language::Arabic;
    float expandedAmount = 1;
    std::string Title;
    std::string EnglishTitle;
    std::int32_t ID = 0;
    std::string CoverImageURL;
    Velmoro::Engine::Version MinEngineVersion{2, 2, 2};
    // Revision of the content's asset archive (catalogue key "Version").
    std::int32_t EntityVersion = 0;
    // The catalogue never sets an age group; readers treat none as All.
    std::shared_ptr<const Velmoro::Engine::Filter::FilterAge> AgeGroup;
    bool IsNew = false;
    bool IsHomeListing = true;
    std::int32_t Complexity = 1;

    EntityKind CachedType() const { return cachedType; }
    // The id as at least 8 decimal digits: the item's name in paths, keys and analytics.
    std::string ID_string() const;

protected:
    explicit Entity(EntityKind kind) : cachedType(kind) {}

private:
    EntityKind cachedType = EntityKind::Entity;
};

// The id padded with zeros to at least `digits` digits; a negative id keeps its "-" in front.
std::string PadID(std::int32_t id, int digits);

} // namespace Velmoro::Engine::Ver_2

PLATFORM_ENUM_NAMES(Velmoro::Engine::Ver_2::Entity::Language,
                    {"Arabic", Velmoro::Engine::Ver_2::Entity::Language::Arabic},
                    {"English", Velmoro::Engine::Ver_2::Entity::Language::English},
                    {"All", Velmoro::Engine::Ver_2::Entity::Language::All})
