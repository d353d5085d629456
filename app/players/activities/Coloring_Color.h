#pragma once
// One swatch of the colouring palette: a paint colour, or the eraser (whose colour, set in the
// scene, is the page's blank colour).
#include "platform/core/Math.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Widgets.h"

namespace Velmoro::Engine::Contents::Activities::Coloring {

class Coloring_ColorPalette;

class Coloring_Color : public platform::Component {
public:
    bool ApplyColor = true;
    platform::Color Color = platform::Color::White();
    platform::Handle<platform::ui::Image> Image;

    // The eraser: its click selects it.
    void Init(Coloring_ColorPalette* controller);
    // A paint swatch: stores and shows the colour; its click selects it.
    Coloring_Color* Init(Coloring_ColorPalette* controller, platform::Color color);

    // Selected swatches stand 30 % taller, with the arrow sound.
    void SetAsActive();
    void SetAsInactive();

    platform::ui::Button* Btn();

    static void Describe(platform::TypeBuilder<Coloring_Color>& t) {
        t.Field("ApplyColor", &Coloring_Color::ApplyColor)
            .Field("Color", &Coloring_Color::Color)
            .Field("Image", &Coloring_Color::Image)
            .Method("SetAsActive", &Coloring_Color::SetAsActive)
            .Method("SetAsInactive", &Coloring_Color::SetAsInactive);
    }

private:
    platform::Handle<platform::ui::Button> btn;
};

} // namespace Velmoro::Engine::Contents::Activities::Coloring
