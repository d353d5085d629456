/*
 * Splits a picture into regions once and then recolours single regions of a copy. The constructor
 * derives shade_ from the source, and FindRegions turns that into runs, a row index and a list of
 * runs per region; none of these change afterwards. FloodFill and IsLine look a point up with
 * RunAt, and a fill writes only to texture_. Tables and image rows count from the top while
 * callers count y from the bottom, hence the height_ - 1 - y at both entry points.
 */
#include "platform/render/FillCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace platform {

Color32 Color32::From(Color c) {
    // Clamping comes first so that the narrowing to 8 bits cannot wrap; 0.5 gives 127.5, rounded
    // to 128.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

FillCanvas::FillCanvas(const Texture& source, int lineTolerance)
    : width_(source.width()), height_(source.height()), tolerance_(lineTolerance) {
    const Image& picture = source.image();
    const size_t count = static_cast<size_t>(std::max(0, width_)) * std::max(0, height_);
    shade_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // Four bytes are read per pixel, so the image must hold width x height x 4 of them.
        const std::uint8_t* p = &picture.rgba[i * 4];
        // Luminance (Rec. 601 weights in 1/1024ths) of the pixel laid over white paper.
        const int luminance = (p[0] * 306 + p[1] * 601 + p[2] * 117) >> 10;
        // Adding 127 rounds to the nearest step. Black at alpha 128 gives (0 + 255 * 127 + 127) /
        // 255 = 127, still line at the default tolerance; a fully transparent pixel gives 255 and
        // belongs to a region.
        shade_[i] = static_cast<std::uint8_t>((luminance * p[3] + 255 * (255 - p[3]) + 127) / 255);
    }
    texture_ = std::make_shared<Texture>(picture);
    texture_->name = source.name;
    FindRegions();
}

void FillCanvas::FindRegions() {
    // The runs of each row, each joined (union-find over runs) with the runs of the row above that
    // share a column with it: 4-connected regions.
    rowStart_.assign(static_cast<size_t>(std::max(0, height_)) + 1, 0);
    std::vector<int> parent;
    // Finds the root of a run, pointing each run it passes at its grandparent to keep later
    // searches short.
    auto find = [&](int i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    for (int row = 0; row < height_; ++row) {
        // Taken before the row's runs are added, so a row that is all line gets an empty range.
        rowStart_[row] = static_cast<int>(runs_.size());
        const std::uint8_t* shade = &shade_[static_cast<size_t>(row) * width_];
        for (int x = 0; x < width_;) {
            if (shade[x] <= tolerance_) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < width_ && shade[x] > tolerance_) ++x;
            runs_.push_back({row, left, x - 1});
            // A new run is its own root; parent stays as long as runs_.
            parent.push_back(static_cast<int>(parent.size()));
        }
        if (row == 0) continue;
        // Walk this row's runs and the row above's together, joining those that overlap.
        int above = rowStart_[row - 1];
        const int aboveEnd = rowStart_[row];
        for (int r = rowStart_[row]; r < static_cast<int>(runs_.size()); ++r) {
            while (above < aboveEnd && runs_[above].right < runs_[r].left) ++above;
            // Scans with its own index and leaves above in place, since one upper run can touch
            // several runs here: 0..9 above joins both 0..2 and 5..7.
            for (int a = above; a < aboveEnd && runs_[a].left <= runs_[r].right; ++a) {
                const int x = find(a), y = find(r);
                // The lower root wins. In a U shape the arms start as runs 0 and 1; run 2 below
                // joins 0 first, then pulls 1 under 0 as well.
                if (x != y) parent[std::max(x, y)] = std::min(x, y);
            }
        }
    }
    // The closing entry lets RunAt read rowStart_[row + 1] for the last row too.
    rowStart_[std::max(0, height_)] = static_cast<int>(runs_.size());
    regionOf_.resize(runs_.size());
    // Roots are final only after the last row, as a lower row can still join two regions. This
    // pass numbers them without gaps, and going upwards keeps each region's runs in row order.
    std::vector<int> regionOfRoot(runs_.size(), -1);
    for (int r = 0; r < static_cast<int>(runs_.size()); ++r) {
        const int root = find(r);
        if (regionOfRoot[root] < 0) {
            regionOfRoot[root] = static_cast<int>(regions_.size());
            regions_.emplace_back();
        }
        regionOf_[r] = regionOfRoot[root];
        regions_[regionOf_[r]].push_back(r);
    }
}

int FillCanvas::RunAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return -1;
    const auto first = runs_.begin() + rowStart_[row], last = runs_.begin() + rowStart_[row + 1];
    // Finds the first run that starts right of the column, so only the one before it can hold the
    // column. With runs 0..2 and 5..7, column 4 leads to 0..2, which ends too early: line.
    const auto it = std::upper_bound(first, last, column, [](int x, const Run& run) { return x < run.left; });
    if (it == first) return -1;
    const auto run = std::prev(it);
    return column <= run->right ? static_cast<int>(run - runs_.begin()) : -1;
}

bool FillCanvas::IsLine(int x, int y) const { return RunAt(x, height_ - 1 - y) < 0; }

long FillCanvas::FloodFill(int x, int y, Color32 colour) {
    const int start = RunAt(x, height_ - 1 - y);
    if (start < 0) return 0;
    // The colour darkened by each shade, once per fill rather than once per pixel.
    std::array<std::uint32_t, 256> tinted{};
    for (int s = 0; s < 256; ++s) {
        // Red 200 at shade 128 becomes (25600 + 127) / 255 = 100. Alpha is taken as it is, not
        // darkened.
        const std::uint8_t px[4] = {static_cast<std::uint8_t>((colour.r * s + 127) / 255),
                                    static_cast<std::uint8_t>((colour.g * s + 127) / 255),
                                    static_cast<std::uint8_t>((colour.b * s + 127) / 255), colour.a};
        // Copying bytes keeps the order r, g, b, a on any machine.
        std::memcpy(&tinted[s], px, 4);
    }
    std::uint8_t* out = texture_->EditPixels().rgba.data();
    long painted = 0;
    // The bounds start inside out, so the first run sets all four.
    int top = height_, bottom = -1, left = width_, right = -1;
    for (const int r : regions_[regionOf_[start]]) {
        const Run& run = runs_[r];
        const size_t base = static_cast<size_t>(run.row) * width_;
        for (int c = run.left; c <= run.right; ++c) std::memcpy(out + (base + c) * 4, &tinted[shade_[base + c]], 4);
        painted += run.right - run.left + 1;
        top = std::min(top, run.row);
        bottom = std::max(bottom, run.row);
        left = std::min(left, run.left);
        right = std::max(right, run.right);
    }
    // The block is the region's bounding box and may take in pixels of neighbours, which are
    // unchanged.
    texture_->ApplyBlock(left, top, right - left + 1, bottom - top + 1);
    return painted;
}

} // namespace platform
