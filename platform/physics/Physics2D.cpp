/*
 * Answers overlap, ray and gravity calls on the current runtime's Box2D world and turns mouse
 * button 0 into collider events. An overlap query first syncs transforms into Box2D, then collects
 * candidates by bounding box, tests the exact shapes and sorts the survivors front first. Without
 * a current world, queries return empty results and setters do nothing. Pointer dispatch relies on
 * the world's pressed handle: Down sets it, Held reads it and Up clears it, so the phases have to
 * arrive in that order.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace platform {
namespace {

// Queries go through here so that transforms changed since the last step already count. Null means
// there is no current world, which callers must check.
PhysicsWorld* Synced() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w) w->Sync();
    return w;
}

b2AABB Around(Vector2 c, float r) {
    b2AABB box;
    box.lowerBound.Set(c.x - r, c.y - r);
    box.upperBound.Set(c.x + r, c.y + r);
    return box;
}

void Send(Collider2D& c, Vector2 point, void (ColliderPointerHandler::*fn)(const ColliderPointerEvent&)) {
    ColliderPointerEvent e{point, &c};
    // Handles are gathered before the first call, because a handler may remove components, which
    // would break a loop over the live list. Each target is checked again just before its turn.
    std::vector<Handle<Component>> targets;
    for (const auto& comp : c.object().Components())
        if (dynamic_cast<ColliderPointerHandler*>(comp.get())) targets.emplace_back(comp.get());
    for (auto& h : targets) {
        Component* comp = h.Get();
        if (!comp || !comp->isActiveAndEnabled()) continue;
        // A throwing handler is logged and the remaining ones still get the event.
        try {
            (dynamic_cast<ColliderPointerHandler*>(comp)->*fn)(e);
        } catch (const std::exception& ex) {
            Log::Error("Pointer handler of '" + c.object().name() + "' failed: " + ex.what());
        }
    }
}

} // namespace

Physics2DSystem::Physics2DSystem() : world_(std::make_unique<PhysicsWorld>()) {}
Physics2DSystem::~Physics2DSystem() = default;
void Physics2DSystem::FixedStep(double fixedDt) { world_->Step(fixedDt); }

void Physics2DSystem::PreUpdate() {
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    if (!down && !up && !held) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vector2 screen = Input::mousePosition();
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vector2 point{world.x, world.y};
    if (down) Physics2D::DispatchPointer(point, PointerPhase::Down);
    // A press and release in one frame sends Down, then Up. The frame of a press sends no Held.
    if (up) Physics2D::DispatchPointer(point, PointerPhase::Up);
    else if (held && !down) Physics2D::DispatchPointer(point, PointerPhase::Held);
}

Vector2 Physics2D::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Same value as a new world starts with.
    if (!w) return {0, -9.81f};
    const b2Vec2 g = w->World().GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 g) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->World().SetGravity(b2Vec2(g.x, g.y));
}

void Physics2D::SyncTransforms() { Synced(); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 p) {
    PhysicsWorld* w = Synced();
    if (!w || !std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    const b2Vec2 point(p.x, p.y);
    // The tiny box only picks candidates; TestPoint decides on the real shape.
    auto found = w->Query(Around(p, 1e-4f), [&](b2Fixture* f) { return f->TestPoint(point); });
    w->SortFrontFirst(found);
    return found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 p) {
    auto all = OverlapPointAll(p);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) {
    PhysicsWorld* w = Synced();
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!w || !(radius >= 0) || !std::isfinite(center.x) || !std::isfinite(center.y)) return {};
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    // A zero radius becomes a minute circle and so acts almost as a point query.
    circle.m_radius = std::max(radius, 1e-6f);
    // The circle's centre is already in world coordinates, so it needs no transform of its own.
    b2Transform identity;
    identity.SetIdentity();
    auto found = w->Query(Around(center, circle.m_radius), [&](b2Fixture* f) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(&circle, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform())) return true;
        return false;
    });
    w->SortFrontFirst(found);
    return found;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius) {
    auto all = OverlapCircleAll(center, radius);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    // The distance argument plays no part here, and the hit keeps distance and fraction 0.
    if (direction.x == 0 && direction.y == 0) {
        RaycastHit2D hit;
        hit.collider = OverlapPoint(origin);
        hit.point = origin;
        return hit;
    }
    PhysicsWorld* w = Synced();
    return w ? w->RayCast(origin, direction, distance) : RaycastHit2D{};
}

Physics2D::SortingKeyProvider& PhysicsWorld::SortingKeys() {
    // Built on first use, so a provider can be registered at any point of start-up. Until then it
    // is an empty function, which SortFrontFirst tests for.
    static Physics2D::SortingKeyProvider provider;
    return provider;
}

void Physics2D::SetSortingKeyProvider(SortingKeyProvider provider) {
    PhysicsWorld::SortingKeys() = std::move(provider);
}

void Physics2D::DispatchPointer(Vector2 worldPoint, PointerPhase phase) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return;
    switch (phase) {
    case PointerPhase::Down: {
        Collider2D* hit = OverlapPoint(worldPoint);
        // Reset also on a miss, so a press on empty ground forgets the previous collider. It is
        // set before the handlers run.
        w->pressed.Reset(hit);
        if (hit) Send(*hit, worldPoint, &ColliderPointerHandler::OnColliderPointerDown);
        break;
    }
    case PointerPhase::Held:
        // The pointer's position is not tested, so drags continue outside the shape. A disabled
        // collider is skipped but stays pressed.
        if (Collider2D* c = w->pressed.Get(); c && c->isActiveAndEnabled())
            Send(*c, worldPoint, &ColliderPointerHandler::OnColliderPointerDrag);
        break;
    case PointerPhase::Up: {
        Collider2D* c = w->pressed.Get();
        // Cleared before any handler runs and even when the collider is disabled, so each release
        // ends the press.
        w->pressed.Reset();
        if (!c || !c->isActiveAndEnabled()) break;
        // The Up handler may destroy or disable the collider, so the tap goes through a handle.
        // The point is queried afresh, and a collider that moved away or got covered during Up
        // receives no tap.
        Handle<Collider2D> keep(c);
        Send(*c, worldPoint, &ColliderPointerHandler::OnColliderPointerUp);
        if (keep && keep->isActiveAndEnabled() && OverlapPoint(worldPoint) == keep.Get())
            Send(*keep, worldPoint, &ColliderPointerHandler::OnColliderPointerTap);
        break;
    }
    }
}

} // namespace platform
