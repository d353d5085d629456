#pragma once
// Colours of the tags file: "#RRGGBB" or "#RRGGBBAA" (the "#" optional) in, 8 upper-case hex digits
// out.
#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Velmoro::Engine::Tags {

class JsonColorConverter {
public:
    // Six digits give an opaque colour, eight give one with alpha; any other length gives white,
    // and a pair that is not hexadecimal is logged and gives white.
    static platform::Color FromHex(std::string_view text);
    // A text token gives FromHex of it; null or any other token (passed as none) gives no colour.
    static std::optional<platform::Color> ReadJson(const std::optional<std::string_view>& token);
    static std::optional<platform::Color> ReadJson(const nlohmann::json& token);
    // Red, green, blue, alpha as 8 upper-case hex digits without "#"; no colour as null.
    static nlohmann::json WriteJson(const std::optional<platform::Color>& color);
    static std::string ToHex(const platform::Color& color);
};

} // namespace Velmoro::Engine::Tags
