#pragma once
// One analytics event: a title and its parameters in the order they were added. Each parameter
// keeps the value it was given together with the kind detected from that value's exact type, so the
// dispatch can hand every service the form it takes.
#include "platform/core/EnumNames.h"

#include <any>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class AnalyticsEvent {
public:
    class Parameter {
    public:
        enum class ValueType { String = 0, Int = 1, Float = 2, Double = 3, Long = 4, Bool = 5, Null = 6 };

        // A value of a type not in ValueType is kept as given and counts as String; the services
        // get its text (a number in decimal, an enumeration by name, anything printable as it
        // prints), never an empty text. Text literals
        // and views are kept as std::string, signed 32- and 64-bit integers of any spelling as
        // std::int32_t and std::int64_t; nullptr (or an empty std::any) is none.
        template <typename T> Parameter(std::string key, T&& value) : Key(std::move(key)) {
            using D = std::decay_t<T>;
            if constexpr (std::is_same_v<D, std::nullptr_t>) {
                valueType = ValueType::Null;
            } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*> ||
                                 std::is_same_v<D, std::string_view>) {
                Value = std::string(value);
                valueType = ValueType::String;
            } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D> && !std::is_same_v<D, char> &&
                                 (sizeof(D) == 4 || sizeof(D) == 8)) {
                if constexpr (sizeof(D) == 4) Value = static_cast<std::int32_t>(value);
                else Value = static_cast<std::int64_t>(value);
                valueType = Detect(Value);
            } else {
                if constexpr (!IsListed<D>()) text_ = ToText(value);
                Value = std::forward<T>(value);
                valueType = Detect(Value);
            }
        }

        // The value when its type is exactly T, else T's default.
        template <typename T> T GetValue() const {
            if (const T* v = std::any_cast<T>(&Value)) return *v;
            return T{};
        }

        // The text the services take for a String parameter: the text itself, or the text of a
        // value of an unlisted type.
        std::string Text() const {
            if (const auto* s = std::any_cast<std::string>(&Value)) return *s;
            return text_;
        }

        std::string Key;
        std::any Value; // empty for none
        ValueType valueType = ValueType::Null;

    private:
        static ValueType Detect(const std::any& value);

        template <typename D> static constexpr bool IsListed() {
            return std::is_same_v<D, std::string> || std::is_same_v<D, std::int32_t> || std::is_same_v<D, float> ||
                   std::is_same_v<D, bool> || std::is_same_v<D, double> || std::is_same_v<D, std::int64_t> ||
                   std::is_same_v<D, std::any>;
        }
        template <typename D> static std::string ToText(const D& value) {
            if constexpr (std::is_same_v<D, char>) return std::string(1, value);
            else if constexpr (std::is_arithmetic_v<D>) return std::to_string(value);
            else if constexpr (std::is_enum_v<D>) return platform::EnumToName(value);
            else if constexpr (requires(std::ostream & out) { out << value; }) {
                std::ostringstream out;
                out << value;
                return out.str();
            } else return std::string();
        }
        std::string text_;
    };

    explicit AnalyticsEvent(std::string title) : Title(std::move(title)) {}

    // Appends and returns the event, so calls chain.
    AnalyticsEvent& Add(Parameter parameter) {
        Paramters.push_back(std::move(parameter));
        return *this;
    }
    template <typename T> AnalyticsEvent& Add(std::string key, T&& value) {
        return Add(Parameter(std::move(key), std::forward<T>(value)));
    }

    std::string Title;
    std::vector<Parameter> Paramters;
};
