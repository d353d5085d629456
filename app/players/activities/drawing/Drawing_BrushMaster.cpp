/*
 * Keeps the scene's line settings (brush, scale, colour) in step with the chosen tool and the
 * palette. A picked colour is written to the line and brings back the solid brush; choosing a tool
 * or a size writes that tool's brush and size and recolours both button backgrounds. Without line
 * settings in the scene those writes are skipped, while the selection is still recorded.
 */
#include "app/players/activities/drawing/Drawing_BrushMaster.h"

#include "app/players/activities/Coloring_ColorPalette.h"
#include "platform/core/Log.h"

namespace Velmoro::Engine::Contents::Activities::Drawing {

void Drawing_BrushMaster::Awake() {
    // Listening from creation: the scene loader may build the palette, and fire its first
    // selection, before this component's first frame.
    Subscribe();
}

void Drawing_BrushMaster::Start() {
    // A second try, for a palette that did not exist yet at Awake.
    Subscribe();
    auto* palette = platform::FindObjectOfType<Coloring::Coloring_ColorPalette>();
    // A palette built before this listened: its current colour is the line's.
    if (palette && palette->CurrentColor)
        if (auto* line = DrawingLineConfig()) line->color = palette->CurrentColor.Get()->Color;
    SetSolidBrush();
}

void Drawing_BrushMaster::Subscribe() {
    if (subscribed_) return;
    auto* palette = platform::FindObjectOfType<Coloring::Coloring_ColorPalette>();
    if (!palette) return;
    // Set once a palette is found, so a failed search can be repeated but the listener is not
    // added twice.
    subscribed_ = true;
    // The palette may outlive this component; the handle then turns a late event into nothing.
    platform::Handle<Drawing_BrushMaster> self(this);
    palette->OnColorSelected.AddListener([self](Coloring::Coloring_Color* color) {
        if (Drawing_BrushMaster* master = self.Get()) master->OnColorSelected(color);
    });
}

void Drawing_BrushMaster::OnColorSelected(Coloring::Coloring_Color* color) {
    if (!color) return;
    if (auto* line = DrawingLineConfig()) line->color = color->Color;
    SetSolidBrush();
}

platform::ui::DrawingLineConfig* Drawing_BrushMaster::DrawingLineConfig() {
    // A failed search leaves the handle empty, so the next call searches again.
    if (!drawingLineConfig) drawingLineConfig.Reset(platform::FindObjectOfType<platform::ui::DrawingLineConfig>());
    return drawingLineConfig.Get();
}

void Drawing_BrushMaster::SetSolidBrush() {
    selected_ = BrushType::Solid;
    if (auto* line = DrawingLineConfig()) {
        line->brush = SolidBrush;
        line->scale = solidBrushSize;
    }
    if (SolidBrushIconBG) SolidBrushIconBG.Get()->color = SelectedColor;
    if (EraserBrushIconBG) EraserBrushIconBG.Get()->color = platform::Color::White();
}

// The line's colour is not touched, so the solid brush comes back in the colour it had.
void Drawing_BrushMaster::SetEraserBrush() {
    selected_ = BrushType::Eraser;
    if (auto* line = DrawingLineConfig()) {
        line->brush = EraserBrush;
        line->scale = eraserBrushSize;
    }
    if (SolidBrushIconBG) SolidBrushIconBG.Get()->color = platform::Color::White();
    if (EraserBrushIconBG) EraserBrushIconBG.Get()->color = SelectedColor;
}

void Drawing_BrushMaster::SetBrushSize(BrushType type, float size) {
    if (type == BrushType::Eraser) {
        // Stored first, because SetEraserBrush copies the field to the line.
        eraserBrushSize = size;
        SetEraserBrush();
    } else {
        solidBrushSize = size;
        SetSolidBrush();
    }
}

void ChangeBrushScaleOnClickController::Start() {
    if (!BrushMaster) platform::Log::Error("BrushMaster must be provided (" + object().name() + ")");
}

void ChangeBrushScaleOnClickController::Apply() {
    if (Drawing_BrushMaster* master = BrushMaster.Get()) master->SetBrushSize(BrushType, Scale);
}

} // namespace Velmoro::Engine::Contents::Activities::Drawing
