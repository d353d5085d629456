#pragma once
// 2D colliders: a box, a circle or a polygon in the object's local space (offset from its
// origin, scaled and rotated with its transform). A switched-off or removed collider is not hit
// by queries and gets no pointer events; a collider scaled to nothing has no shape at all. A
// collider belongs to the nearest Rigidbody2D on its object or above it; without one it is static.
#include "platform/core/Types.h"

#include <vector>

class b2Body;
class b2Fixture;

namespace platform {

class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;

    Rigidbody2D* attachedRigidbody() const;
    // Whether the collider's shape contains a world point.
    bool OverlapPoint(Vector2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    // World-space geometry: convex pieces (up to 8 points, counter-clockwise) and circles.
    struct Shape {
        bool circle = false;
        Vector2 center;
        float radius = 0;
        std::vector<Vector2> points;
    };
    virtual void WorldShapes(std::vector<Shape>& out) const = 0;

    static void Describe(TypeBuilder<Collider2D>& t) {
        t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
    }

private:
    friend class PhysicsWorld;
    b2Body* ownBody_ = nullptr; // the static body of a collider without a Rigidbody2D
    b2Body* host_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::vector<float> signature_;
    bool builtTrigger_ = false;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    void WorldShapes(std::vector<Shape>& out) const override;
    static void Describe(TypeBuilder<BoxCollider2D>& t) { t.Inherit<Collider2D>().Field("size", &BoxCollider2D::size); }
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void WorldShapes(std::vector<Shape>& out) const override;
    static void Describe(TypeBuilder<CircleCollider2D>& t) {
        t.Inherit<Collider2D>().Field("radius", &CircleCollider2D::radius);
    }
};

// Any simple polygon (convex or not), in order around its outline.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void WorldShapes(std::vector<Shape>& out) const override;
    static void Describe(TypeBuilder<PolygonCollider2D>& t) {
        t.Inherit<Collider2D>().Field("points", &PolygonCollider2D::points);
    }
};

} // namespace platform
