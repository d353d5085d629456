// Labels through the text facility, and the render check scene of the app's resources.
#include "tests/ui/UiTestSupport.h"

#include "platform/core/Scenes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"
#include "tests/support/TestSupport.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace platform;
using namespace platform::ui;

namespace {

class LabelTest : public uitest::UiScene {};

int LitPixels(const platform::Image& img, Rect r, int threshold) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            const auto* p = img.Pixel(x, img.height - 1 - y);
            if (p[0] > threshold || p[1] > threshold || p[2] > threshold) ++n;
        }
    return n;
}

TEST_F(LabelTest, ArabicLabelDrawsEveryGlyphItIsGiven) {
    auto* canvas = MakeCanvas("Canvas", 0);
    auto* o = MakeElement("Title", &canvas->object(), Rect(20, 150, 360, 100));
    o->GetComponent<Graphic>()->SetEnabled(false);
    auto* label = o->AddComponent<Label>();
    label->fontSize = 40;
    label->alignment = text::TextAlignment::MiddleCenter;
    const std::string shaped = text::ArabicShaper::Shape("مكتبة الأطفال", false, false);
    label->SetText(shaped);
    Frames(1);
    ASSERT_TRUE(label->Rendered());
    // Every code point has a face of the label's chain with its glyph.
    auto& fonts = text::FontLibrary::Shared();
    ASSERT_TRUE(fonts.Ready());
    const auto& chain = fonts.Chain("", false);
    for (char32_t c : text::DecodeUtf8(shaped)) {
        if (c == U' ') continue;
        text::FaceId face = fonts.FaceFor(chain, c, text::NoFace);
        ASSERT_NE(face, text::NoFace) << std::hex << static_cast<unsigned>(c);
        EXPECT_TRUE(fonts.HasGlyph(face, c)) << std::hex << static_cast<unsigned>(c);
    }
    // The glyphs are on screen, inside the label's box, and a colour change needs no new picture.
    platform::Image frame = runtime->GetSystem<RenderSystem>()->ReadFrame();
    EXPECT_GT(LitPixels(frame, Rect(20, 150, 360, 100), 128), 300);
    EXPECT_EQ(LitPixels(frame, Rect(0, 0, 400, 140), 128), 0);
    auto picture = label->Rendered();
    label->color = Color(1, 0, 0);
    Frames(1);
    EXPECT_EQ(label->Rendered(), picture);
    frame = runtime->GetSystem<RenderSystem>()->ReadFrame();
    EXPECT_GT(LitPixels(frame, Rect(20, 150, 360, 100), 128), 300);
}

// Rows of a list are bound again and again with texts they showed before: a text once rendered in
// a style is drawn again from the same picture, by this label or another, with no new texture.
TEST_F(LabelTest, ATextRenderedBeforeInTheSameStyleReusesItsPicture) {
    auto* canvas = MakeCanvas("Canvas", 0);
    auto make = [&](const char* name, float y) {
        auto* o = MakeElement(name, &canvas->object(), Rect(20, y, 360, 60));
        o->GetComponent<Graphic>()->SetEnabled(false);
        auto* label = o->AddComponent<Label>();
        label->fontSize = 30;
        return label;
    };
    Label* a = make("A", 20);
    Label* b = make("B", 120);
    a->SetText("Collection one");
    b->SetText("Collection two");
    Frames(1);
    const auto one = a->Rendered(), two = b->Rendered();
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    // Swapped, as recycled rows are: each draws the other's picture.
    a->SetText("Collection two");
    b->SetText("Collection one");
    Frames(1);
    EXPECT_EQ(a->Rendered(), two);
    EXPECT_EQ(b->Rendered(), one);
    // Another style is another picture, and the first stays as it was.
    b->fontSize = 40;
    Frames(1);
    EXPECT_NE(b->Rendered(), one);
    EXPECT_EQ(a->Rendered(), two);
}

// A short text in a big box keeps a picture of its ink only, drawn where the whole box's picture
// would have put the glyphs.
TEST_F(LabelTest, APictureHoldsOnlyItsInkAndDrawsItWhereTheBoxPutsIt) {
    auto* canvas = MakeCanvas("Canvas", 0);
    auto* o = MakeElement("Sentence", &canvas->object(), Rect(20, 40, 360, 200));
    o->GetComponent<Graphic>()->SetEnabled(false);
    auto* label = o->AddComponent<Label>();
    label->fontSize = 30;
    label->alignment = text::TextAlignment::MiddleCenter;
    label->SetText("Hi there");
    Frames(1);
    ASSERT_TRUE(label->Rendered());
    EXPECT_LT(label->Rendered()->width(), 180);
    EXPECT_LT(label->Rendered()->height(), 100);

    // The bounds of what is lit: in the frame, and in the whole box's picture moved to the box.
    struct Bounds {
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
        void Add(int x, int y) {
            left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
        }
    };
    text::TextSettings settings = label->Settings(1);
    settings.width = 360;
    settings.height = 200;
    const text::RenderedText whole = text::RenderText(label->text(), settings);
    ASSERT_EQ(whole.image.width, 360);
    Bounds expected, drawn;
    for (int y = 0; y < whole.image.height; ++y)
        for (int x = 0; x < whole.image.width; ++x)
            if (whole.image.Pixel(x, y)[3] > 128) expected.Add(20 + x, 400 - 40 - 200 + y);
    const platform::Image frame = runtime->GetSystem<RenderSystem>()->ReadFrame();
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.Pixel(x, y)[0] > 128) drawn.Add(x, y);
    ASSERT_GE(expected.right, 0);
    // Blending may round an edge pixel across the threshold: one pixel either way.
    EXPECT_NEAR(drawn.left, expected.left, 1);
    EXPECT_NEAR(drawn.top, expected.top, 1);
    EXPECT_NEAR(drawn.right, expected.right, 1);
    EXPECT_NEAR(drawn.bottom, expected.bottom, 1);
}

TEST_F(LabelTest, RenderCheckSceneShowsItsCanvasLabelsSpriteAndButton) {
    ASSERT_TRUE(SceneManager::Exists("RenderCheck"));
    SceneManager::LoadAsync("RenderCheck");
    Frames(3);
    std::vector<Label*> labels = FindObjectsOfType<Label>();
    ASSERT_GE(labels.size(), 2u);
    bool arabic = false, english = false;
    for (Label* l : labels) {
        for (char32_t c : text::DecodeUtf8(l->text())) arabic = arabic || text::IsArabic(c);
        english = english || l->text().find("Library") != std::string::npos;
        EXPECT_TRUE(l->Rendered()) << l->text();
    }
    EXPECT_TRUE(arabic);
    EXPECT_TRUE(english);
    Button* button = FindObjectOfType<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(FindObjectOfType<SpriteRenderer>(), nullptr);
    // The button is wired in the scene: a tap reaches its persistent call.
    ASSERT_TRUE(Input::TapObject(button->object()));
    Frames(3);
    Object* caption = Object::FindByPath("/Canvas/Button/Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<Label>()->text(), "Pressed");
}

TEST_F(LabelTest, RunWithScreenshotAndFramesWritesThePictureOfTheRenderCheckScene) {
    platform::testing::TempDir dir;
    const char* keep = std::getenv("VELMORO_KEEP_SHOT"); // a path to keep the picture for a look
    const std::string path = keep ? std::string(keep) : (dir.Path() / "shot.png").string();
    Settings::MutableCommand().screenshot = path;
    Settings::MutableCommand().frames = 5;
    SceneManager::LoadAsync("RenderCheck");
    EXPECT_EQ(runtime->Run(5, 1.0 / 60), 0);
    Settings::MutableCommand().screenshot.clear();
    Settings::MutableCommand().frames = -1;
    ASSERT_TRUE(std::filesystem::exists(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 400);
    auto pixel = [&](int x, int yFromTop) {
        return static_cast<const std::uint8_t*>(s->pixels) + yFromTop * s->pitch + x * 4;
    };
    // The panel's top rows are white, the sky blue, the sun yellow, the button red.
    const std::uint8_t* panel = pixel(200, 40);
    EXPECT_GT(panel[0], 200);
    const std::uint8_t* sky = pixel(5, 200);
    EXPECT_LT(sky[0], 80);
    EXPECT_GT(sky[2], 90);
    const std::uint8_t* button = pixel(200, 320);
    EXPECT_GT(button[0], 180);
    EXPECT_LT(button[2], 120);
    SDL_FreeSurface(s);
}

} // namespace
