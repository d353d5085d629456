// Sliced images read back from the headless frame: corners keep their pixels whatever the size,
// edges and middle stretch, small rectangles shrink the corners together, and the middle can be
// left out.
#include "tests/ui/UiTestSupport.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/EventSystem.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

using namespace platform;
using platform::ui::Canvas;
using platform::ui::CanvasScaler;
using platform::ui::EventSystem;
using platform::ui::ImageType;
using platform::ui::RaycastResult;

namespace {

struct Rgb {
    int r, g, b;
};

class SlicedImageTest : public uitest::UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        Camera::main()->backgroundColor = Color::Black();
        canvas = MakeCanvas("Canvas", 0);
    }

    ui::Image* Sliced(const char* name, Rect rect, const char* sprite, Color color = Color::White(),
                      Object* parent = nullptr) {
        Object* o = MakeElement(name, parent ? parent : &canvas->object(), rect, color);
        auto* image = o->GetComponent<ui::Image>();
        image->sprite = BuiltinSprite(sprite);
        image->type = ImageType::Sliced;
        return image;
    }

    platform::Image Frame() {
        Frames(1);
        return runtime->GetSystem<RenderSystem>()->ReadFrame();
    }

    // x and y from the frame's bottom-left corner, as rectangles are given.
    static Rgb At(const platform::Image& frame, int x, int y) {
        const auto* p = frame.Pixel(x, frame.height - 1 - y);
        return {p[0], p[1], p[2]};
    }

    static std::vector<int> Block(const platform::Image& frame, int x, int y, int w, int h) {
        std::vector<int> out;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                Rgb p = At(frame, x + i, y + j);
                out.insert(out.end(), {p.r, p.g, p.b});
            }
        return out;
    }

    // How much of a block is left uncovered by a white image on the black background, in pixels.
    static double Uncovered(const platform::Image& frame, int x, int y, int w, int h) {
        double sum = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) sum += 1.0 - At(frame, x + i, y + j).g / 255.0;
        return sum;
    }

    static bool Near(Rgb p, Rgb e, int tolerance = 8) {
        return std::abs(p.r - e.r) <= tolerance && std::abs(p.g - e.g) <= tolerance && std::abs(p.b - e.b) <= tolerance;
    }

    Canvas* canvas = nullptr;
};

// The corner of a rounded rectangle of radius r leaves r * r * (1 - pi / 4) of its square uncovered.
double CornerGap(double radius) { return radius * radius * (1 - std::numbers::pi / 4); }

TEST_F(SlicedImageTest, CornersKeepTheirPixelsAtAnySizeAndTheMiddleStretches) {
    const Color tint(1, 0.5f, 0.25f);
    Sliced("Small", Rect(10, 10, 40, 40), "RoundedRect", tint);
    Sliced("Large", Rect(80, 60, 300, 200), "RoundedRect", tint);
    Object* stretched = MakeElement("Stretched", &canvas->object(), Rect(10, 290, 300, 100), tint);
    stretched->GetComponent<ui::Image>()->sprite = BuiltinSprite("RoundedRect");
    const platform::Image frame = Frame();

    const int c = 16; // the sprite's border, drawn at one pixel a texture pixel on this canvas
    struct Corner {
        const char* name;
        int smallX, smallY, largeX, largeY;
    };
    for (const Corner& k :
         {Corner{"bottom-left", 10, 10, 80, 60}, Corner{"bottom-right", 50 - c, 10, 380 - c, 60},
          Corner{"top-left", 10, 50 - c, 80, 260 - c}, Corner{"top-right", 50 - c, 50 - c, 380 - c, 260 - c}}) {
        EXPECT_EQ(Block(frame, k.smallX, k.smallY, c, c), Block(frame, k.largeX, k.largeY, c, c)) << k.name;
    }
    // A plain stretched picture squashes the same corner: the comparison above can tell.
    EXPECT_NE(Block(frame, 10, 10, c, c), Block(frame, 10, 290, c, c));
    EXPECT_LT(At(frame, 80, 60).r, 60) << "the corner is rounded off";

    // The middle and the edges are the tint, right up to the sides.
    for (auto [x, y] :
         {std::pair{230, 160}, std::pair{81, 160}, std::pair{378, 160}, std::pair{230, 61}, std::pair{230, 258}})
        EXPECT_TRUE(Near(At(frame, x, y), {255, 128, 64})) << x << "," << y;
    // Nothing outside the rectangle.
    EXPECT_TRUE(Near(At(frame, 79, 160), {0, 0, 0}));
    EXPECT_TRUE(Near(At(frame, 381, 160), {0, 0, 0}));
}

TEST_F(SlicedImageTest, SlicesMeetWithoutAGapAtAnyPlaceAndSize) {
    // Half-pixel places and sizes, as a scaled canvas gives them.
    for (const Rect& r :
         {Rect(100.5f, 100.5f, 75, 75), Rect(60.25f, 200.75f, 200.5f, 37.5f), Rect(10.5f, 10.5f, 75.5f, 40.5f)}) {
        ui::Image* image = Sliced("Pill", r, "Pill");
        const platform::Image frame = Frame();
        const int cx = static_cast<int>(r.center().x), cy = static_cast<int>(r.center().y);
        for (int y = static_cast<int>(r.y) + 3; y < static_cast<int>(r.yMax()) - 3; ++y)
            EXPECT_TRUE(Near(At(frame, cx, y), {255, 255, 255})) << r.x << "," << r.y << ": row " << y;
        for (int x = static_cast<int>(r.x) + 3; x < static_cast<int>(r.xMax()) - 3; ++x)
            EXPECT_TRUE(Near(At(frame, x, cy), {255, 255, 255})) << r.x << "," << r.y << ": column " << x;
        Object::DestroyImmediate(&image->gameObject());
    }
}

TEST_F(SlicedImageTest, CornerSizeFollowsTheCanvasScaleAndTheMultiplier) {
    struct Case {
        float canvasScale, multiplier, radiusOnScreen;
    };
    for (const Case& k : {Case{1, 1, 16}, Case{1, 2, 8}, Case{2, 1, 32}, Case{2, 4, 8}, Case{0.5f, 0.25f, 32}}) {
        Canvas* scaled = MakeCanvas("Scaled", 1);
        auto* scaler = scaled->object().AddComponent<CanvasScaler>();
        scaler->scaleFactor = k.canvasScale;
        scaled->UpdateRoot();
        // 200 screen pixels square at (100, 100) whatever the scale.
        const float u = 1 / k.canvasScale;
        ui::Image* image =
            Sliced("Box", Rect(100 * u, 100 * u, 200 * u, 200 * u), "RoundedRect", Color::White(), &scaled->object());
        image->pixelsPerUnitMultiplier = k.multiplier;
        const platform::Image frame = Frame();
        const int block = 48; // larger than every corner, smaller than half the box
        EXPECT_NEAR(Uncovered(frame, 100, 100, block, block), CornerGap(k.radiusOnScreen),
                    0.04 * CornerGap(k.radiusOnScreen) + 2)
            << "scale " << k.canvasScale << ", multiplier " << k.multiplier;
        EXPECT_NEAR(Uncovered(frame, 300 - block, 300 - block, block, block), CornerGap(k.radiusOnScreen),
                    0.04 * CornerGap(k.radiusOnScreen) + 2);
        Object::DestroyImmediate(&scaled->object());
    }
}

TEST_F(SlicedImageTest, APillOfAnySizeHasRoundEndsBecauseSmallRectanglesShrinkEveryCornerAlike) {
    struct Case {
        Rect rect;
        double radius; // half the shorter side
    };
    for (const Case& k :
         {Case{Rect(20, 20, 200, 40), 20}, Case{Rect(20, 100, 300, 120), 60}, Case{Rect(250, 250, 60, 60), 30}}) {
        ui::Image* image = Sliced("Pill", k.rect, "Pill");
        const platform::Image frame = Frame();
        const int x = static_cast<int>(k.rect.x), y = static_cast<int>(k.rect.y);
        const int w = static_cast<int>(k.rect.width), h = static_cast<int>(k.rect.height);
        // Both ends are half discs: the left third of the rectangle misses two corner gaps of the
        // radius (an end squashed into an ellipse would miss far more on a long rectangle).
        const int part = std::min(w, static_cast<int>(k.radius) * 2 + 20);
        EXPECT_NEAR(Uncovered(frame, x, y, part / 2, h), 2 * CornerGap(k.radius), 0.04 * 2 * CornerGap(k.radius) + 2)
            << w << "x" << h;
        EXPECT_NEAR(Uncovered(frame, x, y, w, h), 4 * CornerGap(k.radius), 0.04 * 4 * CornerGap(k.radius) + 4)
            << w << "x" << h;
        EXPECT_TRUE(Near(At(frame, x + w / 2, y + h / 2), {255, 255, 255})) << "the middle is filled";
        Object::DestroyImmediate(&image->gameObject());
    }
}

TEST_F(SlicedImageTest, WithoutTheCentreOnlyTheFrameIsDrawnAndTheWholeRectangleStillTakesThePointer) {
    ui::Image* image = Sliced("Frame", Rect(100, 100, 200, 120), "RoundedRect", Color(0.2f, 0.8f, 0.4f));
    image->fillCenter = false;
    const platform::Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, 200, 160), {0, 0, 0})) << "the middle is left clear";
    EXPECT_TRUE(Near(At(frame, 116 + 2, 116 + 2), {0, 0, 0})) << "just inside the border";
    for (auto [x, y] :
         {std::pair{104, 160}, std::pair{295, 160}, std::pair{200, 104}, std::pair{200, 215}, std::pair{108, 108}})
        EXPECT_TRUE(Near(At(frame, x, y), {51, 204, 102})) << x << "," << y;

    auto hits = [](Vector2 p) {
        for (const RaycastResult& r : EventSystem::RaycastAll(p))
            if (r.gameObject.Get() && r.gameObject->name() == "Frame") return true;
        return false;
    };
    EXPECT_TRUE(hits({200, 160}));
    EXPECT_TRUE(hits({100.5f, 100.5f})) << "the rounded-off corner is still the element's";
    EXPECT_FALSE(hits({99, 160}));
}

TEST_F(SlicedImageTest, TheClippingMaterialCutsTheSlicesAsOneElement) {
    ui::Image* image = Sliced("Revealed", Rect(100, 100, 200, 100), "RoundedRect");
    image->material = Material::Create("Sprites/Clipping");
    image->material->SetFloat("_MaxX", 0.5f);
    const platform::Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, 150, 150), {255, 255, 255}));
    EXPECT_TRUE(Near(At(frame, 198, 150), {255, 255, 255}));
    EXPECT_TRUE(Near(At(frame, 202, 150), {0, 0, 0})) << "the right half is cut";
    EXPECT_TRUE(Near(At(frame, 295, 150), {0, 0, 0})) << "its edge slice too";
    EXPECT_LT(At(frame, 100, 100).g, 60) << "the kept corner is still round";
}

TEST_F(SlicedImageTest, TheGreyscaleMaterialDrawsAnInterfaceImageGrey) {
    ui::Image* image = Sliced("Greyed", Rect(100, 100, 200, 100), "RoundedRect", Color(1, 0, 0));
    image->material = Material::Create("Sprites/Greyscale");
    EXPECT_TRUE(Near(At(Frame(), 200, 150), {76, 76, 76}));
    image->type = ImageType::Simple;
    EXPECT_TRUE(Near(At(Frame(), 200, 150), {76, 76, 76})) << "a simple image too";
}

} // namespace
