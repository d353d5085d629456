#pragma once
// The drawing kit: free drawing with a finger on an interface element.
//
// DrawingCanvas sits on an element with a RawImage and keeps the strokes in a CPU texture of its
// own pixel size (clear where nothing is drawn, so a picture behind shows through). Each pointer
// sample paints the capsule from the previous sample to it, so a fast move leaves no gaps, and
// uploads only the block it changed. The line settings (DrawingLineConfig) name the brush
// (DrawingBrush: a size in pixels, paint or eraser), its scale and the colour.
//
// Its size is that of a screen rectangle given as viewport offsets (pixels from the screen's
// left, bottom, right and top edges); ResetSize takes a new one and keeps the drawing, scaled.
// The back layer is a render texture of the same size into which RenderBackLayer draws the
// backdrop picture and the strokes, for a read-back (a picture to share).
#include "platform/core/Types.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

#include <functional>
#include <memory>

namespace platform::ui {

class DrawingBrush : public Component {
public:
    float size = 24;     // the line's width in canvas pixels at scale 1
    bool eraser = false; // clears what it passes over instead of painting
    static void Describe(TypeBuilder<DrawingBrush>& t) {
        t.Field("size", &DrawingBrush::size).Field("eraser", &DrawingBrush::eraser);
    }
};

class DrawingLineConfig : public Component {
public:
    Handle<DrawingBrush> brush;
    float scale = 1;
    Color color = Color(0, 0, 0, 1);

    // The line's width in canvas pixels (at least one).
    float Width() const;
    bool Erases() const { return brush && brush.Get()->eraser; }

    static void Describe(TypeBuilder<DrawingLineConfig>& t) {
        t.Field("brush", &DrawingLineConfig::brush)
            .Field("scale", &DrawingLineConfig::scale)
            .Field("color", &DrawingLineConfig::color);
    }
};

class DrawingCanvas : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    Handle<DrawingLineConfig> lineConfig;
    Handle<Image> backdrop; // drawn under the strokes into the back layer
    Color paper = Color::White();

    void Awake() override;

    // The viewport of the canvas in screen pixels, as offsets from the screen's edges.
    void SetViewportOffsets(int left, int bottom, int right, int top);
    Rect Viewport() const { return viewport_; }
    // Takes the viewport's size: new textures, the drawing kept (scaled).
    void ResetSize();

    // A stroke from screen points (origin bottom-left): begin, continue, end.
    void BeginStroke(Vector2 screen);
    void ContinueStroke(Vector2 screen);
    void EndStroke();
    // Paints the capsule between two canvas pixels with the current line settings.
    void PaintSegment(Vector2 from, Vector2 to);
    // Clears every stroke.
    void ClearCanvas();
    // Whether anything has been drawn since the last clear.
    bool HasStrokes() const { return strokes_ > 0; }
    int StrokeCount() const { return strokes_; }

    const std::shared_ptr<Texture>& texture() const { return layer_; }
    int width() const { return layer_ ? layer_->width() : 0; }
    int height() const { return layer_ ? layer_->height() : 0; }
    // The render texture of the back layer (made with the canvas's size on first use).
    const std::shared_ptr<RenderTexture>& BackLayer();
    // Draws paper, backdrop and strokes into the back layer, then calls `read` while it is the
    // render target (a texture's ReadPixels then reads it).
    void RenderBackLayer(const std::function<void()>& read);

    // Screen point to canvas pixel (origin bottom-left).
    Vector2 CanvasPoint(Vector2 screen) const;

    void OnPointerDown(PointerEventData& e) override { BeginStroke(e.position); }
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override { ContinueStroke(e.position); }
    void OnEndDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    static void Describe(TypeBuilder<DrawingCanvas>& t) {
        t.Field("lineConfig", &DrawingCanvas::lineConfig)
            .Field("backdrop", &DrawingCanvas::backdrop)
            .Field("paper", &DrawingCanvas::paper)
            .Method("ClearCanvas", &DrawingCanvas::ClearCanvas);
    }

private:
    void Show();
    Rect viewport_;
    bool stroking_ = false;
    Vector2 last_;
    int strokes_ = 0;
    std::shared_ptr<Texture> layer_;
    std::shared_ptr<RenderTexture> back_;
};

} // namespace platform::ui
