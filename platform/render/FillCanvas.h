#pragma once
// A colouring page's canvas: its own copy of a picture's pixels, filled region by region where the
// child taps. Regions are read from the line art as it was given, never from the colours painted
// since, so a region painted red and tapped again with blue turns blue as a whole, and painting
// can never open a gap in a line.
//
// Line art is anti-aliased: between a black line and the white paper lie grey pixels. A pixel whose
// shade (its luminance over white paper) is within the line tolerance of black is line, and a fill
// stops at it. Every lighter pixel belongs to a region; a fill paints it with the colour darkened
// by its shade, so the grey edge pixels take the colour too (no white halo is left along the line)
// and the line keeps its smooth edge. Regions are 4-connected: two regions that touch only at a
// corner of a diagonal line stay apart.
//
// The regions are found once, when the canvas is made: each row's runs of region pixels, joined
// with the overlapping runs of the row above. A fill then paints the runs of one region, so a tap
// costs the size of its region and nothing more, and only the rows it touched are uploaded again.
#include "platform/render/Texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// 8-bit straight RGBA.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
    // Channels of 0..1 (clamped), rounded to the nearest step.
    static Color32 From(Color c);
};

class FillCanvas {
public:
    // Shades at or below this are line (0 black .. 255 white): the darker half of an edge holds
    // the line, the lighter half is coloured with its region.
    static constexpr int DEFAULT_LINE_TOLERANCE = 127;

    // Copies the picture's pixels; the source texture is never painted.
    explicit FillCanvas(const Texture& source, int lineTolerance = DEFAULT_LINE_TOLERANCE);

    int width() const { return width_; }
    int height() const { return height_; }
    // The texture that shows the canvas; fills change it in place.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    // Fills the region at texture pixel (x, y) (origin bottom-left) with the colour and marks the
    // texture for upload. Returns the number of pixels painted: 0 for a point outside the canvas
    // or on a line.
    long FloodFill(int x, int y, Color32 colour);
    // Whether the original picture has line at (x, y) (origin bottom-left); outside counts as line.
    bool IsLine(int x, int y) const;

private:
    struct Run {
        int row, left, right; // image row (top to bottom), first and last column
    };
    void FindRegions();
    int RunAt(int column, int row) const; // -1 on a line

    int width_ = 0, height_ = 0;
    int tolerance_ = DEFAULT_LINE_TOLERANCE;
    std::vector<std::uint8_t> shade_;       // per pixel, rows top to bottom
    std::vector<Run> runs_;                 // in row order, left to right
    std::vector<int> rowStart_;             // first run of each row; one more entry at the end
    std::vector<int> regionOf_;             // per run
    std::vector<std::vector<int>> regions_; // the runs of each region, top to bottom
    std::shared_ptr<Texture> texture_;
};

} // namespace platform
