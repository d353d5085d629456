/*
 * Helpers that inspect laid-out labels and controls and report through gtest expectations, so a
 * failure lands in the calling test. Geometry is compared in screen pixels obtained from the
 * owning canvas, and target sizes are divided back into layout units. The caption and text checks
 * need a label that sits on a canvas or has already been rendered.
 */
#include "tests/support/ScreenshotChecks.h"

#include "platform/core/Settings.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::testing {

void ForEachDeviceAndLanguage(
    const std::function<void(const Device& device, const std::string& language, const std::string& name)>& body) {
    for (const Device device : {Device{"phone", 1080, 1920}, Device{"tablet", 1536, 2048}}) {
        for (const std::string language : {"Arabic", "English"}) {
            const std::string name = std::string(device.name) + "-" + language;
            SCOPED_TRACE(name);
            // The size is set before body runs, so a runtime created there can pick it up. The
            // last round's size stays set afterwards.
            Settings::Set("screenWidth", device.width);
            Settings::Set("screenHeight", device.height);
            body(device, language, name);
        }
    }
}

// Counts pixels with an alpha of 65 or more out of 255, so faint edge smoothing is not taken for
// ink.
int InkPixels(const Image& image) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.Pixel(x, y)[3] > 64) ++n;
    return n;
}

bool IsArabicLetter(char32_t c) { return (c >= 0x0600 && c <= 0x06FF) || IsPresentationForm(c); }
bool IsPresentationForm(char32_t c) { return c >= 0xFB50 && c <= 0xFEFF; }

// Alignment is read as a 3 by 3 grid: value 5 gives column 2 and row 1, so the text ends at the
// box's right edge and is centred vertically. A box 540 pixels wide for 270 local units gives
// scale 2; a zero local width falls back to 1 to avoid the division.
Rect TextOnScreen(ui::Label& label) {
    Object& o = label.object();
    const Rect box = ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform());
    const Rect local = o.rectTransform()->rect();
    const float scale = local.width > 0 ? box.width / local.width : 1;
    const float w = label.PreferredWidth() * scale, h = label.PreferredHeight() * scale;
    const int column = static_cast<int>(label.alignment) % 3; // left, centre, right
    const int row = static_cast<int>(label.alignment) / 3;    // top, middle, bottom (on screen)
    const float x = column == 0 ? box.x : column == 1 ? box.center().x - w / 2 : box.xMax() - w;
    const float y = row == 0 ? box.y : row == 1 ? box.center().y - h / 2 : box.yMax() - h;
    return Rect{x, y, w, h};
}

void CheckTextInside(ui::Label& label, Object& box, float margin) {
    const Rect text = TextOnScreen(label);
    const Rect outer = ui::CanvasOf(box)->ScreenRectOf(*box.rectTransform());
    EXPECT_GE(text.x, outer.x + margin) << label.object().Path() << " \"" << label.text() << "\" touches the left";
    EXPECT_LE(text.xMax(), outer.xMax() - margin)
        << label.object().Path() << " \"" << label.text() << "\" touches the right";
}

// The assertions leave only this function, and the caller carries on. Joining is judged from the
// label's text itself: Arabic needs at least one presentation form in it.
void CheckCaption(const ui::Label& label, bool arabic, bool followsLanguage) {
    const std::string path = label.object().Path();
    const std::u32string text = text::DecodeUtf8(label.text());
    ASSERT_FALSE(text.empty()) << path;
    ASSERT_TRUE(label.Rendered()) << path;
    EXPECT_GT(InkPixels(label.Rendered()->image()), 40) << path << " draws nothing";
    auto& fonts = text::FontLibrary::Shared();
    ASSERT_TRUE(fonts.Ready());
    const auto& chain = fonts.Chain(label.font, label.bold);
    bool anyArabic = false, joined = false;
    for (char32_t c : text) {
        if (c == U' ' || c == U'\n') continue;
        anyArabic = anyArabic || IsArabicLetter(c);
        joined = joined || IsPresentationForm(c);
        const text::FaceId face = fonts.FaceFor(chain, c, text::NoFace);
        // The face is tested first, so HasGlyph is not asked about NoFace.
        EXPECT_TRUE(face != text::NoFace && fonts.HasGlyph(face, c))
            << path << " has no glyph for U+" << std::hex << static_cast<unsigned>(c);
    }
    if (followsLanguage) {
        EXPECT_EQ(anyArabic, arabic) << path << ": " << label.text();
    }
    if (anyArabic) {
        EXPECT_TRUE(joined) << path << " is not shaped: " << label.text();
    }
}

int CheckTargets(float minUnits, const std::function<bool(const Object&)>& skip) {
    int targets = 0;
    for (auto* selectable : FindObjectsOfType<ui::Selectable>()) {
        Object& o = selectable->object();
        if (!o.rectTransform() || (skip && skip(o))) continue;
        ui::Canvas* canvas = ui::CanvasOf(o);
        // A fatal assertion cannot be used in a function returning int, hence the expectation
        // followed by continue; such a control is not counted.
        EXPECT_NE(canvas, nullptr) << o.Path();
        if (!canvas) continue;
        const Rect r = canvas->ScreenRectOf(*o.rectTransform());
        // A control of 240 by 300 pixels at scale factor 2 measures 120 units on its shorter side
        // and passes a minimum of 100.
        EXPECT_GE(std::min(r.width, r.height) / canvas->scaleFactor(), minUnits) << o.Path();
        ++targets;
    }
    return targets;
}

} // namespace platform::testing
