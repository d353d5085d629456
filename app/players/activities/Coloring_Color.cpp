/*
 * Ties one swatch to its palette: Init makes the swatch's button call SelectColor, and the palette
 * answers with SetAsActive or SetAsInactive, which change the swatch's height. The overload with a
 * colour stores and shows it, then shares the same click wiring.
 */
#include "app/players/activities/Coloring_Color.h"

#include "app/foundation/sounds/SFXMaster.h"
#include "app/players/activities/Coloring_ColorPalette.h"

namespace Velmoro::Engine::Contents::Activities::Coloring {

platform::ui::Button* Coloring_Color::Btn() {
    if (!btn) btn.Reset(object().GetComponent<platform::ui::Button>());
    return btn.Get();
}

void Coloring_Color::Init(Coloring_ColorPalette* controller) {
    platform::ui::Button* button = Btn();
    if (!button || !controller) return;
    platform::Handle<Coloring_ColorPalette> palette(controller);
    // The listener can outlive either object, so it holds handles and checks both at each click
    // instead of keeping raw pointers.
    platform::Handle<Coloring_Color> self(this);
    button->onClick.AddListener([palette, self] {
        if (palette && self) palette.Get()->SelectColor(self.Get());
    });
}

Coloring_Color* Coloring_Color::Init(Coloring_ColorPalette* controller, platform::Color color) {
    Color = color;
    if (ApplyColor && Image) Image.Get()->color = color;
    Init(controller);
    return this;
}

void Coloring_Color::SetAsActive() {
    SFXMaster::Instance()->ArrowSFX();
    transform().SetLocalScale({1, 1.3f, 1});
}

void Coloring_Color::SetAsInactive() { transform().SetLocalScale({1, 1, 1}); }

} // namespace Velmoro::Engine::Contents::Activities::Coloring
