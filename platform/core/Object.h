#pragma once
// The scene object model: objects in a hierarchy, each with a transform and an ordered list of
// components that the frame loop calls in the engine's order.
//
// Life cycle of a component (fixed for every facility and the app):
//   Awake      once, when it is created on an object that is active in the hierarchy, or when its
//              object first becomes active (disabled components are awoken too);
//   OnEnable   each time it becomes enabled on an active object (after Awake the first time);
//   Start      once, before its first Update (components added during a frame start next frame);
//   Update / LateUpdate every frame, FixedUpdate at the fixed step, while enabled and active;
//   OnDisable  when it or its object stops being active and enabled;
//   OnDestroy  when it is destroyed, if it was awoken.
// Destroy() takes effect at the end of the frame; afterwards handles to the target read as empty.
// Deactivating an object stops the routines and pending Invokes of every component below it;
// disabling one component does not stop its routines.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

class Object;
class Scene;
class Component;
struct TypeInfo;
struct ObjectArg;
class Routine;
class RoutineHandle;

// Building object trees outside any scene (prefab loading): no life-cycle call happens until the
// tree is attached.
struct ObjectAccess {
    static std::unique_ptr<Object> MakeDetachedObject(const std::string& name, bool rect);
    static void SetActiveFlag(Object& o, bool active);
    static void SetEnabledFlag(Component& c, bool enabled);
    static void AddDetachedComponent(Object& o, std::unique_ptr<Component> c);
    static void AdoptDetachedChild(Object& parent, std::unique_ptr<Object> child);
    // Attaches under parent (nullptr: a root of the active scene) and runs Awake/OnEnable.
    static void AttachBuilt(std::unique_ptr<Object> root, Object* parent);
    static void AttachBuiltToScene(std::unique_ptr<Object> root, Scene& scene);
};

// Position, rotation (degrees about z; x and y kept for completeness) and scale relative to the
// parent. World values compose the parent chain as a 2D affine transform.
class Transform {
public:
    virtual ~Transform() = default;
    Object& object() const { return *object_; }

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    float localRotation() const { return localEuler_.z; }
    void SetLocalRotation(float degrees) { localEuler_.z = degrees; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const; // world rotation about z, degrees
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;

    // Local point -> world point, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Transform* parent() const;
    bool IsRect() const { return isRect_; }

protected:
    friend class Object;
    Object* object_ = nullptr;
    bool isRect_ = false;
    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::One();
};

// An interface element's transform: a rectangle placed by anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), a size delta and an anchored position. Its local
// position follows from these and from the parent's rectangle.
class RectTransform : public Transform {
public:
    RectTransform() { isRect_ = true; }
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition;

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Stretch to fill the parent.
    void StretchToParent();
    // The rectangle's four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The world-space rectangle (axis-aligned bounds of the corners).
    Rect WorldRect() const;

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    // The parent's rect, or a root's own size when it has no rect parent.
    Rect ParentRect() const;
};

class Component {
public:
    Component() : life_(std::make_shared<Lifetime>()) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type that does not override one of the three frame calls is told so by its first call,
    // and the frame loop leaves it out of that call from then on (a scene of thousands of sprites
    // and pieces has only a handful of scripts that run every frame).
    virtual void Update() { quiet_ |= kQuietUpdate; }
    virtual void LateUpdate() { quiet_ |= kQuietLateUpdate; }
    virtual void FixedUpdate() { quiet_ |= kQuietFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    Object& object() const { return *object_; }
    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    RectTransform* rectTransform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The registered type of this component (its most derived registered type).
    const TypeInfo& Type() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines owned by this component: they stop when its object is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls the registered method `method` of this component after `delay` seconds (scaled time).
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    // Cancels pending Invokes of that method, or of every method when empty.
    void CancelInvoke(const std::string& method = "");
    bool IsInvoking(const std::string& method = "") const;

    const std::shared_ptr<Lifetime>& LifetimeRef() const { return life_; }
    bool IsDestroyed() const { return !life_->alive || pendingDestroy_; }

private:
    friend class Object;
    friend struct ObjectAccess;
    friend class Runtime;
    friend class SceneManager;
    friend class Prefab;
    friend class TypeRegistry;
    Object* object_ = nullptr;
    std::shared_ptr<Lifetime> life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool pendingDestroy_ = false;
    static constexpr unsigned char kQuietUpdate = 1, kQuietLateUpdate = 2, kQuietFixedUpdate = 4;
    unsigned char quiet_ = 0; // the frame calls found to do nothing for this component
    // Set for an instance of a type registered from a table (TypeRegistry::RegisterAs): the
    // description it was made from, which Type() reports instead of its C++ class's.
    const TypeInfo* tableType_ = nullptr;
};

class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A new object, active, at the end of the parent's children (or a root of the active scene).
    static Object* Create(const std::string& name, Object* parent = nullptr, bool rectTransform = false);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string tag = "Untagged";
    int layer = 0;
    // The template address ("res:Settings/Row") of an object built from an instance entry of a
    // prefab file, so that saving writes it back as an instance. Empty for every other object.
    std::string prefabSource;
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const {
        return transform_->IsRect() ? static_cast<RectTransform*>(transform_.get()) : nullptr;
    }
    // Gives the object a rect transform (keeping its local position), or a plain one.
    void UseRectTransform(bool rect);

    Object* parent() const { return parent_; }
    // Moves the object under a new parent (nullptr: a root of its scene), at the end of its
    // children. With worldPositionStays the world position is kept.
    void SetParent(Object* newParent, bool worldPositionStays = false);
    size_t ChildCount() const { return children_.size(); }
    Object* Child(size_t index) const { return children_[index].get(); }
    std::vector<Object*> Children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by relative path ("Panel/Close"); nullptr when there is none.
    Object* Find(const std::string& path) const;
    // The path from the scene root, "/A/B/C".
    std::string Path() const;
    bool IsChildOf(const Object* ancestor) const;
    Scene* scene() const { return scene_; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    // Adds a registered component type by name (full dotted name or unique short name).
    Component* AddComponent(const std::string& typeName);
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    Component* GetComponent(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the registered method `method` on every component of this object that has one.
    // Returns whether any did; with requireReceiver an error is logged when none did.
    bool SendMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = true);
    // The same with an object or asset argument (an animation event's "object"): delivered to
    // the components whose method of that name takes one.
    bool SendMessageWithObject(const std::string& method, const ObjectArg& arg, bool requireReceiver = true);

    const std::shared_ptr<Lifetime>& LifetimeRef() const { return life_; }
    bool IsDestroyed() const { return !life_->alive || pendingDestroy_; }

    // Destruction at the end of the frame (after `delay` seconds when given).
    static void Destroy(Object* object, float delay = 0);
    static void Destroy(Component* component);
    // At once, with OnDisable/OnDestroy as usual. For scene unloads and failed prefab loads.
    static void DestroyImmediate(Object* object);

    // A copy of an object tree (through the prefab format), under a parent.
    static Object* Instantiate(const Object& original, Object* parent = nullptr);

    // Queries over every loaded scene, in load order (the kept-across-loads scene last), each scene
    // in hierarchy order (depth first, children in sibling order).
    static Object* FindByName(const std::string& name); // active objects only
    // Every active object whose tag is `tag`, in query order.
    static std::vector<Object*> FindAllWithTag(const std::string& tag);
    // "/Root/Child" (or "Root/Child"): a path from a scene root; inactive objects are found too.
    static Object* FindByPath(const std::string& path);

private:
    friend class Scene;
    friend struct ObjectAccess;
    friend class SceneManager;
    friend class Runtime;
    friend class Prefab;
    friend class Component;
    Object(std::string name, bool rect);

    void AttachComponent(std::unique_ptr<Component> c);
    // Runs Awake/OnEnable (becoming active) or OnDisable (becoming inactive) down the tree.
    void PropagateActivation(bool nowActive);
    void DestroyNow();
    void MarkPendingDestroy();
    std::unique_ptr<Object> Detach();
    void AttachTo(Object* newParent, Scene* scene, std::unique_ptr<Object> self, int index = -1);
    void SetSceneRecursive(Scene* s);
    void RemoveComponentNow(Component* c);

    std::string name_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Object>> children_;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

// Every loaded object in query order (see Object::FindByName).
std::vector<Object*> AllObjects(bool includeInactive);

template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    for (Object* o : AllObjects(includeInactive))
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Object* o : AllObjects(includeInactive))
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    return out;
}

// ---- templates ----

template <typename T, typename... Args> T* Object::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

template <typename T> T* Object::GetComponent() const {
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T> std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T> T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (includeInactive || child->activeSelf())
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T> std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_)
        if (includeInactive || child->activeSelf())
            for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <typename T> T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->activeInHierarchy() || o == this)
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <typename T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool inc) const {
    return object_->GetComponentInChildren<T>(inc);
}
template <typename T> T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }
template <typename T> std::vector<T*> Component::GetComponents() const { return object_->GetComponents<T>(); }
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return object_->GetComponentsInChildren<T>(inc);
}

} // namespace platform
