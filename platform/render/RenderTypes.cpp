/*
 * Makes the render facility known to the engine: component types go into the caller's registry,
 * while the loaders and the system are registered without it.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/Runtime.h"
#include "platform/core/Types.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderLoaders.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>

namespace platform::render {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<platform::Camera>("platform::Camera");
    registry.Register<platform::Renderer>("platform::Renderer");
    registry.Register<platform::SpriteRenderer>("platform::SpriteRenderer");
    RegisterRenderLoaders();
    // Only a factory is stored here; no RenderSystem is constructed until it is called with a
    // Runtime.
    Runtime::RegisterSystem(SystemOrder::Render,
                            [](Runtime& runtime) { return std::make_unique<RenderSystem>(runtime); });
}

} // namespace platform::render
