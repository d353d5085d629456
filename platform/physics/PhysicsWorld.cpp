/*
 * Mirrors the registered rigidbodies and colliders into a Box2D world and carries the simulated
 * poses back to their transforms. A step runs Sync, the Box2D step and WriteBack in that order.
 * Sync handles bodies before colliders, because a collider puts its fixtures on the b2Body of its
 * rigidbody, or on a static body of its own when there is none. Every fixture carries a pointer to
 * its Collider2D, which is how queries and ray casts get from Box2D back to components.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace platform {
namespace {

// Degrees per radian, about 57.3. Transforms use degrees and Box2D radians, so dividing 90 by it
// gives 1.5708.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(b2Vec2 v) { return {v.x, v.y}; }

// Positions must match exactly, but the angle is recomputed from a stored sine and cosine and so
// needs a small tolerance.
bool SamePose(const b2Transform& xf, Vector2 p, float radians) {
    return xf.p.x == p.x && xf.p.y == p.y && std::abs(xf.q.GetAngle() - radians) < 1e-6f;
}

// A convex piece Box2D accepts: at least 3 points, edges longer than its welding distance, some area.
bool UsablePiece(const std::vector<b2Vec2>& pts) {
    // Box2D's polygon shape has a fixed vertex capacity, so larger pieces are refused as well.
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const b2Vec2& a = pts[i];
        // The modulo closes the outline by joining the last point to the first.
        const b2Vec2& b = pts[(i + 1) % pts.size()];
        if ((b - a).Length() <= b2_linearSlop) return false;
        // Sums twice the signed area: a unit square gives 2, halved below to 1. Taking the
        // absolute value accepts either winding.
        area += b2Cross(a, b);
    }
    // The finite test catches infinite coordinates, which would pass the size comparison.
    return std::abs(area) / 2 > b2_linearSlop * b2_linearSlop && std::isfinite(area);
}

} // namespace

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0, -9.81f)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (a runtime torn down with objects still alive) must not
    // point into it.
    for (Collider2D* c : colliderPtrs_) {
        // Only the pointers are dropped here; the bodies and fixtures themselves go when world_ is
        // destroyed after this.
        c->fixtures_.clear();
        c->host_ = c->ownBody_ = nullptr;
    }
    for (Rigidbody2D* r : bodyPtrs_) r->body_ = nullptr;
}

// Null when there is no runtime or when it has no physics system.
PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    auto* s = rt->GetSystem<Physics2DSystem>();
    return s ? &s->World() : nullptr;
}

void PhysicsWorld::Add(Rigidbody2D& rb) {
    // Adding twice is harmless; a second entry would make the body sync twice.
    if (std::find(bodyPtrs_.begin(), bodyPtrs_.end(), &rb) != bodyPtrs_.end()) return;
    bodies_.emplace_back(&rb);
    bodyPtrs_.push_back(&rb);
    // Synced at once, so the b2Body exists when Add returns.
    SyncBody(rb);
}

void PhysicsWorld::Remove(Rigidbody2D& rb) {
    if (rb.body_) {
        // Destroying a body also frees its fixtures, so the colliders on it only forget theirs;
        // destroying them again afterwards would touch freed memory. Those colliders find a new
        // host at their next sync.
        for (Collider2D* c : colliderPtrs_)
            if (c->host_ == rb.body_) DropFixtures(*c, false);
        world_.DestroyBody(rb.body_);
        rb.body_ = nullptr;
    }
    // The raw pointer still matches when the handle has already gone null, which is why both lists
    // are kept.
    std::erase(bodyPtrs_, &rb);
    std::erase_if(bodies_, [&](const auto& h) { return !h || h.Get() == &rb; });
}

void PhysicsWorld::Add(Collider2D& c) {
    if (std::find(colliderPtrs_.begin(), colliderPtrs_.end(), &c) != colliderPtrs_.end()) return;
    colliders_.emplace_back(&c);
    colliderPtrs_.push_back(&c);
    SyncCollider(c);
}

void PhysicsWorld::Remove(Collider2D& c) {
    // Fixtures go first, while host_ still points to a live body; it may be the very body
    // destroyed next.
    DropFixtures(c, true);
    if (c.ownBody_) {
        world_.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    std::erase(colliderPtrs_, &c);
    std::erase_if(colliders_, [&](const auto& h) { return !h || h.Get() == &c; });
}

// Pass destroy as false only when the host body is about to be destroyed. Clearing the signature
// and host makes the next SyncCollider rebuild.
void PhysicsWorld::DropFixtures(Collider2D& c, bool destroy) {
    if (destroy && c.host_)
        for (b2Fixture* f : c.fixtures_) c.host_->DestroyFixture(f);
    c.fixtures_.clear();
    c.signature_.clear();
    c.host_ = nullptr;
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    Transform& t = rb.transform();
    const Vector3 pos = t.position();
    const float radians = t.rotation() / kDegrees;
    const b2BodyType type = rb.bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                            : rb.bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                        : b2_staticBody;
    if (!rb.body_) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(pos.x, pos.y);
        def.angle = radians;
        // Velocities set while there was no body take effect here.
        def.linearVelocity = B2(rb.pendingVelocity_);
        def.angularVelocity = rb.pendingAngular_ / kDegrees;
        rb.body_ = world_.CreateBody(&def);
        // Recording the starting pose keeps the new body from looking as if its transform had been
        // moved from outside.
        rb.lastWritten_ = pos;
        rb.lastAngle_ = t.rotation();
    }
    b2Body* b = rb.body_;
    if (b->GetType() != type) {
        b->SetType(type);
        // A sleeping body would otherwise not react to its new type.
        b->SetAwake(true);
    }
    // A dynamic body weighs something of its own, so it still falls when its colliders are off.
    if (type == b2_dynamicBody && b->GetMass() <= 0) {
        b2MassData mass;
        mass.mass = 1;
        mass.center = b2Vec2_zero;
        mass.I = 0;
        b->SetMassData(&mass);
    }
    b->SetGravityScale(rb.gravityScale);
    b->SetFixedRotation(rb.freezeRotation);
    b->SetLinearDamping(rb.linearDrag);
    b->SetAngularDamping(rb.angularDrag);
    // Kinematic and static bodies follow their transforms; a dynamic one is moved only when its
    // transform was set from outside since the body last wrote it.
    const bool follow = type != b2_dynamicBody || !(pos == rb.lastWritten_) || t.rotation() != rb.lastAngle_;
    // An unchanged pose is left alone, since SetTransform and SetAwake would keep waking a resting
    // body.
    if (follow && !SamePose(b->GetTransform(), pos.xy(), radians)) {
        b->SetTransform(b2Vec2(pos.x, pos.y), radians);
        b->SetAwake(true);
    }
    // The next sync compares with this pose. If the body last wrote x = 5 and a script then sets
    // 8, the difference moves the body to 8; its velocity is kept.
    rb.lastWritten_ = pos;
    rb.lastAngle_ = t.rotation();
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    // A rigidbody without a b2Body counts as none, so the collider falls back to its own static
    // body.
    if (rb && !rb->body_) rb = nullptr;
    b2Body* host = nullptr;
    if (rb) {
        host = rb->body_;
        if (c.ownBody_) {
            // The fixtures have to go before their body is destroyed, or fixtures_ would hold dead
            // pointers.
            if (c.host_ == c.ownBody_) DropFixtures(c, true);
            world_.DestroyBody(c.ownBody_);
            c.ownBody_ = nullptr;
        }
    } else {
        Transform& t = c.transform();
        const Vector3 pos = t.position();
        const float radians = t.rotation() / kDegrees;
        if (!c.ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(pos.x, pos.y);
            def.angle = radians;
            c.ownBody_ = world_.CreateBody(&def);
        } else if (!SamePose(c.ownBody_->GetTransform(), pos.xy(), radians)) {
            c.ownBody_->SetTransform(b2Vec2(pos.x, pos.y), radians);
        }
        host = c.ownBody_;
    }
    // The host changed, for example because the collider was moved under another body, so the
    // fixtures are removed from the old one.
    if (c.host_ && c.host_ != host) DropFixtures(c, true);

    // The shape in the host body's frame; rebuilt only when it changed.
    std::vector<Collider2D::Shape> shapes;
    c.WorldShapes(shapes);
    // b2MulT applies the inverse pose: with an unrotated host at (10, 0), world point (12, 1)
    // becomes local (2, 1).
    const b2Transform xf = host->GetTransform();
    std::vector<std::vector<b2Vec2>> pieces;
    std::vector<std::pair<b2Vec2, float>> circles;
    std::vector<float> signature;
    for (const auto& s : shapes) {
        if (s.circle) {
            // The negated comparison also drops a NaN radius. A skipped shape leaves no trace in
            // the signature.
            if (!(s.radius > b2_linearSlop) || !std::isfinite(s.radius)) continue;
            b2Vec2 local = b2MulT(xf, B2(s.center));
            circles.push_back({local, s.radius});
            // A circle is recorded as -1, centre and radius, a polygon as its vertex count and
            // coordinates. A count is never negative, so the two cannot be confused; a triangle
            // takes 7 numbers.
            signature.insert(signature.end(), {-1.0f, local.x, local.y, s.radius});
        } else {
            std::vector<b2Vec2> local;
            for (Vector2 p : s.points) local.push_back(b2MulT(xf, B2(p)));
            if (!UsablePiece(local)) continue;
            signature.push_back(static_cast<float>(local.size()));
            for (auto& p : local) signature.insert(signature.end(), {p.x, p.y});
            pieces.push_back(std::move(local));
        }
    }
    // The sensor flag is set when a fixture is created, so switching isTrigger must force a
    // rebuild.
    signature.push_back(c.isTrigger ? 1.0f : 0.0f);
    // The comparison is exact, so any changed number rebuilds all fixtures. A collider with no
    // usable shape still has the trigger entry and returns here on later syncs.
    if (c.host_ == host && signature == c.signature_) return;
    DropFixtures(c, true);
    // Set after DropFixtures, which clears both fields.
    c.host_ = host;
    c.signature_ = signature;
    auto addFixture = [&](const b2Shape& shape) {
        // CreateFixture copies the shape, so the callers' local shapes may go out of scope. With
        // density 1 a 2 by 3 box on a dynamic body weighs 6.
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.friction = 0.4f;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(host->CreateFixture(&def));
    };
    for (const auto& p : pieces) {
        b2PolygonShape shape;
        shape.Set(p.data(), static_cast<int32>(p.size()));
        addFixture(shape);
    }
    for (const auto& [center, radius] : circles) {
        b2CircleShape shape;
        shape.m_p = center;
        shape.m_radius = radius;
        addFixture(shape);
    }
}

void PhysicsWorld::Sync() {
    std::erase_if(bodies_, [](const auto& h) { return !h; });
    std::erase_if(colliders_, [](const auto& h) { return !h; });
    // Works on a copy, so a change to the list during the loop cannot invalidate it; each handle
    // is checked again at its turn.
    auto bodies = bodies_;
    for (auto& h : bodies)
        if (Rigidbody2D* rb = h.Get()) SyncBody(*rb);
    auto colliders = colliders_;
    for (auto& h : colliders)
        if (Collider2D* c = h.Get()) SyncCollider(*c);
}

void PhysicsWorld::Step(double dt) {
    // Transforms and settings changed since the last step must reach Box2D before it simulates.
    Sync();
    // 8 velocity iterations and 3 position iterations.
    world_.Step(static_cast<float>(dt), 8, 3);
    WriteBack();
}

void PhysicsWorld::WriteBack() {
    for (auto& h : bodies_) {
        Rigidbody2D* rb = h.Get();
        // Kinematic and static bodies are skipped because their transforms lead and the bodies
        // follow.
        if (!rb || !rb->body_ || rb->body_->GetType() != b2_dynamicBody) continue;
        Transform& t = rb->transform();
        const b2Vec2 p = rb->body_->GetPosition();
        const Vector3 old = t.position();
        // The simulation is flat, so the object's own z is kept.
        t.SetPosition({p.x, p.y, old.z});
        if (!rb->freezeRotation) t.SetRotation(rb->body_->GetAngle() * kDegrees);
        // Read back from the transform rather than from the body, because SyncBody compares
        // against what the transform returns. Any rounding in between would otherwise look like a
        // move from outside.
        rb->lastWritten_ = t.position();
        rb->lastAngle_ = t.rotation();
    }
}

std::vector<Collider2D*> PhysicsWorld::Query(const b2AABB& box, const std::function<bool(b2Fixture*)>& test) {
    struct Callback : b2QueryCallback {
        const std::function<bool(b2Fixture*)>* test;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            // A collider may own several fixtures but is listed once; the cheap duplicate check
            // comes before the exact test.
            if (c && std::find(found.begin(), found.end(), c) == found.end() && (*test)(f)) found.push_back(c);
            // True tells Box2D to go on searching.
            return true;
        }
    } cb;
    cb.test = &test;
    world_.QueryAABB(&cb, box);
    std::erase_if(cb.found, [](Collider2D* c) { return !c->isActiveAndEnabled(); });
    return cb.found;
}

RaycastHit2D PhysicsWorld::RayCast(Vector2 origin, Vector2 direction, float distance) {
    const float len = direction.Magnitude();
    RaycastHit2D best;
    // Covers a zero or NaN length, which the division below could not take.
    if (!(len > 0)) return best;
    // Box2D needs a finite end point, so an unlimited ray is cut at 1e6 units. Direction (3, 4)
    // with distance 10 ends at the origin plus (6, 8).
    const float reach = std::isfinite(distance) ? distance : 1e6f;
    const b2Vec2 a = B2(origin), b = B2(origin + direction / len * reach);
    struct Callback : b2RayCastCallback {
        RaycastHit2D hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            // -1 makes Box2D ignore this fixture and continue with the ray unclipped.
            if (!c || !c->isActiveAndEnabled()) return -1;
            hit = {c, V2(point), V2(normal), 0, fraction};
            // Returning the fraction shortens the ray to this hit. Fixtures come in no fixed
            // order, but later reports can then only be as near or nearer, so the last one kept is
            // the nearest.
            return fraction;
        }
    } cb;
    world_.RayCast(&cb, a, b);
    best = cb.hit;
    // The fraction is relative to the cast length: 0.25 of a reach of 10 gives 2.5.
    if (best) best.distance = best.fraction * reach;
    return best;
}

void PhysicsWorld::SortFrontFirst(std::vector<Collider2D*>& colliders) const {
    if (colliders.size() < 2) return;
    std::unordered_map<const Object*, int> order;
    int i = 0;
    // Numbers the listed objects in scene order. An object not in the list gets -1 below and loses
    // ties.
    for (Object* o : AllObjects(false)) order[o] = i++;
    struct Key {
        Collider2D* c;
        SortingKey sort;
        float z;
        int traversal;
    };
    std::vector<Key> keys;
    for (Collider2D* c : colliders) {
        Key k{c, {}, c->transform().position().z, order.count(&c->object()) ? order.at(&c->object()) : -1};
        // Without a provider, or when it returns nothing, the key stays at layer 0, order 0.
        if (const auto& provider = SortingKeys())
            if (auto s = provider(c->object())) k.sort = *s;
        keys.push_back(k);
    }
    // Layer 1, order 0 comes before layer 0, order 9; on equal keys z -1 comes before z 2.
    // Colliders of one object tie completely and keep their incoming order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.sort.layer != b.sort.layer) return a.sort.layer > b.sort.layer;
        if (a.sort.order != b.sort.order) return a.sort.order > b.sort.order;
        if (a.z != b.z) return a.z < b.z;
        return a.traversal > b.traversal;
    });
    for (size_t n = 0; n < keys.size(); ++n) colliders[n] = keys[n].c;
}

} // namespace platform
