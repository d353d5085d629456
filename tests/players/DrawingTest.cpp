// The drawing scene as it ships: brush and eraser with their own sizes, the palette's colour (its
// first selection never missed), the background pictures' cycle both ways, strokes that follow a
// fast finger without gaps and show in the frame that received them, the eraser, clearing, the
// canvas refitted to its rectangle, the share behind the gate, and pictures at the phone and
// tablet sizes in both languages.
#include "PlayersTestSupport.h"

#include "app/foundation/gate/ParenalGateMaster.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/activities/Coloring_ColorPalette.h"
#include "app/players/activities/drawing/DrawingTypes.h"
#include "app/players/activities/drawing/Drawing_Background.h"
#include "app/players/activities/drawing/Drawing_BrushMaster.h"
#include "app/players/activities/drawing/Drawing_Controller.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/FillCanvas.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ShareService.h"
#include "platform/storage/Resources.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widgets.h"
#include "tools/democontent/DemoColoring.h"

#include <filesystem>

using namespace platform;
using namespace playerstest;
namespace dr = Velmoro::Engine::Contents::Activities::Drawing;
namespace col = Velmoro::Engine::Contents::Activities::Coloring;
using BrushType = dr::Drawing_BrushMaster::BrushType;

namespace {

// Each palette entry is a list of four numbers, passed on in the same order as the colour's
// components. The order of the entries is kept too, so Colors[4] here is the colour expected from
// Swatches()[4].
col::Coloring_ColorPaletteData DemoPalette() {
    col::Coloring_ColorPaletteData data;
    for (const auto& c : democontent::ColoringPalette())
        data.Colors.push_back({c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()});
    return data;
}

// Runs the shipped drawing scene in a rendering runtime of its own. Each test starts on a
// phone-sized English page; calling Open again replaces the runtime, the scene and the pointers
// below.
class DrawingScene : public PlayersTest {
protected:
    DrawingScene() { Open(1080, 1920, "English"); }
    // The share callback refers to locals of the test body, which are gone by now, so it is
    // removed before anything else. The shared phrase table outlives the runtime and is cleared by
    // hand, so no language carries over into another test.
    ~DrawingScene() override {
        services::ShareService::SetImageShare({});
        pictures.reset();
        text::Localization::Shared().Clear();
    }
    void Open(int width, int height, const char* language) {
        // Both the base fixture's runtime and an earlier one of this class go first, so that two
        // never exist side by side. The screen size is then written before the new runtime is
        // made.
        rt.reset();
        pictures.reset();
        Settings::Set("screenWidth", width);
        Settings::Set("screenHeight", height);
        pictures = std::make_unique<Runtime>(RuntimeOptions{true, true});
        dr::RegisterTypes(TypeRegistry::Shared());
        // The phrases are loaded before a language is chosen from them.
        ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
        text::Localization::Shared().SetCurrentLanguage(language);
        Velmoro::Engine::LandingPageMaster::content = MakeContent(42, Kind::Activity, "drawing");
        SceneManager::LoadAsync("Activity_Drawing");
        // The scene change needs a frame; before it the lookups below would not find the new
        // scene's components.
        Frames(1);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "Activity_Drawing");
        palette = FindObjectOfType<col::Coloring_ColorPalette>();
        brushes = FindObjectOfType<dr::Drawing_BrushMaster>();
        background = FindObjectOfType<dr::Drawing_Background>();
        controller = FindObjectOfType<dr::Drawing_Controller>();
        ASSERT_TRUE(palette && brushes && background && controller);
        // As the loader does with an archive already in memory: before the brushes' first frame.
        palette->InitColors(DemoPalette());
        // The brushes get their first frames only now, after the palette has made its first
        // selection. Swapping this with InitColors would no longer test that the early selection
        // is kept.
        Frames(2);
        canvas = controller->Canvas();
        ASSERT_NE(canvas, nullptr);
    }
    // Steps the runtime made in Open; the base fixture's own was released there. The default step
    // is one sixtieth of a second.
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) pictures->Step(dt);
    }
    // Returns a reference to the line settings the canvas draws with, so each call shows the state
    // after the latest brush or colour change.
    ui::DrawingLineConfig& Line() { return *brushes->DrawingLineConfig(); }
    // Screen point of a fraction of the canvas's viewport.
    Vector2 At(float fx, float fy) {
        // Fractions keep the tests independent of the screen size. With a viewport starting at x
        // 40 and 1000 wide, fx 0.1 gives 40 + 100 = 140.
        const Rect v = canvas->Viewport();
        return {v.x + fx * v.width, v.y + fy * v.height};
    }
    // Canvas points count y from the bottom while image rows count from the top, hence the flip:
    // in an image 1000 high, y 0 is row 999. The result points at four bytes inside the canvas's
    // own image, red first and alpha at index 3, so it has to be read before the canvas is
    // resized.
    const std::uint8_t* CanvasPixelAt(Vector2 screen) {
        const Vector2 p = canvas->CanvasPoint(screen);
        const Image& img = canvas->texture()->image();
        return img.Pixel(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
    }
    // The gate needs a frame to appear. Its digits are then pressed in the order of rightAnswer,
    // each character completing a button's name, so '7' presses "Panel/Digit7". The clicks are
    // invoked directly, so the answer is complete when this returns and no further frame has
    // passed, which the share test depends on.
    void PassGate() {
        Frames(1);
        auto* gate = FindObjectOfType<ParenalGateMaster>();
        ASSERT_TRUE(gate);
        for (char d : gate->rightAnswer)
            gate->gameObject().Find(std::string("Panel/Digit") + d)->GetComponent<ui::Button>()->onClick.Invoke();
    }

    // Owns the scene that the raw pointers below lead into. They become invalid when it is reset,
    // which is why Open looks each of them up again.
    std::unique_ptr<Runtime> pictures;
    col::Coloring_ColorPalette* palette = nullptr;
    dr::Drawing_BrushMaster* brushes = nullptr;
    dr::Drawing_Background* background = nullptr;
    dr::Drawing_Controller* controller = nullptr;
    ui::DrawingCanvas* canvas = nullptr;
};

TEST_F(DrawingScene, TheBrushesKeepTheirOwnSizesAndAColourAlwaysReturnsToTheSolidBrush) {
    // The palette's first selection came before the brushes' first frame and was not missed.
    EXPECT_EQ(Line().color, DemoPalette().Colors[0]);
    EXPECT_EQ(brushes->Selected(), BrushType::Solid);
    EXPECT_EQ(Line().brush.Get(), brushes->SolidBrush.Get());
    EXPECT_FLOAT_EQ(Line().scale, brushes->solidBrushSize);
    // The icon backgrounds mark the selection: the active brush's takes the chosen colour, the
    // other's turns white. The checks after the tap expect the two swapped.
    EXPECT_EQ(brushes->SolidBrushIconBG->color, brushes->SelectedColor);
    EXPECT_EQ(brushes->EraserBrushIconBG->color, Color::White());

    // A real tap through the input system, so it needs frames for the press and the release before
    // the result can be read.
    ASSERT_TRUE(Input::TapObject(*Object::FindByPath("/DrawingRoot/Brushes/Eraser")));
    Frames(3);
    EXPECT_EQ(brushes->Selected(), BrushType::Eraser);
    EXPECT_TRUE(Line().Erases());
    EXPECT_FLOAT_EQ(Line().scale, brushes->eraserBrushSize);
    EXPECT_EQ(brushes->SolidBrushIconBG->color, Color::White());
    EXPECT_EQ(brushes->EraserBrushIconBG->color, brushes->SelectedColor);

    // A size button of the eraser selects the eraser with its size, which the eraser keeps.
    brushes->SetSolidBrush();
    ASSERT_TRUE(Input::TapObject(*Object::FindByPath("/DrawingRoot/Brushes/EraserLarge")));
    Frames(3);
    EXPECT_EQ(brushes->Selected(), BrushType::Eraser);
    EXPECT_FLOAT_EQ(Line().scale, 3);
    // A colour picked with the eraser on: the solid brush in that colour, at its own size.
    palette->Swatches()[4]->Btn()->Press();
    EXPECT_EQ(brushes->Selected(), BrushType::Solid);
    EXPECT_EQ(Line().color, DemoPalette().Colors[4]);
    EXPECT_FLOAT_EQ(Line().scale, brushes->solidBrushSize);
    // The eraser still has the 3 from its size button although the solid brush was used in
    // between: each brush stores its own size.
    brushes->SetEraserBrush();
    EXPECT_FLOAT_EQ(Line().scale, 3);
    // Setting the size of the brush that is not active also switches to it, here from the eraser
    // to the solid brush.
    brushes->SetBrushSize(BrushType::Solid, 2.5f);
    EXPECT_EQ(brushes->Selected(), BrushType::Solid);
    EXPECT_FLOAT_EQ(Line().scale, 2.5f);
}

TEST_F(DrawingScene, ASizeButtonWithoutABrushMasterSaysSo) {
    // The capture comes before the component, whose complaint is expected within its first two
    // frames.
    LogCapture log;
    Object* o = Object::Create("LoneSize");
    o->AddComponent<dr::ChangeBrushScaleOnClickController>();
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BrushMaster must be provided"));
}

TEST_F(DrawingScene, TheBackgroundsCycleBothWaysThroughNoPictureAndElevenPictures) {
    // Index 0 stands for no picture and 1 to 11 for the pictures, so the cycle has twelve
    // positions. Previous from 0 therefore lands on 11, and Next from 11 returns to 0.
    ui::Image* image = background->GetComponent<ui::Image>();
    EXPECT_EQ(background->CurrentIndex(), 0);
    EXPECT_FALSE(image->sprite);
    background->Previous();
    EXPECT_EQ(background->CurrentIndex(), 11);
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite, storage::Resources::Load<Sprite>("Paints/11", "sprite"));
    background->Next();
    EXPECT_EQ(background->CurrentIndex(), 0);
    EXPECT_FALSE(image->sprite);
    // Starts from 0, so the eleven steps visit each picture once and end on 11. The loop's number
    // is used only to name a missing picture in the message.
    for (int i = 1; i <= 11; ++i) {
        background->Next();
        EXPECT_TRUE(image->sprite) << dr::Drawing_Background::PicturePath(i);
    }
    // Single digits are padded to two places: 3 becomes "03", while 11 stays as it is.
    EXPECT_EQ(dr::Drawing_Background::PicturePath(3), "Paints/03");
    // A number without a picture shows none, and the cycle goes on from it.
    background->MaxNumber = 12;
    background->Next();
    EXPECT_EQ(background->CurrentIndex(), 12);
    EXPECT_FALSE(image->sprite);
    background->Next();
    EXPECT_EQ(background->CurrentIndex(), 0);
}

TEST_F(DrawingScene, AFastStrokeLeavesNoGapsAndShowsInTheFrameThatReceivedIt) {
    const Color32 red = Color32::From(Line().color);
    // Four samples over most of the page's width: a fast finger.
    const Vector2 from = At(0.1f, 0.5f), to = At(0.9f, 0.5f);
    // Drag only queues the samples, which are used up one a frame. Eight frames leave room for the
    // four samples and for the release.
    Input::Drag(from, to, 4);
    Frames(8);
    EXPECT_EQ(canvas->StrokeCount(), 1);
    // Checks 101 points along the way, far closer together than the samples were. Point 50 lies at
    // 0.1 + 0.8 * 0.5, the middle of the page. Full alpha means ink without a gap, and the red
    // value shows that it is the brush's colour.
    for (int i = 0; i <= 100; ++i) {
        const Vector2 p = from + (to - from) * (static_cast<float>(i) / 100);
        const std::uint8_t* px = CanvasPixelAt(p);
        ASSERT_EQ(px[3], 255) << i;
        ASSERT_EQ(px[0], red.r) << i;
    }
    EXPECT_EQ(CanvasPixelAt(At(0.5f, 0.8f))[3], 0); // off the line: clear

    // On screen in the same frame: one sample a frame, each frame read back after it.
    palette->Swatches()[6]->Btn()->Press();
    const Color32 colour = Color32::From(Line().color);
    const Vector2 a = At(0.2f, 0.2f), b = At(0.8f, 0.25f);
    Input::Drag(a, b, 6);
    RenderSystem* rs = pictures->GetSystem<RenderSystem>();
    int seen = 0;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        // Read after the step, so it is the position that this very frame has processed. The
        // stroke has to be visible there already, not one frame later.
        const Vector2 last = Input::mousePosition();
        const Image shot = rs->ReadPixels(Rect(last.x, last.y, 1, 1));
        // Frames before the press or after the release prove nothing and are skipped, as is a read
        // that returned no pixel. The colours are compared within 2 to allow for rounding while
        // rendering.
        if (Input::GetMouseButton(0) && shot.width == 1) {
            EXPECT_NEAR(shot.Pixel(0, 0)[0], colour.r, 2) << frame;
            EXPECT_NEAR(shot.Pixel(0, 0)[2], colour.b, 2) << frame;
            ++seen;
        }
    }
    // Without this the test would also pass if the loop had skipped each of its frames.
    EXPECT_GE(seen, 3);
}

TEST_F(DrawingScene, TheEraserClearsWhatItPassesAndResetClearsAll) {
    const Vector2 from = At(0.2f, 0.6f), to = At(0.8f, 0.6f);
    Input::Drag(from, to, 6);
    Frames(10);
    ASSERT_EQ(CanvasPixelAt(At(0.5f, 0.6f))[3], 255);
    brushes->SetEraserBrush();
    // A vertical pass from 0.75 down to 0.45, crossing the line at its middle. The point at 0.25
    // is well outside it and has to keep its ink.
    Input::Drag(At(0.5f, 0.75f), At(0.5f, 0.45f), 6);
    Frames(10);
    // Alpha 0, not white: the eraser takes ink away instead of painting over it, so a background
    // picture can show through again.
    EXPECT_EQ(CanvasPixelAt(At(0.5f, 0.6f))[3], 0);
    EXPECT_EQ(CanvasPixelAt(At(0.25f, 0.6f))[3], 255); // the rest of the line stays
    EXPECT_TRUE(canvas->HasStrokes());
    controller->Reset();
    EXPECT_FALSE(canvas->HasStrokes());
    const Image& img = canvas->texture()->image();
    // Starts at the first alpha byte and moves on by whole pixels, 97 at a time, so each byte read
    // is an alpha value. A sample is enough here, and it keeps the loop short on a large canvas.
    for (size_t i = 3; i < img.rgba.size(); i += 4 * 97) ASSERT_EQ(img.rgba[i], 0);
}

TEST_F(DrawingScene, TheCanvasFollowsItsRectangleOnlyWhenTheRectangleChanges) {
    auto* fit = FindObjectOfType<dr::RectToCanvasPosition>();
    ASSERT_NE(fit, nullptr);
    // The count so far is the baseline, since opening the scene has already caused at least one
    // fit.
    const int fits = fit->Fits();
    EXPECT_GE(fits, 1);
    Frames(5);
    EXPECT_EQ(fit->Fits(), fits); // unchanged: not refitted
    Object& card = *Object::FindByPath("/DrawingRoot/PaperCard");
    card.rectTransform()->sizeDelta = {800, 700};
    Frames(1);
    // Exactly one more: the change has to be noticed in the next frame, and it may not be handled
    // twice.
    EXPECT_EQ(fit->Fits(), fits + 1);
    Object& canvasObject = canvas->object();
    const Rect shown = ui::CanvasOf(canvasObject)->ScreenRectOf(*canvasObject.rectTransform());
    // The viewport and the texture both have to match the rectangle on screen. A difference of one
    // pixel is allowed, as the rectangle can have fractions while the texture has whole pixels.
    EXPECT_NEAR(canvas->Viewport().x, shown.x, 1);
    EXPECT_NEAR(canvas->Viewport().width, shown.width, 1);
    EXPECT_NEAR(canvas->width(), shown.width, 1);
    EXPECT_NEAR(canvas->height(), shown.height, 1);
}

TEST_F(DrawingScene, ShareAfterTheGateHandsOverPaperPictureAndStrokesOnceAFrameIsRendered) {
    std::vector<services::ImageShare> shared;
    std::vector<Image> images;
    // The image is copied inside the callback, so each entry keeps what was handed over at that
    // moment whatever happens to the canvas later. Returning true reports the share as done.
    services::ShareService::SetImageShare([&](const services::ImageShare& s) {
        shared.push_back(s);
        images.push_back(s.texture->image());
        return true;
    });
    int finished = 0;
    controller->OnDrawingFinished.AddListener([&] { ++finished; });
    background->Next(); // the sun
    Input::Drag(At(0.1f, 0.1f), At(0.9f, 0.1f), 6);
    Frames(10);
    // A fixed seed makes the gate's question the same in each run.
    ParenalGateMaster::Seed(3);
    controller->Share();
    Frames(1);
    FindObjectOfType<ParenalGateMaster>()->Close();
    Frames(3);
    EXPECT_TRUE(shared.empty()); // closed without the answer
    EXPECT_EQ(finished, 0);

    controller->Share();
    PassGate();
    // Passing the gate only raises the flag. The picture is read back from a rendered frame, so
    // nothing is shared until the next one, which also lowers the flag.
    EXPECT_TRUE(controller->shouldShareTexture);
    EXPECT_TRUE(shared.empty()); // waits for the next rendered frame
    Frames(1);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_FALSE(controller->shouldShareTexture);
    EXPECT_EQ(finished, 1);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the prefix. The dot checked next comes from the fraction of the seconds.
    EXPECT_EQ(shared[0].fileName.rfind("Velmoro_Screenshot_Drawing_", 0), 0u);
    EXPECT_NE(shared[0].fileName.find('.'), std::string::npos);
    EXPECT_EQ(shared[0].message, "");
    EXPECT_EQ(shared[0].subject, "");
    // The picture is the canvas's size (within the screen), with the strokes' colour and the paper.
    const Image& pic = images[0];
    EXPECT_EQ(pic.width, canvas->width());
    EXPECT_EQ(pic.height, canvas->height());
    const Color32 line = Color32::From(Line().color);
    // The shared picture has the canvas's size, so a canvas point can be used in it directly, with
    // the same flip of y as in CanvasPixelAt.
    const Vector2 stroke = canvas->CanvasPoint(At(0.5f, 0.1f));
    const std::uint8_t* s = pic.Pixel(static_cast<int>(stroke.x), pic.height - 1 - static_cast<int>(stroke.y));
    EXPECT_NEAR(s[0], line.r, 2);
    EXPECT_NEAR(s[1], line.g, 2);
    // A point near the left edge at half height, away from the stroke along the bottom and from
    // the sun: plain paper. At a width of 1000 this is column 50.
    const std::uint8_t* paper = pic.Pixel(pic.width / 20, pic.height / 2);
    EXPECT_EQ(paper[0], 255);
    int ink = 0; // the sun's outline, across its middle
    // Counts the dark pixels of one row, 42 percent down from the top. Red below 120 counts as
    // outline; the white paper, at 255, does not.
    for (int x = 0; x < pic.width; ++x) ink += pic.Pixel(x, pic.height * 42 / 100)[0] < 120;
    EXPECT_GT(ink, 4);

    // A second share: another name (the seconds carry their fraction), still one completion.
    controller->Share();
    PassGate();
    Frames(1);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_NE(shared[1].fileName, shared[0].fileName);
    EXPECT_EQ(finished, 1);
    // The name is built straight from the seconds given, and .25 stays in it. That fraction keeps
    // two shares within the same second apart.
    EXPECT_EQ(dr::Drawing_Controller::ScreenshotName(1766873012.25), "Velmoro_Screenshot_Drawing_1766873012.25");
}

TEST_F(DrawingScene, TheReadBackNeverReachesPastTheScreen) {
    std::vector<Image> images;
    services::ShareService::SetImageShare([&](const services::ImageShare& s) {
        images.push_back(s.texture->image());
        return true;
    });
    // A viewport reaching past every edge of the screen: the back layer is larger than the screen.
    FindObjectOfType<dr::RectToCanvasPosition>()->SetEnabled(false);
    canvas->SetViewportOffsets(-100, -50, -100, -50);
    // The canvas takes on the size of the changed viewport here. The two assertions after it make
    // sure that it really is larger than the screen, for otherwise the final checks would prove
    // nothing.
    canvas->ResetSize();
    ASSERT_GT(canvas->width(), 1080);
    ASSERT_GT(canvas->height(), 1920);
    ParenalGateMaster::Seed(3);
    controller->Share();
    PassGate();
    Frames(1);
    ASSERT_EQ(images.size(), 1u);
    // The picture is cut to the screen, 1080 by 1920, although the canvas is larger both ways.
    EXPECT_EQ(images[0].width, 1080);
    EXPECT_EQ(images[0].height, 1920);
}

TEST_F(DrawingScene, LeavingWithStrokesCompletesTheDrawingAndLeavingABlankPageDoesNot) {
    // The counter may already hold completions from before, so the test compares with its starting
    // value.
    const int before = EventsMaster::Instance()->ActivitiesCompletedCounter();
    controller->FinishIfDrawn();
    EXPECT_EQ(EventsMaster::Instance()->ActivitiesCompletedCounter(), before);
    Input::Drag(At(0.3f, 0.3f), At(0.6f, 0.4f), 5);
    Frames(8);
    // Called twice on purpose: one drawing counts as one completion however often it is finished.
    controller->FinishIfDrawn();
    controller->FinishIfDrawn();
    EXPECT_EQ(EventsMaster::Instance()->ActivitiesCompletedCounter(), before + 1);
}

TEST_F(DrawingScene, PicturesOfADrawingAtThePhoneAndTabletSizeInBothLanguages) {
    // Does nothing when the folder is already there, so repeated runs are fine.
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
        SCOPED_TRACE(shot.name);
        // Replaces the phone page that the fixture opened first. The palette, background and
        // canvas used below are the new scene's.
        Open(shot.width, shot.height, shot.language);
        background->LoadIndex(3);
        // Each stroke is a swatch number followed by its start and end as fractions of the canvas.
        // The last one is horizontal at 0.12 and comes after the others, so nothing is drawn over
        // the point tested below.
        const struct {
            int swatch;
            float x0, y0, x1, y1;
        } strokes[] = {{0, 0.3f, 0.55f, 0.45f, 0.7f}, {4, 0.55f, 0.3f, 0.7f, 0.45f}, {9, 0.2f, 0.12f, 0.8f, 0.12f}};
        for (const auto& s : strokes) {
            palette->Swatches()[static_cast<size_t>(s.swatch)]->Btn()->Press();
            Input::Drag(At(s.x0, s.y0), At(s.x1, s.y1), 8);
            Frames(12);
        }
        Frames(2);
        const std::string file = std::string("screenshots/Activity_Drawing-") + shot.name + ".png";
        ASSERT_TRUE(pictures->GetSystem<RenderSystem>()->SaveScreenshot(file));
        // The middle of the last stroke, which runs from 0.2 to 0.8 in swatch 9's colour. The
        // saved pictures are for looking at; this one pixel is the automatic check that strokes
        // reached the screen at each size.
        const Vector2 mid = At(0.5f, 0.12f);
        const Image px = pictures->GetSystem<RenderSystem>()->ReadPixels(Rect(mid.x, mid.y, 1, 1));
        const Color32 want = Color32::From(palette->Swatches()[9]->Color);
        // Asserted first, because reading a pixel from an empty image would go out of bounds.
        ASSERT_EQ(px.width, 1);
        EXPECT_NEAR(px.Pixel(0, 0)[0], want.r, 2);
    }
}

} // namespace
