#pragma once
// Whole-picture operations over texture pixels, for pictures cut and shaped at run time (the
// jigsaw's piece masks and pieces). Coordinates are the texture's: (0, 0) is the bottom-left
// pixel and y grows upwards; a block is (x, y, width, height) from its bottom-left pixel. Every
// operation works on rows of bytes, never pixel by pixel through colours, and returns a new
// picture (the source is left as it is) unless it writes into a target it is given.
#include "platform/core/Image.h"
#include "platform/core/Math.h"

namespace platform::ImageTools {

// Where the old picture sits inside a larger one.
enum class Alignment { TopLeft, TopRight, TopCenter, BottomLeft, BottomRight, BottomCenter };

// A picture of one colour.
Image Filled(int width, int height, Color color);
// A larger picture with `source` at the alignment and transparent new space around it. Sizes
// smaller than the source's keep the source's.
Image Expanded(const Image& source, int width, int height, Alignment alignment);
// Turned a quarter turn anticlockwise: the top edge becomes the left edge.
Image Rotated90(const Image& source);
// Upside down / mirrored left to right.
Image FlippedVertically(const Image& source);
Image FlippedHorizontally(const Image& source);
// Alpha becomes 1 minus alpha; colours stay.
Image AlphaInverted(const Image& source);
// The block (clamped to the picture).
Image Cropped(const Image& source, int x, int y, int width, int height);
// Writes `block` into `target` with its bottom-left pixel at (x, y), replacing the pixels; the
// parts that fall outside the target are left out.
void WriteBlock(Image& target, const Image& block, int x, int y);
// A picture of width x height holding the colours of the source block at (x, y) with the alpha of
// the mask pixel at the same relative place (the mask scaled to the block, nearest pixel).
// Source pixels outside the source picture are never read: the nearest edge pixel stands in.
Image Masked(const Image& source, int x, int y, int width, int height, const Image& mask);

} // namespace platform::ImageTools
