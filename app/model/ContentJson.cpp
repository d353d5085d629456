#include "app/model/ContentJson.h"

#include "app/model/CatalogueFormatError.h"
#include "app/model/CatalogueHooks.h"
#include "app/model/ContentServer.h"

namespace Velmoro::Engine::Ver_2 {

ContentURLBases ContentURLBases::Current() { return {ContentServer::AssetsCloud(), CatalogueHooks::Platform()}; }

namespace {

template <typename T> T Required(std::optional<T>&& value, int id, const char* key) {
    if (!value) throw CatalogueFormatError("content " + std::to_string(id) + " lacks the required key \"" + key + "\"");
    return std::move(*value);
}

template <typename Record> Content ConvertRecord(Record&& record, const ContentURLBases& bases) {
    Content c;
    c.ID = record.ID;
    c.EntityVersion = record.Version;
    if (!record.MinEngineVersion)
        throw CatalogueFormatError("content " + std::to_string(record.ID) +
                                   " lacks the required key \"MinEngineVersion\"");
    c.MinEngineVersion = Velmoro::Engine::Version(*record.MinEngineVersion);
    c.Title = std::forward<Record>(record).Title;
    c.EnglishTitle = std::forward<Record>(record).EnglishTitle;
    c.Description = std::forward<Record>(record).Description;
    c.TagsIDs = Required(std::optional(std::forward<Record>(record).TagsIDs), record.ID, "TagsIDs");
    c.SearchTagIDs = Required(std::optional(std::forward<Record>(record).SearchTagIDs), record.ID, "SearchTagIDs");
    c.Category = record.Category;
    c.SceneCategory = record.SceneCategory;
    c.CategoryData = std::forward<Record>(record).CategoryData;
    c.IsNew = record.IsNew;
    c.hasTwin = record.hasTwin;
    c.Pillars = Required(std::optional(std::forward<Record>(record).Pillars), record.ID, "Pillars");
    c.CoverSize = record.CoverSize;
    if (record.AvailableDialects) c.AvailableDialects = *std::forward<Record>(record).AvailableDialects;

    const std::string base = bases.ContentAssetsCloud + c.ID_string();
    c.CoverImageURL = base + "/Image_Cover.jpg";
    c.LandingPageImageURL = base + "/Image_Landing.jpg";
    c.AssetBundleURL = base + "/" + bases.PlatformFolder + "/AssetsBundle";
    // A song's video sits beside its images; whatever the record said is dropped.
    if (c.SceneCategory == Category::CategoryType::Song) c.CategoryData = base + "/Video.mp4";

    c.IsHomeListing = record.IsHomeListing;
    c.writerName = std::forward<Record>(record).writerName;
    c.ContentLanguage = record.ContentLanguage;
    return c;
}

} // namespace

Content ContentJson::Convert(const ContentJson& record) { return ConvertRecord(record, ContentURLBases::Current()); }
Content ContentJson::Convert(const ContentJson& record, const ContentURLBases& bases) {
    return ConvertRecord(record, bases);
}
Content ContentJson::Convert(ContentJson&& record, const ContentURLBases& bases) {
    return ConvertRecord(std::move(record), bases);
}

ContentJson ContentJson::Convert(const Content& c) {
    ContentJson r;
    r.ID = c.ID;
    r.Version = c.EntityVersion;
    r.MinEngineVersion = c.MinEngineVersion.ToString();
    r.Title = c.Title;
    r.EnglishTitle = c.EnglishTitle;
    r.Description = c.Description;
    r.TagsIDs = c.TagsIDs;
    r.SearchTagIDs = c.SearchTagIDs;
    r.Category = c.Category;
    r.SceneCategory = c.SceneCategory;
    r.CategoryData = c.CategoryData;
    r.Pillars = c.Pillars;
    r.CoverSize = c.CoverSize;
    r.AvailableDialects = c.AvailableDialects;
    r.IsHomeListing = c.IsHomeListing;
    r.IsNew = c.IsNew;
    r.writerName = c.writerName;
    r.ContentLanguage = c.ContentLanguage;
    r.hasTwin = c.hasTwin;
    return r;
}

} // namespace Velmoro::Engine::Ver_2
