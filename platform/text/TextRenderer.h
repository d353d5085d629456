#pragma once
// Draws laid-out text into a CPU image: the glyphs' coverage becomes alpha, each run takes its
// colour. Labels cache the image and upload it as a texture, so this runs only when a label's
// text or style changes.
#include <cstddef> // before Image.h, which uses size_t without including it

#include "platform/core/Image.h"
#include "platform/text/TextLayout.h"

#include <string_view>

namespace platform::text {

struct RenderedText {
    Image image;
    // Where the image's top-left corner lies relative to the box's top-left corner. Text that
    // overflows its box makes the image larger than the box (then an offset can be negative);
    // truncated text is clipped to the box.
    int offsetX = 0;
    int offsetY = 0;
};

RenderedText RenderText(const TextLayout& layout);
RenderedText RenderText(std::string_view text, const TextSettings& settings);

} // namespace platform::text
