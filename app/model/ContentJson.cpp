#include "app/model/ContentJson.h"

#include "app/model/CatalogueHooks.h"
#include "app/model/ContentServer.h"

namespace Velmoro::Engine::Ver_2 {

ContentURLBases ContentURLBases::Current() { return {ContentServer::AssetsCloud(), CatalogueHooks::Platform()}; }

namespace {

template <typename Record> Content ConvertRecord(Record&& record, const ContentURLBases& bases) {
    Content c;
    const std::int32_t id = record.ID;
    RecordFields::ToEntity(std::forward<Record>(record), c, id, ContentFields);

    const std::string base = bases.ContentAssetsCloud + c.ID_string();
    c.CoverImageURL = base + "/Image_Cover.jpg";
    c.LandingPageImageURL = base + "/Image_Landing.jpg";
    c.AssetBundleURL = base + "/" + bases.PlatformFolder + "/AssetsBundle";
    // A song's video sits beside its images; whatever the record said is dropped.
    if (c.SceneCategory == Category::CategoryType::Song) c.CategoryData = base + "/Video.mp4";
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
    RecordFields::ToRecord(c, r, ContentFields);
    return r;
}

} // namespace Velmoro::Engine::Ver_2
