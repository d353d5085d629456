#pragma once
// Lays a label's text out in pixels: lines (word wrap to the box width), runs of one face and
// style within a line (so mixed Arabic and Latin lines draw every glyph), nine alignments, line
// spacing and overflow. Coordinates are pixels from the box's top-left corner, y downwards.
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"
#include "platform/text/FontLibrary.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// The nine anchors of a box: a label's text, a layout group's children (ui::TextAnchor).
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextOverflow {
    Wrap,     // word wrap at the box width; lines below the box still show
    Overflow, // no wrapping: lines break only at "\n" and may run past the box
    Truncate, // word wrap, only the lines that fit wholly in the box height, drawn clipped to the box
};

struct TextSettings {
    std::string font; // family, resource path or file; empty: the default fonts
    int size = 32;    // pixels
    bool bold = false;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::UpperLeft;
    TextOverflow overflow = TextOverflow::Wrap;
    float lineSpacing = 1.0f; // times the fonts' own line distance
    bool richText = false;    // parse <b>, <color=..>, <size=..>
    // Lines are laid out from the right: the line's characters are placed right to left (the
    // first character of a line is its rightmost). Wrapping still takes words in text order.
    bool rightToLeft = false;
    int width = 0; // box size in pixels; 0 = as wide (high) as the text
    int height = 0;
};

struct GlyphRun {
    std::string text; // UTF-8, in drawing order (left to right)
    FaceId face = NoFace;
    int size = 0;
    Color color;
    int x = 0; // from the line's left edge
    int width = 0;
    int ascent = 0; // of the run's font, to sit it on the line's baseline
};

struct TextLine {
    std::vector<GlyphRun> runs;
    int x = 0; // left edge in the box
    int y = 0; // top edge in the box
    int width = 0;
    int ascent = 0; // baseline = y + ascent
    int height = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int boxWidth = 0; // the box (the settings' size, or the text's where that is 0)
    int boxHeight = 0;
    Rect content; // where the lines are: x, y of the top-left corner, y downwards
    bool clipToBox = false;
};

TextLayout LayoutText(std::string_view text, const TextSettings& settings);
// The laid-out text's width and height in pixels (wrapped at settings.width when it is set).
Vector2 MeasureText(std::string_view text, const TextSettings& settings);

} // namespace platform::text

PLATFORM_ENUM_NAMES(platform::text::TextAlignment, {"UpperLeft", platform::text::TextAlignment::UpperLeft},
                    {"UpperCenter", platform::text::TextAlignment::UpperCenter},
                    {"UpperRight", platform::text::TextAlignment::UpperRight},
                    {"MiddleLeft", platform::text::TextAlignment::MiddleLeft},
                    {"MiddleCenter", platform::text::TextAlignment::MiddleCenter},
                    {"MiddleRight", platform::text::TextAlignment::MiddleRight},
                    {"LowerLeft", platform::text::TextAlignment::LowerLeft},
                    {"LowerCenter", platform::text::TextAlignment::LowerCenter},
                    {"LowerRight", platform::text::TextAlignment::LowerRight})
