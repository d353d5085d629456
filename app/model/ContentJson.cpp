/*
 * Builds Contents from file records and back through the ContentFields table, then adds the URLs
 * that no key holds. The public overloads differ in where the bases come from, whether the record
 * is moved from and where the Content is created.
 */
#include "app/model/ContentJson.h"

#include "app/model/CatalogueHooks.h"
#include "app/model/ContentServer.h"

#include <string_view>

namespace Velmoro::Engine::Ver_2 {

ContentURLBases ContentURLBases::Current() { return {ContentServer::AssetsCloud(), CatalogueHooks::Platform()}; }

namespace {

template <typename Record> void ConvertRecord(Record&& record, const ContentURLBases& bases, Content& c) {
    const std::int32_t id = record.ID;
    RecordFields::ToEntity(std::forward<Record>(record), c, id, ContentFields);

    // Each URL is written once into its own string: ten thousand contents make every temporary count.
    const std::string padded = c.ID_string();
    // For ID 12 the cover becomes the base, "00000012" and "/Image_Cover.jpg"; the base must
    // already end in a slash. This runs after ToEntity because it needs the ID and SceneCategory
    // set.
    const auto url = [&](std::string& out, std::string_view middle, std::string_view tail) {
        out.clear();
        out.reserve(bases.ContentAssetsCloud.size() + padded.size() + middle.size() + tail.size());
        out.append(bases.ContentAssetsCloud).append(padded).append(middle).append(tail);
    };
    url(c.CoverImageURL, "", "/Image_Cover.jpg");
    url(c.LandingPageImageURL, "", "/Image_Landing.jpg");
    // The joined folder is a temporary that lives until the call ends, long enough for the
    // string_view.
    url(c.AssetBundleURL, "/" + bases.PlatformFolder, "/AssetsBundle");
    // A song's video sits beside its images; whatever the record said is dropped.
    if (c.SceneCategory == Category::CategoryType::Song) url(c.CategoryData, "", "/Video.mp4");
}

template <typename Record> Content ConvertRecord(Record&& record, const ContentURLBases& bases) {
    Content c;
    ConvertRecord(std::forward<Record>(record), bases, c);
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
// Fills the object while it is still mutable and hands it out as const.
std::shared_ptr<const Content> ContentJson::ConvertShared(ContentJson&& record, const ContentURLBases& bases) {
    auto content = std::make_shared<Content>();
    ConvertRecord(std::move(record), bases, *content);
    return content;
}

// The cover, landing and bundle URLs have no key and are not kept. A song's CategoryData goes back
// as its video URL, which the next conversion derives afresh.
ContentJson ContentJson::Convert(const Content& c) {
    ContentJson r;
    RecordFields::ToRecord(c, r, ContentFields);
    return r;
}

} // namespace Velmoro::Engine::Ver_2
