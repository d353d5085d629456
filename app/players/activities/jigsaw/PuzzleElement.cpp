/*
 * Builds the alpha masks that give jigsaw cells their outlines. TabVariants::From derives eight
 * side shapes from one upward tab, and Mask stamps the chosen ones onto a square body, growing the
 * image wherever a tab sticks out. Row 0 is the bottom row of an image.
 */
#include "app/players/activities/jigsaw/PuzzleElement.h"

#include "platform/render/ImageTools.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

namespace tools = platform::ImageTools;

TabVariants TabVariants::From(const platform::Image& tab) {
    TabVariants v;
    v.W = tab.width;
    v.H = tab.height;
    v.topTab = tab;
    v.bottomTab = tools::FlippedVertically(tab);
    // A blank is the inverse of the neighbour's tab that fills it: the cell above pushes its
    // bottom tab down into this top side.
    v.topBlank = tools::AlphaInverted(v.bottomTab);
    v.bottomBlank = tools::AlphaInverted(tab);
    // Square it with the tab at the top, turn the top to the left and keep the left H columns.
    const platform::Image square = tools::Expanded(tab, v.W, v.W, tools::Alignment::TopCenter);
    // The crop keeps H of the square's W columns, so the tab must not be taller than it is wide.
    v.leftTab = tools::Cropped(tools::Rotated90(square), 0, 0, v.H, v.W);
    v.rightTab = tools::FlippedHorizontally(v.leftTab);
    v.leftBlank = tools::AlphaInverted(v.rightTab);
    v.rightBlank = tools::AlphaInverted(v.leftTab);
    return v;
}

platform::Image PuzzleElement::Mask(int top, int left, int bottom, int right, int B, const TabVariants& tabs,
                                    PixelOffset& o) {
    const int W = tabs.W, H = tabs.H;
    o = {};
    platform::Image mask = tools::Filled(B, B, platform::Color::Black());
    if (top == kBlank) {
        tools::WriteBlock(mask, tabs.topBlank, (B - W) / 2, B - H);
    } else if (top == kTab) {
        // Anchoring the old picture at the bottom puts the H new rows above the body.
        mask = tools::Expanded(mask, mask.width, mask.height + H, tools::Alignment::BottomLeft);
        tools::WriteBlock(mask, tabs.topTab, (B - W) / 2, mask.height - H);
        o.y = H;
    }
    if (bottom == kBlank) {
        tools::WriteBlock(mask, tabs.bottomBlank, (B - W) / 2, 0);
    } else if (bottom == kTab) {
        mask = tools::Expanded(mask, mask.width, mask.height + H, tools::Alignment::TopLeft);
        tools::WriteBlock(mask, tabs.bottomTab, (B - W) / 2, 0);
        o.height = H;
    }
    // A bottom tab has already lifted the body by H rows. With B = 200, W = 100 and H = 40, side
    // shapes start at 40 + 50 = 90, or at 50 without that tab.
    const int sideY = o.height + (B - W) / 2;
    if (left == kBlank) {
        tools::WriteBlock(mask, tabs.leftBlank, 0, sideY);
    } else if (left == kTab) {
        mask = tools::Expanded(mask, mask.width + H, mask.height, tools::Alignment::TopRight);
        tools::WriteBlock(mask, tabs.leftTab, 0, sideY);
        o.x = H;
    }
    if (right == kBlank) {
        // A left tab has shifted the body right by o.x, so its right edge is at B + o.x.
        tools::WriteBlock(mask, tabs.rightBlank, B + o.x - H, sideY);
    } else if (right == kTab) {
        mask = tools::Expanded(mask, mask.width + H, mask.height, tools::Alignment::TopLeft);
        tools::WriteBlock(mask, tabs.rightTab, B + o.x, sideY);
        o.width = H;
    }
    return mask;
}

PuzzleElement::PuzzleElement(int top_, int left_, int bottom_, int right_, int elementBaseSize, const TabVariants& tabs)
    : top(top_), left(left_), bottom(bottom_), right(right_) {
    // Filled in the body because pixelOffset is declared after texture: its default initializer
    // would wipe offsets written from texture's initializer.
    texture = std::make_shared<platform::Texture>(Mask(top, left, bottom, right, elementBaseSize, tabs, pixelOffset));
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
