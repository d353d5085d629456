/*
 * Turns pointer events into strokes in a CPU texture shown by the object's RawImage, and composes
 * paper, backdrop and strokes in a render texture for reading back. A screen point passes through
 * CanvasPoint into layer pixels, then PaintSegment blends the stretch from the previous point and
 * uploads the touched block. SetViewportOffsets changes only the mapping; ResetSize has to follow
 * it for the layer to take the new size. Canvas coordinates start at the bottom and image rows at
 * the top, hence the row flips.
 */
#include "platform/ui/DrawingCanvas.h"

#include "platform/core/Settings.h"
#include "platform/render/FillCanvas.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {

Vector2 ScreenSize() {
    if (RenderSystem* rs = RenderSystem::Current())
        return {static_cast<float>(rs->Width()), static_cast<float>(rs->Height())};
    return {static_cast<float>(Settings::GetNumber("screenWidth", 1080)),
            static_cast<float>(Settings::GetNumber("screenHeight", 1920))};
}

float DistanceToSegment(float x, float y, Vector2 a, Vector2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // The clamp keeps the nearest point within the segment, which rounds the stroke's ends. A
    // segment of no length takes t = 0, so a tap paints a round dot.
    const float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

} // namespace

float DrawingLineConfig::Width() const {
    const float base = brush ? brush.Get()->size : 24;
    return std::max(1.0f, base * scale);
}

void DrawingCanvas::Awake() {
    // Until a layout gives a viewport, the canvas covers its own rectangle on screen.
    if (RectTransform* rt = object().rectTransform(); rt && CanvasOf(object()))
        viewport_ = CanvasOf(object())->ScreenRectOf(*rt);
    // Catches an element outside any canvas or one without a size yet: the whole screen serves as
    // the viewport.
    if (viewport_.width < 1 || viewport_.height < 1) {
        const Vector2 screen = ScreenSize();
        viewport_ = Rect(0, 0, screen.x, screen.y);
    }
    ResetSize();
}

// On a screen 1080 wide, left and right offsets of 40 give a viewport from x 40, 1000 wide.
// Offsets that leave no room still give one pixel, so CanvasPoint has a width to divide by.
void DrawingCanvas::SetViewportOffsets(int left, int bottom, int right, int top) {
    const Vector2 screen = ScreenSize();
    viewport_ = Rect(static_cast<float>(left), static_cast<float>(bottom),
                     std::max(1.0f, screen.x - static_cast<float>(left + right)),
                     std::max(1.0f, screen.y - static_cast<float>(bottom + top)));
}

void DrawingCanvas::ResetSize() {
    const int w = std::max(1, static_cast<int>(std::lround(viewport_.width)));
    const int h = std::max(1, static_cast<int>(std::lround(viewport_.height)));
    // An unchanged size keeps both textures, so repeated calls cost nothing and resample nothing.
    if (layer_ && layer_->width() == w && layer_->height() == h) return;
    auto fresh = std::make_shared<Texture>(w, h);
    if (layer_) {
        // The drawing stays, scaled to the new size.
        layer_->Resize(w, h);
        fresh->SetImage(layer_->image());
    }
    layer_ = std::move(fresh);
    // The back layer has the old size; BackLayer makes a new one on next use.
    back_.reset();
    // The RawImage still holds the previous texture until this hands it the new one.
    Show();
}

void DrawingCanvas::Show() {
    if (auto* raw = GetComponent<RawImage>()) raw->texture = layer_;
}

// With a viewport from x 100, 500 wide, and a layer 500 wide, screen x 350 becomes 250. Points
// outside aren't clamped; PaintSegment clips them, so a stroke can leave the canvas and come back
// at the right place.
Vector2 DrawingCanvas::CanvasPoint(Vector2 screen) const {
    if (!layer_ || viewport_.width <= 0 || viewport_.height <= 0) return {};
    return {(screen.x - viewport_.x) / viewport_.width * static_cast<float>(layer_->width()),
            (screen.y - viewport_.y) / viewport_.height * static_cast<float>(layer_->height())};
}

void DrawingCanvas::BeginStroke(Vector2 screen) {
    stroking_ = true;
    last_ = CanvasPoint(screen);
    // Counts every stroke begun, those of an eraser included.
    ++strokes_;
    // Both ends are the same point, so a press leaves a dot before any movement.
    PaintSegment(last_, last_);
}

void DrawingCanvas::ContinueStroke(Vector2 screen) {
    if (!stroking_) return;
    const Vector2 now = CanvasPoint(screen);
    PaintSegment(last_, now);
    last_ = now;
}

void DrawingCanvas::EndStroke() { stroking_ = false; }

void DrawingCanvas::OnEndDrag(PointerEventData& e) {
    ContinueStroke(e.position);
    EndStroke();
}

void DrawingCanvas::OnPointerUp(PointerEventData& e) {
    // During a drag the stroke is left to OnEndDrag, which paints the last sample itself; a plain
    // tap ends here.
    if (stroking_ && !e.dragging) ContinueStroke(e.position);
    if (!e.dragging) EndStroke();
}

void DrawingCanvas::PaintSegment(Vector2 from, Vector2 to) {
    if (!layer_) return;
    const DrawingLineConfig* line = lineConfig.Get();
    const float radius = (line ? line->Width() : 24) / 2;
    const bool erase = line && line->Erases();
    const Color32 colour = Color32::From(line ? line->color : Color(0, 0, 0, 1));
    const int w = layer_->width(), h = layer_->height();
    // The capsule's bounding block, in canvas pixels (origin bottom-left), clamped to the canvas.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(from.x, to.x) - radius - 1)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(from.x, to.x) + radius + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(from.y, to.y) - radius - 1)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(from.y, to.y) + radius + 1)));
    // A segment wholly outside the canvas leaves an empty block, and nothing is uploaded.
    if (x0 > x1 || y0 > y1) return;
    platform::Image& pixels = layer_->EditPixels();
    for (int y = y0; y <= y1; ++y) {
        // Canvas row 0 is the image's last row: with a height of 100, y 0 reads row 99.
        std::uint8_t* row = pixels.Pixel(0, h - 1 - y);
        for (int x = x0; x <= x1; ++x) {
            // Coverage of the pixel's centre, with one pixel of soft edge.
            const float d = DistanceToSegment(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, from, to);
            // For a radius of 12, a pixel centre 11.5 away is fully covered, one at 12 half
            // covered, and one at 12.5 not at all.
            const float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            if (cover <= 0) continue;
            std::uint8_t* p = row + static_cast<size_t>(x) * 4;
            if (erase) {
                p[3] = static_cast<std::uint8_t>(std::lround(p[3] * (1 - cover)));
                // Pixels erased completely lose their colour too, so they match those that were
                // never painted.
                if (p[3] == 0) p[0] = p[1] = p[2] = 0;
                continue;
            }
            // Blends colour that isn't multiplied by alpha, so the sum is divided by the resulting
            // alpha. Black at half cover over opaque white: a = 0.5, out = 1, and each channel
            // becomes 127.5, rounded to 128.
            const float a = cover * colour.a / 255.0f, under = p[3] / 255.0f, out = a + under * (1 - a);
            // A fully transparent line colour on a clear pixel would otherwise divide by zero.
            if (out <= 0) continue;
            const std::uint8_t src[3] = {colour.r, colour.g, colour.b};
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::lround((src[c] * a + p[c] * under * (1 - a)) / out));
            p[3] = static_cast<std::uint8_t>(std::lround(out * 255));
        }
    }
    // Image rows run top to bottom.
    layer_->ApplyBlock(x0, h - 1 - y1, x1 - x0 + 1, y1 - y0 + 1);
}

void DrawingCanvas::ClearCanvas() {
    if (!layer_) return;
    platform::Image& pixels = layer_->EditPixels();
    std::fill(pixels.rgba.begin(), pixels.rgba.end(), std::uint8_t{0});
    layer_->ApplyBlock(0, 0, layer_->width(), layer_->height());
    strokes_ = 0;
    // Ends a stroke under way: further drag samples paint nothing until the next press.
    stroking_ = false;
}

// Stays null while there is no layer to take the size from, which RenderBackLayer checks.
const std::shared_ptr<RenderTexture>& DrawingCanvas::BackLayer() {
    if (!back_ && layer_) back_ = std::make_shared<RenderTexture>(layer_->width(), layer_->height());
    return back_;
}

void DrawingCanvas::RenderBackLayer(const std::function<void()>& read) {
    RenderSystem* rs = RenderSystem::Current();
    const std::shared_ptr<RenderTexture>& back = BackLayer();
    if (!rs || !back || !layer_) return;
    back->Clear(paper);
    back->Begin();
    const float bw = static_cast<float>(back->width()), bh = static_cast<float>(back->height());
    if (const Image* picture = backdrop.Get(); picture && picture->enabled() && picture->sprite) {
        const Sprite& s = *picture->sprite;
        const auto& tex = s.texture();
        if (tex && !tex->IsDestroyed() && tex->width() > 0) {
            const Rect sr = s.rect();
            Rect dst(0, 0, bw, bh);
            if (picture->preserveAspect && sr.width > 0 && sr.height > 0) {
                // The smaller ratio makes the whole picture fit. A 200x200 sprite on a 1000x500
                // back layer gets k = 2.5, so it is 500x500, centred from x 250.
                const float k = std::min(bw / sr.width, bh / sr.height);
                dst = Rect((bw - sr.width * k) / 2, (bh - sr.height * k) / 2, sr.width * k, sr.height * k);
            }
            DrawQuad q;
            q.texture = tex->Native(rs->Renderer());
            // The sprite's rectangle counts from the texture's bottom and the quad's source from
            // its top. In a texture 256 high, a sprite from y 0 to 64 starts at source y 192.
            q.source = Rect(sr.x, tex->height() - sr.yMax(), sr.width, sr.height);
            q.destination = dst;
            q.color = picture->color;
            rs->Draw(q);
        }
    }
    DrawQuad strokes;
    strokes.texture = layer_->Native(rs->Renderer());
    strokes.source = Rect(0, 0, static_cast<float>(layer_->width()), static_cast<float>(layer_->height()));
    strokes.destination = Rect(0, 0, bw, bh);
    // Drawn after the backdrop, so that the picture shows through wherever the layer is clear.
    rs->Draw(strokes);
    // Has to run before End, while the back layer is still the render target.
    if (read) read();
    back->End();
}

} // namespace platform::ui
