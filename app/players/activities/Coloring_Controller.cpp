/*
 * Paints line art by flood fill: a page texture is copied into a fill canvas, a tap is mapped from
 * the screen to a canvas pixel and filled with the palette's swatch, and the canvas texture is put
 * back on the shown image. The source texture is kept unpainted, so starting again means building
 * a new canvas from it. Until InitWithColoringPage has accepted a page, taps paint nothing and a
 * reset does nothing. The dialog callbacks hold handles and check them, since the controller may
 * be gone when a button is pressed.
 */
#include "app/players/activities/Coloring_Controller.h"

#include "app/foundation/dialogs/LocalizedPopupDialog.h"
#include "app/foundation/gate/ParenalGateMaster.h"
#include "app/foundation/gate/ShareAppMaster.h"
#include "app/foundation/sounds/SFXMaster.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/players/activities/Coloring_ColorPalette.h"
#include "app/players/activities/Pan.h"
#include "app/players/activities/Zoom.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace Velmoro::Engine::Contents::Activities::Coloring {

void Coloring_Controller::Awake() { ColorPalette.Reset(platform::FindObjectOfType<Coloring_ColorPalette>()); }

void Coloring_Controller::InitWithColoringPage(std::shared_ptr<platform::Texture> texture) {
    // Refused before anything is changed, so a page already on show stays as it is.
    if (!texture || texture->image().Empty()) {
        platform::Log::Warning("Coloring_Controller got no page to colour");
        return;
    }
    // Reset passes original itself; the by-value parameter holds its own reference, so moving it
    // back here loses nothing. After the move texture is empty, hence *original below.
    original = std::move(texture);
    imageContainer = std::make_unique<platform::FillCanvas>(*original);
    if (Image) Image.Get()->texture = imageContainer->texture();
}

std::optional<std::pair<int, int>> Coloring_Controller::CanvasPixelAt(platform::Vector2 screen) {
    if (!imageContainer || !Image) return std::nullopt;
    const platform::RectTransform* rect = Image.Get()->object().rectTransform();
    platform::Vector2 local;
    if (!rect ||
        !platform::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, MyCamera.Get(), local))
        return std::nullopt;
    const platform::Rect area = rect->rect();
    if (area.width <= 0 || area.height <= 0) return std::nullopt;
    // The position inside the rectangle as a fraction: with area.x = -200 and width 400, local.x =
    // 100 gives 0.75, which is column 600 of a canvas 800 wide. A point outside the rectangle is
    // pulled to the nearest edge, not rejected.
    const float u = std::clamp((local.x - area.x) / area.width, 0.0f, 1.0f);
    const float v = std::clamp((local.y - area.y) / area.height, 0.0f, 1.0f);
    // The far edges (a fraction of exactly 1) belong to the last pixel, not to one past it.
    const int x = std::min(static_cast<int>(u * imageContainer->width()), imageContainer->width() - 1);
    const int y = std::min(static_cast<int>(v * imageContainer->height()), imageContainer->height() - 1);
    return std::make_pair(x, y);
}

bool Coloring_Controller::ApplyAt(platform::Vector2 screen) {
    Coloring_Color* swatch = ColorPalette ? ColorPalette.Get()->CurrentColor.Get() : nullptr;
    const auto pixel = CanvasPixelAt(screen);
    if (!pixel || !swatch) return false;
    // A pixel was found, so imageContainer and Image are known to be set and need no further
    // check.
    imageContainer->FloodFill(pixel->first, pixel->second, platform::Color32::From(swatch->Color));
    Image.Get()->texture = imageContainer->texture();
    OnColorApplied.Invoke(swatch);
    return true;
}

void Coloring_Controller::PointerClick() {
    // The end of a pan or a pinch lifts a finger too; it is not a tap on a region.
    if (PanController && PanController.Get()->IsDragging) return;
    // IsZooming outlasts the pinch for a moment, which covers the finger that is lifted last.
    if (ZoomController && ZoomController.Get()->IsZooming) return;
    ApplyAt(platform::Input::mousePosition());
}

void Coloring_Controller::Reset() {
    if (!original) return;
    // The fills live in the canvas, not in original, so replacing the canvas removes them all.
    InitWithColoringPage(original);
    SFXMaster::Instance()->RefreshSFX();
}

void Coloring_Controller::AskToReset() {
    platform::Handle<Coloring_Controller> self(this);
    const platform::text::Translation question{
        platform::text::Localization::Shared().CurrentLanguage(),
        LocalizationManager::Phrase("ColoringStartAgainQuestion", "Start again? Your colours will be wiped.")};
    LocalizedPopupDialog::ShowDialog(question, "PopupDialog_Localized")
        .SetFirstButton(LocalizationManager::Phrase("Yes", "Yes"),
                        [self] {
                            if (Coloring_Controller* c = self.Get()) c->Reset();
                        })
        .SetSecondButton(LocalizationManager::Phrase("No", "No"), [] {});
}

std::string Coloring_Controller::ScreenshotName(double secondsSince1970) {
    char digits[64];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // number, whatever the locale: 1700000000.25 gives "Velmoro_Screenshot_1700000000.25". 64
    // characters are ample for a double.
    const auto end = std::to_chars(digits, digits + sizeof digits, secondsSince1970).ptr;
    return SCREENSHOT_PREFIX + std::string(digits, end);
}

void Coloring_Controller::Share() {
    platform::Handle<Coloring_Controller> self(this);
    ParenalGateMaster::ShowDialog(
        [self] {
            // Checked here and not before the dialog, because the page can change or go away while
            // the gate is open.
            if (!self || !self.Get()->imageContainer) return;
            SFXMaster::Instance()->ShareSFX();
            const double now =
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
            const platform::Texture* picture = self.Get()->imageContainer->texture().get();
            ShareAppMaster::SharePicture({picture, ScreenshotName(now), "", ""});
        },
        true);
}

} // namespace Velmoro::Engine::Contents::Activities::Coloring
