#pragma once
// Inside the physics facility only: the Box2D world of one runtime, the bodies and colliders
// switched on in it, and the pointer state of collider events.
#include "platform/core/Handle.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace platform {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    // The world of the running runtime, or nullptr when it has no physics system.
    static PhysicsWorld* Current();

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);

    void Sync();
    void Step(double dt);
    void WriteBack();

    std::vector<Collider2D*> Query(const b2AABB& box, const std::function<bool(b2Fixture*)>& test);
    RaycastHit2D RayCast(Vector2 origin, Vector2 direction, float distance);
    void SortFrontFirst(std::vector<Collider2D*>& colliders) const;

    b2World& World() { return world_; }
    Handle<Collider2D> pressed;
    // Set once by the render facility, for every runtime.
    static Physics2D::SortingKeyProvider& SortingKeys();

private:
    void SyncBody(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c);
    void DropFixtures(Collider2D& c, bool destroy);
    b2World world_;
    std::vector<Handle<Rigidbody2D>> bodies_;
    std::vector<Handle<Collider2D>> colliders_;
    std::vector<Rigidbody2D*> bodyPtrs_; // for clean-up when a handle has already gone dark
    std::vector<Collider2D*> colliderPtrs_;
};

} // namespace platform
