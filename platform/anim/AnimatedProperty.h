#pragma once
// The targets an animation curve can write, resolved once from a curve's binding:
//   type "Transform" / "RectTransform": localPosition.x|y|z, localEulerAngles.x|y|z (also
//       localRotation), localScale.x|y|z; on rect transforms anchoredPosition, sizeDelta, anchorMin,
//       anchorMax, pivot (.x|.y);
//   type "Object" (or "GameObject"): active;
//   any registered component type: enabled, or a field by name — a number field, or one channel
//       of a vector or colour field ("color.a", "offset.x"), or, for discrete curves, any field
//       whose reader takes the key's JSON (a sprite asset reference, a text, an enumeration).
// Facilities may register their own animatable properties (a material's float parameter) with
// AnimatableProperties::Register; a registered property wins over the generic field path.
#include "platform/anim/AnimationClip.h"
#include "platform/core/Handle.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Component;
class Object;
struct FieldInfo;

struct AnimatableProperty {
    std::function<bool(Component&, float&)> get; // optional
    std::function<void(Component&, float)> set;
};

class AnimatableProperties {
public:
    // typeName: a registered component type (full or short name); property as curves name it.
    static void Register(const std::string& typeName, const std::string& property, AnimatableProperty p);
    static const AnimatableProperty* Find(const Component& c, const std::string& property);
};

class PropertyBinding {
public:
    // nullptr with error set when the binding names nothing on this tree.
    static std::unique_ptr<PropertyBinding> Resolve(Object& root, const CurveBinding& binding, std::string& error);

    bool Alive() const;
    // On/off targets (active, enabled) take the key in force, never a blend.
    bool Boolean() const { return kind_ == Kind::Active || kind_ == Kind::Enabled; }
    // The property's current value (numeric targets).
    float Get() const;
    void Set(float value);
    // Discrete targets: writes the JSON value through the field reader.
    void SetJson(const nlohmann::json& value);
    // Identifies the written property, so that curves of different clips on one target blend.
    std::string Key() const;

private:
    enum class Kind { TransformVec, RectVec, Active, Enabled, Field, Custom };
    Kind kind_ = Kind::Field;
    Handle<Object> object_;
    Handle<Component> component_;
    int member_ = 0;   // which transform member
    int channel_ = -1; // -1: the whole (number) field
    const FieldInfo* field_ = nullptr;
    const AnimatableProperty* custom_ = nullptr;
    std::string key_;
};

} // namespace platform
