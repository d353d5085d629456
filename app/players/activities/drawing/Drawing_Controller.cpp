/*
 * Clears, shares and finishes a drawing, and keeps the drawing canvas fitted to a rectangle of the
 * interface. Sharing takes several steps: Share opens the gate, its callback raises a flag, and
 * the camera's after-render hook sees the flag, reads the back layer into a texture and shares it.
 * Sharing and FinishIfDrawn both end in Finish, which fires its event a single time.
 * RectToCanvasPosition compares its screen rectangle between updates and refits the canvas after a
 * change.
 */
#include "app/players/activities/drawing/Drawing_Controller.h"

#include "app/foundation/gate/ParenalGateMaster.h"
#include "app/foundation/gate/ShareAppMaster.h"
#include "app/foundation/sounds/SFXMaster.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace Velmoro::Engine::Contents::Activities::Drawing {

platform::ui::DrawingCanvas* Drawing_Controller::Canvas() {
    if (!imageContainer) imageContainer.Reset(platform::FindObjectOfType<platform::ui::DrawingCanvas>());
    return imageContainer.Get();
}

void Drawing_Controller::Awake() {
    const platform::RenderSystem* rs = platform::RenderSystem::Current();
    // With no usable size yet the texture stays unset, and ShareRenderedFrame creates it when
    // needed.
    if (rs && rs->Width() > 0 && rs->Height() > 0)
        screen = std::make_shared<platform::Texture>(rs->Width(), rs->Height(), platform::TextureFormat::RGB24);
}

void Drawing_Controller::Start() {
    if (auto* camera = GetComponent<platform::Camera>()) {
        platform::Handle<Drawing_Controller> self(this);
        // The hook runs after each render of this camera, so it tests the flag before doing any
        // work.
        afterRender_ = camera->AddAfterRender([self](platform::Camera&) {
            if (Drawing_Controller* c = self.Get(); c && c->shouldShareTexture) c->ShareRenderedFrame();
        });
    }
}

void Drawing_Controller::OnDestroy() {
    // A negative id means that no hook was added, as when Start found no camera.
    if (auto* camera = GetComponent<platform::Camera>(); camera && afterRender_ >= 0)
        camera->RemoveAfterRender(afterRender_);
}

void Drawing_Controller::Reset() {
    SFXMaster::Instance()->RefreshSFX();
    if (auto* canvas = Canvas()) canvas->ClearCanvas();
}

std::string Drawing_Controller::ScreenshotName(double secondsSince1970) {
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, secondsSince1970).ptr;
    return SCREENSHOT_PREFIX + std::string(digits, end);
}

void Drawing_Controller::Share() {
    platform::Handle<Drawing_Controller> self(this);
    ParenalGateMaster::ShowDialog(
        [self] {
            Drawing_Controller* c = self.Get();
            if (!c) return;
            SFXMaster::Instance()->ShareSFX();
            // Leaves the reading to the after-render hook, where a rendered frame is at hand.
            c->shouldShareTexture = true;
        },
        true);
}

void Drawing_Controller::ShareRenderedFrame() {
    platform::ui::DrawingCanvas* canvas = Canvas();
    platform::RenderSystem* rs = platform::RenderSystem::Current();
    // This and the other early returns leave shouldShareTexture set, so the share is tried again
    // after the next render.
    if (!canvas || !rs) return;
    const auto& back = canvas->BackLayer();
    if (!back) return;
    // The read-back never reaches past the back layer or the screen.
    const int w = std::min(back->width(), rs->Width()), h = std::min(back->height(), rs->Height());
    if (w <= 0 || h <= 0) return;
    // The texture is kept between shares and resized when needed: a back layer of 2048 x 1536 on a
    // 1920 x 1080 screen gives 1920 x 1080.
    if (!screen) screen = std::make_shared<platform::Texture>(w, h, platform::TextureFormat::RGB24);
    else if (screen->width() != w || screen->height() != h) screen->Reinitialize(w, h);
    // The lambda captures by reference and screen is shared right below, so this relies on
    // RenderBackLayer running it before returning.
    canvas->RenderBackLayer([&] {
        screen->ReadPixels(platform::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
        screen->Apply();
    });
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    ShareAppMaster::SharePicture({screen.get(), ScreenshotName(now), "", ""});
    // Without this the next render would share the picture again.
    shouldShareTexture = false;
    Finish();
}

void Drawing_Controller::FinishIfDrawn() {
    // A page without strokes does not count as finished.
    if (auto* canvas = Canvas(); canvas && canvas->HasStrokes()) Finish();
}

void Drawing_Controller::Finish() {
    if (finished_) return;
    // Set before the event, so a listener that leads back here does not fire it again.
    finished_ = true;
    OnDrawingFinished.Invoke();
}

void RectToCanvasPosition::Awake() {
    _rt = object().rectTransform();
    // Starts raised, so the first update fits the canvas even if the rectangle equals the initial
    // last_.
    changed_ = true;
    if (auto* canvas = platform::ui::CanvasOf(object()))
        _cs.Reset(canvas->rootCanvas().GetComponent<platform::ui::CanvasScaler>());
}

bool RectToCanvasPosition::Changed() {
    if (!_rt) return false;
    auto* canvas = platform::ui::CanvasOf(object());
    if (!canvas) return false;
    const platform::Rect now = canvas->ScreenRectOf(*_rt);
    // The comparison can raise the flag but not lower it; Update does that. The floats are
    // compared exactly, so the slightest move counts.
    if (now.x != last_.x || now.y != last_.y || now.width != last_.width || now.height != last_.height) changed_ = true;
    last_ = now;
    return changed_;
}

void RectToCanvasPosition::Update() {
    if (!Changed()) return;
    changed_ = false;
    platform::ui::DrawingCanvas* kit = ScreenCameraController.Get();
    const platform::RenderSystem* rs = platform::RenderSystem::Current();
    if (!kit || !rs) return;
    // An overlay element's screen rectangle already holds the canvas scaler's factor.
    const int left = static_cast<int>(std::lround(last_.x)), bottom = static_cast<int>(std::lround(last_.y));
    // The four values are margins from the screen's edges: a rectangle at x = 100, 800 wide, on a
    // screen 1280 wide gives left 100 and right 1280 - 900 = 380.
    const int right = rs->Width() - static_cast<int>(std::lround(last_.xMax()));
    const int top = rs->Height() - static_cast<int>(std::lround(last_.yMax()));
    kit->SetViewportOffsets(left, bottom, right, top);
    kit->ResetSize();
    ++fits_;
}

} // namespace Velmoro::Engine::Contents::Activities::Drawing
