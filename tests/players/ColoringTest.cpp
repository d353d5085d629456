// The colouring scene as it ships: the palette built from a content's colours, taps that fill the
// demo page's regions, the pinch guard, the pan bounds at each zoom, reset and sharing behind the
// parental gate, and pictures of a coloured page at the phone and tablet sizes in both languages.
#include "PlayersTestSupport.h"

#include "app/foundation/dialogs/LocalizedPopupDialog.h"
#include "app/foundation/gate/ParenalGateMaster.h"
#include "app/foundation/sounds/SFXMaster.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/players/activities/Coloring_ColorPalette.h"
#include "app/players/activities/Coloring_Controller.h"
#include "app/players/activities/Pan.h"
#include "app/players/activities/Zoom.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ShareService.h"
#include "platform/storage/Files.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Localization.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"
#include "tests/support/ScreenshotChecks.h"
#include "tools/democontent/DemoColoring.h"

#include <filesystem>

using namespace platform;
using namespace playerstest;
namespace col = Velmoro::Engine::Contents::Activities::Coloring;

namespace {

col::Coloring_ColorPaletteData DemoPalette() {
    col::Coloring_ColorPaletteData data;
    for (const auto& c : democontent::ColoringPalette())
        data.Colors.push_back({c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()});
    return data;
}

// Opens the scene at a chosen screen size and language, puts a known page and palette into it, and
// drives it mostly by queued input. Pointers to scene objects are good until the next Open, which
// throws the whole runtime away.
class ColoringScene : public PlayersTest {
protected:
    // A fatal failure while the fixture is being built keeps gtest from running the test body, so
    // a test that starts has its controller and palette.
    ColoringScene() { Open(1080, 1920, "English"); }
    ~ColoringScene() override {
        // The share handler is static and may hold references to a test's locals, so it is dropped
        // here. The runtime goes before the shared phrases, so the scene is torn down while they
        // still exist.
        services::ShareService::SetImageShare({});
        pictures.reset();
        text::Localization::Shared().Clear();
    }
    void Open(int width, int height, const char* language) {
        // The base fixture's runtime and any earlier one of this fixture are taken down first, so
        // the new one is built with neither alive.
        rt.reset();
        pictures.reset();
        applied.clear();
        // The size is set before the runtime is built, and the language and content before the
        // scene loads, so the scene comes up with them in place.
        Settings::Set("screenWidth", width);
        Settings::Set("screenHeight", height);
        pictures = std::make_unique<Runtime>(RuntimeOptions{true, true});
        ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
        text::Localization::Shared().SetCurrentLanguage(language);
        Velmoro::Engine::LandingPageMaster::content = MakeContent(40, Kind::Activity, "coloring");
        SceneManager::LoadAsync("Activity_Coloring");
        Frames(2);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "Activity_Coloring");
        controller = FindObjectOfType<col::Coloring_Controller>();
        palette = FindObjectOfType<col::Coloring_ColorPalette>();
        ASSERT_TRUE(controller && palette);
        // The test keeps its own hold on the blank page, to compare with the canvas after painting
        // and resetting.
        page = std::make_shared<Texture>(democontent::ColoringPage(800, 600, 3001u * 40));
        controller->InitWithColoringPage(page);
        palette->InitColors(DemoPalette());
        controller->OnColorApplied.AddListener([this](col::Coloring_Color* c) { applied.push_back(c); });
        Frames(2);
    }
    // A larger dt lets time pass in few frames, as the pinch guard test does with 0.4 s in one.
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) pictures->Step(dt);
    }
    RectTransform& PageRect() { return *controller->Image->object().rectTransform(); }
    // The screen point over a canvas pixel (origin bottom-left), through the page as drawn now.
    Vector2 ScreenOf(float px, float py) {
        // The half aims at the middle of the pixel, so a small rounding error cannot land on its
        // neighbour: pixel 0 of 800 is at 0.5 / 800 of the page's width. The rectangle is that of
        // this moment, so take the point after zooming or panning, not before.
        const Rect r = ui::CanvasOf(controller->Image->object())->ScreenRectOf(PageRect());
        return {r.x + (px + 0.5f) / controller->Canvas()->width() * r.width,
                r.y + (py + 0.5f) / controller->Canvas()->height() * r.height};
    }
    const std::uint8_t* CanvasPixel(int x, int y) {
        const Image& img = controller->Canvas()->texture()->image();
        // Image rows count from the top and canvas rows from the bottom: in a page 600 high, y = 0
        // is row 599.
        return img.Pixel(x, img.height - 1 - y);
    }
    void TapAt(Vector2 screen) {
        Input::Tap(screen);
        Frames(3);
    }

    std::unique_ptr<Runtime> pictures;
    col::Coloring_Controller* controller = nullptr;
    col::Coloring_ColorPalette* palette = nullptr;
    std::shared_ptr<Texture> page;
    std::vector<col::Coloring_Color*> applied;
};

// Sky (above the hill, clear of the sun and the cloud) and grass (below it), in canvas pixels.
constexpr int kSkyX = 280, kSkyY = 539, kGrassX = 400, kGrassY = 40;

TEST_F(ColoringScene, ThePaletteShowsEveryColourAndSelectsTheFirstTallerThanTheOthers) {
    const auto swatches = palette->Swatches();
    const auto colours = DemoPalette().Colors;
    ASSERT_EQ(swatches.size(), colours.size());
    for (size_t i = 0; i < swatches.size(); ++i) {
        EXPECT_EQ(swatches[i]->Color, colours[i]);
        EXPECT_EQ(swatches[i]->GetComponent<ui::Image>()->color, colours[i]);
        // Selection shows as height: 1.3 for the chosen swatch and 1 for the rest. No button was
        // pressed yet, so the palette chose the first by itself.
        EXPECT_FLOAT_EQ(swatches[i]->transform().localScale().y, i == 0 ? 1.3f : 1.0f) << i;
    }
    EXPECT_EQ(palette->CurrentColor.Get(), swatches[0]);

    // The eraser's own button selects it: every paint swatch goes back to its size.
    std::vector<col::Coloring_Color*> selected;
    // Added after the palette was filled, so the first automatic selection is not in the list,
    // just the eraser's.
    palette->OnColorSelected.AddListener([&](col::Coloring_Color* c) { selected.push_back(c); });
    palette->Eraser->Btn()->Press();
    EXPECT_EQ(palette->CurrentColor.Get(), palette->Eraser.Get());
    EXPECT_EQ(selected, (std::vector<col::Coloring_Color*>{palette->Eraser.Get()}));
    EXPECT_FLOAT_EQ(palette->Eraser->transform().localScale().y, 1.3f);
    for (auto* s : swatches) EXPECT_FLOAT_EQ(s->transform().localScale().y, 1.0f);
    swatches[3]->Btn()->Press();
    EXPECT_EQ(palette->CurrentColor.Get(), swatches[3]);
    EXPECT_FLOAT_EQ(palette->Eraser->transform().localScale().y, 1.0f);
}

TEST_F(ColoringScene, ATapFillsTheRegionUnderItAndOnlyThatRegion) {
    ASSERT_FALSE(controller->Canvas()->IsLine(kSkyX, kSkyY));
    ASSERT_FALSE(controller->Canvas()->IsLine(kGrassX, kGrassY));
    const Color32 first = Color32::From(palette->Swatches()[0]->Color);
    AudioSystem* audio = AudioSystem::Current();
    ASSERT_TRUE(audio && SFXMaster::Instance()->source);
    // Clears what was played before, so that the 1 expected below is the tap's own sound.
    audio->StopVoicesOf(*SFXMaster::Instance()->source); // the palette's arrow sounds
    TapAt(ScreenOf(kSkyX, kSkyY));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(audio->OneShotsOf(*SFXMaster::Instance()->source), 1); // the pencil, by the tracker
    EXPECT_EQ(applied[0], palette->Swatches()[0]);
    EXPECT_EQ(CanvasPixel(kSkyX, kSkyY)[0], first.r);
    EXPECT_EQ(CanvasPixel(kSkyX, kSkyY)[1], first.g);
    EXPECT_EQ(CanvasPixel(kGrassX, kGrassY)[1], 255); // another region: still blank
    EXPECT_EQ(controller->Image->texture, controller->Canvas()->texture());
    EXPECT_EQ(page->image().Pixel(kSkyX, page->height() - 1 - kSkyY)[1], 255); // the archive's page stays blank

    // The page's corners belong to the frame's line: a tap there paints nothing but still counts
    // as an application, as every tap on the page does.
    const auto corner = controller->CanvasPixelAt(ScreenOf(0, 0));
    ASSERT_TRUE(corner);
    EXPECT_EQ(*corner, std::make_pair(0, 0));
    // With the half added this is 799.9 of 800 across and 599.9 of 600 up. The result must be cut
    // down to 799 and 599; rounding would give 800 and 600, one past the last pixel.
    const auto far = controller->CanvasPixelAt(ScreenOf(799.4f, 599.4f));
    ASSERT_TRUE(far);
    EXPECT_EQ(*far, std::make_pair(799, 599));
}

TEST_F(ColoringScene, ATapWithinTheGuardAfterAPinchPaintsNothingAndOneAfterItPaints) {
    auto* zoom = controller->ZoomController.Get();
    zoom->ApplyZoom(0.5f);
    Frames(1);
    const Vector2 centre = ScreenOf(400, 300);
    // Shows that the point is on the page at this zoom, so the missing paint below is the guard's
    // doing and not a miss.
    const auto hit = controller->CanvasPixelAt(centre);
    ASSERT_TRUE(hit);
    TapAt(centre); // three frames: 0.05 s after the zoom step
    EXPECT_TRUE(applied.empty());
    // One long step. With the four short frames since the zoom it makes about 0.47 s, by which
    // time the guard must be over.
    Frames(1, 0.4);
    EXPECT_FALSE(zoom->IsZooming);
    TapAt(centre);
    EXPECT_EQ(applied.size(), 1u);
}

TEST_F(ColoringScene, APinchScalesBetweenOneAndThree) {
    auto* zoom = controller->ZoomController.Get();
    const Vector2 c = ScreenOf(400, 300);
    // from and to are half the distance between the fingers, which move evenly to both sides so
    // that their middle stays put. Going from 50 to 400, the first of the four moves puts each
    // finger 50 + 350 / 4 = 137.5 from the middle.
    auto pinch = [&](float from, float to) {
        Input::Queue(InputEvent(InputEvent::Kind::TouchDown, 0, {c.x - from, c.y}));
        Input::Queue(InputEvent(InputEvent::Kind::TouchDown, 1, {c.x + from, c.y}));
        for (int i = 1; i <= 4; ++i) {
            const float d = from + (to - from) * i / 4;
            // The second argument spaces the events out: the moves come at 2 to 5 and the releases
            // at 6, and Frames(8) runs past the last.
            Input::Queue(InputEvent(InputEvent::Kind::TouchMove, 0, {c.x - d, c.y}), 1 + i);
            Input::Queue(InputEvent(InputEvent::Kind::TouchMove, 1, {c.x + d, c.y}), 1 + i);
        }
        Input::Queue(InputEvent(InputEvent::Kind::TouchUp, 0, {c.x - to, c.y}), 6);
        Input::Queue(InputEvent(InputEvent::Kind::TouchUp, 1, {c.x + to, c.y}), 6);
        Frames(8);
    };
    pinch(50, 400); // 700 px apart more, at 0.005 a pixel: would reach 4.5
    EXPECT_FLOAT_EQ(zoom->CurrentScale(), 3.0f);
    EXPECT_FLOAT_EQ(PageRect().localScale().x, 3.0f);
    // The fingers go from 800 px apart to 40. At 0.005 a pixel that takes off 3.8, which from 3
    // would end below zero, so the scale is held at 1.
    pinch(400, 20);
    EXPECT_FLOAT_EQ(zoom->CurrentScale(), 1.0f);
}

TEST_F(ColoringScene, PanningStaysWithinThePageAtEachZoom) {
    auto* pan = controller->PanController.Get();
    RectTransform& rect = PageRect();
    const float w = rect.size().x, h = rect.size().y;
    for (const float scale : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        rect.SetLocalScale({scale, scale, 1});
        rect.SetLocalPosition({5000, -5000, 0});
        pan->ValidatePosition();
        // A page scaled about its middle sticks out on each side by half of what it gained:
        // nothing at 1, w / 2 at 2, w at 3. Moved farther than that, its edge would come inside
        // the frame it fills at scale 1.
        EXPECT_NEAR(rect.localPosition().x, w * 0.5f * (scale - 1), 0.01f);
        EXPECT_NEAR(rect.localPosition().y, -h * 0.5f * (scale - 1), 0.01f);
        // A drag moves the page by the finger's way, within the same bounds.
        rect.SetLocalPosition({0, 0, 0});
        const Vector2 from = ScreenOf(400, 300);
        // The finger goes farther than the page may, so the page ends at the left bound; at scale
        // 1 that bound is 0 and it stays where it is. The frames after the fifth leave time for
        // the release.
        Input::Drag(from, {from.x - 3000, from.y}, 5);
        Frames(10);
        EXPECT_NEAR(rect.localPosition().x, -w * 0.5f * (scale - 1), 1.0f);
        EXPECT_FALSE(pan->IsDragging);
    }
    EXPECT_TRUE(applied.empty()); // a drag is not a tap
}

TEST_F(ColoringScene, ResetShowsTheBlankPageAndKeepsTheSelectedSwatch) {
    palette->Swatches()[2]->Btn()->Press();
    TapAt(ScreenOf(kSkyX, kSkyY));
    TapAt(ScreenOf(kGrassX, kGrassY));
    ASSERT_EQ(applied.size(), 2u);
    // Without this, the comparison after Reset would also pass if the taps had painted nothing.
    ASSERT_NE(controller->Canvas()->texture()->image().rgba, page->image().rgba);
    controller->Reset();
    EXPECT_EQ(controller->Canvas()->texture()->image().rgba, page->image().rgba);
    EXPECT_EQ(controller->Image->texture, controller->Canvas()->texture());
    EXPECT_EQ(palette->CurrentColor.Get(), palette->Swatches()[2]);
    // The eraser paints the blank colour back.
    TapAt(ScreenOf(kSkyX, kSkyY));
    // Swatch 2 is still chosen, so the tap above paints again; the eraser then has to undo it to
    // the exact byte.
    palette->Eraser->Btn()->Press();
    TapAt(ScreenOf(kSkyX, kSkyY));
    EXPECT_EQ(controller->Canvas()->texture()->image().rgba, page->image().rgba);
}

TEST_F(ColoringScene, ShareHandsTheColouredPageOverOnlyAfterTheGate) {
    std::vector<services::ImageShare> shared;
    std::vector<std::vector<std::uint8_t>> sharedPixels;
    // The pixels are copied at the moment of hand-over, so what was shared can be compared even if
    // the texture changes afterwards.
    services::ShareService::SetImageShare([&](const services::ImageShare& s) {
        shared.push_back(s);
        sharedPixels.push_back(s.texture->image().rgba);
        return true;
    });
    TapAt(ScreenOf(kSkyX, kSkyY));
    ParenalGateMaster::Seed(3);
    controller->Share();
    Frames(1);
    auto* gate = FindObjectOfType<ParenalGateMaster>();
    ASSERT_TRUE(gate);
    gate->Close();
    Frames(2);
    EXPECT_TRUE(shared.empty()); // closed without the answer: nothing is shared

    controller->Share();
    Frames(1);
    gate = FindObjectOfType<ParenalGateMaster>();
    ASSERT_TRUE(gate);
    // The answer comes from the gate itself; a digit 4, for example, presses Panel/Digit4. The
    // keys are looked up by name, so renaming them in the scene breaks this test.
    for (char d : gate->rightAnswer)
        gate->gameObject().Find(std::string("Panel/Digit") + d)->GetComponent<ui::Button>()->onClick.Invoke();
    Frames(2);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(sharedPixels[0], controller->Canvas()->texture()->image().rgba);
    EXPECT_EQ(shared[0].fileName.rfind("Velmoro_Screenshot_", 0), 0u);
    EXPECT_NE(shared[0].fileName.find('.'), std::string::npos) << shared[0].fileName; // with its fraction
    EXPECT_EQ(shared[0].message, "");
    EXPECT_EQ(shared[0].subject, "");
    EXPECT_EQ(col::Coloring_Controller::ScreenshotName(1766873012.25), "Velmoro_Screenshot_1766873012.25");
    // Shares within the same second need different names. The time has to stay a double: at this
    // size a float steps by 128, and both names would be the same.
    EXPECT_NE(col::Coloring_Controller::ScreenshotName(1766873012.25),
              col::Coloring_Controller::ScreenshotName(1766873012.26));
}

TEST_F(ColoringScene, PicturesOfAColouredPageAtThePhoneAndTabletSizeInBothLanguages) {
    std::filesystem::create_directories("screenshots");
    const struct {
        const char* name;
        int width, height;
        const char* language;
    } shots[] = {{"phone-Arabic", 1080, 1920, "Arabic"},
                 {"phone-English", 1080, 1920, "English"},
                 {"tablet-Arabic", 1536, 2048, "Arabic"},
                 {"tablet-English", 1536, 2048, "English"}};
    for (const auto& shot : shots) {
        const std::string name = shot.name;
        const char* language = shot.language;
        SCOPED_TRACE(name);
        Open(shot.width, shot.height, language);
        // Several regions in several colours: sky, grass, and the sun in the middle of its ring.
        const struct {
            int swatch, x, y;
        } fills[] = {{4, kSkyX, kSkyY}, {10, kGrassX, kGrassY}, {2, 128, 479}, {0, 620, 219}};
        for (const auto& f : fills) {
            palette->Swatches()[f.swatch]->Btn()->Press();
            TapAt(ScreenOf(static_cast<float>(f.x), static_cast<float>(f.y)));
        }
        EXPECT_EQ(applied.size(), 4u);
        Frames(2);
        const std::string file = "screenshots/Activity_Coloring-" + name + ".png";
        ASSERT_TRUE(pictures->GetSystem<RenderSystem>()->SaveScreenshot(file));
        // What was drawn: the sky's colour on screen where the sky is.
        Texture shot;
        // The saved file is read back, so this checks the picture itself and not the canvas in
        // memory.
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(storage::Files::ReadBytes(file, bytes));
        ASSERT_TRUE(shot.LoadImage(bytes));
        const Vector2 sky = ScreenOf(kSkyX, kSkyY);
        // Both sides count y from the bottom, so the point is used as it is. Swatch 4 filled the
        // sky above; 0.02 allows about 5 steps of 255.
        const Color drawn = shot.GetPixel(static_cast<int>(sky.x), static_cast<int>(sky.y));
        const Color want = palette->Swatches()[4]->Color;
        EXPECT_NEAR(drawn.r, want.r, 0.02f);
        EXPECT_NEAR(drawn.b, want.b, 0.02f);
        // Every caption has its glyphs, and reads in the interface language, shaped in Arabic.
        auto& fonts = text::FontLibrary::Shared();
        ASSERT_TRUE(fonts.Ready());
        const bool arabic = std::string(language) == "Arabic";
        int shown = 0;
        for (ui::Label* label : FindObjectsOfType<ui::Label>()) {
            const std::u32string chars = text::DecodeUtf8(label->text());
            if (chars.empty()) continue;
            ++shown;
            bool joined = false;
            const auto& chain = fonts.Chain(label->font, label->bold);
            for (char32_t c : chars) {
                if (c == U' ') continue;
                // 0xFB50 to 0xFEFF takes in Unicode's Arabic presentation forms, the joined shapes
                // of letters. Plain Arabic letters, from 0x0600, fall outside, so an unshaped
                // Arabic caption leaves joined false and fails below, and a shaped one in the
                // English interface fails as well.
                joined = joined || (c >= 0xFB50 && c <= 0xFEFF);
                const text::FaceId face = fonts.FaceFor(chain, c, text::NoFace);
                EXPECT_TRUE(face != text::NoFace && fonts.HasGlyph(face, c)) << label->object().Path();
            }
            EXPECT_EQ(joined, arabic) << label->object().Path() << ": " << label->text();
        }
        EXPECT_EQ(shown, 5); // the title, back, eraser, reset and share
        // Large targets: every swatch and button is at least 100 units on its short side.
        for (auto* selectable : FindObjectsOfType<ui::Selectable>()) {
            Object& o = selectable->object();
            ui::Canvas* canvas = ui::CanvasOf(o);
            const Rect r = canvas->ScreenRectOf(*o.rectTransform());
            // Dividing by the scale factor turns screen pixels into canvas units, so one limit
            // holds on both devices: 200 px at a factor of 2 is exactly 100.
            EXPECT_GE(std::min(r.width, r.height) / canvas->scaleFactor(), 100.0f) << o.Path();
        }
    }
}

} // namespace

// Pictures of the colouring page at the phone and the tablet size, in Arabic and English
// ("screenshots/Coloring-…"): the chosen swatch grows within its row, clear of every other swatch,
// and "start again" asks first in the interface language: no keeps the colours, yes wipes them.
TEST_F(ColoringScene, TheChosenSwatchStaysInItsRowAndStartAgainAsksFirst) {
    std::filesystem::create_directories("screenshots");
    platform::testing::ForEachDeviceAndLanguage([&](const platform::testing::Device& device,
                                                    const std::string& language, const std::string& name) {
        Open(device.width, device.height, language.c_str());
        const auto swatches = palette->Swatches();
        ASSERT_GT(swatches.size(), 7u);
        swatches[7]->Btn()->Press(); // one of the second row
        Frames(3);
        const auto screenRect = [](Object& o) { return ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform()); };
        const Rect chosen = screenRect(swatches[7]->object());
        for (auto* other : swatches) {
            if (other == swatches[7]) continue;
            const Rect r = screenRect(other->object());
            EXPECT_FALSE(chosen.Overlaps(r)) << "the chosen swatch covers " << other->object().Path();
        }

        TapAt(ScreenOf(kSkyX, kSkyY));
        ASSERT_EQ(applied.size(), 1u);
        // A copy, not a reference, so it keeps the painted state while the canvas goes on
        // changing.
        const auto painted = controller->Canvas()->texture()->image().rgba;
        ASSERT_TRUE(pictures->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/Coloring-" + name + ".png"));
        Object* reset = Object::FindByName("Reset");
        ASSERT_NE(reset, nullptr);
        // Presses the button and gives back the dialog, or null when none came up. ASSERT macros
        // need a function that returns nothing, so the checks are left to the caller.
        const auto ask = [&] {
            reset->GetComponent<ui::Button>()->Press();
            Frames(3);
            return FindObjectOfType<LocalizedPopupDialog>();
        };
        LocalizedPopupDialog* dialog = ask();
        ASSERT_NE(dialog, nullptr) << "start again asks first";
        EXPECT_EQ(controller->Canvas()->texture()->image().rgba, painted) << "nothing wiped before the answer";
        ASSERT_TRUE(
            pictures->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/Coloring-" + name + "-StartAgain.png"));
        auto* question = dialog->DialogText ? dialog->DialogText->GetComponent<ui::Label>() : nullptr;
        ASSERT_NE(question, nullptr);
        platform::testing::CheckCaption(*question, language == "Arabic");
        ASSERT_TRUE(dialog->RightBtn);
        dialog->RightBtn->Press(); // no
        Frames(3);
        // The dialog must be gone before asking again; otherwise the second search could find the
        // old one.
        EXPECT_EQ(FindObjectOfType<LocalizedPopupDialog>(), nullptr);
        EXPECT_EQ(controller->Canvas()->texture()->image().rgba, painted) << "no keeps the colours";
        dialog = ask();
        ASSERT_TRUE(dialog && dialog->LeftBtn);
        dialog->LeftBtn->Press(); // yes
        Frames(3);
        // Compared with the untouched page, so the wipe has to bring back every byte, the outlines
        // included.
        EXPECT_EQ(controller->Canvas()->texture()->image().rgba, page->image().rgba) << "yes starts again";
    });
}
