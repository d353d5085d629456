/*
 * Turns box, circle and polygon colliders into world-space shapes, and answers point queries
 * against the Box2D fixtures held for a collider. Enabling or disabling a collider adds it to or
 * removes it from the current PhysicsWorld, if there is one. Outlines are transformed first and
 * then put in counter-clockwise order, because the convexity test and the ear clipping read a
 * positive cross product as a left turn.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for counter-clockwise order: the unit square from (0,0) gives (0+1+1+0)/2
// = 1, and the same points reversed give -1.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

bool Convex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

// Points on an edge count as inside, so a vertex touching a candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles.
void Triangulate(std::vector<Vector2> p, std::vector<Collider2D::Shape>& out) {
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
            const Vector2 a = p[ia], b = p[i], c = p[ic];
            // A reflex corner is no ear, and a straight one would give a triangle without area.
            if (Cross(a, b, c) <= 0) continue;
            bool ear = true;
            for (size_t k = 0; k < p.size() && ear; ++k)
                if (k != ia && k != i && k != ic && InTriangle(p[k], a, b, c)) ear = false;
            if (!ear) continue;
            out.push_back({false, {}, 0, {a, b, c}});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            // The erase shifts the indices, so the scan starts again; an L of 6 points gives 3
            // ears here and the last triangle below.
            break;
        }
        if (!clipped) break; // not a simple polygon: keep what was found
    }
    if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0) out.push_back({false, {}, 0, p});
}

} // namespace

// The search starts at the collider's own object; a disabled body is passed over and the search
// goes on upward.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (Object* o = &object(); o; o = o->parent())
        if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    if (!isActiveAndEnabled()) return false;
    // Sync comes before fixtures_ is read, so the test uses the list as Sync leaves it.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Sync();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(*this);
}

void BoxCollider2D::WorldShapes(std::vector<Shape>& out) const {
    const Transform& t = transform();
    const Vector2 h = size / 2;
    Shape s;
    for (Vector2 corner : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
        s.points.push_back(t.TransformPoint(Vector3(offset + corner)).xy());
    if (SignedArea(s.points) < 0) std::reverse(s.points.begin(), s.points.end()); // mirrored by a negative scale
    out.push_back(std::move(s));
}

void CircleCollider2D::WorldShapes(std::vector<Shape>& out) const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    Shape s;
    s.circle = true;
    s.center = t.TransformPoint(Vector3(offset)).xy();
    // A circle stays a circle under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5.
    s.radius = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    out.push_back(std::move(s));
}

void PolygonCollider2D::WorldShapes(std::vector<Shape>& out) const {
    if (points.size() < 3) return;
    const Transform& t = transform();
    std::vector<Vector2> world;
    for (Vector2 p : points) world.push_back(t.TransformPoint(Vector3(offset + p)).xy());
    if (SignedArea(world) < 0) std::reverse(world.begin(), world.end());
    // Convex holds only for counter-clockwise input, hence the reversal first; a convex outline of
    // 9 points exceeds a Shape's 8 and is cut into triangles.
    if (world.size() <= 8 && Convex(world)) out.push_back({false, {}, 0, world});
    else Triangulate(world, out);
}

} // namespace platform
