/*
 * Forwards to the b2Body while one exists and otherwise works from stored values. PhysicsWorld
 * creates the body when the component is enabled and destroys it on disable, so body_ has to be
 * tested before each use.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"

#include <numbers>

namespace platform {
namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    // Applies the type at once; without a body, the next one is created with it.
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && body_) w->Sync();
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    // Stored even when a body exists; without one it becomes the starting velocity.
    pendingVelocity_ = v;
    if (body_) {
        body_->SetLinearVelocity(b2Vec2(v.x, v.y));
        body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kDegrees : pendingAngular_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngular_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegrees);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::MovePosition(Vector2 p) {
    const Vector3 old = transform().position();
    // The new position differs from lastWritten_, which is what makes Sync move even a dynamic
    // body.
    transform().SetPosition({p.x, p.y, old.z});
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && body_) w->Sync();
}

void Rigidbody2D::AddForce(Vector2 force) {
    // Without a body the force is dropped, not stored.
    if (body_) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
        w->Add(*this);
        w->Sync(); // colliders below now belong to this body
    }
}

void Rigidbody2D::OnDisable() {
    // Must come before Remove, which destroys the body; enabling again then resumes this velocity.
    if (body_) pendingVelocity_ = velocity();
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(*this);
}

} // namespace platform
