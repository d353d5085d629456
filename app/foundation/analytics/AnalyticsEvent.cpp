#include "app/foundation/analytics/AnalyticsEvent.h"

AnalyticsEvent::Parameter::ValueType AnalyticsEvent::Parameter::Detect(const std::any& value) {
    if (!value.has_value()) return ValueType::Null;
    const std::type_info& t = value.type();
    // The order of the tests does not matter for exact types; it is kept as the kinds are listed.
    if (t == typeid(std::string)) return ValueType::String;
    if (t == typeid(std::int32_t)) return ValueType::Int;
    if (t == typeid(float)) return ValueType::Float;
    if (t == typeid(bool)) return ValueType::Bool;
    if (t == typeid(double)) return ValueType::Double;
    if (t == typeid(std::int64_t)) return ValueType::Long;
    return ValueType::String;
}
