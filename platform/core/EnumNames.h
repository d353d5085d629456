#pragma once
// Names of enumeration values, for stored preferences and prefab fields that keep an enumeration
// by its value name. Declare a table once per enumeration, next to it:
//   PLATFORM_ENUM_NAMES(DialectType, {"Fos7a", DialectType::Fos7a}, {"Masri", DialectType::Masri})
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <typename E> struct EnumNames {
    static constexpr bool known = false;
    static const std::vector<std::pair<std::string_view, E>>& Table() {
        static const std::vector<std::pair<std::string_view, E>> empty;
        return empty;
    }
};

// The value's declared name, or its number (as a text) when it has none.
template <typename E> std::string EnumToName(E value) {
    for (const auto& [name, v] : EnumNames<E>::Table())
        if (v == value) return std::string(name);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// The value of exactly this name (case-sensitive), if there is one.
template <typename E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [n, v] : EnumNames<E>::Table())
        if (n == name) return v;
    return std::nullopt;
}

} // namespace platform

#define PLATFORM_ENUM_NAMES(E, ...)                                                      \
    template <> struct platform::EnumNames<E> {                                          \
        static constexpr bool known = true;                                              \
        static const std::vector<std::pair<std::string_view, E>>& Table() {              \
            static const std::vector<std::pair<std::string_view, E>> table{__VA_ARGS__}; \
            return table;                                                                \
        }                                                                                \
    };
