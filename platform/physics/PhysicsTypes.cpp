/*
 * Registers the physics component types under their string names and adds the physics system to
 * the runtime.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/Runtime.h"
#include "platform/core/Types.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <memory>

namespace platform::physics {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<platform::Collider2D>("platform::Collider2D");
    registry.Register<platform::BoxCollider2D>("platform::BoxCollider2D");
    registry.Register<platform::CircleCollider2D>("platform::CircleCollider2D");
    registry.Register<platform::PolygonCollider2D>("platform::PolygonCollider2D");
    registry.Register<platform::Rigidbody2D>("platform::Rigidbody2D");
    // Registered as a factory: every call builds a new Physics2DSystem, and with it a separate
    // PhysicsWorld, so runtimes share no bodies.
    Runtime::RegisterSystem(SystemOrder::Physics, [](Runtime&) { return std::make_unique<Physics2DSystem>(); });
}

} // namespace platform::physics
