#pragma once
// How particle emitters are drawn: each live particle as its emitter's picture (builtin "Circle"
// when none is named), centred on the particle, its size tall, in its colour. An emitter outside
// the interface is drawn by the cameras, sorted with the sprite renderers by its sorting layer and
// order; one on an interface element is drawn by its canvas (ui::ParticleGraphic).
#include "platform/anim/ParticleEmitter.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace platform {

// Has the cameras draw the emitters outside the interface (the facility's registration calls it).
void RegisterParticleDrawing();
// The emitter's picture, resolved once per address (none when the address does not resolve).
std::shared_ptr<Sprite> ParticleSprite(const ParticleEmitter& emitter);

} // namespace platform
