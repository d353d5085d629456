/*
 * Turns catalogue records into JSON by walking the key table of each record type, so no record key
 * is spelled out here. A holder goes through ListOf, which calls ToJson for each record; that runs
 * WriteRecord, where overload resolution picks the WriteValue for each member's type.
 */
#include "app/model/CatalogueWriter.h"

#include "app/model/JsonColorConverter.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Velmoro::Engine::Ver_2 {
namespace {

// Starts from an explicit array so that an empty vector is written as [] and not as null, which a
// default json would be.
template <typename E> nlohmann::json Names(const std::vector<E>& values) {
    nlohmann::json out = nlohmann::json::array();
    for (E v : values) out.push_back(platform::EnumToName(v));
    return out;
}

// One member of a record under its key, by the member's type: enumerations by value name, absent
// optionals left out, and no colour written as null.
void WriteValue(nlohmann::json& j, const std::string& key, std::int32_t v) { j[key] = v; }
// Without this overload a bool would be promoted to std::int32_t and written as 1 or 0.
void WriteValue(nlohmann::json& j, const std::string& key, bool v) { j[key] = v; }
void WriteValue(nlohmann::json& j, const std::string& key, const std::string& v) { j[key] = v; }
// Absent and empty differ: no value leaves the key out, while an empty string is still written as
// "".
void WriteValue(nlohmann::json& j, const std::string& key, const std::optional<std::string>& v) {
    if (v) j[key] = *v;
}
void WriteValue(nlohmann::json& j, const std::string& key, const std::optional<std::vector<std::int32_t>>& v) {
    if (v) j[key] = *v;
}
template <typename E>
requires std::is_enum_v<E>
void WriteValue(nlohmann::json& j, const std::string& key, E v) { j[key] = platform::EnumToName(v); }
template <typename E>
requires std::is_enum_v<E>
void WriteValue(nlohmann::json& j, const std::string& key, const std::optional<std::vector<E>>& v) {
    if (v) j[key] = Names(*v);
}
void WriteValue(nlohmann::json& j, const std::string& key, const std::optional<platform::Color>& v) {
    j[key] = Velmoro::Engine::Tags::JsonColorConverter::WriteJson(v);
}

// A member type without a matching WriteValue fails to compile here, so a new kind of field needs
// its overload first.
template <typename Record, typename Fields> nlohmann::json WriteRecord(const Record& r, const Fields& fields) {
    nlohmann::json j = nlohmann::json::object();
    RecordFields::ForEach(fields, [&](const auto& field) { WriteValue(j, std::string(field.key), r.*field.record); });
    return j;
}

template <typename Holder> nlohmann::json ListOf(const Holder& holder) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& record : holder.list) list.push_back(CatalogueWriter::ToJson(record));
    // The inner pair starts with a string, so the braces build an object with the key "list", not
    // a nested array.
    return nlohmann::json{{"list", std::move(list)}};
}

} // namespace

nlohmann::json CatalogueWriter::ToJson(const ContentJson& r) { return WriteRecord(r, ContentFields); }
nlohmann::json CatalogueWriter::ToJson(const CollectionJson& r) { return WriteRecord(r, CollectionFields); }
nlohmann::json CatalogueWriter::ToJson(const Velmoro::Engine::Tags::TagJson& r) {
    return WriteRecord(r, Velmoro::Engine::Tags::TagFields);
}

nlohmann::json CatalogueWriter::ToJson(const ContentJsonHolder& h) { return ListOf(h); }
nlohmann::json CatalogueWriter::ToJson(const CollectionJsonHolder& h) { return ListOf(h); }
nlohmann::json CatalogueWriter::ToJson(const Velmoro::Engine::Tags::TagsJsonHolder& h) { return ListOf(h); }

} // namespace Velmoro::Engine::Ver_2
