#pragma once
// The 2D physics queries and pointer events, over the world that the physics system steps at the
// fixed step (Box2D underneath; nothing of it shows here).
//
// Front-most rule, for OverlapPoint, the zero-length Raycast and pointer events: the collider
// whose object draws in front — higher sorting layer, then higher sorting order (as the render
// facility reports them through SetSortingKeyProvider; an object it knows nothing of counts as
// layer 0, order 0), then the nearer z (smaller), then the later in scene order.
//
// Pointer events: Physics2D::DispatchPointer(worldPoint, phase) is called by the physics system
// once per frame, after input, for the primary pointer (mouse button 0, which the first touch
// also drives) seen through the main camera (Down in the frame of the press, Held each later
// frame while held, Up in the frame of the release; a press and release in one frame give both). A press goes to the front-most collider under the
// point; that collider then gets drags while held and the release wherever it happens, and a tap
// when the release is over it again. Events go to the components of the collider's object that
// derive from ColliderPointerHandler. Switched-off or removed colliders get nothing.
#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace platform {

class Collider2D;
class Object;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

struct SortingKey {
    int layer = 0; // the sorting layer's rank
    int order = 0;
};

enum class PointerPhase { Down, Held, Up };

struct ColliderPointerEvent {
    Vector2 worldPoint;
    Collider2D* collider = nullptr;
};

class ColliderPointerHandler {
public:
    virtual ~ColliderPointerHandler() = default;
    virtual void OnColliderPointerDown(const ColliderPointerEvent&) {}
    virtual void OnColliderPointerDrag(const ColliderPointerEvent&) {}
    virtual void OnColliderPointerUp(const ColliderPointerEvent&) {}
    // The release came over the same collider as the press.
    virtual void OnColliderPointerTap(const ColliderPointerEvent&) {}
};

class Physics2D {
public:
    static Vector2 gravity();
    static void SetGravity(Vector2 g);

    static Collider2D* OverlapPoint(Vector2 point);
    // Front-most first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    static Collider2D* OverlapCircle(Vector2 center, float radius);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
    // A zero direction is the point query; otherwise the nearest hit along the ray.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());

    // The render facility tells where an object draws; nullopt for an object it does not draw.
    // Kept for the whole run (register it once, at start-up).
    using SortingKeyProvider = std::function<std::optional<SortingKey>(const Object&)>;
    static void SetSortingKeyProvider(SortingKeyProvider provider);

    static void DispatchPointer(Vector2 worldPoint, PointerPhase phase);

    // Brings bodies and colliders up to date with their transforms (queries do it themselves).
    static void SyncTransforms();
};

class PhysicsWorld;

class Physics2DSystem : public System {
public:
    Physics2DSystem();
    ~Physics2DSystem() override;
    // Feeds the frame's primary pointer to the colliders (nothing without a main camera).
    void PreUpdate() override;
    void FixedStep(double fixedDt) override;
    PhysicsWorld& World() { return *world_; }

private:
    std::unique_ptr<PhysicsWorld> world_;
};

} // namespace platform
