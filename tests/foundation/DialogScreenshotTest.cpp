// Pictures of the dialogs as the headless renderer draws them: the generic error and a prompt that
// follows the interface language, in English and in Arabic. The PNGs are written under the test's
// build folder ("screenshots/") for a look by eye; the checks read the pixels.
#include "FoundationTestSupport.h"

#include "app/foundation/dialogs/LocalizedPopupDialog.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Localization.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace platform;

namespace {

// Written out by hand from the letters' joining rules, in the order a left-to-right label draws
// them: "حدث خطأ ما" and "هل انت متأكد؟".
const std::u32string kErrorDisplay = U"\uFE8E\uFEE3 \uFE84\uFEC4\uFEA7 \uFE99\uFEAA\uFEA3";
const std::u32string kPromptLogical = U"\uFEEB\uFEDE \uFE8D\uFEE7\uFE96 \uFEE3\uFE98\uFE84\uFEDB\uFEAA\u061F";

struct Ink {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // inclusive bounds of the drawn pixels
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

Ink InkOf(const platform::Image& img) {
    Ink ink{img.width, img.height, -1, -1};
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.Pixel(x, y)[3] > 64) {
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x);
                ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

// The share of pixels, within the drawn part of a, whose coverage differs clearly in b (both
// pictures taken from their own drawn part's corner).
double Mismatch(const platform::Image& a, const platform::Image& b) {
    const Ink ia = InkOf(a), ib = InkOf(b);
    long differ = 0, total = 0;
    for (int y = 0; y < std::max(ia.Height(), ib.Height()); ++y)
        for (int x = 0; x < std::max(ia.Width(), ib.Width()); ++x) {
            auto alpha = [](const platform::Image& img, const Ink& ink, int dx, int dy) -> int {
                const int px = ink.x0 + dx, py = ink.y0 + dy;
                if (dx >= ink.Width() || dy >= ink.Height() || px >= img.width || py >= img.height) return 0;
                return img.Pixel(px, py)[3];
            };
            const int va = alpha(a, ia, x, y), vb = alpha(b, ib, x, y);
            if (va > 64 || vb > 64) {
                ++total;
                if (std::abs(va - vb) > 128) ++differ;
            }
        }
    return total ? static_cast<double>(differ) / static_cast<double>(total) : 1.0;
}

class DialogPictures : public foundationtest::FoundationTest {
protected:
    DialogPictures() {
        Settings::Set("screenWidth", 540);
        Settings::Set("screenHeight", 960);
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        auto* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = Color(1, 0.95f, 0.88f);
        std::filesystem::create_directories("screenshots");
    }
    ~DialogPictures() override {
        rt.reset();
        text::Localization::Shared().Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(1.0 / 60);
    }
    RenderSystem& Render() { return *rt->GetSystem<RenderSystem>(); }

    // The same text drawn by a plain left-to-right label with the dialog label's settings and box.
    platform::Image Reference(const ui::Label& shown, const std::u32string& displayOrder) {
        auto* o = Object::Create("Reference", nullptr, true);
        auto* reference = o->AddComponent<ui::Label>();
        reference->fontSize = shown.fontSize;
        reference->bold = shown.bold;
        reference->alignment = shown.alignment;
        reference->overflow = shown.overflow;
        reference->SetText(text::EncodeUtf8(displayOrder));
        ui::Canvas* canvas = ui::CanvasOf(shown.gameObject());
        const Rect box = shown.ScreenRect();
        reference->Refresh(canvas->scaleFactor(), static_cast<int>(box.width), static_cast<int>(box.height));
        platform::Image picture = reference->Rendered()->image();
        Object::DestroyImmediate(o);
        return picture;
    }

    // Dark text pixels of the frame inside a label's box.
    int TextPixelsOnScreen(const ui::Label& label) {
        const platform::Image frame = Render().ReadFrame();
        const Rect box = label.ScreenRect();
        int n = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
                const auto* p = frame.Pixel(x, frame.height - 1 - y);
                if (p[0] < 110 && p[1] < 110 && p[2] < 150) ++n;
            }
        return n;
    }

    static void ExpectEveryGlyph(const std::u32string& text) {
        auto& fonts = text::FontLibrary::Shared();
        ASSERT_TRUE(fonts.Ready());
        const auto& chain = fonts.Chain("", false);
        for (char32_t c : text) {
            if (c == U' ') continue;
            const text::FaceId face = fonts.FaceFor(chain, c, text::NoFace);
            ASSERT_NE(face, text::NoFace) << std::hex << static_cast<unsigned>(c);
            EXPECT_TRUE(fonts.HasGlyph(face, c)) << std::hex << static_cast<unsigned>(c);
        }
    }

    std::unique_ptr<Runtime> rt;
};

TEST_F(DialogPictures, ErrorDialogShowsTheJoinedMessage) {
    PopupDialog& dialog = PopupDialog::ShowErrorDialog().SetFirstButton(nullptr);
    Frames(3);
    ASSERT_TRUE(Render().SaveScreenshot("screenshots/ErrorDialog.png"));
    auto* label = dialog.DialogText->GetComponent<ui::Label>();
    ASSERT_TRUE(label);
    EXPECT_EQ(text::DecodeUtf8(label->text()), kErrorDisplay);
    ExpectEveryGlyph(kErrorDisplay);
    ASSERT_TRUE(label->Rendered());
    EXPECT_LT(Mismatch(label->Rendered()->image(), Reference(*label, kErrorDisplay)), 0.02);
    EXPECT_GT(TextPixelsOnScreen(*label), 250);
    // The rounded panel sits on the dimmed screen: its corner is the dim, its middle the cream.
    const platform::Image frame = Render().ReadFrame();
    Object* panelObject = dialog.gameObject().Find("Panel");
    ASSERT_TRUE(panelObject && panelObject->rectTransform());
    const Rect panel = ui::CanvasOf(*panelObject)->ScreenRectOf(*panelObject->rectTransform());
    const auto* corner =
        frame.Pixel(static_cast<int>(panel.x) + 2, frame.height - 1 - (static_cast<int>(panel.yMax()) - 3));
    const auto* middle =
        frame.Pixel(static_cast<int>(panel.center().x), frame.height - 1 - static_cast<int>(panel.y + 8));
    EXPECT_LT(corner[0], 200) << "a square corner would be drawn in the panel's colour";
    EXPECT_GT(middle[0], 230);
}

TEST_F(DialogPictures, LocalizedPromptInEnglishAndInArabic) {
    auto& table = text::Localization::Shared();
    table.LoadJson(R"({"languages": ["Arabic", "English"], "phrases": {}})");
    for (const char* language : {"English", "Arabic"}) {
        table.SetCurrentLanguage(language);
        LocalizedPopupDialog& dialog = LocalizedPopupDialog::ShowDialog(
            LocalizedPopupDialog::ForInterfaceLanguage("Are you sure?", "هل انت متأكد؟"), "PopupDialog_Localized");
        dialog.SetFirstButton(LocalizedPopupDialog::InterfaceIsEnglish() ? "Yes" : "نعم", nullptr)
            .SetSecondButton(LocalizedPopupDialog::InterfaceIsEnglish() ? "No" : "لا", nullptr);
        Frames(3);
        const std::string file = std::string("screenshots/Prompt") + language + ".png";
        ASSERT_TRUE(Render().SaveScreenshot(file));
        auto* label = dialog.DialogText->GetComponent<ui::RichLabel>();
        ASSERT_TRUE(label && label->Rendered());
        EXPECT_GT(TextPixelsOnScreen(*label), 250) << language;
        if (std::string(language) == "Arabic") {
            EXPECT_TRUE(label->rightToLeft);
            EXPECT_EQ(text::DecodeUtf8(label->text()), kPromptLogical);
            ExpectEveryGlyph(kPromptLogical);
            // Laid out from the right, the logical order must draw what a left-to-right label
            // draws from the display order.
            std::u32string display(kPromptLogical.rbegin(), kPromptLogical.rend());
            EXPECT_LT(Mismatch(label->Rendered()->image(), Reference(*label, display)), 0.03);
            // And not what the letters in logical order would look like drawn left to right.
            EXPECT_GT(Mismatch(label->Rendered()->image(), Reference(*label, kPromptLogical)), 0.1);
        } else {
            EXPECT_FALSE(label->rightToLeft);
            EXPECT_EQ(label->text(), "Are you sure?");
            EXPECT_LT(Mismatch(label->Rendered()->image(), Reference(*label, U"Are you sure?")), 0.02);
        }
        Object::DestroyImmediate(&dialog.gameObject());
        Frames(1);
    }
}

} // namespace
