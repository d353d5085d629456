#pragma once
// A record of the contents file, as the file has it, and its conversion into a Content. Fields are
// named after the file's keys. A required key that the file lacks stays empty here and fails the
// conversion.
#include "app/model/Content.h"
#include "app/model/RecordFields.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmoro::Engine::Ver_2 {

// What a content's URLs are derived from; Current() is read once per file on the main thread,
// before the parse starts on its worker.
struct ContentURLBases {
    std::string ContentAssetsCloud; // ContentRepository::ContentAssetsCloud()
    std::string PlatformFolder;     // "Android", "iOS", or empty on any other platform
    static ContentURLBases Current();
};

struct ContentJson {
    std::int32_t ID = 0;
    std::int32_t Version = 0;
    std::optional<std::string> MinEngineVersion; // required
    std::string Title;
    std::string EnglishTitle;
    std::string Description;
    std::optional<std::vector<std::int32_t>> TagsIDs;      // required
    std::optional<std::vector<std::int32_t>> SearchTagIDs; // required
    ::Velmoro::Engine::Ver_2::Category::CategoryType Category = ::Velmoro::Engine::Ver_2::Category::CategoryType::Story;
    ::Velmoro::Engine::Ver_2::Category::CategoryType SceneCategory =
        ::Velmoro::Engine::Ver_2::Category::CategoryType::Story;
    std::string CategoryData;
    std::optional<std::vector<Content::PillarType>> Pillars; // required
    Content::CoverSizeType CoverSize = Content::CoverSizeType::Square;
    std::optional<std::vector<DialectType>> AvailableDialects; // absent: the content's empty list
    bool IsHomeListing = true;
    bool IsNew = false;
    std::string writerName;
    Entity::Language ContentLanguage = Entity::Language::Arabic;
    bool hasTwin = false;

    // Throws CatalogueFormatError for a missing required key and VersionFormatError for a
    // "MinEngineVersion" that does not parse.
    static Content Convert(const ContentJson& record);
    static Content Convert(const ContentJson& record, const ContentURLBases& bases);
    static Content Convert(ContentJson&& record, const ContentURLBases& bases);
    // The same, made where it is kept: a file's reader makes thousands.
    static std::shared_ptr<const Content> ConvertShared(ContentJson&& record, const ContentURLBases& bases);
    // Back into a record (authoring; the demo catalogue).
    static ContentJson Convert(const Content& content);
};

// The contents file's keys; the URLs are derived from the ID and the bases, and a song's
// CategoryData is its video's URL.
inline constexpr auto ContentFields = [] {
    using namespace RecordFields;
    using R = ContentJson;
    return std::tuple{Describe("ID", &R::ID, &Content::ID, Same{}),
                      Describe("Version", &R::Version, &Content::EntityVersion, Same{}),
                      Describe("MinEngineVersion", &R::MinEngineVersion, &Content::MinEngineVersion, EngineVersion{}),
                      Describe("Title", &R::Title, &Content::Title, Same{}),
                      Describe("EnglishTitle", &R::EnglishTitle, &Content::EnglishTitle, Same{}),
                      Describe("Description", &R::Description, &Content::Description, Same{}),
                      Describe("TagsIDs", &R::TagsIDs, &Content::TagsIDs, Required{}),
                      Describe("SearchTagIDs", &R::SearchTagIDs, &Content::SearchTagIDs, Required{}),
                      Describe("Category", &R::Category, &Content::Category, Same{}),
                      Describe("SceneCategory", &R::SceneCategory, &Content::SceneCategory, Same{}),
                      Describe("CategoryData", &R::CategoryData, &Content::CategoryData, Same{}),
                      Describe("Pillars", &R::Pillars, &Content::Pillars, Required{}),
                      Describe("CoverSize", &R::CoverSize, &Content::CoverSize, Same{}),
                      Describe("AvailableDialects", &R::AvailableDialects, &Content::AvailableDialects, OrEmpty{}),
                      Describe("IsHomeListing", &R::IsHomeListing, &Content::IsHomeListing, Same{}),
                      Describe("IsNew", &R::IsNew, &Content::IsNew, Same{}),
                      Describe("writerName", &R::writerName, &Content::writerName, Same{}),
                      Describe("ContentLanguage", &R::ContentLanguage, &Content::ContentLanguage, Same{}),
                      Describe("hasTwin", &R::hasTwin, &Content::hasTwin, Same{})};
}();

struct ContentJsonHolder {
    std::vector<ContentJson> list;
};

} // namespace Velmoro::Engine::Ver_2
