/*
 * Builds the swatches from the template and keeps one selection among them and the eraser. Clicks
 * come back through SelectColor, which resets the others, stores CurrentColor and then announces
 * it; InitColors selects the first swatch directly. A listener of OnColorSelected must be added
 * before InitColors to hear that first selection.
 */
#include "app/players/activities/Coloring_ColorPalette.h"

#include "platform/core/Log.h"

namespace Velmoro::Engine::Contents::Activities::Coloring {

void Coloring_ColorPalette::InitColors(const Coloring_ColorPaletteData& palette) {
    if (Eraser) Eraser.Get()->Init(this);
    Colors.clear();
    Colors.reserve(palette.Colors.size());
    platform::Object* swatchTemplate = ColorTemplate.Get();
    if (!swatchTemplate) {
        platform::Log::Warning("Coloring_ColorPalette has no swatch template; the palette stays empty");
        return;
    }
    for (const platform::Color& colour : palette.Colors) {
        platform::Object* copy = platform::Object::Instantiate(*swatchTemplate, &object());
        Coloring_Color* swatch = copy ? copy->GetComponent<Coloring_Color>() : nullptr;
        if (!swatch) {
            platform::Log::Warning("Coloring_ColorPalette's swatch template has no Coloring_Color");
            return;
        }
        copy->SetActive(true);
        Colors.emplace_back(swatch->Init(this, colour));
    }
    // An empty palette selects nothing and raises no event.
    if (!Colors.empty()) {
        Coloring_Color* first = Colors.front().Get();
        CurrentColor.Reset(first);
        first->SetAsActive();
        OnColorSelected.Invoke(first);
    }
}

void Coloring_ColorPalette::SelectColor(Coloring_Color* color) {
    if (!color) return;
    // The eraser is not in Colors, so the loop below would miss it.
    if (Eraser && Eraser.Get() != color) Eraser.Get()->SetAsInactive();
    for (auto& swatch : Colors)
        if (swatch && swatch.Get() != color) swatch.Get()->SetAsInactive();
    // Stored before the event, so a listener that reads CurrentColor sees the new choice.
    CurrentColor.Reset(color);
    color->SetAsActive();
    OnColorSelected.Invoke(color);
}

std::vector<Coloring_Color*> Coloring_ColorPalette::Swatches() const {
    std::vector<Coloring_Color*> out;
    for (const auto& swatch : Colors)
        if (swatch) out.push_back(swatch.Get());
    return out;
}

} // namespace Velmoro::Engine::Contents::Activities::Coloring
