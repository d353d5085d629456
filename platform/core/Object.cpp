/*
 * Implements the scene tree: transforms that compose from the root down, components with their
 * lifecycle calls, and objects owned by their parent or, for roots, by their scene. Activation is
 * the thread through it all: SetActive, SetParent, AttachComponent and the AttachBuilt functions
 * end in Awake, OnEnable or OnDisable calls, with the awoken and enable-called flags keeping those
 * paired. Callbacks may change the tree while it is being walked, so many loops work by index or
 * on handles. Destroy only queues work with the runtime, while DestroyNow tears a tree down on the
 * spot.
 */
#include "platform/core/Object.h"

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/Types.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace platform {

// ---- Transform ----

namespace {
struct Affine { // world = M * local + t
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The result applies inner first and this second. With a scale of 2 and tx 10 here and an
    // inner tx of 3, the combined tx is 2 * 3 + 10 = 16.
    Affine Then(const Affine& inner) const { // this * inner
        Affine r;
        r.a = a * inner.a + c * inner.b;
        r.b = b * inner.a + d * inner.b;
        r.c = a * inner.c + c * inner.d;
        r.d = b * inner.c + d * inner.d;
        r.tx = a * inner.tx + c * inner.ty + tx;
        r.ty = b * inner.tx + d * inner.ty + ty;
        return r;
    }
    Vector2 InverseApply(Vector2 p) const {
        float det = a * d - b * c;
        // A scale of 0 on either axis flattens the plane and leaves no inverse, so every point
        // maps to the origin instead of dividing by zero.
        if (det == 0) return {0, 0};
        float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det};
    }
};

// Scales, then rotates counterclockwise, then translates. At 90 degrees with scale (2, 1), the
// local point (1, 0) lands at (0, 2) from the position.
Affine LocalMatrix(const Transform& t) {
    float rad = t.localRotation() * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vector3 s = t.localScale();
    Vector3 p = t.localPosition();
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

// From the root down, as the hierarchy composes: asked for every sprite every frame, so it keeps
// no list of its own.
Affine WorldMatrix(const Transform* t) {
    const Transform* p = t->parent();
    return (p ? WorldMatrix(p) : Affine()).Then(LocalMatrix(*t));
}

// Depth is a plain sum along the chain, untouched by scale: a child at z 1 under a root at z 2
// scaled by 3 is at 3, not 5.
float WorldZ(const Transform* t) {
    float z = 0;
    for (; t; t = t->parent()) z += t->localPosition().z;
    return z;
}
} // namespace

Transform* Transform::parent() const {
    // A transform not yet tied to an object counts as a root, so the world-space methods treat its
    // local values as world values.
    return object_ && object_->parent() ? &object_->parent()->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 w = WorldMatrix(this).Apply(local.xy());
    return {w.x, w.y, WorldZ(this) + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 l = WorldMatrix(this).InverseApply(world.xy());
    return {l.x, l.y, world.z - WorldZ(this)};
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    // The inverse goes through the parent only, since this transform's own rotation and scale have
    // no part in where its origin lies.
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

// The sum is not wrapped to one turn: 270 degrees under a parent at 180 reads as 450.
float Transform::rotation() const {
    float r = 0;
    for (const Transform* t = this; t; t = t->parent()) r += t->localRotation();
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = parent();
    SetLocalRotation(worldDegrees - (p ? p->rotation() : 0));
}

// Multiplies axis by axis and ignores the rotations in between, so under a rotated parent with
// unequal scales it only approximates the true world size.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale();
    for (const Transform* t = parent(); t; t = t->parent()) {
        Vector3 ps = t->localScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

// ---- RectTransform ----

Rect RectTransform::ParentRect() const {
    Object* p = object_ ? object_->parent() : nullptr;
    if (p && p->rectTransform()) return p->rectTransform()->rect();
    // With no rectangle above, the size is zero and the anchors add nothing, which leaves
    // sizeDelta as the whole size.
    return {};
}

Rect RectTransform::rect() const {
    Rect pr = ParentRect();
    // The size is the anchored share of the parent plus sizeDelta: a parent 200 wide, anchors at
    // 0.25 and 0.75 and a delta of 10 give 110. The origin is the pivot, so at pivot 0.5 that
    // spans -55 to 55. Asking the parent recurses up through its own rectangles.
    Vector2 size{pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                 pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
    Object* p = object_ ? object_->parent() : nullptr;
    if (!p || !p->rectTransform()) return {anchoredPosition.x, anchoredPosition.y, localPosition_.z};
    // The anchored position places the pivot relative to the anchors' reference point, which
    // lies between the anchor corners at the pivot's fractions.
    Rect pr = ParentRect();
    // For a parent from x = -100 with width 200, anchors 0 and 1 and pivot 0.5, the reference is
    // -100 + 200 * 0.5 = 0, and an anchored x of 15 gives local x 15.
    Vector2 pos{pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
    return {pos.x + anchoredPosition.x, pos.y + anchoredPosition.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Vector3 current = localPosition();
    // Shifts by the difference rather than assigning, because the anchors' share of the position
    // stays as it is and only the anchored part may absorb the move.
    anchoredPosition += Vector2{p.x - current.x, p.y - current.y};
    localPosition_.z = p.z;
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    Rect pr = ParentRect();
    // Solves the size formula of rect() for sizeDelta: 150 wanted under a parent 200 wide with
    // anchors 0 and 1 stores -50. A later change of the parent's size still changes this one.
    if (horizontal) sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::StretchToParent() {
    // With anchors at the parent's corners and both offsets zero, the rectangle equals the
    // parent's for any pivot, and follows it when it resizes.
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    // The order is lower left, upper left, upper right, lower right in local space; a rotation or
    // mirroring scale carries the corners along, so corner 0 need not be the lowest on screen.
    corners[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Builds the upright box around all four corners, since rotation can make any of them the
    // extreme one: a 2 by 2 square turned 45 degrees yields a box about 2.83 wide.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// ---- Component ----

Component::~Component() { life_->alive = false; }

// These three need an owning object, which is set when the component is attached; a component's
// constructor is too early to use them.
Transform& Component::transform() const { return object_->transform(); }
RectTransform* Component::rectTransform() const { return object_->rectTransform(); }
const std::string& Component::name() const { return object_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive object only the flag changes; PropagateActivation reads it when the object
    // becomes active.
    if (!object_ || !object_->activeInHierarchy() || pendingDestroy_) return;
    if (value) {
        // Reached before its own Awake when an earlier component's Awake enables this one while
        // PropagateActivation is still working through the list.
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Checked again because Awake may have disabled the component, or toggled it and so had
        // OnEnable called already. The flag is set before the call so that a nested change sees
        // the right state.
        if (enabled_ && !enableCalled_) {
            enableCalled_ = true;
            OnEnable();
        }
    } else if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

const TypeInfo& Component::Type() const {
    // A type assigned through the table wins over the C++ class. Failing both that and a
    // registered class, one shared placeholder is returned, so callers always get a valid
    // reference.
    if (tableType_) return *tableType_;
    if (const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(*this)))) return *info;
    static const TypeInfo unregistered = [] {
        TypeInfo t;
        t.fullName = t.shortName = "(unregistered component)";
        return t;
    }();
    return unregistered;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Routines are started with their component as owner, which is how deactivation and
    // destruction can later stop them all.
    return Runtime::Current().Routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { Runtime::Current().Routines().Stop(handle); }
void Component::StopAllRoutines() { Runtime::Current().Routines().StopAll(this); }
void Component::Invoke(const std::string& method, float delay) {
    Runtime::Current().Routines().Invoke(*this, method, delay, 0);
}
void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
    Runtime::Current().Routines().Invoke(*this, method, delay, repeatRate);
}
void Component::CancelInvoke(const std::string& method) { Runtime::Current().Routines().CancelInvoke(this, method); }
bool Component::IsInvoking(const std::string& method) const {
    return Runtime::Current().Routines().IsInvoking(this, method);
}

// ---- Object ----

Object::Object(std::string name, bool rect) : name_(std::move(name)), life_(std::make_shared<Lifetime>()) {
    if (rect) transform_ = std::make_unique<RectTransform>();
    else transform_ = std::make_unique<Transform>();
    // Transform reaches its parent through this back pointer. The object itself gets its parent
    // and scene only in AttachTo.
    transform_->object_ = this;
}

Object::~Object() {
    // Handles read as empty before anything is freed. No OnDisable or OnDestroy is called from
    // here; DestroyNow makes those calls while the tree is still whole.
    life_->alive = false;
    // Children first, then our components, so that no component outlives its object.
    children_.clear();
    components_.clear();
}

Object* Object::Create(const std::string& name, Object* parent, bool rect) {
    std::unique_ptr<Object> obj(new Object(name, rect));
    // Ownership moves into the parent's or the scene's list, so the pointer is taken first, and
    // what the caller receives is borrowed. No activation pass is needed, as there are no
    // components yet.
    Object* raw = obj.get();
    if (parent) raw->AttachTo(parent, parent->scene_, std::move(obj));
    else {
        Scene& scene = Runtime::Current().Scenes().EnsureActiveScene();
        raw->AttachTo(nullptr, &scene, std::move(obj));
    }
    return raw;
}

void Object::UseRectTransform(bool rect) {
    if (transform_->IsRect() == rect) return;
    std::unique_ptr<Transform> t;
    if (rect) t = std::make_unique<RectTransform>();
    else t = std::make_unique<Transform>();
    // The owner must be set before the position is stored below, because a rectangle works out its
    // anchored position from its parent's rectangle.
    t->object_ = this;
    t->localEuler_ = transform_->localEulerAngles();
    t->localScale_ = transform_->localScale();
    // Read while the old transform exists. Replacing it invalidates every pointer to it, and going
    // from rectangle to plain drops anchors, size and pivot.
    Vector3 p = transform_->localPosition();
    transform_ = std::move(t);
    transform_->SetLocalPosition(p);
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    // An object outside any scene is inactive whatever its flags say, so trees can be built
    // without lifecycle calls.
    return scene_ != nullptr;
}

void Object::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    bool nowActive = activeInHierarchy();
    // Under an inactive ancestor the flag changes but the effective state does not, so nothing is
    // called until that ancestor is activated.
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void Object::PropagateActivation(bool nowActive) {
    if (nowActive) {
        // Components added during Awake/OnEnable are handled by AttachComponent itself.
        const size_t count = components_.size();
        // Goes by index because an Awake or OnEnable may add components and move the vector's
        // storage; the second bound covers components removed meanwhile.
        for (size_t i = 0; i < count && i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->pendingDestroy_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (!activeInHierarchy()) return; // Awake deactivated us
            // Awake runs for disabled components too, but OnEnable waits until they are enabled.
            if (c->enabled_ && !c->enableCalled_) {
                c->enableCalled_ = true;
                c->OnEnable();
            }
        }
        // The size is read anew each time, since callbacks may add or remove children. A child
        // whose own flag is off keeps its whole subtree inactive.
        for (size_t i = 0; i < children_.size(); ++i)
            if (children_[i]->activeSelf_) children_[i]->PropagateActivation(true);
    } else {
        for (auto& c : components_) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            // Routines end with the deactivation even for a disabled component, and nothing here
            // restarts them on the next activation. During shutdown there may be no runtime left
            // to ask.
            if (Runtime* rt = Runtime::CurrentOrNull()) rt->Routines().StopAll(c.get());
        }
        for (size_t i = 0; i < children_.size(); ++i)
            if (children_[i]->activeSelf_) children_[i]->PropagateActivation(false);
    }
}

void Object::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set and the component stored before Awake, so that Awake can already use its
    // object and siblings. On an inactive object, Awake waits for the first activation.
    raw->object_ = this;
    components_.push_back(std::move(c));
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have disabled the component, deactivated the object, or already led to
        // OnEnable, so all three are checked afresh.
        if (raw->enabled_ && activeInHierarchy() && !raw->enableCalled_) {
            raw->enableCalled_ = true;
            raw->OnEnable();
        }
    }
}

Component* Object::AddComponent(const std::string& typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    // An unknown name, a type that is no component and a type without a factory all end the same
    // way: a logged error and nullptr.
    if (!info || !info->isComponent || !info->create) {
        Log::Error("Cannot add component: no component type named '" + typeName + "'");
        return nullptr;
    }
    auto c = info->create();
    Component* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

Component* Object::GetComponent(const std::string& typeName) const {
    return FindComponentByType(*const_cast<Object*>(this), typeName, typeid(void));
}

// A snapshot of borrowed pointers, so the caller can reparent or reorder children while going
// through it. Children waiting to be destroyed are included.
std::vector<Object*> Object::Children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int Object::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int current = GetSiblingIndex();
    if (current < 0) return;
    // The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A
    // D. The list holds at least this object, so the upper bound is never negative.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[current]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
}

void Object::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

Object* Object::Find(const std::string& path) const {
    if (path.empty() || path == ".") return const_cast<Object*>(this);
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ != head || c->pendingDestroy_) continue;
        if (slash == std::string::npos) return c.get();
        // Siblings may share a name, so a failed branch moves on to the next: "A/B" finds B under
        // the second A when the first has none. Inactive objects are found as well.
        if (Object* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string Object::Path() const {
    std::string p = "/" + name_;
    for (const Object* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

// An object counts as a child of itself, which is what lets SetParent refuse self-parenting with
// the same test.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Hands ownership to the caller but leaves the parent and scene pointers as they were. The caller
// must attach the object again or let it be freed.
std::unique_ptr<Object> Object::Detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            auto self = std::move(*it);
            list.erase(it);
            return self;
        }
    }
    return nullptr;
}

void Object::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void Object::AttachTo(Object* newParent, Scene* scene, std::unique_ptr<Object> self, int index) {
    parent_ = newParent;
    SetSceneRecursive(scene);
    auto& list = newParent ? newParent->children_ : scene->roots_;
    // A negative index, or one past the end, appends. No lifecycle calls are made here; callers
    // that can change the active state compare it before and after.
    if (index < 0 || index > static_cast<int>(list.size())) list.push_back(std::move(self));
    else list.insert(list.begin() + index, std::move(self));
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent '" + name_ + "' under its own descendant");
        return;
    }
    bool wasActive = activeInHierarchy();
    // The world pose depends on the old ancestors, so it must be read before detaching.
    Vector3 world = transform_->position();
    float worldRot = transform_->rotation();
    // Without a new parent the object becomes a root of the scene it is already in, not of the
    // active one.
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    auto self = Detach();
    if (!self) return;
    AttachTo(newParent, targetScene, std::move(self));
    // Position and rotation are restored in world terms, while the local scale is carried over
    // unchanged. Otherwise the local values stay and the object moves with its new parent.
    if (worldPositionStays) {
        transform_->SetPosition(world);
        transform_->SetRotation(worldRot);
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

bool Object::SendMessage(const std::string& method, const Value& arg, bool requireReceiver) {
    bool received = false;
    // A called method may destroy or add components. Handles let destroyed ones be skipped, and
    // components added meanwhile do not get this message. Disabled components and inactive objects
    // do receive it.
    std::vector<Handle<Component>> targets;
    for (auto& c : components_) targets.emplace_back(c.get());
    for (auto& h : targets) {
        Component* c = h.Get();
        if (!c || c->pendingDestroy_) continue;
        if (c->Type().Method(method)) {
            received = true;
            CallMethod(*c, method, arg);
        }
    }
    if (!received && requireReceiver) Log::Error("SendMessage " + method + " has no receiver on '" + name_ + "'");
    return received;
}

// Follows the same delivery rules as SendMessage, with an object as the argument.
bool Object::SendMessageWithObject(const std::string& method, const ObjectArg& arg, bool requireReceiver) {
    bool received = false;
    std::vector<Handle<Component>> targets;
    for (auto& c : components_) targets.emplace_back(c.get());
    for (auto& h : targets) {
        Component* c = h.Get();
        if (!c || c->pendingDestroy_) continue;
        if (c->Type().Method(method)) {
            received = true;
            CallMethodWithObject(*c, method, arg);
        }
    }
    if (!received && requireReceiver) Log::Error("SendMessage " + method + " has no receiver on '" + name_ + "'");
    return received;
}

// Marked objects stay in their lists, but path lookups, messages and activation already pass over
// them.
void Object::MarkPendingDestroy() {
    pendingDestroy_ = true;
    for (auto& c : components_) c->pendingDestroy_ = true;
    for (auto& child : children_) child->MarkPendingDestroy();
}

void Object::Destroy(Object* object, float delay) {
    // The liveness test reads the object itself, so the pointer must still refer to existing
    // memory; code that keeps one across frames should hold a Handle. Without a runtime the
    // request is dropped.
    if (!object || !object->life_->alive) return;
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->QueueDestroy(object, delay);
}

void Object::Destroy(Component* component) {
    if (!component || !component->life_->alive) return;
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->QueueDestroy(component);
}

void Object::RemoveComponentNow(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (Runtime* rt = Runtime::CurrentOrNull()) rt->Routines().StopAll(c);
    // A component that never awoke gets no OnDestroy. The call comes before the handles are
    // emptied, so others can still reach the component during it.
    if (c->awoken_) c->OnDestroy();
    c->life_->alive = false;
    // Erasing frees the component, so c must not be touched after this.
    std::erase_if(components_, [c](const auto& p) { return p.get() == c; });
}

void Object::DestroyNow() {
    if (activeInHierarchy()) PropagateActivation(false); // OnDisable down the tree
    // OnDestroy for every awoken component, children after their parent.
    std::vector<Object*> order;
    // Collected up front, parents before children, so the passes below do not depend on recursing
    // through a tree that callbacks are changing.
    std::function<void(Object*)> collect = [&](Object* o) {
        order.push_back(o);
        for (auto& ch : o->children_) collect(ch.get());
    };
    collect(this);
    for (Object* o : order) o->pendingDestroy_ = true;
    // Every OnDestroy of the tree runs while its objects and components can still be reached, so
    // one may read a sibling or a child on its way out (a list keeping its scroll position); only
    // then do their handles read as empty.
    for (Object* o : order)
        for (auto& c : o->components_) {
            // Covers inactive objects, which the deactivation above skips, and routines started
            // during OnDisable.
            if (Runtime* rt = Runtime::CurrentOrNull()) rt->Routines().StopAll(c.get());
            if (c->awoken_) {
                // Cleared before the call so that a nested teardown of the same tree cannot run
                // OnDestroy twice.
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
    for (Object* o : order) {
        o->life_->alive = false;
        for (auto& c : o->components_) c->life_->alive = false;
    }
    auto self = Detach(); // frees us (and the tree) when it goes out of scope
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->life_->alive) return;
    // Frees the whole tree before returning, so raw pointers into it dangle at once, including the
    // one passed in.
    object->DestroyNow();
}

Object* Object::Instantiate(const Object& original, Object* parent) {
    std::string error;
    // Copies by writing the original out as a prefab and building from that, so only what the
    // prefab form stores reaches the copy.
    auto prefab =
        Prefab::FromJson(Prefab::Save(original, {.expandInstances = true}), "instance of " + original.name(), error);
    if (!prefab) {
        Log::Error(error);
        return nullptr;
    }
    // With no parent given, the copy becomes a sibling of the original. It starts with the
    // original's own active flag.
    Object* copy = prefab->Instantiate(parent ? parent : original.parent_, original.activeSelf_, &error);
    if (!copy) return nullptr;
    copy->SetName(original.name() + "(Clone)");
    // The copy was written with its instances expanded (it must not depend on template files that
    // may have changed since), so the trees match object for object: carry the template addresses.
    std::function<void(const Object&, Object&)> carry = [&carry](const Object& from, Object& to) {
        to.prefabSource = from.prefabSource;
        for (size_t i = 0; i < from.ChildCount() && i < to.ChildCount(); ++i) carry(*from.Child(i), *to.Child(i));
    };
    carry(original, *copy);
    return copy;
}

// These functions build a tree outside any scene: flags, components and children are set directly
// and trigger no lifecycle calls. One of the AttachBuilt functions then brings it to life.
std::unique_ptr<Object> ObjectAccess::MakeDetachedObject(const std::string& name, bool rect) {
    return std::unique_ptr<Object>(new Object(name, rect));
}
void ObjectAccess::SetActiveFlag(Object& o, bool active) { o.activeSelf_ = active; }
void ObjectAccess::SetEnabledFlag(Component& c, bool enabled) { c.enabled_ = enabled; }
void ObjectAccess::AddDetachedComponent(Object& o, std::unique_ptr<Component> c) {
    c->object_ = &o;
    o.components_.push_back(std::move(c));
}
void ObjectAccess::AdoptDetachedChild(Object& parent, std::unique_ptr<Object> child) {
    // Only the parent link is set; the scene reaches every descendant when the root is attached.
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
}
void ObjectAccess::AttachBuilt(std::unique_ptr<Object> root, Object* parent) {
    Object* raw = root.get();
    if (parent) raw->AttachTo(parent, parent->scene_, std::move(root));
    else raw->AttachTo(nullptr, &Runtime::Current().Scenes().EnsureActiveScene(), std::move(root));
    // Activation comes once the whole tree is in place, so an Awake can rely on components and
    // children that were built after its own.
    if (raw->activeInHierarchy()) raw->PropagateActivation(true);
}
void ObjectAccess::AttachBuiltToScene(std::unique_ptr<Object> root, Scene& scene) {
    Object* raw = root.get();
    raw->AttachTo(nullptr, &scene, std::move(root));
    if (raw->activeInHierarchy()) raw->PropagateActivation(true);
}

std::vector<Object*> AllObjects(bool includeInactive) {
    std::vector<Object*> out;
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return out;
    // Depth first, children in order, without recursion.
    std::vector<Object*> stack;
    for (Scene* s : SceneManager::LoadedScenes())
        for (Object* root : s->Roots()) stack.push_back(root);
    // The stack is popped from the back, so roots are reversed and children pushed last to first
    // to come out in their natural order.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->IsDestroyed()) continue;
        // Skipping an object skips its subtree, so testing its own flag is enough: its ancestors
        // have already passed.
        if (!includeInactive && !o->activeSelf()) continue;
        out.push_back(o);
        for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
    }
    return out;
}

Object* Object::FindByName(const std::string& name) {
    // Takes the first match in depth-first order among active objects, walking every loaded scene
    // for the list each time.
    for (Object* o : AllObjects(false))
        if (o->name() == name) return o;
    return nullptr;
}

std::vector<Object*> Object::FindAllWithTag(const std::string& tag) {
    std::vector<Object*> out;
    for (Object* o : AllObjects(false))
        if (o->tag == tag) out.push_back(o);
    return out;
}

Object* Object::FindByPath(const std::string& path) {
    std::string p = path;
    // The leading slash is optional, so the text from Path() works here. Unlike FindByName, this
    // also finds inactive objects.
    if (!p.empty() && p[0] == '/') p = p.substr(1);
    size_t slash = p.find('/');
    std::string head = p.substr(0, slash);
    for (Scene* s : SceneManager::LoadedScenes())
        for (Object* root : s->Roots()) {
            if (root->name() != head || root->IsDestroyed()) continue;
            if (slash == std::string::npos) return root;
            // Several roots can share a name, in one scene or across scenes, so the search goes on
            // when this one lacks the rest of the path.
            if (Object* found = root->Find(p.substr(slash + 1))) return found;
        }
    return nullptr;
}

} // namespace platform
