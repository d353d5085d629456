/*
 * Turns hex colour text into a platform colour and back. Both ReadJson overloads filter out what
 * is not text and pass the rest to FromHex, which answers bad text with white instead of an error;
 * WriteJson passes a present colour to ToHex. No colour travels as an empty optional on one side
 * and JSON null on the other.
 */
#include "app/model/JsonColorConverter.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Velmoro::Engine::Tags {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

platform::Color JsonColorConverter::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return platform::Color::White();
    // Alpha starts at 1, so six digits, which fill just the first three slots, come out opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            platform::Log::Info("Colour \"" + std::string(text) + "\": \"" + std::string(text.substr(2 * i, 2)) +
                                "\" is not a hexadecimal pair");
            return platform::Color::White();
        }
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::optional<platform::Color> JsonColorConverter::ReadJson(const std::optional<std::string_view>& token) {
    if (!token) return std::nullopt;
    return FromHex(*token);
}

std::optional<platform::Color> JsonColorConverter::ReadJson(const nlohmann::json& token) {
    if (!token.is_string()) return std::nullopt;
    return FromHex(token.get_ref<const std::string&>());
}

std::string JsonColorConverter::ToHex(const platform::Color& color) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (float channel : {color.r, color.g, color.b, color.a}) {
        // Clamping first keeps v within 0 to 255, so both halves index inside digits: 0.5 becomes
        // 127.5, rounds to 128 and gives "80".
        const int v = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        out.push_back(digits[v >> 4]);
        out.push_back(digits[v & 15]);
    }
    return out;
}

nlohmann::json JsonColorConverter::WriteJson(const std::optional<platform::Color>& color) {
    if (!color) return nullptr;
    return ToHex(*color);
}

} // namespace Velmoro::Engine::Tags
