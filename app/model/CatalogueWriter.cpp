#include "app/model/CatalogueWriter.h"

#include "app/model/JsonColorConverter.h"

namespace Velmoro::Engine::Ver_2 {
namespace {

template <typename E> nlohmann::json Names(const std::vector<E>& values) {
    nlohmann::json out = nlohmann::json::array();
    for (E v : values) out.push_back(platform::EnumToName(v));
    return out;
}

template <typename Holder> nlohmann::json ListOf(const Holder& holder) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& record : holder.list) list.push_back(CatalogueWriter::ToJson(record));
    return nlohmann::json{{"list", std::move(list)}};
}

} // namespace

nlohmann::json CatalogueWriter::ToJson(const ContentJson& r) {
    nlohmann::json j = nlohmann::json::object();
    j["ID"] = r.ID;
    j["Version"] = r.Version;
    if (r.MinEngineVersion) j["MinEngineVersion"] = *r.MinEngineVersion;
    j["Title"] = r.Title;
    j["EnglishTitle"] = r.EnglishTitle;
    j["Description"] = r.Description;
    if (r.TagsIDs) j["TagsIDs"] = *r.TagsIDs;
    if (r.SearchTagIDs) j["SearchTagIDs"] = *r.SearchTagIDs;
    j["Category"] = platform::EnumToName(r.Category);
    j["SceneCategory"] = platform::EnumToName(r.SceneCategory);
    j["CategoryData"] = r.CategoryData;
    if (r.Pillars) j["Pillars"] = Names(*r.Pillars);
    j["CoverSize"] = platform::EnumToName(r.CoverSize);
    if (r.AvailableDialects) j["AvailableDialects"] = Names(*r.AvailableDialects);
    j["IsHomeListing"] = r.IsHomeListing;
    j["IsNew"] = r.IsNew;
    j["writerName"] = r.writerName;
    j["ContentLanguage"] = platform::EnumToName(r.ContentLanguage);
    j["hasTwin"] = r.hasTwin;
    return j;
}

nlohmann::json CatalogueWriter::ToJson(const CollectionJson& r) {
    nlohmann::json j = nlohmann::json::object();
    if (r.ContentIDs) j["ContentIDs"] = *r.ContentIDs;
    j["Title"] = r.Title;
    j["ForceSort"] = r.ForceSort;
    j["IsNew"] = r.IsNew;
    j["ID"] = r.ID;
    j["IndexToInsert"] = r.IndexToInsert;
    j["Category"] = platform::EnumToName(r.Category);
    return j;
}

nlohmann::json CatalogueWriter::ToJson(const Velmoro::Engine::Tags::TagJson& r) {
    nlohmann::json j = nlohmann::json::object();
    j["ID"] = r.ID;
    j["Title"] = r.Title;
    j["BGColor"] = Velmoro::Engine::Tags::JsonColorConverter::WriteJson(r.BGColor);
    j["HasImage"] = r.HasImage;
    return j;
}

nlohmann::json CatalogueWriter::ToJson(const ContentJsonHolder& h) { return ListOf(h); }
nlohmann::json CatalogueWriter::ToJson(const CollectionJsonHolder& h) { return ListOf(h); }
nlohmann::json CatalogueWriter::ToJson(const Velmoro::Engine::Tags::TagsJsonHolder& h) { return ListOf(h); }

} // namespace Velmoro::Engine::Ver_2
