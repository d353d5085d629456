#pragma once
// Rich-text markup of labels: <b>..</b>, <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>
// ..</color>, and <size=N>..</size> (N in pixels). Tags nest. Anything that is not one of these
// tags is text: an unknown tag, a malformed value, a "<" without ">" and a stray ">" are shown
// as written. A closing tag with nothing open is dropped.
#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

struct TextStyle {
    bool bold = false;
    std::optional<Color> color; // none: the label's colour
    std::optional<int> size;    // none: the label's size
    bool operator==(const TextStyle&) const = default;
};

struct StyledRun {
    std::string text;
    TextStyle style;
    bool operator==(const StyledRun&) const = default;
};

// Adjacent text of the same style comes back as one run; an empty text gives no runs.
std::vector<StyledRun> ParseRichText(std::string_view markup);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (black, blue, cyan, gray, grey, green,
// magenta, orange, purple, red, white, yellow); none when it is neither.
std::optional<Color> ParseColor(std::string_view text);

} // namespace platform::text
