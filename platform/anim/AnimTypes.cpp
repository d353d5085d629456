/*
 * Makes the animation facility known to the engine: component types go into the given registry,
 * while loaders, particle drawing and the system are registered through calls that don't receive
 * it.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/AnimAssetLoaders.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleDrawing.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Runtime.h"
#include "platform/core/Types.h"

#include <memory>

namespace platform::anim {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<platform::Animation>("platform::Animation");
    registry.Register<platform::Animator>("platform::Animator");
    registry.Register<platform::ParticleEmitter>("platform::ParticleEmitter");
    RegisterAnimLoaders();
    RegisterParticleDrawing();
    // Only a factory is stored here; the system itself is created when that factory is called.
    Runtime::RegisterSystem(SystemOrder::Animation, [](Runtime&) { return std::make_unique<AnimationSystem>(); });
}

} // namespace platform::anim
