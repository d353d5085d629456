#pragma once
// One description per catalogue record: each field once, as the file's key, the record's member,
// the entity's member and the rule that carries the value between the two. The reader, the writer
// and both conversions walk the same description, so a field is added in one place.
#include "app/model/CatalogueFormatError.h"
#include "app/model/Version.h"
#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace Velmoro::Engine::Ver_2::RecordFields {

// The value is the same on both sides.
struct Same {
    template <typename V> static decltype(auto) ToEntity(V&& value, std::int32_t, std::string_view) {
        return std::forward<V>(value);
    }
    template <typename V> static const V& ToRecord(const V& value) { return value; }
};

// Absent from the file is absent here; the entity must have it: the conversion fails without it.
struct Required {
    template <typename V> static V ToEntity(std::optional<V>&& value, std::int32_t id, std::string_view key) {
        if (!value) Missing(id, key);
        return std::move(*value);
    }
    template <typename V> static V ToEntity(const std::optional<V>& value, std::int32_t id, std::string_view key) {
        if (!value) Missing(id, key);
        return *value;
    }
    template <typename V> static std::optional<V> ToRecord(const V& value) { return value; }
    [[noreturn]] static void Missing(std::int32_t id, std::string_view key) {
        throw CatalogueFormatError("content " + std::to_string(id) + " lacks the required key \"" + std::string(key) +
                                   "\"");
    }
};

// Absent from the file is the entity's empty list.
struct OrEmpty {
    template <typename V> static V ToEntity(std::optional<V>&& value, std::int32_t, std::string_view) {
        return value ? std::move(*value) : V{};
    }
    template <typename V> static V ToEntity(const std::optional<V>& value, std::int32_t, std::string_view) {
        return value ? *value : V{};
    }
    template <typename V> static std::optional<V> ToRecord(const V& value) { return value; }
};

// Required, and written as a version text: a text that does not parse fails the conversion.
struct EngineVersion {
    static Velmoro::Engine::Version ToEntity(const std::optional<std::string>& value, std::int32_t id,
                                             std::string_view key) {
        if (!value) Required::Missing(id, key);
        return Velmoro::Engine::Version(*value);
    }
    static std::optional<std::string> ToRecord(const Velmoro::Engine::Version& value) { return value.ToString(); }
};

// No colour in the file is a transparent black.
struct ColorOrClear {
    static platform::Color ToEntity(const std::optional<platform::Color>& value, std::int32_t, std::string_view) {
        return value.value_or(platform::Color(0, 0, 0, 0));
    }
    static std::optional<platform::Color> ToRecord(const platform::Color& value) { return value; }
};

template <typename Record, typename RecordValue, typename EntityOwner, typename EntityValue, typename Rule>
struct Field {
    std::string_view key;
    RecordValue Record::*record;
    EntityValue EntityOwner::*entity;
    Rule rule;
};

template <typename Record, typename RecordValue, typename EntityOwner, typename EntityValue, typename Rule>
constexpr auto Describe(std::string_view key, RecordValue Record::*record, EntityValue EntityOwner::*entity,
                        Rule rule) {
    return Field<Record, RecordValue, EntityOwner, EntityValue, Rule>{key, record, entity, rule};
}

// The entity from a record (moved from when the record is an rvalue), field by field in the
// description's order; id names the record in a conversion's error.
template <typename Entity, typename Record, typename Fields>
void ToEntity(Record&& record, Entity& entity, std::int32_t id, const Fields& fields) {
    std::apply(
        [&](const auto&... field) {
            ((entity.*field.entity =
                  decltype(field.rule)::ToEntity(std::forward<Record>(record).*field.record, id, field.key)),
             ...);
        },
        fields);
}

template <typename Record, typename Entity, typename Fields>
void ToRecord(const Entity& entity, Record& record, const Fields& fields) {
    std::apply(
        [&](const auto&... field) {
            ((record.*field.record = decltype(field.rule)::ToRecord(entity.*field.entity)), ...);
        },
        fields);
}

// Calls onField(field) for the field of this key; false when the description has none.
template <typename Fields, typename OnField>
bool ForKey(std::string_view key, const Fields& fields, OnField&& onField) {
    return std::apply(
        [&](const auto&... field) { return ((key == field.key ? (onField(field), true) : false) || ...); }, fields);
}

template <typename Fields, typename OnField> void ForEach(const Fields& fields, OnField&& onField) {
    std::apply([&](const auto&... field) { (onField(field), ...); }, fields);
}

} // namespace Velmoro::Engine::Ver_2::RecordFields
