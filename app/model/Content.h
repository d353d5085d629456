#pragma once
// One catalogue item: a story, song, activity or streamed video.
#include "app/model/DialectType.h"
#include "app/model/Entity.h"

#include <vector>

namespace Velmoro::Engine::Ver_2 {

class Content : public Entity {
public:
    enum class CoverSizeType { Square = 0, Landscape = 1, Portrait = 2 };
    enum class PillarType { Knowledge = 0, Imagination = 1, Responsibility = 2 };

    Content() : Entity(EntityKind::Content) {}

    // Which player opens the item and which files its download stores; Category is only the list section.
    Category::CategoryType SceneCategory = Category::CategoryType::Story;
    std::vector<PillarType> Pillars;
    CoverSizeType CoverSize = CoverSizeType::Square;
    bool AnimatedCover = false;
    // An activity's kind, a song's video URL, or a streamed video's id at the hosting service.
    std::string CategoryData;
    std::vector<std::int32_t> TagsIDs;
    std::vector<std::int32_t> SearchTagIDs;
    std::string Description;
    std::vector<DialectType> AvailableDialects;
    std::string LandingPageImageURL;
    std::string AssetBundleURL;
    std::string writerName;
    bool hasTwin = false;
};

using ContentPtr = std::shared_ptr<const Content>;

} // namespace Velmoro::Engine::Ver_2

PLATFORM_ENUM_NAMES(Velmoro::Engine::Ver_2::Content::CoverSizeType,
                    {"Square", Velmoro::Engine::Ver_2::Content::CoverSizeType::Square},
                    {"Landscape", Velmoro::Engine::Ver_2::Content::CoverSizeType::Landscape},
                    {"Portrait", Velmoro::Engine::Ver_2::Content::CoverSizeType::Portrait})
PLATFORM_ENUM_NAMES(Velmoro::Engine::Ver_2::Content::PillarType,
                    {"Knowledge", Velmoro::Engine::Ver_2::Content::PillarType::Knowledge},
                    {"Imagination", Velmoro::Engine::Ver_2::Content::PillarType::Imagination},
                    {"Responsibility", Velmoro::Engine::Ver_2::Content::PillarType::Responsibility})
