#pragma once
// The drawing's camera object: clears the drawing, and shares a picture of it (paper, background
// picture and strokes) behind the parental gate, read back in the frame after the gate from the
// kit's back layer. It also says when a drawing counts as finished, for its tracker: at the first
// share, or when the child leaves with strokes on the page.
#include "platform/core/Types.h"
#include "platform/render/Texture.h"
#include "platform/ui/DrawingCanvas.h"

#include <memory>
#include <string>

namespace Velmoro::Engine::Contents::Activities::Drawing {

class Drawing_Controller : public platform::Component {
public:
    static inline const std::string SCREENSHOT_PREFIX = "Velmoro_Screenshot_Drawing_";

    bool shouldShareTexture = false;
    // Fired once per visit when the drawing counts as finished (the tracker listens).
    platform::Event<> OnDrawingFinished;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Share();
    void Reset();
    // For the close control, before the tracker's close: a drawing with strokes is finished.
    void FinishIfDrawn();

    // The picture's name for a moment in seconds since 1970.
    static std::string ScreenshotName(double secondsSince1970);
    const std::shared_ptr<platform::Texture>& Screen() const { return screen; }
    // The scene's drawing canvas, found on first use.
    platform::ui::DrawingCanvas* Canvas();
    // Reads the back layer into `screen` and hands it to the share sheet (the frame after the gate).
    void ShareRenderedFrame();

    static void Describe(platform::TypeBuilder<Drawing_Controller>& t) {
        t.Field("OnDrawingFinished", &Drawing_Controller::OnDrawingFinished)
            .Method("Share", &Drawing_Controller::Share)
            .Method("Reset", &Drawing_Controller::Reset)
            .Method("FinishIfDrawn", &Drawing_Controller::FinishIfDrawn);
    }

private:
    void Finish();
    platform::Handle<platform::ui::DrawingCanvas> imageContainer;
    std::shared_ptr<platform::Texture> screen;
    int afterRender_ = -1;
    bool finished_ = false;
};

// Fits the drawing canvas to a rectangle of the layout: whenever the rectangle changes (a rotation,
// a new layout), the canvas's viewport becomes the rectangle's place on screen, in whole pixels.
class RectToCanvasPosition : public platform::Component {
public:
    platform::Handle<platform::ui::DrawingCanvas> ScreenCameraController;

    void Awake() override;
    void Update() override;
    // Whether the next frame refits (the rectangle changed since the last fit).
    bool Changed();
    int Fits() const { return fits_; }

    static void Describe(platform::TypeBuilder<RectToCanvasPosition>& t) {
        t.Field("ScreenCameraController", &RectToCanvasPosition::ScreenCameraController);
    }

private:
    platform::RectTransform* _rt = nullptr;
    platform::Handle<platform::Component> _cs;
    platform::Rect last_;
    bool changed_ = true;
    int fits_ = 0;
};

} // namespace Velmoro::Engine::Contents::Activities::Drawing
