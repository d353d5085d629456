/*
 * Builds new pictures out of old ones by copying RGBA bytes, a whole row or a pixel at a time.
 * Callers count y from the bottom while Image stores its rows from the top, so a texture y goes
 * through Row before it reaches Pixel. The copies check no bounds themselves, so the block
 * functions first clamp their ranges to the pictures. Expanded places its source through
 * WriteBlock; the other public functions each do their own copying.
 */
#include "platform/render/ImageTools.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::ImageTools {

namespace {

// Clamping comes first because converting a float outside 0..255 to a byte is undefined. Adding a
// half rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t Byte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The image row (top to bottom) of a texture row y (bottom to top).
int Row(const Image& image, int y) { return image.height - 1 - y; }

} // namespace

Image Filled(int width, int height, Color color) {
    // A negative size counts as 0 and gives an empty picture, for which the loop below does not
    // run.
    Image out(std::max(0, width), std::max(0, height));
    const std::uint8_t px[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    for (size_t i = 0; i < out.rgba.size(); i += 4) std::memcpy(&out.rgba[i], px, 4);
    return out;
}

Image Expanded(const Image& source, int width, int height, Alignment alignment) {
    width = std::max(width, source.width);
    height = std::max(height, source.height);
    Image out(width, height);
    // Neither spare is negative, since the sizes were raised to the source's above. An odd spare
    // cannot be halved evenly when centring: 5 gives x = 2, which leaves 2 columns on the left and
    // 3 on the right.
    const int spareX = width - source.width, spareY = height - source.height;
    int x = 0, y = 0; // the source's bottom-left pixel, texture coordinates
    switch (alignment) {
    case Alignment::TopLeft: y = spareY; break;
    case Alignment::TopRight: x = spareX, y = spareY; break;
    case Alignment::TopCenter: x = spareX / 2, y = spareY; break;
    case Alignment::BottomLeft: break;
    case Alignment::BottomRight: x = spareX; break;
    case Alignment::BottomCenter: x = spareX / 2; break;
    }
    WriteBlock(out, source, x, y);
    return out;
}

Image Rotated90(const Image& source) {
    // Anticlockwise in texture coordinates: (x, y) goes to (h - 1 - y, x).
    Image out(source.height, source.width);
    // Each source row becomes one column. In a picture 3 wide and 2 high, the bottom-left pixel
    // (0, 0) lands at (1, 0), and the top row y = 1 fills column 0.
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* from = source.Pixel(0, Row(source, y));
        const int toX = source.height - 1 - y;
        for (int x = 0; x < source.width; ++x) std::memcpy(out.Pixel(toX, Row(out, x)), from + x * 4, 4);
    }
    return out;
}

Image FlippedVertically(const Image& source) {
    Image out(source.width, source.height);
    const size_t stride = static_cast<size_t>(source.width) * 4;
    for (int r = 0; r < source.height; ++r)
        std::memcpy(&out.rgba[r * stride], &source.rgba[(source.height - 1 - r) * stride], stride);
    return out;
}

Image FlippedHorizontally(const Image& source) {
    Image out(source.width, source.height);
    for (int r = 0; r < source.height; ++r)
        for (int x = 0; x < source.width; ++x) std::memcpy(out.Pixel(source.width - 1 - x, r), source.Pixel(x, r), 4);
    return out;
}

Image AlphaInverted(const Image& source) {
    Image out = source;
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = static_cast<std::uint8_t>(255 - out.rgba[i]);
    return out;
}

Image Cropped(const Image& source, int x, int y, int width, int height) {
    const int x0 = std::clamp(x, 0, source.width), y0 = std::clamp(y, 0, source.height);
    // The lower bound of each far edge is the near edge, so a negative size gives an empty
    // picture. The result shrinks with the clamping: x = -2 and width 5 keep columns 0 to 2, a
    // picture 3 wide.
    const int x1 = std::clamp(x + width, x0, source.width), y1 = std::clamp(y + height, y0, source.height);
    Image out(x1 - x0, y1 - y0);
    for (int ty = y0; ty < y1; ++ty)
        std::memcpy(out.Pixel(0, Row(out, ty - y0)), source.Pixel(x0, Row(source, ty)),
                    static_cast<size_t>(out.width) * 4);
    return out;
}

void WriteBlock(Image& target, const Image& block, int x, int y) {
    const int x0 = std::max(0, x), x1 = std::min(target.width, x + block.width);
    const int y0 = std::max(0, y), y1 = std::min(target.height, y + block.height);
    // Without this return a block wholly outside would give a negative width, which the cast to
    // size_t below turns into a huge copy.
    if (x1 <= x0 || y1 <= y0) return;
    for (int ty = y0; ty < y1; ++ty)
        std::memcpy(target.Pixel(x0, Row(target, ty)), block.Pixel(x0 - x, Row(block, ty - y)),
                    static_cast<size_t>(x1 - x0) * 4);
}

Image Masked(const Image& source, int x, int y, int width, int height, const Image& mask) {
    Image out(std::max(0, width), std::max(0, height));
    if (out.Empty() || source.Empty() || mask.Empty()) return out;
    // Column maps once per picture, so the inner loop only copies.
    std::vector<int> sourceColumn(out.width), maskColumn(out.width);
    for (int i = 0; i < out.width; ++i) {
        // These are byte offsets within a row, hence the factor 4.
        sourceColumn[i] = std::clamp(x + i, 0, source.width - 1) * 4;
        // Samples the mask at the middle of each output pixel. With 4 output columns over a mask 2
        // wide, the columns read are 0, 0, 1, 1.
        maskColumn[i] = std::min(static_cast<int>((i + 0.5) * mask.width / out.width), mask.width - 1) * 4;
    }
    for (int j = 0; j < out.height; ++j) {
        const int sourceY = std::clamp(y + j, 0, source.height - 1);
        const int maskY = std::min(static_cast<int>((j + 0.5) * mask.height / out.height), mask.height - 1);
        const std::uint8_t* from = source.Pixel(0, Row(source, sourceY));
        const std::uint8_t* alpha = mask.Pixel(0, Row(mask, maskY));
        std::uint8_t* to = out.Pixel(0, Row(out, j));
        for (int i = 0; i < out.width; ++i, to += 4) {
            // Three bytes take the colour only; the source's own alpha plays no part in the
            // result.
            std::memcpy(to, from + sourceColumn[i], 3);
            to[3] = alpha[maskColumn[i] + 3];
        }
    }
    return out;
}

} // namespace platform::ImageTools
