/*
 * Puts a one-pass nesting scan in front of nlohmann's parser, so that text too deep to handle
 * recursively is refused before a value exists. Both parse functions share one template and report
 * failure as a discarded value, which ReadJson turns into an exception.
 */
#include "platform/core/Json.h"

namespace platform {

size_t JsonNestingDepth(std::string_view text, size_t limit) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // An escaped quote must not end the string: in "a\"[" the bracket still counts as
            // text.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                // One level past the limit settles the matter: at 1024 the scan stops on the
                // 1025th open bracket.
                if (deepest > limit) return deepest;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Unmatched closers are ignored, which keeps the unsigned depth from wrapping below
            // zero.
            --depth;
        }
    }
    return deepest;
}

namespace {

std::string TooDeep() { return "nested too deep (more than " + std::to_string(kMaxJsonDepth) + " levels)"; }

template <typename Json> Json Parse(std::string_view text, std::string* error) {
    if (JsonNestingDepth(text) > kMaxJsonDepth) {
        if (error) *error = TooDeep();
        return Json(Json::value_t::discarded);
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number beyond a double's range is the library's out_of_range.
        if (error) *error = e.what();
        return Json(Json::value_t::discarded);
    }
}

} // namespace

nlohmann::json ParseJson(std::string_view text, std::string* error) { return Parse<nlohmann::json>(text, error); }

nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<nlohmann::ordered_json>(text, error);
}

nlohmann::json ReadJson(std::string_view text) {
    std::string error;
    auto j = ParseJson(text, &error);
    if (j.is_discarded()) throw JsonReadError(error);
    return j;
}

} // namespace platform
