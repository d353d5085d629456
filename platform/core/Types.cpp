/*
 * Keeps the registry of reflected types and uses it to move fields, values and event calls to and
 * from JSON. Loading has two steps: ReadFields fills plain values at once, while object references
 * and call targets are queued in LoadContext::fixups and resolved by path when the whole tree can
 * be searched. Saving goes the other way, with SaveContext::PathOf turning objects back into
 * paths. Bad data throws FieldError, and ReadFields adds the field's name to the message. At run
 * time InvokePersistent finds a method by name on the target's components and calls it through
 * CallMethod.
 */
#include "platform/core/Types.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

// The vector owns the entries and the maps point into them. Each entry has its own allocation, so
// its address stays valid when the vector grows, and the references and pointers handed out rely
// on that.
struct Registry {
    std::mutex mutex;
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::string, std::vector<TypeInfo*>> byShortName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

// Built on first use, so types registered during static initialisation find it ready whatever
// order the source files are initialised in.
Registry& Reg() {
    static Registry r;
    return r;
}

} // namespace

TypeRegistry& TypeRegistry::Shared() {
    static TypeRegistry registry;
    return registry;
}

// Registering a type again returns the existing entry and drops the new info, so the first
// registration wins.
TypeInfo& TypeRegistry::Add(TypeInfo info) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    if (info.tableMade) {
        // Many table-made types share one C++ class: they are known by name only.
        if (auto it = r.byName.find(info.fullName); it != r.byName.end()) return *it->second;
    } else if (auto it = r.byType.find(info.type); it != r.byType.end()) {
        return *it->second;
    }
    r.types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* t = r.types.back().get();
    r.byName[t->fullName] = t;
    // Every type with this short name is listed, so that Find can tell when the name is ambiguous.
    r.byShortName[t->shortName].push_back(t);
    if (!t->tableMade) r.byType[t->type] = t;
    return *t;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    if (auto it = r.byName.find(name); it != r.byName.end()) return it->second;
    if (auto it = r.byShortName.find(name); it != r.byShortName.end() && it->second.size() == 1) return it->second[0];
    return nullptr;
}

// Table-made types are not in this map, so only the lookup by name finds them.
const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// Copies the pointers in registration order, so the caller can walk the result without holding the
// lock.
std::vector<const TypeInfo*> TypeRegistry::All() {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    std::vector<const TypeInfo*> out;
    for (auto& t : r.types) out.push_back(t.get());
    return out;
}

// "::ui::Button" becomes "ui.Button". Spaces are dropped and a single colon is kept.
std::string TypeRegistry::DottedName(std::string cppName) {
    if (cppName.rfind("::", 0) == 0) cppName = cppName.substr(2);
    std::string out;
    for (size_t i = 0; i < cppName.size(); ++i) {
        if (cppName[i] == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            out += '.';
            ++i;
        } else if (cppName[i] != ' ') {
            out += cppName[i];
        }
    }
    return out;
}

// The pointer leads into the fields vector and is valid only while that vector is not changed.
const FieldInfo* TypeInfo::Field(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::Method(const std::string& n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
}

// ---- values ----

bool ValueTo(const Value& v, bool& out) {
    // Like its siblings, this returns false and leaves out untouched when the held kind doesn't
    // convert. Any int but 0 is true, and floats and text are refused.
    if (auto* b = std::get_if<bool>(&v)) {
        out = *b;
        return true;
    }
    if (auto* i = std::get_if<int>(&v)) {
        out = *i != 0;
        return true;
    }
    return false;
}
// A float is refused, not truncated. A bool gives 1 or 0.
bool ValueTo(const Value& v, int& out) {
    if (auto* i = std::get_if<int>(&v)) {
        out = *i;
        return true;
    }
    if (auto* b = std::get_if<bool>(&v)) {
        out = *b ? 1 : 0;
        return true;
    }
    return false;
}
// An int is accepted, but past 16777216 not every int has an exact float, so large ones may be
// rounded. A bool is refused.
bool ValueTo(const Value& v, float& out) {
    if (auto* f = std::get_if<float>(&v)) {
        out = *f;
        return true;
    }
    if (auto* i = std::get_if<int>(&v)) {
        out = static_cast<float>(*i);
        return true;
    }
    return false;
}
// Only text converts. Numbers are not formatted here; ValueToText does that.
bool ValueTo(const Value& v, std::string& out) {
    if (auto* s = std::get_if<std::string>(&v)) {
        out = *s;
        return true;
    }
    return false;
}

// Meant for reading, not for parsing back: 0.5 gives "0.500000", and quotes inside a text are not
// escaped.
std::string ValueToText(const Value& v) {
    struct V {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return std::to_string(f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(V{}, v);
}

Value ValueFromJson(const nlohmann::json& j) {
    // Booleans, then integers, then other numbers: 3 becomes an int and 3.0 a float. An integer
    // too large for int, such as 3000000000, falls through and is tried as a float.
    if (j.is_boolean()) return j.get<bool>();
    // A number that fits neither an int nor a float is no value rather than an undefined conversion.
    if (j.is_number_integer()) {
        try {
            return JsonNumber<int>(j);
        } catch (const FieldError&) {}
    }
    if (j.is_number()) {
        try {
            return JsonNumber<float>(j);
        } catch (const FieldError&) {
            return {};
        }
    }
    if (j.is_string()) return j.get<std::string>();
    // Null, lists and objects have no Value kind and give the empty value.
    return {};
}

nlohmann::json ValueToJson(const Value& v) {
    struct V {
        // Null is read back by ValueFromJson as the empty value, so "no value" survives a round
        // trip.
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(int i) const { return i; }
        nlohmann::json operator()(float f) const { return f; }
        nlohmann::json operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, v);
}

// The result tells whether the method exists, not whether it succeeded: a method that throws a
// std::exception is logged and still counts as called. InvokePersistent depends on this to stop at
// the first receiver.
bool CallMethod(Component& component, const std::string& method, const Value& arg) {
    const MethodInfo* m = component.Type().Method(method);
    if (!m) return false;
    Value a = arg;
    // A method without a parameter ignores the argument; one with a parameter and no argument
    // gets that kind's default.
    if (m->arg == ArgKind::None) a = {};
    else if (std::holds_alternative<std::monostate>(a)) {
        // Only a missing argument is filled in. One of another kind is passed on unchanged. An
        // object parameter has no default here and stays empty.
        switch (m->arg) {
        case ArgKind::Bool: a = false; break;
        case ArgKind::Int: a = 0; break;
        case ArgKind::Float: a = 0.0f; break;
        case ArgKind::Text: a = std::string(); break;
        default: break;
        }
    }
    try {
        m->call(component, a);
    } catch (const std::exception& e) {
        Log::Error("Exception in " + component.Type().fullName + "." + method + ": " + e.what());
    }
    return true;
}

bool CallMethodWithObject(Component& component, const std::string& method, const ObjectArg& arg) {
    const MethodInfo* m = component.Type().Method(method);
    if (!m) return false;
    // A method that doesn't take an object is still called, without the object: a bool parameter
    // then gets false and an int parameter gets 0.
    if (m->arg != ArgKind::Object || !m->objectCall) return CallMethod(component, method, Value());
    try {
        m->objectCall(component, arg);
    } catch (const std::exception& e) {
        Log::Error("Exception in " + component.Type().fullName + "." + method + ": " + e.what());
    }
    return true;
}

// ---- codecs ----

float JsonFloat(const nlohmann::json& j) { return JsonNumber<float>(j); }

// The fallback covers only a missing key or a non-object. A key that is present but bad throws,
// with its name put in front of the message.
float JsonFloatOr(const nlohmann::json& object, const char* key, float fallback) {
    if (!object.is_object() || !object.contains(key)) return fallback;
    try {
        return JsonFloat(object[key]);
    } catch (const FieldError& e) {
        throw FieldError(std::string("\"") + key + "\": " + e.what());
    }
}

void FieldCodec<Vector2>::Read(const nlohmann::json& j, Vector2& v, LoadContext&) {
    // In the object form a missing member counts as 0, so {"x": 3} gives (3, 0).
    if (j.is_array() && j.size() == 2) v = {JsonFloat(j[0]), JsonFloat(j[1])};
    else if (j.is_object())
        v = {JsonFloat(j.value("x", nlohmann::json(0))), JsonFloat(j.value("y", nlohmann::json(0)))};
    else throw FieldError("expected [x, y]");
}

void FieldCodec<Vector3>::Read(const nlohmann::json& j, Vector3& v, LoadContext&) {
    // Two numbers are enough, with z as 0: [4, 5] gives (4, 5, 0).
    if (j.is_array() && (j.size() == 2 || j.size() == 3))
        v = {JsonFloat(j[0]), JsonFloat(j[1]), j.size() == 3 ? JsonFloat(j[2]) : 0.0f};
    else if (j.is_object())
        v = {JsonFloat(j.value("x", nlohmann::json(0))), JsonFloat(j.value("y", nlohmann::json(0))),
             JsonFloat(j.value("z", nlohmann::json(0)))};
    else throw FieldError("expected [x, y, z]");
}

void FieldCodec<Rect>::Read(const nlohmann::json& j, Rect& v, LoadContext&) {
    // Unlike the vectors, a rectangle has no object form.
    if (!j.is_array() || j.size() != 4) throw FieldError("expected [x, y, width, height]");
    v = {JsonFloat(j[0]), JsonFloat(j[1]), JsonFloat(j[2]), JsonFloat(j[3])};
}

Color ParseColor(const std::string& text, bool& ok) {
    ok = false;
    // Seven characters are "#RRGGBB" and nine are "#RRGGBBAA". For any other input ok stays false
    // and the returned colour has no meaning.
    if (text.size() != 7 && text.size() != 9) return {};
    if (text[0] != '#') return {};
    // Alpha starts at 255, so a text without an alpha pair gives an opaque colour.
    unsigned int parts[4] = {0, 0, 0, 255};
    // (7 - 1) / 2 makes three pairs and (9 - 1) / 2 makes four. "#FF8000" gives parts 255, 128, 0
    // and 255, which become about 1, 0.502, 0 and 1.
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        unsigned int value = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            // The first digit moves up four bits to make room for the second: "80" is 8, then 8 *
            // 16 + 0 = 128.
            value <<= 4;
            if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
            else return {};
        }
        parts[i] = value;
    }
    ok = true;
    return {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, LoadContext&) {
    if (j.is_string()) {
        bool ok = false;
        v = ParseColor(j.get<std::string>(), ok);
        if (!ok) throw FieldError("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Numbers in a list are used as they are, without the division by 255, and a missing alpha
        // is 1.
        v = {JsonFloat(j[0]), JsonFloat(j[1]), JsonFloat(j[2]), j.size() == 4 ? JsonFloat(j[3]) : 1.0f};
    } else {
        throw FieldError("expected a colour");
    }
}

// Written as a list of four numbers, a form Read accepts, so the channels are not rounded to 8
// bits as hex text would do.
nlohmann::json FieldCodec<Color>::Write(const Color& v, const SaveContext&) { return {v.r, v.g, v.b, v.a}; }

void SplitRef(const std::string& ref, std::string& path, std::string& type) {
    // Splits at the last colon: "Panel/Icon:ui.Image" gives path "Panel/Icon" and type "ui.Image".
    // Without a colon the whole text is the path.
    auto colon = ref.rfind(':');
    if (colon == std::string::npos) {
        path = ref;
        type.clear();
    } else {
        path = ref.substr(0, colon);
        type = ref.substr(colon + 1);
    }
}

Component* FindComponentByType(Object& object, const std::string& typeName, std::type_index /*wanted*/) {
    // Null for an unknown name or an ambiguous short one. The search by base type is then skipped
    // and only a component's own name can match.
    const TypeInfo* named = TypeRegistry::Find(typeName);
    // Own names are checked on all components before base types, so an exact match wins over a
    // derived component that comes earlier in the list.
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed()) continue;
        const TypeInfo& t = c->Type();
        if (t.fullName == typeName || t.shortName == typeName) return c.get();
    }
    // A base type named in the file matches a component that derives from it.
    if (named && named->isInstance)
        for (const auto& c : object.Components())
            if (!c->IsDestroyed() && named->isInstance(c.get())) return c.get();
    return nullptr;
}

Object* LoadContext::Resolve(const std::string& path) const {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    // Paths below the tree's own root come first. Only then is the first segment taken as the name
    // of one of the roots: for "Hud/Score", a root called Hud is searched for "Score".
    if (Object* o = root->Find(path)) return o;
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Object* r : roots) {
        // The search goes on after a root that has the name but not the rest of the path, so a
        // later root with the same name can still match.
        if (r->name() != head) continue;
        if (slash == std::string::npos) return r;
        if (Object* o = r->Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

std::string SaveContext::PathOf(const Object* target) const {
    if (target == root) return ".";
    std::string p;
    // Climbs from the target and puts each parent's name in front: Icon inside Panel inside the
    // root gives "Panel/Icon". For a target outside this root the climb ends at its own topmost
    // parent, whose name then starts the path, as Resolve expects for other roots.
    for (const Object* o = target; o && o != root; o = o->parent()) p = p.empty() ? o->name() : o->name() + "/" + p;
    return p;
}

void FieldCodec<Handle<Object>>::Read(const nlohmann::json& j, Handle<Object>& v, LoadContext& ctx) {
    if (j.is_null()) {
        v.Reset();
        return;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) throw FieldError("expected {\"ref\": \"path\"}");
    std::string ref = j["ref"].get<std::string>();
    // The fixup keeps the address of the handle and of ctx, so neither may move or be destroyed
    // before the fixups have run.
    Handle<Object>* target = &v;
    // Deferred because the object named may come later in the file than this field.
    ctx.fixups.push_back([target, ref, &ctx] {
        std::string path, type;
        SplitRef(ref, path, type);
        // Only the path part is used. A type after the colon is accepted but plays no part in
        // finding an object.
        Object* o = ctx.Resolve(path);
        if (!o) throw FieldError("reference '" + ref + "' names no object of this tree");
        target->Reset(o);
    });
}

nlohmann::json FieldCodec<Handle<Object>>::Write(const Handle<Object>& v, const SaveContext& ctx) {
    // An empty handle is written as null, which Read turns back into a reset handle.
    if (!v) return nullptr;
    return {{"ref", ctx.PathOf(v.Get())}};
}

void ReadFields(const TypeInfo& info, void* self, const nlohmann::json& fields, LoadContext& ctx) {
    // Only fields present in the JSON are touched, so the others keep their present values. An
    // unknown name is an error, so a misspelt field does not go unnoticed.
    for (auto& [name, value] : fields.items()) {
        const FieldInfo* f = info.Field(name);
        if (!f) throw FieldError("unknown field '" + name + "' of " + info.fullName);
        try {
            f->read(self, value, ctx);
        } catch (const FieldError& e) {
            // Gives messages such as "field 'size': expected [x, y]". Fixups run outside this try,
            // so their errors do not get this prefix.
            throw FieldError("field '" + name + "': " + e.what());
        } catch (const nlohmann::json::exception& e) {
            // Turned into FieldError so that callers handle one type for bad data.
            throw FieldError("field '" + name + "': " + e.what());
        }
    }
}

// Writes every field, including those still at their defaults. As self is untyped, it must point
// to an object of the type that info describes.
nlohmann::json WriteFields(const TypeInfo& info, const void* self, const SaveContext& ctx) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& f : info.fields) out[f.name] = f.write(self, ctx);
    return out;
}

// ---- events ----

void ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& calls, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list of calls");
    calls.clear();
    // Sized once before any address is taken, because the fixups below point at the elements. The
    // vector must not grow or be replaced until they have run.
    calls.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& c = j[i];
        if (!c.is_object() || !c.contains("call") || !c["call"].is_string())
            throw FieldError("[" + std::to_string(i) + "]: expected {\"target\", \"call\", \"arg\"}");
        PersistentCall& call = calls[i];
        // A call without a target goes to the root of the tree.
        call.targetPath = c.value("target", std::string("."));
        call.method = c["call"].get<std::string>();
        // Without "arg" the value stays empty, and InvokePersistent then passes on the event's own
        // argument.
        if (c.contains("arg")) call.arg = ValueFromJson(c["arg"]);
        PersistentCall* target = &call;
        ctx.fixups.push_back([target, &ctx, i] {
            Object* o = ctx.Resolve(target->targetPath);
            if (!o)
                throw FieldError("[" + std::to_string(i) + "]: target '" + target->targetPath +
                                 "' names no object of this tree");
            target->target.Reset(o);
            // The method must exist on the target now, so a broken template fails when loaded.
            std::string type, method = target->method;
            // The last dot separates the type from the method: "ui.Button.Press" gives "ui.Button"
            // and "Press". A plain "Press" matches any component that has the method.
            if (auto dot = method.rfind('.'); dot != std::string::npos) {
                type = method.substr(0, dot);
                method = method.substr(dot + 1);
            }
            bool found = false;
            for (const auto& comp : o->Components()) {
                const TypeInfo& t = comp->Type();
                if (!type.empty() && t.fullName != type && t.shortName != type) continue;
                if (t.Method(method)) found = true;
            }
            // "Object" names the object itself and not one of its components, and InvokePersistent
            // handles Object.SetActive directly, so the component search does not apply to it.
            if (!found && type != "Object")
                throw FieldError("[" + std::to_string(i) + "]: '" + target->targetPath + "' has no method " +
                                 target->method);
        });
    }
}

nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls, const SaveContext& ctx) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& c : calls) {
        // A live target is written under its present path, so a rename or move since loading is
        // saved. Without one, the path text from the file is kept.
        nlohmann::json j{{"target", c.target ? ctx.PathOf(c.target.Get()) : c.targetPath}, {"call", c.method}};
        // An empty argument is left out, so that reading it back again means "use the event's
        // argument".
        if (!std::holds_alternative<std::monostate>(c.arg)) j["arg"] = ValueToJson(c.arg);
        out.push_back(std::move(j));
    }
    return out;
}

void InvokePersistent(const PersistentCall& call, const Value& dynamicArg) {
    Object* target = call.target.Get();
    // A target that no longer exists is not an error: the call is skipped without a warning.
    if (!target) return;
    std::string type, method = call.method;
    if (auto dot = method.rfind('.'); dot != std::string::npos) {
        type = method.substr(0, dot);
        method = method.substr(dot + 1);
    }
    // An argument stored with the call wins over the one the event passes.
    const Value& arg = std::holds_alternative<std::monostate>(call.arg) ? dynamicArg : call.arg;
    if (type == "Object" && method == "SetActive") {
        // ValueTo leaves this false when the argument is neither a bool nor an int, so such a call
        // switches the object off.
        bool on = false;
        ValueTo(arg, on);
        target->SetActive(on);
        return;
    }
    for (const auto& h : target->Components()) {
        Component* c = h.get();
        const TypeInfo& t = c->Type();
        if (!type.empty() && t.fullName != type && t.shortName != type) continue;
        // The first matching component with the method takes the call, and later ones are not
        // tried. Returning at once also means the list is not walked any further after a method
        // that may have changed it.
        if (CallMethod(*c, method, arg)) return;
    }
    Log::Warning("Event call " + call.method + " found no receiver on '" + target->name() + "'");
}

} // namespace platform
