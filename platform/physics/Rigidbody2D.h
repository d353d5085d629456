#pragma once
// A 2D body: dynamic bodies move under gravity and forces and write their transforms; kinematic
// and static bodies follow their transforms. Colliders on the object and below it (down to the
// next body) move with it. The body type can change at run time (a kinematic body switched to
// dynamic starts falling at the next fixed step).
#include "platform/core/Types.h"

class b2Body;

namespace platform {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

} // namespace platform

PLATFORM_ENUM_NAMES(platform::RigidbodyType2D, {"Dynamic", platform::RigidbodyType2D::Dynamic},
                    {"Kinematic", platform::RigidbodyType2D::Kinematic}, {"Static", platform::RigidbodyType2D::Static})

namespace platform {

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    bool freezeRotation = false;
    float linearDrag = 0;
    float angularDrag = 0.05f;

    RigidbodyType2D GetBodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const; // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    // Moves the body (and its object) now.
    void MovePosition(Vector2 p);
    void AddForce(Vector2 force);
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Rigidbody2D>& t) {
        t.Field("bodyType", &Rigidbody2D::bodyType)
            .Field("gravityScale", &Rigidbody2D::gravityScale)
            .Field("freezeRotation", &Rigidbody2D::freezeRotation)
            .Field("linearDrag", &Rigidbody2D::linearDrag)
            .Field("angularDrag", &Rigidbody2D::angularDrag);
    }

private:
    friend class PhysicsWorld;
    b2Body* body_ = nullptr;
    Vector2 pendingVelocity_;
    float pendingAngular_ = 0;
    Vector3 lastWritten_;
    float lastAngle_ = 0;
};

} // namespace platform
