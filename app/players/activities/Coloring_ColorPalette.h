#pragma once
// The palette offered beside a colouring page or the drawing brushes, from the archive's "Colors":
// one swatch per colour, copied from the scene's swatch template, and the scene's eraser.
#include "app/players/activities/Coloring_Color.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <vector>

namespace Velmoro::Engine::Contents::Activities::Coloring {

struct Coloring_ColorPaletteData {
    std::vector<platform::Color> Colors;

    static void Describe(platform::TypeBuilder<Coloring_ColorPaletteData>& t) {
        t.Field("Colors", &Coloring_ColorPaletteData::Colors);
    }
};

class Coloring_ColorPalette : public platform::Component {
public:
    platform::Handle<Coloring_Color> CurrentColor;
    platform::Handle<platform::Object> ColorTemplate;
    platform::Handle<Coloring_Color> Eraser;
    platform::Event<Coloring_Color*> OnColorSelected;

    // Builds the swatches in palette order and selects the first.
    void InitColors(const Coloring_ColorPaletteData& palette);
    void SelectColor(Coloring_Color* color);

    // The paint swatches, in palette order.
    std::vector<Coloring_Color*> Swatches() const;

    static void Describe(platform::TypeBuilder<Coloring_ColorPalette>& t) {
        t.Field("CurrentColor", &Coloring_ColorPalette::CurrentColor)
            .Field("ColorTemplate", &Coloring_ColorPalette::ColorTemplate)
            .Field("Eraser", &Coloring_ColorPalette::Eraser)
            .Field("OnColorSelected", &Coloring_ColorPalette::OnColorSelected);
    }

private:
    std::vector<platform::Handle<Coloring_Color>> Colors;
};

} // namespace Velmoro::Engine::Contents::Activities::Coloring
