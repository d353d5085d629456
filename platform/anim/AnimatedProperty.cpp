/*
 * Turns a curve's textual binding into a direct route to one value on an object tree, then reads
 * and writes through it. Resolve does the name lookups and checks once and stores a kind, a member
 * and a channel; Get and Set switch on that kind and rely on those checks. Ordinary component
 * fields go through JSON, using the field's own writer and reader, while properties registered in
 * a shared table go through their callbacks. Each access first asks Alive, since the target may be
 * destroyed while the binding is still held.
 */
#include "platform/anim/AnimatedProperty.h"

#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <map>
#include <sstream>

namespace platform {
namespace {

// Keyed by full type name and property. The table is a local static so that it exists even when
// another file registers during static initialisation. Bindings keep pointers to its entries,
// which a std::map leaves in place as others are added.
std::map<std::pair<std::string, std::string>, AnimatableProperty>& Custom() {
    static std::map<std::pair<std::string, std::string>, AnimatableProperty> table;
    return table;
}

// Transform members, in the order of kTransformNames.
enum Member { LocalPosition, LocalEuler, LocalScale, AnchoredPosition, SizeDelta, AnchorMin, AnchorMax, Pivot };

// Unknown and empty names give -2, kept apart from -1, which in a binding means the whole field.
int ChannelOf(const std::string& c) {
    if (c == "x" || c == "r") return 0;
    if (c == "y" || c == "g") return 1;
    if (c == "z" || c == "b") return 2;
    if (c == "w" || c == "a") return 3;
    return -2;
}

// An index other than 0 or 1 falls through to z, so Resolve has to check the range beforehand.
float& Channel(Vector3& v, int c) { return c == 0 ? v.x : c == 1 ? v.y : v.z; }
float& Channel(Vector2& v, int c) { return c == 0 ? v.x : v.y; }

} // namespace

// A short name becomes the full name only if the type is already registered. Find looks up by full
// name, so register the type first or pass its full name.
void AnimatableProperties::Register(const std::string& typeName, const std::string& property, AnimatableProperty p) {
    const TypeInfo* t = TypeRegistry::Find(typeName);
    Custom()[{t ? t->fullName : typeName, property}] = std::move(p);
}

const AnimatableProperty* AnimatableProperties::Find(const Component& c, const std::string& property) {
    auto& table = Custom();
    if (table.empty()) return nullptr;
    auto it = table.find({c.Type().fullName, property});
    return it == table.end() ? nullptr : &it->second;
}

std::unique_ptr<PropertyBinding> PropertyBinding::Resolve(Object& root, const CurveBinding& b, std::string& error) {
    Object* target = b.path.empty() || b.path == "." ? &root : root.Find(b.path);
    if (!target) {
        error = "no object '" + b.path + "' below '" + root.name() + "'";
        return nullptr;
    }
    auto out = std::make_unique<PropertyBinding>();
    out->object_.Reset(target);
    std::string prop = b.property, channel;
    // Splits at the last dot: "color.a" gives "color" and "a", while "enabled" leaves the channel
    // empty.
    if (auto dot = prop.rfind('.'); dot != std::string::npos) {
        channel = prop.substr(dot + 1);
        prop = prop.substr(0, dot);
    }

    if (b.type == "Object" || b.type == "GameObject") {
        if (b.property != "active" && b.property != "m_IsActive") {
            error = "objects animate only 'active', not '" + b.property + "'";
            return nullptr;
        }
        out->kind_ = Kind::Active;
    } else if (b.type == "Transform" || b.type == "RectTransform") {
        // The flag marks members of the rect transform, which have two channels instead of three.
        static const std::map<std::string, std::pair<int, bool>> members{
            {"localPosition", {LocalPosition, false}}, {"localEulerAngles", {LocalEuler, false}},
            {"localScale", {LocalScale, false}},       {"anchoredPosition", {AnchoredPosition, true}},
            {"sizeDelta", {SizeDelta, true}},          {"anchorMin", {AnchorMin, true}},
            {"anchorMax", {AnchorMax, true}},          {"pivot", {Pivot, true}}};
        // A bare localRotation means the turn about z.
        if (b.property == "localRotation") prop = "localEulerAngles", channel = "z";
        auto it = members.find(prop);
        int c = ChannelOf(channel);
        // "sizeDelta.z" fails here because channel 2 is above 1, and "localPosition" alone fails
        // because its empty channel is -2.
        if (it == members.end() || c < 0 || c > (it->second.second ? 1 : 2)) {
            error = "unknown transform property '" + b.property + "'";
            return nullptr;
        }
        // Get and Set dereference rectTransform() untested, so its absence must be caught here.
        if (it->second.second && !target->rectTransform()) {
            error = "'" + target->name() + "' has no rect transform for '" + b.property + "'";
            return nullptr;
        }
        out->kind_ = it->second.second ? Kind::RectVec : Kind::TransformVec;
        out->member_ = it->second.first;
        out->channel_ = c;
    } else {
        const TypeInfo* type = TypeRegistry::Find(b.type);
        Component* comp = nullptr;
        // The first live component that fits wins. The isInstance test also lets a base type name
        // find a derived component.
        for (const auto& c : target->Components()) {
            if (c->IsDestroyed()) continue;
            const TypeInfo& t = c->Type();
            if (t.fullName == b.type || t.shortName == b.type ||
                (type && type->isInstance && type->isInstance(c.get()))) {
                comp = c.get();
                break;
            }
        }
        if (!comp) {
            error = "'" + target->name() + "' has no component " + b.type;
            return nullptr;
        }
        out->component_.Reset(comp);
        // Looked up before "enabled" too, so a registered property of that name replaces the
        // built-in switch.
        if (const AnimatableProperty* p = AnimatableProperties::Find(*comp, b.property)) {
            out->kind_ = Kind::Custom;
            out->custom_ = p;
        } else if (b.property == "enabled" || b.property == "m_Enabled") {
            out->kind_ = Kind::Enabled;
        } else {
            const TypeInfo& t = comp->Type();
            const FieldInfo* f = t.Field(b.property);
            int c = -1;
            // The full name is tried first with c at -1, the whole field. Only then is it split:
            // "offset.x" becomes field "offset", channel 0.
            if (!f && !channel.empty()) {
                f = t.Field(prop);
                c = ChannelOf(channel);
                if (c < 0) f = nullptr;
            }
            if (!f) {
                error = t.fullName + " has no animatable field '" + b.property + "'";
                return nullptr;
            }
            out->kind_ = Kind::Field;
            out->field_ = f;
            out->channel_ = c;
        }
    }
    std::ostringstream key;
    // The object's address stands in for the path, so an empty path and "." on one root give the
    // same key.
    key << static_cast<const void*>(target) << '|' << b.type << '|' << b.property;
    out->key_ = key.str();
    return out;
}

// Only the kinds that go through a component need it alive; transform and active bindings need
// just the object.
bool PropertyBinding::Alive() const {
    if (!object_) return false;
    if (kind_ == Kind::Enabled || kind_ == Kind::Field || kind_ == Kind::Custom) return static_cast<bool>(component_);
    return true;
}

std::string PropertyBinding::Key() const { return key_; }

float PropertyBinding::Get() const {
    if (!Alive()) return 0;
    Object& o = *object_;
    switch (kind_) {
    case Kind::TransformVec: {
        Transform& t = o.transform();
        Vector3 v = member_ == LocalPosition ? t.localPosition()
                    : member_ == LocalEuler  ? t.localEulerAngles()
                                             : t.localScale();
        return Channel(v, channel_);
    }
    case Kind::RectVec: {
        RectTransform& r = *o.rectTransform();
        Vector2 v = member_ == AnchoredPosition ? r.anchoredPosition
                    : member_ == SizeDelta      ? r.sizeDelta
                    : member_ == AnchorMin      ? r.anchorMin
                    : member_ == AnchorMax      ? r.anchorMax
                                                : r.pivot;
        return Channel(v, channel_);
    }
    case Kind::Active: return o.activeSelf() ? 1.0f : 0.0f;
    case Kind::Enabled: return component_->enabled() ? 1.0f : 0.0f;
    case Kind::Custom: {
        float v = 0;
        // The getter is optional; without one, or when it reports failure, the value reads as 0.
        if (custom_->get && custom_->get(*component_, v)) return v;
        return 0;
    }
    case Kind::Field: {
        nlohmann::json j = field_->write(component_.Get(), SaveContext{&o});
        if (channel_ < 0) return j.is_number() ? j.get<float>() : 0.0f;
        if (j.is_array() && static_cast<int>(j.size()) > channel_ && j[channel_].is_number())
            return j[channel_].get<float>();
        // A missing fourth channel reads as 1, so a colour stored as three numbers counts as
        // opaque.
        return channel_ == 3 ? 1.0f : 0.0f;
    }
    }
    return 0;
}

void PropertyBinding::Set(float value) {
    if (!Alive()) return;
    Object& o = *object_;
    switch (kind_) {
    case Kind::TransformVec: {
        Transform& t = o.transform();
        if (member_ == LocalPosition) {
            // Reads the whole vector, changes one channel and writes it back through the setter,
            // so the other channels keep their values.
            Vector3 v = t.localPosition();
            Channel(v, channel_) = value;
            t.SetLocalPosition(v);
        } else if (member_ == LocalEuler) {
            Vector3 v = t.localEulerAngles();
            Channel(v, channel_) = value;
            t.SetLocalEulerAngles(v);
        } else {
            Vector3 v = t.localScale();
            Channel(v, channel_) = value;
            t.SetLocalScale(v);
        }
        return;
    }
    case Kind::RectVec: {
        RectTransform& r = *o.rectTransform();
        Vector2& v = member_ == AnchoredPosition ? r.anchoredPosition
                     : member_ == SizeDelta      ? r.sizeDelta
                     : member_ == AnchorMin      ? r.anchorMin
                     : member_ == AnchorMax      ? r.anchorMax
                                                 : r.pivot;
        Channel(v, channel_) = value;
        return;
    }
    case Kind::Active: {
        bool on = value > 0.5f;
        // Acts only on a change, so a curve that holds its value does not call SetActive every
        // frame.
        if (o.activeSelf() != on) o.SetActive(on);
        return;
    }
    case Kind::Enabled: {
        bool on = value > 0.5f;
        if (component_->enabled() != on) component_->SetEnabled(on);
        return;
    }
    case Kind::Custom: custom_->set(*component_, value); return;
    case Kind::Field: {
        nlohmann::json j;
        if (channel_ < 0) {
            j = value;
        } else {
            // The other channels come from the field's present value. A short array is padded
            // first: writing channel 3 of [1, 2] makes [1, 2, 0, 1] and then replaces the last
            // number.
            j = field_->write(component_.Get(), SaveContext{&o});
            if (!j.is_array()) return;
            while (static_cast<int>(j.size()) <= channel_) j.push_back(channel_ == 3 ? 1.0f : 0.0f);
            j[channel_] = value;
        }
        SetJson(j);
        return;
    }
    }
}

// Set and SetJson call each other, but for separate kinds: fields end here, and numbers or
// booleans for other kinds go to Set. Any other JSON for those kinds is ignored.
void PropertyBinding::SetJson(const nlohmann::json& value) {
    if (!Alive()) return;
    if (kind_ != Kind::Field) {
        if (value.is_number()) Set(value.get<float>());
        else if (value.is_boolean()) Set(value.get<bool>() ? 1.0f : 0.0f);
        return;
    }
    LoadContext ctx;
    ctx.root = object_.Get();
    try {
        field_->read(component_.Get(), value, ctx);
        // Work the reader put off is run at once, inside the try, so an exception from it is also
        // logged and does not stop the animation.
        for (auto& fix : ctx.fixups) fix();
    } catch (const std::exception& e) {
        Log::Warning("Animation could not set " + component_->Type().fullName + "." + field_->name + ": " + e.what());
    }
}

} // namespace platform
