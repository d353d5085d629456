#pragma once
// Weak handles to scene objects and components. The scene owns every object and component; code
// that keeps one across frames holds a Handle, which reads as empty once its target is destroyed.
#include <memory>

namespace platform {

// Shared by an object or component and every handle to it; cleared when the target is destroyed.
struct Lifetime {
    bool alive = true;
};

template <typename T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>> Handle(const Handle<U>& other)
        : target_(other.Get()), life_(other.Get() ? other.LifetimeRef() : nullptr) {}

    // The target, or nullptr once it has been destroyed (or if the handle was never set).
    T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    void Reset(T* target = nullptr) {
        target_ = target;
        life_ = target ? target->LifetimeRef() : nullptr;
    }
    const std::shared_ptr<Lifetime>& LifetimeRef() const { return life_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

} // namespace platform
