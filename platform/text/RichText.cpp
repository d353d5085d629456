/*
 * Splits markup with b, color and size tags into runs of text that share one style, and reads
 * colour values. ParseRichText scans for "<...>" pairs and gives each inside to ReadTag, which
 * uses ParseColor for colour values. A stack of open tags holds the style from before each one,
 * and closing a tag restores only the property it governs. Text in brackets that is not a known
 * tag stays in the output as written.
 */
#include "platform/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform::text {
namespace {

// Returns -1 for anything that is not a hex digit, which ParseColor uses to reject the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking unsigned char keeps bytes above 0x7F within the range tolower accepts.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

enum class TagKind { Bold, Color, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    // Left empty for bold and for closing tags, so it must not be used as a style for those.
    TextStyle applied; // the style the opening tag sets up (for Color and Size, the value)
};

// One tag's inside (between "<" and ">"), or none when it is not a tag we know.
std::optional<Tag> ReadTag(std::string_view inside, const TextStyle& current) {
    // Tag names match in any case. Lowercasing keeps the length, so offsets found in tag also fit
    // inside, from which the values are cut.
    const std::string tag = Lower(inside);
    if (tag == "b") return Tag{TagKind::Bold, false, {}};
    if (tag == "/b") return Tag{TagKind::Bold, true, {}};
    if (tag == "/color") return Tag{TagKind::Color, true, {}};
    if (tag == "/size") return Tag{TagKind::Size, true, {}};
    if (tag.rfind("color=", 0) == 0) {
        std::string_view value = inside.substr(6);
        // Quotes are removed only as a matching pair: "#F00" in double or single quotes becomes
        // #F00.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        auto color = ParseColor(value);
        if (!color) return std::nullopt;
        // Starts from the current style, so a colour change keeps the bold and size already in
        // force.
        TextStyle style = current;
        style.color = color;
        return Tag{TagKind::Color, false, style};
    }
    if (tag.rfind("size=", 0) == 0) {
        const std::string_view value = inside.substr(5);
        int size = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must fill the whole value and lie in 1 to 2048. "20" passes, while "20px",
        // "0" and a quoted number make the tag plain text.
        if (error != std::errc{} || end != value.data() + value.size() || size <= 0 || size > 2048) return std::nullopt;
        TextStyle style = current;
        style.size = size;
        return Tag{TagKind::Size, false, style};
    }
    return std::nullopt;
}

} // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        // Only #RGB, #RRGGBB and #RRGGBBAA are accepted; other lengths give no colour.
        if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        int digits[8] = {};
        for (size_t i = 0; i < hex.size(); ++i)
            if ((digits[i] = HexDigit(hex[i])) < 0) return std::nullopt;
        // Times 17 repeats the digit: 8 becomes 136, the same as 0x88, and F becomes 255.
        if (hex.size() == 3) return Color(digits[0] * 17 / 255.0f, digits[1] * 17 / 255.0f, digits[2] * 17 / 255.0f, 1);
        // Two digits form one byte: "80" is 8 * 16 + 0 = 128, about 0.502. Without a fourth pair
        // the colour is opaque.
        auto channel = [&](int i) { return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f; };
        return Color(channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : 1.0f);
    }
    static const std::pair<const char*, Color> names[] = {
        {"black", {0, 0, 0, 1}},         {"blue", {0, 0, 1, 1}},          {"cyan", {0, 1, 1, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"green", {0, 0.5f, 0, 1}},
        {"magenta", {1, 0, 1, 1}},       {"orange", {1, 0.647f, 0, 1}},   {"purple", {0.5f, 0, 0.5f, 1}},
        {"red", {1, 0, 0, 1}},           {"white", {1, 1, 1, 1}},         {"yellow", {1, 1, 0, 1}},
    };
    // Names match in any case. An empty text matches none of them and gives no colour.
    const std::string name = Lower(text);
    for (const auto& [n, c] : names)
        if (name == n) return c;
    return std::nullopt;
}

// Tags may be left open; their style then lasts to the end of the text. Empty markup gives no
// runs.
std::vector<StyledRun> ParseRichText(std::string_view markup) {
    std::vector<StyledRun> runs;
    // Each open tag remembers the style that was current before it, so closing restores it even
    // when tags of different kinds interleave.
    std::vector<std::pair<TagKind, TextStyle>> open;
    TextStyle style;
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        // Text in an unchanged style joins the last run, so "a<b></b>b" gives the single run "ab".
        if (!runs.empty() && runs.back().style == style) runs.back().text += text;
        else runs.push_back({std::string(text), style});
    };
    size_t i = 0;
    while (i < markup.size()) {
        const size_t lt = markup.find('<', i);
        if (lt == std::string_view::npos) {
            append(markup.substr(i));
            break;
        }
        append(markup.substr(i, lt - i));
        const size_t gt = markup.find('>', lt + 1);
        // Another "<" before the ">" means this "<" is a plain character.
        const size_t nextLt = markup.find('<', lt + 1);
        // In "1 < 2 <b>x" the first "<" meets another one before any ">", so it is added as text
        // and scanning resumes right after it.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            append(markup.substr(lt, 1));
            i = lt + 1;
            continue;
        }
        const auto tag = ReadTag(markup.substr(lt + 1, gt - lt - 1), style);
        if (!tag) {
            append(markup.substr(lt, gt - lt + 1));
        } else if (!tag->closing) {
            open.emplace_back(tag->kind, style);
            // Bold changes only its flag. Its applied style is empty, and assigning that would
            // lose the current colour and size.
            if (tag->kind == TagKind::Bold) style.bold = true;
            else style = tag->applied;
        } else {
            // Close the innermost tag of this kind; the styles of tags opened inside it stay.
            auto it = std::find_if(open.rbegin(), open.rend(), [&](const auto& o) { return o.first == tag->kind; });
            // A closing tag with no open partner is dropped and does not show up in the text.
            if (it != open.rend()) {
                const TextStyle before = it->second;
                // In "<color=red><b>x</color>y</b>", closing the colour restores the colour from
                // before it but leaves bold on, so y is bold without the red.
                if (tag->kind == TagKind::Bold) style.bold = before.bold;
                else if (tag->kind == TagKind::Color) style.color = before.color;
                else style.size = before.size;
                // A reverse iterator's base is one element further on, so stepping once before
                // base() gives the entry that was found.
                open.erase(std::next(it).base());
            }
        }
        i = gt + 1;
    }
    return runs;
}

} // namespace platform::text
