/*
 * Two components work together here: the master holds the tool choice and writes it to the scene's
 * line settings, while a size button carries one brush type and one scale and passes both to the
 * master on a tap. The enum's text names follow at the end, outside the namespace.
 */
#pragma once
// The drawing's brush choice: the solid brush or the eraser, each with its own size, the colour
// taken from the palette (picking a colour goes back to the solid brush), and the two brush
// buttons' backgrounds marking the selected one.
#include "app/players/activities/Coloring_Color.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Types.h"
#include "platform/ui/DrawingCanvas.h"
#include "platform/ui/Graphic.h"

namespace Velmoro::Engine::Contents::Activities::Drawing {

class Drawing_BrushMaster : public platform::Component {
public:
    // The numbers are written out, so reordering the names does not change their values.
    enum class BrushType { Solid = 0, Eraser = 1 };

    // Given to the line settings as they stand, an empty handle included.
    platform::Handle<platform::ui::DrawingBrush> SolidBrush;
    platform::Handle<platform::ui::DrawingBrush> EraserBrush;
    // Optional: a background that is not set is skipped.
    platform::Handle<platform::ui::Image> SolidBrushIconBG;
    platform::Handle<platform::ui::Image> EraserBrushIconBG;
    // Colour of the selected tool's background. The other one turns white, so with this default
    // the two look alike until a different colour is set.
    platform::Color SelectedColor = platform::Color::White();
    // Copied to the line when the solid brush is selected. Writing the field alone leaves the line
    // as it is; SetBrushSize does both.
    float solidBrushSize = 1;
    float eraserBrushSize = 1;

    void Awake() override;
    // Takes over the palette's current colour and ends on the solid brush, whatever was selected
    // before.
    void Start() override;

    void SetSolidBrush();
    void SetEraserBrush();
    void SetBrushSize(BrushType type, float size);
    // The one-argument forms are the ones named in Describe; SetBrushSize, with its two arguments,
    // is not.
    void SetSolidBrushSize(float size) { SetBrushSize(BrushType::Solid, size); }
    void SetEraserBrushSize(float size) { SetBrushSize(BrushType::Eraser, size); }

    // The scene's line settings, found on first use.
    platform::ui::DrawingLineConfig* DrawingLineConfig();
    BrushType Selected() const { return selected_; }

    static void Describe(platform::TypeBuilder<Drawing_BrushMaster>& t) {
        t.Field("SolidBrush", &Drawing_BrushMaster::SolidBrush)
            .Field("EraserBrush", &Drawing_BrushMaster::EraserBrush)
            .Field("SolidBrushIconBG", &Drawing_BrushMaster::SolidBrushIconBG)
            .Field("EraserBrushIconBG", &Drawing_BrushMaster::EraserBrushIconBG)
            .Field("SelectedColor", &Drawing_BrushMaster::SelectedColor)
            .Field("solidBrushSize", &Drawing_BrushMaster::solidBrushSize)
            .Field("eraserBrushSize", &Drawing_BrushMaster::eraserBrushSize)
            .Method("SetSolidBrush", &Drawing_BrushMaster::SetSolidBrush)
            .Method("SetEraserBrush", &Drawing_BrushMaster::SetEraserBrush)
            .Method("SetSolidBrushSize", &Drawing_BrushMaster::SetSolidBrushSize)
            .Method("SetEraserBrushSize", &Drawing_BrushMaster::SetEraserBrushSize);
    }

private:
    void OnColorSelected(Coloring::Coloring_Color* color);
    void Subscribe();
    // Empty until DrawingLineConfig() has found the settings, so read it through that method.
    platform::Handle<platform::ui::DrawingLineConfig> drawingLineConfig;
    // Guards against a double subscription, as both Awake and Start call Subscribe.
    bool subscribed_ = false;
    BrushType selected_ = BrushType::Solid;
};

// A size button: a tap sets its brush's size (and selects that brush).
class ChangeBrushScaleOnClickController : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    // Needed: without it Start logs an error and a tap does nothing.
    platform::Handle<Drawing_BrushMaster> BrushMaster;
    // Replaces the brush's size, it does not multiply it: a tap at 2 on a brush of size 3 gives 2.
    float Scale = 1;
    Drawing_BrushMaster::BrushType BrushType = Drawing_BrushMaster::BrushType::Solid;

    void Start() override;
    void OnPointerClick(platform::ui::PointerEventData&) override { Apply(); }
    void Apply();

    static void Describe(platform::TypeBuilder<ChangeBrushScaleOnClickController>& t) {
        t.Field("BrushMaster", &ChangeBrushScaleOnClickController::BrushMaster)
            .Field("Scale", &ChangeBrushScaleOnClickController::Scale)
            .Field("BrushType", &ChangeBrushScaleOnClickController::BrushType)
            .Method("Apply", &ChangeBrushScaleOnClickController::Apply);
    }
};

} // namespace Velmoro::Engine::Contents::Activities::Drawing

// A new brush type needs an entry here to have a name, and a branch in SetBrushSize, which takes
// anything but Eraser as solid.
PLATFORM_ENUM_NAMES(Velmoro::Engine::Contents::Activities::Drawing::Drawing_BrushMaster::BrushType,
                    {"Solid", Velmoro::Engine::Contents::Activities::Drawing::Drawing_BrushMaster::BrushType::Solid},
                    {"Eraser", Velmoro::Engine::Contents::Activities::Drawing::Drawing_BrushMaster::BrushType::Eraser})
