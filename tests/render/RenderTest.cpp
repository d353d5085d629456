// Drawing through the headless renderer, checked on the read-back pixels.
#include "tests/render/RenderTestSupport.h"

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "tests/support/TestSupport.h"

#include <SDL_image.h>

#include <filesystem>

using namespace platform;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgba;

namespace {

class RenderTest : public rendertest::HeadlessScene {};

struct SortCase {
    const char* what;
    const char* redLayer;
    int redOrder;
    float redZ;
    const char* blueLayer;
    int blueOrder;
    float blueZ;
    bool redOnTop;
};

TEST_F(RenderTest, OverlappingSpritesFollowLayerThenOrderThenDepth) {
    SortingLayers::Define({"Background", "Default", "Foreground"});
    const SortCase cases[] = {
        {"higher order wins", "Default", 1, 0, "Default", 0, 0, true},
        {"lower order loses", "Default", -2, 0, "Default", 3, 0, false},
        {"layer beats order", "Foreground", -5, 0, "Default", 10, 0, true},
        {"nearer z wins a tie", "Default", 0, 1, "Default", 0, -1, false},
        {"negative orders sort too", "Background", -1, 0, "Background", -3, 0, true},
    };
    auto* red = AddSprite("Red", {0, 0, 0}, Color(1, 0, 0));
    auto* blue = AddSprite("Blue", {0.1f, 0, 0}, Color(0, 0, 1));
    for (const auto& c : cases) {
        red->sortingLayerName = c.redLayer;
        red->sortingOrder = c.redOrder;
        red->transform().SetPosition({0, 0, c.redZ});
        blue->sortingLayerName = c.blueLayer;
        blue->sortingOrder = c.blueOrder;
        blue->transform().SetPosition({0.1f, 0, c.blueZ});
        runtime->Step(1.0 / 60);
        Image frame = Frame();
        // (105,100) is inside both squares; (90,100) only inside red, (120,100) only inside blue.
        EXPECT_TRUE(Near(PixelAt(frame, 105, 100), c.redOnTop ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255})) << c.what;
        EXPECT_TRUE(Near(PixelAt(frame, 88, 100), {255, 0, 0, 255})) << c.what;
        EXPECT_TRUE(Near(PixelAt(frame, 122, 100), {0, 0, 255, 255})) << c.what;
    }
    SortingLayers::Define({"Default"});
}

TEST_F(RenderTest, TintMultipliesAndIsClampedOnlyWhenDrawn) {
    auto* s = AddSprite("Tinted", {0, 0, 0}, Color(0.5f, 2.0f, 0, 0.5f));
    runtime->Step(1.0 / 60);
    EXPECT_EQ(s->color.g, 2.0f); // stored as given
    // Half-transparent (0.5, 1, 0) over black.
    EXPECT_TRUE(Near(PixelAt(Frame(), 100, 100), {64, 128, 0, 255}, 10));
    // Nothing outside the 32-pixel square.
    EXPECT_TRUE(Near(PixelAt(Frame(), 140, 100), {0, 0, 0, 255}));
}

TEST_F(RenderTest, FlipAndPivotPlaceTheSpriteAsTheTransformSays) {
    // A 2x1 texture: left pixel red, right pixel green, pivot at the left edge.
    auto tex = std::make_shared<Texture>(2, 1);
    tex->SetPixel(0, 0, Color(1, 0, 0));
    tex->SetPixel(1, 0, Color(0, 1, 0));
    tex->filterMode = FilterMode::Point;
    auto* o = Object::Create("Flag");
    o->transform().SetLocalScale({0.01f, 0.01f, 1}); // 0.4 x 0.2 units: 40 x 20 pixels
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(tex, Rect(0, 0, 2, 1), {0, 0.5f}, 0.05f); // 40 x 20 units before scaling
    runtime->Step(1.0 / 60);
    EXPECT_TRUE(Near(PixelAt(Frame(), 105, 100), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(Frame(), 135, 100), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(Frame(), 95, 100), {0, 0, 0, 255}));
    // Flipping mirrors about the object's origin, as a negative scale does.
    r->flipX = true;
    runtime->Step(1.0 / 60);
    EXPECT_TRUE(Near(PixelAt(Frame(), 95, 100), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(Frame(), 65, 100), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(Frame(), 105, 100), {0, 0, 0, 255}));
}

TEST_F(RenderTest, ClippingShaderKeepsOnlyTheSpanBetweenMinXAndMaxX) {
    auto* s = AddSprite("Clipped", {0, 0, 0}, Color::White(), 0, 3); // 96 pixels wide: x 52..148
    auto material = Material::Create("Sprites/Clipping");
    material->SetFloat("_MinX", 0.25f);
    material->SetFloat("_MaxX", 0.75f);
    s->SetSharedMaterial(material);
    runtime->Step(1.0 / 60);
    Image frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, 60, 100), {0, 0, 0, 255})); // left quarter cut
    EXPECT_TRUE(Near(PixelAt(frame, 80, 100), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 120, 100), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 140, 100), {0, 0, 0, 255})); // right quarter cut

    // The reveal fields cut from their side; _Alpha fades.
    material->SetFloat("_MinX", 0);
    material->SetFloat("_MaxX", 1);
    material->SetFloat("_ClipUp", 0.5f);
    material->SetFloat("_Alpha", 0.5f);
    runtime->Step(1.0 / 60);
    frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, 100, 70), {128, 128, 128, 255}, 10));
    EXPECT_TRUE(Near(PixelAt(frame, 100, 130), {0, 0, 0, 255}));
    EXPECT_FALSE(material->HasProperty("_Nothing"));
    material->SetFloat("_Nothing", 3); // a parameter the shader lacks is ignored
    EXPECT_EQ(material->GetFloat("_Nothing"), 0);
}

TEST_F(RenderTest, GreyscaleShaderDrawsEveryColourAsItsGreyAndFollowsPixelChanges) {
    // A 2x1 picture, red and green, drawn 40 x 20 pixels from x 100.
    auto tex = std::make_shared<Texture>(2, 1);
    tex->SetPixel(0, 0, Color(1, 0, 0));
    tex->SetPixel(1, 0, Color(0, 1, 0));
    tex->filterMode = FilterMode::Point;
    auto* o = Object::Create("Painted");
    o->transform().SetLocalScale({0.01f, 0.01f, 1});
    auto* picture = o->AddComponent<SpriteRenderer>();
    picture->sprite = Sprite::Create(tex, Rect(0, 0, 2, 1), {0, 0.5f}, 0.05f);
    // A white square tinted blue, below it.
    auto* tinted = AddSprite("Tinted", {0.2f, -0.4f, 0}, Color(0, 0, 1));
    const auto grey = Material::Create("Sprites/Greyscale");
    picture->SetSharedMaterial(grey);
    tinted->SetSharedMaterial(grey);
    runtime->Step(1.0 / 60);
    Image frame = Frame();
    EXPECT_TRUE(Near(PixelAt(frame, 105, 100), {76, 76, 76, 255}, 3)) << "red's grey";
    EXPECT_TRUE(Near(PixelAt(frame, 135, 100), {150, 150, 150, 255}, 3)) << "green's grey";
    EXPECT_TRUE(Near(PixelAt(frame, 120, 60), {29, 29, 29, 255}, 3)) << "a blue tint turns grey too";
    // The grey follows the picture when its pixels change.
    tex->SetPixel(0, 0, Color(1, 1, 1));
    runtime->Step(1.0 / 60);
    EXPECT_TRUE(Near(PixelAt(Frame(), 105, 100), {255, 255, 255, 255}, 3));
    // Back on the default material, the colours return.
    picture->SetSharedMaterial(Material::Create("Sprites/Default"));
    runtime->Step(1.0 / 60);
    EXPECT_TRUE(Near(PixelAt(Frame(), 135, 100), {0, 255, 0, 255}));
}

TEST_F(RenderTest, UnknownShaderDrawsAsDefaultWithAWarning) {
    LogCapture log;
    auto* s = AddSprite("Odd", {0, 0, 0}, Color::White());
    auto m = Material::Create("Legacy/Whatever");
    EXPECT_EQ(m->shaderName(), "Legacy/Whatever");
    EXPECT_EQ(Shader::Find("Legacy/Whatever"), nullptr);
    EXPECT_EQ(m->shader().name(), "Sprites/Default");
    s->SetSharedMaterial(m);
    runtime->Step(1.0 / 60);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Legacy/Whatever"));
    EXPECT_TRUE(Near(PixelAt(Frame(), 100, 100), {255, 255, 255, 255}));
}

TEST_F(RenderTest, CameraWithRenderTextureDrawsIntoItAndReadsBack) {
    auto target = std::make_shared<RenderTexture>(64, 64);
    auto* camObject = Object::Create("Offscreen");
    auto* offscreen = camObject->AddComponent<Camera>();
    offscreen->orthographicSize = 0.32f; // 64 px high: the 32 px square fills half of it
    offscreen->backgroundColor = Color(0, 0, 1);
    offscreen->targetTexture = target;
    offscreen->depth = -1;
    AddSprite("Yellow", {0, 0, 0}, Color(1, 1, 0));
    runtime->Step(1.0 / 60);
    Image img = target->ReadPixels();
    ASSERT_EQ(img.width, 64);
    EXPECT_TRUE(Near(PixelAt(img, 32, 32), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(img, 3, 3), {0, 0, 255, 255}));
    // The main camera still drew the frame.
    EXPECT_TRUE(Near(PixelAt(Frame(), 100, 100), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(Frame(), 10, 10), {0, 0, 0, 255}));
    // A texture copy of it is CPU-readable.
    auto copy = target->ToTexture();
    Color c = copy->GetPixel(32, 32);
    EXPECT_NEAR(c.r, 1, 0.05);
    EXPECT_NEAR(c.b, 0, 0.05);
}

TEST_F(RenderTest, AfterRenderCallbackReadsTheCameraTarget) {
    AddSprite("Green", {0, 0, 0}, Color(0, 1, 0));
    Texture grabbed(10, 10);
    camera->AddAfterRender([&](Camera&) { grabbed.ReadPixels(Rect(95, 95, 10, 10), 0, 0); });
    // Blocks reaching past the target are clamped.
    Texture edge(10, 10);
    camera->AddAfterRender([&](Camera&) { edge.ReadPixels(Rect(195, 195, 10, 10), 0, 0); });
    runtime->Step(1.0 / 60);
    EXPECT_NEAR(grabbed.GetPixel(5, 5).g, 1, 0.05);
    EXPECT_NEAR(edge.GetPixel(2, 2).a, 1, 0.05); // read: the black background
    EXPECT_NEAR(edge.GetPixel(8, 8).a, 0, 0.05); // outside the target: left as it was
}

TEST_F(RenderTest, CameraConvertsBetweenWorldAndScreen) {
    camera->transform().SetPosition({1, 2, -10});
    Vector3 s = camera->WorldToScreenPoint({1.5f, 1.5f, 0});
    EXPECT_FLOAT_EQ(s.x, 150);
    EXPECT_FLOAT_EQ(s.y, 50);
    EXPECT_FLOAT_EQ(s.z, 10);
    Vector3 w = camera->ScreenToWorldPoint({150, 50, 10});
    EXPECT_FLOAT_EQ(w.x, 1.5f);
    EXPECT_FLOAT_EQ(w.y, 1.5f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1);
    EXPECT_EQ(Camera::main(), camera);
    LogCapture log;
    camera->SetOrthographicSize(0);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 0.01f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "clamped"));
    EXPECT_GT(Screen::dpi(), 0);
    EXPECT_EQ(Screen::width(), 200);
}

TEST_F(RenderTest, ScreenshotIsWrittenAtTheRequestedFrame) {
    platform::testing::TempDir dir;
    const std::string path = (dir.Path() / "shot.png").string();
    Settings::MutableCommand().screenshot = path;
    Settings::MutableCommand().frames = 2;
    AddSprite("Red", {0, 0, 0}, Color(1, 0, 0));
    runtime->Step(1.0 / 60);
    EXPECT_FALSE(std::filesystem::exists(path));
    runtime->Step(1.0 / 60);
    ASSERT_TRUE(std::filesystem::exists(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 200);
    EXPECT_EQ(s->h, 200);
    SDL_FreeSurface(s);
    Settings::MutableCommand().screenshot.clear();
    Settings::MutableCommand().frames = -1;
}

TEST_F(RenderTest, SpriteRendererLoadsFromAPrefabWithABuiltinSprite) {
    const char* doc = R"({"format": "velmoro-prefab/1", "objects": [{"name": "Dot",
        "transform": {"position": [0, 0, 0]},
        "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"asset": "builtin:Square"},
            "color": "#00FF00FF", "sortingOrder": 4, "flipX": true}}]}]})";
    std::string error;
    auto prefab = Prefab::Parse(doc, "test", error);
    ASSERT_TRUE(prefab) << error;
    Object* dot = prefab->Instantiate();
    ASSERT_NE(dot, nullptr);
    auto* r = dot->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sortingOrder, 4);
    EXPECT_TRUE(r->flipX);
    runtime->Step(1.0 / 60);
    EXPECT_TRUE(Near(PixelAt(Frame(), 100, 100), {0, 255, 0, 255}));
    EXPECT_NEAR(r->bounds().width, 0.32f, 1e-4);
}

} // namespace

// Opaque pictures are drawn without blending; what makes a part of one clear must show through.
TEST_F(RenderTest, AnOpaquePictureThatLosesItsOpacityShowsWhatLiesBehindIt) {
    AddSprite("Red", {0, 0, 0}, Color(1, 0, 0), 0);
    auto picture = std::make_shared<Texture>(32, 32);
    picture->SetPixels(std::vector<Color>(32 * 32, Color(0, 1, 0)));
    auto* green = AddSprite("Green", {0, 0, 0}, Color::White(), 1);
    green->sprite = Sprite::Create(picture, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 100);
    runtime->Step(1.0 / 60);
    EXPECT_TRUE(Near(PixelAt(Frame(), 92, 100), {0, 255, 0, 255}));

    struct Case {
        const char* what;
        float alpha;      // the sprite's colour
        int clearColumns; // made clear from the left, one block after the other
        Rgba left, right; // at x 92 and 108
    };
    const Case cases[] = {
        {"half alpha blends", 0.5f, 0, {128, 128, 0, 255}, {128, 128, 0, 255}},
        {"a clear block updated alone", 1, 16, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"the rest of it too", 1, 32, {255, 0, 0, 255}, {255, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        green->color = Color(1, 1, 1, c.alpha);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < c.clearColumns; ++x) picture->EditPixels().Pixel(x, y)[3] = 0;
        if (c.clearColumns) picture->ApplyBlock(0, 0, c.clearColumns, 32);
        runtime->Step(1.0 / 60);
        EXPECT_TRUE(Near(PixelAt(Frame(), 92, 100), c.left, 10)) << c.what;
        EXPECT_TRUE(Near(PixelAt(Frame(), 108, 100), c.right, 10)) << c.what;
    }
}

// What a sliced picture's quads may skip or draw unblended: the block and the pixel beyond it
// that filtering reaches.
TEST_F(RenderTest, BlockCoverageCountsThePixelsFilteringReaches) {
    Texture ring(8, 8); // clear, with an opaque border one pixel wide
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ring.EditPixels().Pixel(x, y)[3] = (x == 0 || y == 0 || x == 7 || y == 7) ? 255 : 0;
    ring.Apply();
    system->Upload(ring);
    using C = Texture::Coverage;
    struct Case {
        int x, y, w, h;
        C expected;
    } cases[] = {
        {2, 2, 4, 4, C::Clear}, // its neighbours are clear too
        {1, 1, 6, 6, C::Mixed}, // filtering reaches the border
        {1, 1, 5, 5, C::Mixed}, // on its top and left side
        {0, 0, 8, 1, C::Mixed}, // the top row and the clear row under it
        {0, 0, 1, 8, C::Mixed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ring.BlockCoverage(c.x, c.y, c.w, c.h), c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;

    // Filled in, the same block is opaque once the change is uploaded.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ring.EditPixels().Pixel(x, y)[3] = 255;
    ring.Apply();
    system->Upload(ring);
    EXPECT_EQ(ring.BlockCoverage(2, 2, 4, 4), C::Opaque);
    EXPECT_EQ(ring.BlockCoverage(1, 1, 6, 6), C::Opaque);
}
