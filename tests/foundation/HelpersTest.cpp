/*
 * Checks small helpers for image sizes, the screen, the platform name, shuffling and scene objects
 * against results worked out by hand. The tests don't use the shared fixture, so each one sets the
 * global screen size or setting it depends on, and the two that create objects start a runtime of
 * their own first. Size rules are checked as a pure calculation in a table, then again through the
 * calls that change an image or a texture.
 */
#include "FoundationTestSupport.h"

#include "app/foundation/base/ComponentExtensions.h"
#include "app/foundation/base/ExtensionMethod.h"
#include "app/foundation/base/Optimizer.h"
#include "app/foundation/base/PlatformUtils.h"
#include "app/foundation/base/RandomUtils.h"
#include "app/foundation/base/ScreenUtils.h"

#include <optional>

using namespace platform;

struct ShrinkCase {
    const char* name;
    int width, height, maxWidth, maxHeight;
    // Empty when the picture is to be left at its own size.
    std::optional<Optimizer::Size> expected;
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
inline void PrintTo(const ShrinkCase& c, std::ostream* os) { *os << c.name; }

class TextureShrink : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(TextureShrink, FollowsTheTruncatedAspectRule) {
    // Only the case with negative limits reads the screen, but it needs exactly this size for its
    // expected 1440 x 720.
    Screen::SetSize(1280, 720, 320);
    const ShrinkCase& c = GetParam();
    EXPECT_EQ(Optimizer::OptimizedSize(c.width, c.height, c.maxWidth, c.maxHeight), c.expected);
}

// The longer side may end above its limit: 4000 x 2000 has ratio 2, so height 1000 gives width
// 2000. For 3000 x 2000 the ratio 1.5 truncates to 1 and the result is square, while the tall case
// keeps its full 2.5.
INSTANTIATE_TEST_SUITE_P(Table, TextureShrink,
                         ::testing::Values(ShrinkCase{"wide", 4000, 2000, 1000, 1000, Optimizer::Size{2000, 1000}},
                                           ShrinkCase{"truncated_aspect_equal", 3000, 2000, 1000, 1000,
                                                      Optimizer::Size{1000, 1000}},
                                           ShrinkCase{"height_fits", 4000, 1000, 1000, 1000, std::nullopt},
                                           ShrinkCase{"tall", 2000, 5000, 1000, 1000, Optimizer::Size{1000, 2500}},
                                           ShrinkCase{"both_fit", 800, 600, 1000, 1000, std::nullopt},
                                           // A negative side stands for the screen's: a 1280 x 720 box.
                                           ShrinkCase{"screen_box", 4000, 2000, -1, -1, Optimizer::Size{1440, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Optimizer, RescalesPixelsByNearestPoint) {
    Image picture(4, 2);
    // Each pixel's first channel encodes its source position, so the values left afterwards tell
    // which pixels were picked.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) picture.Pixel(x, y)[0] = static_cast<std::uint8_t>(10 * x + y);
    Optimizer::OptimizeTexture2D(picture, 1, 1);
    ASSERT_EQ(picture.width, 2);
    ASSERT_EQ(picture.height, 1);
    EXPECT_EQ(picture.Pixel(0, 0)[0], 0);
    // 20 is the pixel at x = 2 of the top row; averaging neighbours would give a value between the
    // encoded ones.
    EXPECT_EQ(picture.Pixel(1, 0)[0], 20);
}

TEST(Optimizer, ShrinksTexturesInPlace) {
    Texture wide(40, 20);
    Optimizer::OptimizeTexture2D(wide, 10, 10);
    EXPECT_EQ(wide.width(), 20);
    EXPECT_EQ(wide.height(), 10);
    // Four times too wide, yet its height already fits the limit of 10, so nothing changes.
    Texture narrow(40, 10);
    Optimizer::OptimizeTexture2D(narrow, 10, 10);
    EXPECT_EQ(narrow.width(), 40);
    EXPECT_EQ(narrow.height(), 10);
}

TEST(ScreenUtils, DiagonalFromPixelsAndDensity) {
    // A 1200 x 1600 screen has a diagonal of 2000 pixels, and at density 400 that makes 5 inches.
    Screen::SetSize(1200, 1600, 400);
    EXPECT_FLOAT_EQ(ScreenUtils::DeviceDiagonalSizeInInches(), 5.0f);
    EXPECT_GE(ScreenUtils::DeviceDiagonalSizeInInches(), ScreenUtils::TabletStartingDiagonalInches);
}

TEST(PlatformUtils, NamesTheEmulatedPlatformOnly) {
    for (const char* name : {"Android", "iOS", "Linux"}) {
        Settings::Set("platform", name);
        EXPECT_EQ(PlatformUtils::Current(), std::string(name) == "Linux" ? "" : name) << name;
    }
    // Settings are global, so the last platform name would otherwise carry over into later tests.
    Settings::Reset();
    Settings::LoadDefaults();
}

TEST(RandomUtils, ShuffleKeepsTheElementsAndSkipsShortLists) {
    std::vector<int> one{7};
    // The counter keeps running across calls, so only differences from this value mean anything.
    const long long before = RandomUtils::DrawCount();
    RandomUtils::Shuffle(one);
    EXPECT_EQ(RandomUtils::DrawCount(), before);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> many{1, 2, 3, 4, 5, 6};
    RandomUtils::Shuffle(many);
    // Six elements take five draws, as the last one left has nothing to swap with.
    EXPECT_EQ(RandomUtils::DrawCount(), before + 5);
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(ExtensionMethod, RectanglesSharingAnEdgeDoNotOverlap) {
    Runtime rt{{true, false}};
    Object* parent = Object::Create("Parent", nullptr, true);
    Object* first = Object::Create("First", parent, true);
    Object* second = Object::Create("Second", nullptr, true);
    first->rectTransform()->sizeDelta = {100, 100};
    second->rectTransform()->sizeDelta = {100, 100};
    parent->transform().SetLocalPosition({0, 0, 0});

    // Both squares are 100 wide, so at 100 apart they share an edge and at 99, 99 they share a 1 x
    // 1 corner. One has a parent and the other has none, so the result must not depend on a common
    // parent.
    second->transform().SetLocalPosition({100, 0, 0});
    EXPECT_FALSE(ExtensionMethod::rectOverlaps(*first->rectTransform(), *second->rectTransform()));
    second->transform().SetLocalPosition({99, 99, 0});
    EXPECT_TRUE(ExtensionMethod::rectOverlaps(*first->rectTransform(), *second->rectTransform()));
}

TEST(ComponentExtensions, ClearRemovesChildrenAtTheEndOfTheFrame) {
    Runtime rt{{true, false}};
    Object* list = Object::Create("List");
    Object::Create("A", list);
    Object::Create("B", list);
    Transform& same = ComponentExtensions::Clear(list->transform());
    EXPECT_EQ(&same, &list->transform());
    // Removal is deferred: both children still count until the step ends the frame, so callers
    // must not rely on an empty list straight after the call.
    EXPECT_EQ(list->ChildCount(), 2u);
    rt.Step(0.01);
    EXPECT_EQ(list->ChildCount(), 0u);
}
