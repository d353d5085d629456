/*
 * Advances shader cut-offs by a fixed amount per physics step while a flag is set. RevealDriver
 * holds the shared stepping, and each clip class supplies only its edge: flag, parameter, step,
 * stop test and end value. Splashes runs its own loop over its children.
 */
#include "app/players/story/reveal/RevealDrivers.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace app::players::story::reveal {

platform::Material* OwnMaterial(platform::Object& object) {
    if (auto* renderer = object.GetComponent<platform::SpriteRenderer>()) return &renderer->material();
    if (auto* graphic = object.GetComponent<platform::ui::Graphic>()) return &graphic->InstanceMaterial();
    return nullptr;
}

void RevealDriver::FixedUpdate() {
    const RevealEdge& edge = Edge();
    if (!*edge.flag) return;
    float& value = Value();
    // Tested before the write, so the end value is stored in the driver while the material keeps
    // the last value written.
    if (edge.stops(static_cast<double>(value))) {
        value = edge.end;
        *edge.flag = false;
        return;
    }
    if (platform::Material* m = OwnMaterial(object())) m->SetFloat(edge.parameter, value);
    value += edge.step;
}

} // namespace app::players::story::reveal

using app::players::story::reveal::RevealEdge;

const RevealEdge& EightClip::Edge() const {
    static const RevealEdge edge{&colorEight, "_MinX", -0.01f, [](double v) { return v >= 0 && v <= 0.01; }, 0};
    return edge;
}

const RevealEdge& ZeroClip::Edge() const {
    // A step of 0.024 could jump over a narrow band, as from 0.02 to -0.004, so the test has no
    // lower bound.
    static const RevealEdge edge{&colorZero, "_MinX", -0.024f, [](double v) { return v <= 0.01; }, 0};
    return edge;
}

const RevealEdge& OneClip::Edge() const {
    static const RevealEdge edge{&colorOne, "_MaxX", 0.015f, [](double v) { return v > 0.99; }, 1};
    return edge;
}

void Splashes::FixedUpdate() {
    if (!paint) return;
    // The band is one step wide, so the climb from 0 lands in it after about a hundred steps and
    // the next child's turn begins. After round 3 the counters reset and paint is cleared.
    if (ShaderFloat >= 0.99f && ShaderFloat < 1.0f) {
        ShaderFloat = 0;
        ++rounds;
        return;
    }
    if (rounds >= 0 && rounds <= 3) {
        // A page short of four splashes fills the ones it has.
        if (static_cast<size_t>(rounds) < object().ChildCount())
            if (platform::Material* m = app::players::story::reveal::OwnMaterial(*object().Child(rounds)))
                m->SetFloat("_MaxX", ShaderFloat);
        ShaderFloat += 0.01f;
        return;
    }
    ShaderFloat = 0;
    rounds = 0;
    paint = false;
}
