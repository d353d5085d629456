#pragma once
// Draws the particle emitter on its own interface element, at the element's place in its canvas's
// drawing order. Sizes and distances of the emitter are in the canvas's units (times the element's
// scale), so an effect looks the same on a phone and a tablet.
#include "platform/ui/Graphic.h"

namespace platform::ui {

class ParticleGraphic : public Graphic {
public:
    ParticleGraphic() { raycastTarget = false; }
    void Draw(UIDrawContext& context) override;
    bool Raycast(Vector2) const override { return false; }
    static void Describe(TypeBuilder<ParticleGraphic>& t) { t.Inherit<Graphic>(); }
};

} // namespace platform::ui
