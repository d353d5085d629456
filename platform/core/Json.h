#pragma once
// Reading JSON that comes from outside (archives, prefabs, answers from servers, settings files).
// The parser itself keeps no recursion, but copying, dumping and walking a parsed value do, so a
// few kilobytes nested a hundred thousand levels deep would overflow the stack long after the
// parse succeeded. Every such text is therefore read here, and one nested deeper than
// kMaxJsonDepth is refused before it becomes a value. The catalogue's own reader has the same
// limit.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr size_t kMaxJsonDepth = 1024;

// Thrown by ReadJson for a text that is no JSON or nests too deep.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The deepest nesting of arrays and objects in text (brackets inside strings do not count),
// stopping as soon as it passes limit. Costs one pass over the bytes and no memory.
size_t JsonNestingDepth(std::string_view text, size_t limit = kMaxJsonDepth);

// Parses text; on any failure returns a discarded value and, when error is given, says why
// ("nested too deep (more than 1024 levels)" for a deep one).
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr);
nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string* error = nullptr);

// The same, throwing JsonReadError with the reason instead.
nlohmann::json ReadJson(std::string_view text);

// A file's bytes as the text the readers above take.
inline std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace platform
