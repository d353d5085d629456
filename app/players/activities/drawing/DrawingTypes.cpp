/*
 * Enters the drawing activity's components in the type registry under their fully qualified names.
 */
#include "app/players/activities/drawing/DrawingTypes.h"

#include "app/players/activities/drawing/Drawing_Background.h"
#include "app/players/activities/drawing/Drawing_BrushMaster.h"
#include "app/players/activities/drawing/Drawing_Controller.h"

namespace Velmoro::Engine::Contents::Activities::Drawing {

// The names are strings written by hand: renaming a class or its namespace leaves them as they
// are, so a lookup by the old name goes on matching until the string is changed too.
void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<Drawing_BrushMaster>("Velmoro::Engine::Contents::Activities::Drawing::Drawing_BrushMaster");
    // Declared in Drawing_BrushMaster.h, beside the component it drives.
    registry.Register<ChangeBrushScaleOnClickController>(
        "Velmoro::Engine::Contents::Activities::Drawing::ChangeBrushScaleOnClickController");
    registry.Register<Drawing_Background>("Velmoro::Engine::Contents::Activities::Drawing::Drawing_Background");
    registry.Register<Drawing_Controller>("Velmoro::Engine::Contents::Activities::Drawing::Drawing_Controller");
    registry.Register<RectToCanvasPosition>("Velmoro::Engine::Contents::Activities::Drawing::RectToCanvasPosition");
}

} // namespace Velmoro::Engine::Contents::Activities::Drawing
