// The image toolkit over texture pixels: each operation on a small picture whose pixels say where
// they came from, in texture coordinates (origin bottom-left).
#include "platform/render/ImageTools.h"

#include <gtest/gtest.h>

using namespace platform;
namespace tools = platform::ImageTools;

namespace {

// A picture whose pixel (x, y) holds red x, green y and alpha 10 + x + y.
Image Numbered(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.Pixel(x, h - 1 - y);
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7;
            p[3] = static_cast<std::uint8_t>(10 + x + y);
        }
    return img;
}

// Pixel (x, y) in texture coordinates.
const std::uint8_t* At(const Image& img, int x, int y) { return img.Pixel(x, img.height - 1 - y); }

TEST(ImageTools, FilledExpandedCroppedAndWrittenKeepTextureCoordinates) {
    const Image filled = tools::Filled(3, 2, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(At(filled, 2, 1)[0], 255);
    EXPECT_EQ(At(filled, 2, 1)[3], 128);

    const Image source = Numbered(2, 2);
    const struct {
        tools::Alignment alignment;
        int x, y; // where the source's bottom-left pixel lands in 6 x 4
    } rows[] = {{tools::Alignment::TopLeft, 0, 2},     {tools::Alignment::TopRight, 4, 2},
                {tools::Alignment::TopCenter, 2, 2},   {tools::Alignment::BottomLeft, 0, 0},
                {tools::Alignment::BottomRight, 4, 0}, {tools::Alignment::BottomCenter, 2, 0}};
    for (const auto& r : rows) {
        const Image big = tools::Expanded(source, 6, 4, r.alignment);
        ASSERT_EQ(big.width, 6);
        ASSERT_EQ(big.height, 4);
        EXPECT_EQ(At(big, r.x + 1, r.y + 1)[3], 12) << static_cast<int>(r.alignment);
        EXPECT_EQ(At(big, r.x, r.y)[3], 10) << static_cast<int>(r.alignment);
        int clear = 0;
        for (size_t i = 3; i < big.rgba.size(); i += 4) clear += big.rgba[i] == 0;
        EXPECT_EQ(clear, 20) << "the new space is transparent";
    }

    const Image crop = tools::Cropped(Numbered(5, 4), 1, 2, 3, 5); // clamped to 3 x 2
    ASSERT_EQ(crop.width, 3);
    ASSERT_EQ(crop.height, 2);
    EXPECT_EQ(At(crop, 0, 0)[0], 1);
    EXPECT_EQ(At(crop, 0, 0)[1], 2);
    EXPECT_EQ(At(crop, 2, 1)[1], 3);

    Image target = tools::Filled(4, 4, Color::Black());
    tools::WriteBlock(target, Numbered(2, 2), 3, 3); // only its bottom-left pixel fits
    EXPECT_EQ(At(target, 3, 3)[3], 10);
    EXPECT_EQ(At(target, 2, 2)[3], 255);
}

TEST(ImageTools, QuarterTurnIsAnticlockwiseAndFlipsMirror) {
    const Image source = Numbered(3, 2); // wide
    const Image turned = tools::Rotated90(source);
    ASSERT_EQ(turned.width, 2);
    ASSERT_EQ(turned.height, 3);
    // The top edge becomes the left edge: the top-left corner goes to the bottom-left.
    EXPECT_EQ(At(turned, 0, 0)[0], 0);
    EXPECT_EQ(At(turned, 0, 0)[1], 1);
    // The top-right corner (2, 1) goes to the top-left.
    EXPECT_EQ(At(turned, 0, 2)[0], 2);
    EXPECT_EQ(At(turned, 0, 2)[1], 1);
    // The bottom-left corner goes to the bottom-right.
    EXPECT_EQ(At(turned, 1, 0)[0], 0);
    EXPECT_EQ(At(turned, 1, 0)[1], 0);

    const Image up = tools::FlippedVertically(source);
    EXPECT_EQ(At(up, 2, 0)[1], 1);
    const Image mirror = tools::FlippedHorizontally(source);
    EXPECT_EQ(At(mirror, 0, 1)[0], 2);
    const Image inverted = tools::AlphaInverted(source);
    EXPECT_EQ(At(inverted, 1, 1)[3], 255 - 12);
    EXPECT_EQ(At(inverted, 1, 1)[0], 1);
}

TEST(ImageTools, MaskedTakesTheRegionsColoursAndTheScaledMasksAlphaAndNeverReadsOutside) {
    const Image source = Numbered(8, 8);
    // A 2 x 2 mask: only its top-right pixel is opaque.
    Image mask = tools::Filled(2, 2, Color(0, 0, 0, 0));
    mask.Pixel(1, 0)[3] = 255;
    const Image piece = tools::Masked(source, 2, 4, 4, 4, mask);
    ASSERT_EQ(piece.width, 4);
    ASSERT_EQ(piece.height, 4);
    EXPECT_EQ(At(piece, 0, 0)[0], 2);
    EXPECT_EQ(At(piece, 0, 0)[1], 4);
    EXPECT_EQ(At(piece, 0, 0)[3], 0);
    EXPECT_EQ(At(piece, 3, 3)[3], 255);
    EXPECT_EQ(At(piece, 2, 2)[3], 255);
    EXPECT_EQ(At(piece, 1, 2)[3], 0);
    // A region hanging past the picture's top-right corner takes the edge pixels.
    const Image edge = tools::Masked(source, 6, 6, 4, 4, tools::Filled(1, 1, Color::White()));
    EXPECT_EQ(At(edge, 3, 3)[0], 7);
    EXPECT_EQ(At(edge, 3, 3)[1], 7);
    EXPECT_EQ(At(edge, 0, 0)[0], 6);
}

} // namespace
