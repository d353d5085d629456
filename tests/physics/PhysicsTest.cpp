/*
 * Checks 2D physics queries, body motion and pointer dispatch against a Runtime that the fixture
 * builds afresh for each test. Tests create objects, change their colliders, bodies or transforms,
 * and read the outcome through static Physics2D calls or a small recording component. Queries made
 * right after a move or a switch, with no step between, must already see it; falling bodies and
 * queued input need the runtime stepped first.
 */
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using namespace platform;

namespace {

class Physics : public ::testing::Test {
protected:
    Physics();
    // The position is set before the component is added, so a collider is created where it is
    // wanted. The order of calls is also the scene order, which decides between colliders at the
    // same z.
    template <typename C> C* Place(const std::string& name, Vector3 at) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(at);
        return o->AddComponent<C>();
    }
    Runtime rt;
};

// Records the pointer events its object gets.
class Tappable : public Component, public ColliderPointerHandler {
public:
    std::vector<std::string> got;
    void OnColliderPointerDown(const ColliderPointerEvent&) override { got.push_back("down"); }
    void OnColliderPointerDrag(const ColliderPointerEvent&) override { got.push_back("drag"); }
    void OnColliderPointerUp(const ColliderPointerEvent&) override { got.push_back("up"); }
    void OnColliderPointerTap(const ColliderPointerEvent&) override { got.push_back("tap"); }
};

Physics::Physics() { TypeRegistry::Shared().Register<Tappable>("Tappable"); }

} // namespace

TEST_F(Physics, PointQueryPicksTheFrontMostCollider) {
    auto* back = Place<BoxCollider2D>("Back", {0, 0, 0});
    back->size = {4, 4};
    auto* near = Place<CircleCollider2D>("Near", {0.5f, 0, -1}); // nearer the camera
    auto* later = Place<BoxCollider2D>("Later", {0, 0, 0});      // same z, later in the scene
    // The point is 0.2 from Near's centre, inside its radius of 0.5, and exactly on the right edge
    // of Later, whose default box reaches from -0.5 to 0.5. An edge counts as a hit, which is why
    // Later appears in the list below.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.2f}), near);
    // A ray with no direction answers as a point query.
    EXPECT_EQ(Physics2D::Raycast({0.5f, 0.2f}, {0, 0}).collider, near);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.2f}), (std::vector<Collider2D*>{near, later, back}));
    EXPECT_EQ(Physics2D::OverlapPoint({-1.8f, 1.8f}), back);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);

    // The renderer's sorting wins over depth and order.
    std::map<const Object*, SortingKey> sorting{{&back->object(), {0, 7}}};
    // Captures the map by reference, so a key added later counts at the next query without setting
    // the provider again. An object with no entry gets no key.
    Physics2D::SetSortingKeyProvider([&](const Object& o) -> std::optional<SortingKey> {
        auto it = sorting.find(&o);
        if (it == sorting.end()) return std::nullopt;
        return it->second;
    });
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.2f}), back);
    // {1, 0} beats {0, 7}: the first number is compared before the second.
    sorting[&later->object()] = {1, 0};
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.2f}), later);
    // The provider is static and refers to this test's local map, so it is cleared before the map
    // goes.
    Physics2D::SetSortingKeyProvider(nullptr);
}

TEST_F(Physics, SwitchedOffRemovedAndZeroScaledCollidersAreNotHit) {
    auto* box = Place<BoxCollider2D>("Box", {0, 0, 0});
    auto* circle = Place<CircleCollider2D>("Circle", {0, 0, 0});
    auto* poly = Place<PolygonCollider2D>("L", {0, 0, 0});
    // The notch point (0.1, 0.1) lies inside this shape's convex hull, whose slanted side is x + y
    // = 0.5, but outside the L. A collider built from the hull would be hit there and, being last
    // in the scene, would win over the circle.
    poly->points = {{-1, -1}, {1, -1}, {1, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}}; // an L: not convex
    poly->SetEnabled(false);
    poly->SetEnabled(true); // rebuilt with the new points
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), circle);
    circle->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), box);
    box->object().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f}), nullptr); // the L's notch
    EXPECT_EQ(Physics2D::OverlapPoint({-0.8f, 0.8f}), poly);
    Object::Destroy(poly);
    rt.Step(0.02);
    EXPECT_EQ(Physics2D::OverlapPoint({-0.8f, 0.8f}), nullptr);

    circle->SetEnabled(true);
    circle->transform().SetLocalScale({0, 0, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1).empty());
    circle->transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), circle); // radius 0.5 scaled by 2
}

TEST_F(Physics, CollidersFollowTheirTransformsAndCircleOverlapFindsThem) {
    auto* a = Place<CircleCollider2D>("A", {0, 0, 0});
    auto* b = Place<BoxCollider2D>("B", {3, 0, 0});
    // The query circle spans x from 0.4 to 2.4: it reaches A, which ends at 0.5, and stops short
    // of B, which starts at 2.5.
    EXPECT_EQ(Physics2D::OverlapCircle({1.4f, 0}, 1), a);
    a->transform().SetPosition({10, 0, 0});
    // No step has run since the move, so the query itself has to take up the new position.
    EXPECT_EQ(Physics2D::OverlapCircle({1.4f, 0}, 1), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircleAll({2.0f, 0}, 0.6f), (std::vector<Collider2D*>{b}));
    auto hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, b);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST_F(Physics, ADynamicBodyWhoseCollidersAreOffStillFalls) {
    Object* o = Object::Create("Ball");
    auto* body = o->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    auto* box = o->AddComponent<BoxCollider2D>();
    rt.StepFor(1.0, 0.02);
    box->SetEnabled(false);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    rt.StepFor(1.0, 0.02);
    // The kinematic second leaves the body at 0, so the drop comes from the 50 dynamic steps: 9.81
    // · 0.0004 · 1275 = 5.003.
    EXPECT_NEAR(o->transform().position().y, -9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint(o->transform().position().xy()), nullptr);
}

TEST_F(Physics, KinematicBodySwitchedToDynamicFallsUnderGravity) {
    Object* o = Object::Create("Ball");
    o->transform().SetPosition({0, 5, 2});
    auto* body = o->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    o->AddComponent<CircleCollider2D>();
    rt.StepFor(1.0, 0.02);
    EXPECT_FLOAT_EQ(o->transform().position().y, 5);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    rt.StepFor(1.0, 0.02); // 50 fixed steps
    // Semi-implicit Euler: y drops by g·dt²·n(n+1)/2.
    const float expected = 5 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
    // About -0.003. The continuous formula, 5 - 9.81 / 2 = 0.095, is off by far more than the
    // tolerance, so this pins the way of stepping.
    EXPECT_NEAR(o->transform().position().y, expected, 1e-3f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(o->transform().position().z, 2);
    // The collider moved with the body.
    EXPECT_EQ(Physics2D::OverlapPoint({0, expected}), o->GetComponent<CircleCollider2D>());

    body->gravityScale = 0;
    body->SetVelocity({1, 0});
    rt.StepFor(1.0, 0.02);
    EXPECT_NEAR(o->transform().position().x, 1, 1e-3f);
}

TEST_F(Physics, PointerEventsGoToTheFrontMostColliderAndTapNeedsTheSameCollider) {
    auto* back = Place<BoxCollider2D>("Back", {0, 0, 0});
    back->size = {10, 10};
    auto* backProbe = back->object().AddComponent<Tappable>();
    auto* front = Place<BoxCollider2D>("Front", {0, 0, -1});
    auto* frontProbe = front->object().AddComponent<Tappable>();

    Physics2D::DispatchPointer({0, 0}, PointerPhase::Down);
    Physics2D::DispatchPointer({3, 3}, PointerPhase::Held); // drags follow the press anywhere
    Physics2D::DispatchPointer({0.2f, 0}, PointerPhase::Up);
    EXPECT_EQ(frontProbe->got, (std::vector<std::string>{"down", "drag", "up", "tap"}));
    EXPECT_TRUE(backProbe->got.empty());

    frontProbe->got.clear();
    Physics2D::DispatchPointer({0, 0}, PointerPhase::Down);
    // Back lies under the release but gets no event, as its list further down shows: the press
    // settled who receives the rest.
    Physics2D::DispatchPointer({4, 4}, PointerPhase::Up); // released over another collider
    EXPECT_EQ(frontProbe->got, (std::vector<std::string>{"down", "up"}));

    frontProbe->got.clear();
    front->SetEnabled(false);
    Physics2D::DispatchPointer({0, 0}, PointerPhase::Down);
    Physics2D::DispatchPointer({0, 0}, PointerPhase::Up);
    EXPECT_TRUE(frontProbe->got.empty());
    EXPECT_EQ(backProbe->got, (std::vector<std::string>{"down", "up", "tap"}));
}

TEST_F(Physics, TouchesAndTheMouseReachCollidersThroughTheMainCamera) {
    Object* eye = Object::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({2, 1, -10}); // a camera off the origin: world points are converted
    Camera* camera = eye->AddComponent<Camera>();
    auto* label = Place<BoxCollider2D>("Label", {3, 2, 0});
    auto* probe = label->object().AddComponent<Tappable>();
    auto screenOf = [&](Vector2 world) {
        const Vector3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
        return Vector2(p.x, p.y);
    };

    ASSERT_TRUE(Input::TapObject(label->object()));
    rt.StepFor(0.1);
    EXPECT_EQ(probe->got, (std::vector<std::string>{"down", "up", "tap"}));

    probe->got.clear();
    // The release at (-3, -2) is outside the label, which covers x 2.5 to 3.5 and y 1.5 to 2.5, so
    // the up arrives without a tap.
    Input::Drag(screenOf({3, 2}), screenOf({-3, -2}), 2); // dragged off the label
    rt.StepFor(0.1);
    EXPECT_EQ(probe->got, (std::vector<std::string>{"down", "drag", "drag", "up"}));

    probe->got.clear();
    Input::MouseClick(screenOf({3.2f, 2.1f}));
    rt.StepFor(0.1);
    Input::Tap(screenOf({0, 0})); // beside the label
    rt.StepFor(0.1);
    // The list was not cleared between the click and the tap, so it also shows that the tap added
    // nothing.
    EXPECT_EQ(probe->got, (std::vector<std::string>{"down", "up", "tap"}));
}
