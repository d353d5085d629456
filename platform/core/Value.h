#pragma once
// Values that travel by name: the optional argument of SendMessage, Invoke, scene-wired event
// calls and animation events.
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>

namespace platform {

using Value = std::variant<std::monostate, bool, int, float, std::string>;

// A move-only box that keeps any value together with its exact type. Routines yield these, so a
// wrapper can tell "the value had exactly this type" from "it converts to this type".
class AnyValue {
public:
    AnyValue() = default;
    template <typename T, typename D = std::decay_t<T>, typename = std::enable_if_t<!std::is_same_v<D, AnyValue>>>
    AnyValue(T&& value) : box_(std::make_unique<Box<D>>(std::forward<T>(value))) {}

    AnyValue(AnyValue&&) noexcept = default;
    AnyValue& operator=(AnyValue&&) noexcept = default;

    bool HasValue() const { return box_ != nullptr; }
    const std::type_info& Type() const { return box_ ? box_->Type() : typeid(void); }
    template <typename T> bool Is() const { return box_ && box_->Type() == typeid(T); }
    // The value if its exact type is T, else nullptr.
    template <typename T> T* Get() { return Is<T>() ? &static_cast<Box<T>*>(box_.get())->value : nullptr; }
    template <typename T> const T* Get() const {
        return Is<T>() ? &static_cast<const Box<T>*>(box_.get())->value : nullptr;
    }

private:
    struct BoxBase {
        virtual ~BoxBase() = default;
        virtual const std::type_info& Type() const = 0;
    };
    template <typename T> struct Box final : BoxBase {
        template <typename U> explicit Box(U&& v) : value(std::forward<U>(v)) {}
        const std::type_info& Type() const override { return typeid(T); }
        T value;
    };
    std::unique_ptr<BoxBase> box_;
};

} // namespace platform
