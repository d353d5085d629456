/*
 * Paints a finished TextLayout into a single image. RenderText first settles which area the image
 * covers, then has the shared FontLibrary render each run and blends it in with the run's colour.
 * Layout positions are relative to the box, so the image's own offset is subtracted on the way in
 * and returned to the caller in offsetX and offsetY.
 */
#include "platform/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace platform::text {
namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Straight-alpha "over": glyphs of neighbouring runs (and marks) may overlap.
void Blend(Image& target, const Image& glyphs, int left, int top, Color color) {
    const float rgb[3] = {color.r, color.g, color.b};
    // Limits the loop to glyph pixels that land inside the target, which is what clips truncated
    // text. With left at -3, reading starts at glyph column 3.
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::min(glyphs.width, target.width - left), y1 = std::min(glyphs.height, target.height - top);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float coverage = glyphs.Pixel(x, y)[3] / 255.0f;
            if (coverage <= 0) continue;
            const float srcA = coverage * std::clamp(color.a, 0.0f, 1.0f);
            std::uint8_t* dst = target.Pixel(left + x, top + y);
            const float dstA = dst[3] / 255.0f;
            const float outA = srcA + dstA * (1 - srcA);
            if (outA <= 0) continue;
            // Dividing by outA keeps the stored colour free of alpha: half-covered red on an empty
            // pixel stays full red with alpha 0.5. The zero test above protects this division.
            for (int c = 0; c < 3; ++c) dst[c] = ToByte((rgb[c] * srcA + dst[c] / 255.0f * dstA * (1 - srcA)) / outA);
            dst[3] = ToByte(outA);
        }
    }
}

} // namespace

RenderedText RenderText(const TextLayout& layout) {
    RenderedText out;
    int left = 0, top = 0, right = layout.boxWidth, bottom = layout.boxHeight;
    // Unclipped text may reach past its box, so the image covers box and content together. A box
    // 100 wide with content from -20 to 120 gives an image 140 wide and offsetX -20.
    if (!layout.clipToBox && !layout.lines.empty()) {
        left = std::min(left, static_cast<int>(layout.content.x));
        top = std::min(top, static_cast<int>(layout.content.y));
        right = std::max(right, static_cast<int>(layout.content.xMax()));
        bottom = std::max(bottom, static_cast<int>(layout.content.yMax()));
    }
    if (right <= left || bottom <= top) return out;
    out.image = Image(right - left, bottom - top);
    out.offsetX = left;
    out.offsetY = top;
    FontLibrary& fonts = FontLibrary::Shared();
    for (const TextLine& line : layout.lines) {
        const int baseline = line.y + line.ascent;
        for (const GlyphRun& run : line.runs) {
            const Image glyphs = fonts.RenderRun(run.face, run.size, run.text);
            if (glyphs.Empty()) continue;
            // Subtracting the run's own ascent puts mixed sizes on one baseline: in a line of
            // ascent 30, a run of ascent 20 starts 10 pixels lower.
            Blend(out.image, glyphs, line.x + run.x - left, baseline - run.ascent - top, run.color);
        }
    }
    return out;
}

RenderedText RenderText(std::string_view text, const TextSettings& settings) {
    return RenderText(LayoutText(text, settings));
}

} // namespace platform::text
