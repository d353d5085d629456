#pragma once
// The type registry. Every component type, and every plain record nested in fields, registers
// once, from its library's registration function (platform/ui/UiTypes.cpp: platform::ui::RegisterTypes):
//     registry.Register<Velmoro::Engine::ScenesMaster>("Velmoro::Engine::ScenesMaster");
// with an optional static Describe(platform::TypeBuilder<T>&) that lists its serialised fields
// (loaded from prefabs and scenes) and the methods that may be called by name (SendMessage,
// Invoke, scene-wired events, animation events). Only registered methods can be called by name:
// data never reaches anything else. Registering a type again changes nothing.
//
// The registered full name is the C++ name with "::" written as ".":
// Velmoro::Engine::ScenesMaster -> "Velmoro.Engine.ScenesMaster".
#include "platform/core/Asset.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace platform {

class Routine;
template <typename T> class TypeBuilder;

// Raised by field readers; the prefab loader turns it into an error naming the file and path.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// While a tree is loaded: references are resolved once every object of the tree exists.
struct LoadContext {
    Object* root = nullptr;     // the tree being loaded
    std::vector<Object*> roots; // every top-level object of the file
    const std::map<std::string, AssetResolver>* localResolvers = nullptr;
    std::vector<std::function<void()>> fixups; // run after the tree is built; may throw FieldError
    Object* Resolve(const std::string& path) const;
};

struct SaveContext {
    const Object* root = nullptr;
    std::string PathOf(const Object* target) const; // relative to root ("." for the root)
};

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const void* self, const SaveContext&)> write;
};

enum class ArgKind { None, Bool, Int, Float, Text, Object };

// The object or asset argument of a call by name (an animation event's "object"): either may be
// empty. Methods that take an asset of a given type get it only when it is of that type.
struct ObjectArg {
    std::shared_ptr<Asset> asset;
    Handle<Object> object;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Value&)> call;
    // Methods of kind Object: called with the object argument (call gets the plain ones).
    std::function<void(Component&, const ObjectArg&)> objectCall;
};

struct TypeInfo {
    std::string fullName;  // "Velmoro.Engine.ScenesMaster"
    std::string shortName; // "ScenesMaster"
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::function<std::shared_ptr<void>()> createRecord; // records only
    std::function<bool(const Component*)> isInstance;    // the component is of this type or derives from it
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo> methods;
    // Made from a table under its own name over a C++ class shared with other table-made types
    // (TypeRegistry::RegisterAs); such types are found by name only.
    bool tableMade = false;

    const FieldInfo* Field(const std::string& name) const;
    const MethodInfo* Method(const std::string& name) const;
};

class TypeRegistry {
public:
    // The one registry of the process; registration functions take it by reference.
    static TypeRegistry& Shared();
    static TypeInfo& Add(TypeInfo info);
    // By full name, else by short name when exactly one type has it.
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* FindRecord(std::type_index type) { return Find(type); }
    static std::vector<const TypeInfo*> All();
    // "Velmoro::Engine::ScenesMaster" -> "Velmoro.Engine.ScenesMaster"
    static std::string DottedName(std::string cppName);

    template <typename T> static bool Register(const char* cppName);

    // Registers a type under `fullName` (dotted, as archives write it) whose instances are T's,
    // described by T's own Describe (when it has one) and then by `describe`: many registered
    // types over one C++ class, each with its own fields and methods (accessors and lambdas),
    // so that near-identical scripts are rows of a table. Registering a name again returns the
    // type registered first.
    template <typename T> static const TypeInfo& RegisterAs(const std::string& fullName,
                                                            const std::function<void(TypeBuilder<T>&)>& describe);

    // The registered type of a component (its table-made type when it has one).
    static void AdoptType(Component& component, const TypeInfo& info) { component.tableType_ = &info; }
};

// Converts a Value to a method's argument, logging when it cannot.
bool ValueTo(const Value& v, bool& out);
bool ValueTo(const Value& v, int& out);
bool ValueTo(const Value& v, float& out);
bool ValueTo(const Value& v, std::string& out);
std::string ValueToText(const Value& v);
Value ValueFromJson(const nlohmann::json& j);
nlohmann::json ValueToJson(const Value& v);

// Calls a registered method by name on one component. Returns false when it has none.
bool CallMethod(Component& component, const std::string& method, const Value& arg);
// The same with an object argument; a method without one is called as by CallMethod with no
// argument.
bool CallMethodWithObject(Component& component, const std::string& method, const ObjectArg& arg);

// ---- field codecs ----

template <typename T, typename = void> struct FieldCodec;

template <typename T> struct IsHandle : std::false_type {};
template <typename T> struct IsHandle<Handle<T>> : std::true_type {};

template <> struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& v, LoadContext&) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number()) v = j.get<double>() != 0;
        else throw FieldError("expected a bool");
    }
    static nlohmann::json Write(const bool& v, const SaveContext&) { return v; }
};

// A JSON number as T. Throws FieldError when it is not a number or lies outside T's range: the
// conversion of a float out of an int's (or a float's) range is undefined, and an infinity that
// got in would be saved as null, which no longer loads.
template <typename T> T JsonNumber(const nlohmann::json& j) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    using Limits = std::numeric_limits<T>;
    auto outOfRange = [&j] { return FieldError("the number " + j.dump() + " is out of range"); };
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if constexpr (std::is_integral_v<T>)
            if (u > static_cast<std::uint64_t>(Limits::max())) throw outOfRange();
        return static_cast<T>(u);
    }
    if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
            if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max())) throw outOfRange();
        } else if constexpr (std::is_integral_v<T>) {
            if (i < static_cast<std::int64_t>(Limits::min()) || i > static_cast<std::int64_t>(Limits::max()))
                throw outOfRange();
        }
        return static_cast<T>(i);
    }
    if (!j.is_number()) throw FieldError("expected a number");
    const double d = j.get<double>();
    if constexpr (std::is_floating_point_v<T>) {
        if (!(d >= -static_cast<double>(Limits::max()) && d <= static_cast<double>(Limits::max()))) throw outOfRange();
    } else {
        // Both bounds are exact doubles (the upper one a power of two, excluded), so any d between
        // them truncates to a value of T.
        constexpr double lowest = static_cast<double>(Limits::min());
        constexpr double beyond = 2.0 * static_cast<double>(Limits::max() / 2 + 1);
        if (!(d >= lowest && d < beyond)) throw outOfRange();
    }
    return static_cast<T>(d);
}

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& v, LoadContext&) { v = JsonNumber<T>(j); }
    static nlohmann::json Write(const T& v, const SaveContext&) { return v; }
};

template <> struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) throw FieldError("expected a text");
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v, const SaveContext&) { return v; }
};

template <typename E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, E& v, LoadContext&) {
        if (j.is_number_integer()) {
            const E number = static_cast<E>(JsonNumber<std::underlying_type_t<E>>(j));
            // A number the enumeration does not declare would be saved as a name no reader knows.
            if constexpr (EnumNames<E>::known) {
                const auto& table = EnumNames<E>::Table();
                if (std::none_of(table.begin(), table.end(), [&](const auto& entry) { return entry.second == number; }))
                    throw FieldError("unknown value " + j.dump());
            }
            v = number;
        } else if (j.is_string()) {
            auto parsed = EnumFromName<E>(j.get<std::string>());
            if (!parsed) throw FieldError("unknown value name '" + j.get<std::string>() + "'");
            v = *parsed;
        } else {
            throw FieldError("expected a value name or number");
        }
    }
    static nlohmann::json Write(const E& v, const SaveContext&) {
        if constexpr (EnumNames<E>::known) {
            // A value set in code that has no name is written as its number.
            if (auto name = EnumFromName<E>(EnumToName(v)); name && *name == v) return EnumToName(v);
        }
        return static_cast<long long>(v);
    }
};

float JsonFloat(const nlohmann::json& j);
// object[key] as a float (FieldError when not a number or out of range); fallback when absent.
float JsonFloatOr(const nlohmann::json& object, const char* key, float fallback);

template <> struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& v, LoadContext&);
    static nlohmann::json Write(const Vector2& v, const SaveContext&) { return {v.x, v.y}; }
};
template <> struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& v, LoadContext&);
    static nlohmann::json Write(const Vector3& v, const SaveContext&) { return {v.x, v.y, v.z}; }
};
template <> struct FieldCodec<Rect> {
    static void Read(const nlohmann::json& j, Rect& v, LoadContext&);
    static nlohmann::json Write(const Rect& v, const SaveContext&) { return {v.x, v.y, v.width, v.height}; }
};
// "#RRGGBB", "#RRGGBBAA" or four floats 0..1.
template <> struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& v, LoadContext&);
    static nlohmann::json Write(const Color& v, const SaveContext&);
};
Color ParseColor(const std::string& text, bool& ok);

template <typename T> struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Read(j[i], v[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static nlohmann::json Write(const std::vector<T>& v, const SaveContext& ctx) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : v) out.push_back(FieldCodec<T>::Write(item, ctx));
        return out;
    }
};

// A reference to an object of the same tree: {"ref": "Panel/Close"}.
template <> struct FieldCodec<Handle<Object>> {
    static void Read(const nlohmann::json& j, Handle<Object>& v, LoadContext& ctx);
    static nlohmann::json Write(const Handle<Object>& v, const SaveContext& ctx);
};

void SplitRef(const std::string& ref, std::string& path, std::string& type);
Component* FindComponentByType(Object& object, const std::string& typeName, std::type_index wanted);

// A reference to a component of the same tree: {"ref": "Panel/Close:Button"} (the type may be
// left out: the first component of the field's type on that object).
template <typename T> struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, Handle<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
            throw FieldError("expected {\"ref\": \"path:Type\"}");
        std::string ref = j["ref"].get<std::string>();
        Handle<T>* target = &v;
        ctx.fixups.push_back([target, ref, &ctx] {
            std::string path, type;
            SplitRef(ref, path, type);
            Object* o = ctx.Resolve(path);
            if (!o) throw FieldError("reference '" + ref + "' names no object of this tree");
            T* c = nullptr;
            if (type.empty()) c = o->GetComponent<T>();
            else c = dynamic_cast<T*>(FindComponentByType(*o, type, typeid(T)));
            if (!c) throw FieldError("reference '" + ref + "' names no component of that type");
            target->Reset(c);
        });
    }
    static nlohmann::json Write(const Handle<T>& v, const SaveContext& ctx) {
        if (!v) return nullptr;
        const TypeInfo& info = v->Type();
        return {{"ref", ctx.PathOf(&v->object()) + ":" + info.fullName}};
    }
};

// An asset: {"asset": "res:SFX/Tap"}.
template <typename T> struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
            throw FieldError("expected {\"asset\": \"scheme:path\"}");
        std::string error;
        auto a = Assets::Resolve(j["asset"].get<std::string>(), typeid(T), error, ctx.localResolvers);
        v = std::dynamic_pointer_cast<T>(a);
        if (!v)
            throw FieldError(error.empty() ? "asset '" + j["asset"].get<std::string>() + "' is not of the field's type"
                                           : error);
    }
    static nlohmann::json Write(const std::shared_ptr<T>& v, const SaveContext&) {
        if (!v) return nullptr;
        return {{"asset", v->address}};
    }
};

void ReadFields(const TypeInfo& info, void* self, const nlohmann::json& fields, LoadContext& ctx);
nlohmann::json WriteFields(const TypeInfo& info, const void* self, const SaveContext& ctx);

// Records: plain types with a static Describe(TypeBuilder<T>&), loaded as a nested object of fields.
template <typename T> struct IsRecord {
    static constexpr bool value = !std::is_base_of_v<Component, T> && requires(TypeBuilder<T> & b) { T::Describe(b); };
};

template <typename T> struct RecordCodec {
    static void Read(const nlohmann::json& j, T& v, LoadContext& ctx) {
        const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(T)));
        if (!info) throw FieldError("record type is not registered");
        if (!j.is_object()) throw FieldError("expected an object of fields");
        ReadFields(*info, &v, j, ctx);
    }
    static nlohmann::json Write(const T& v, const SaveContext& ctx) {
        const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(T)));
        return info ? WriteFields(*info, &v, ctx) : nlohmann::json::object();
    }
};

// ---- scene-wired events ----

struct PersistentCall {
    std::string targetPath; // as written in the file
    Handle<Object> target;
    std::string method; // "Type.Method" or "Method"
    Value arg;          // monostate: pass the event's own argument, if any
};

// Invokes one persistent call with the event's argument (used by Event<>).
void InvokePersistent(const PersistentCall& call, const Value& dynamicArg);

template <typename T> Value ToValue(const T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>)
        return Value(v);
    else if constexpr (std::is_convertible_v<T, std::string>) return Value(std::string(v));
    else if constexpr (std::is_arithmetic_v<T>) return Value(static_cast<float>(v));
    else return Value();
}

// The persistent calls of a scene (in file order) followed by the listeners added in code (in
// the order they were added). Listeners added or removed while the event runs take effect from
// its next run.
template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    size_t GetPersistentEventCount() const { return persistent.size(); }

    void Invoke(Args... args) {
        Value dynamic;
        if constexpr (sizeof...(Args) == 1) dynamic = (ToValue(args), ...);
        auto calls = persistent;
        for (const auto& call : calls) InvokePersistent(call, dynamic);
        auto current = listeners_;
        for (auto& [id, fn] : current) fn(args...);
    }

    std::vector<PersistentCall> persistent;

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

template <typename T> struct IsEvent : std::false_type {};
template <typename... A> struct IsEvent<Event<A...>> : std::true_type {};

void ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& calls, LoadContext& ctx);
nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls, const SaveContext& ctx);

template <typename... A> struct FieldCodec<Event<A...>> {
    static void Read(const nlohmann::json& j, Event<A...>& v, LoadContext& ctx) {
        ReadPersistentCalls(j, v.persistent, ctx);
    }
    static nlohmann::json Write(const Event<A...>& v, const SaveContext& ctx) {
        return WritePersistentCalls(v.persistent, ctx);
    }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<IsRecord<T>::value>> : RecordCodec<T> {};

// ---- describing a type ----

template <typename T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <typename F> TypeBuilder& Field(const std::string& name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](void* self, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<F>::Read(j, Self(self)->*member, ctx);
        };
        f.write = [member](const void* self, const SaveContext& ctx) {
            return FieldCodec<F>::Write(Self(const_cast<void*>(self))->*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read and written through an accessor (a lambda returning a reference into the
    // instance), for types whose fields are described by a table rather than by members.
    template <typename F, typename Access>
    requires std::is_invocable_r_v<F&, Access, T&> TypeBuilder& FieldAt(const std::string& name, Access access) {
        FieldInfo f;
        f.name = name;
        f.read = [access](void* self, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<F>::Read(j, access(*Self(self)), ctx);
        };
        f.write = [access](const void* self, const SaveContext& ctx) {
            return FieldCodec<F>::Write(access(*Self(const_cast<void*>(self))), ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field with its own reader and writer: read(T&, const json&, LoadContext&) (throwing
    // FieldError), write(const T&, const SaveContext&) -> json.
    template <typename Read, typename Write> TypeBuilder& FieldWith(const std::string& name, Read read, Write write) {
        FieldInfo f;
        f.name = name;
        f.read = [read](void* self, const nlohmann::json& j, LoadContext& ctx) { read(*Self(self), j, ctx); };
        f.write = [write](const void* self, const SaveContext& ctx) -> nlohmann::json {
            return write(*Self(const_cast<void*>(self)), ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A method callable by name that is a lambda over the instance: void(T&) or Routine(T&).
    template <typename Fn>
    requires(!std::is_member_function_pointer_v<Fn> &&
             std::is_invocable_v<Fn, T&>) TypeBuilder& Method(const std::string& name, Fn fn) {
        return Add(name, ArgKind::None, [fn](Component& c, const Value&) {
            using R = std::invoke_result_t<Fn, T&>;
            if constexpr (std::is_void_v<R>) fn(static_cast<T&>(c));
            else Run(c, fn(static_cast<T&>(c)));
        });
    }
    // A lambda method with one argument A: bool, int, float or std::string.
    template <typename A, typename Fn>
    requires(std::is_invocable_v<Fn, T&, A>) TypeBuilder& MethodWith(const std::string& name, Fn fn) {
        constexpr ArgKind kind = std::is_same_v<A, bool>    ? ArgKind::Bool
                                 : std::is_same_v<A, int>   ? ArgKind::Int
                                 : std::is_same_v<A, float> ? ArgKind::Float
                                                            : ArgKind::Text;
        static_assert(std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                      std::is_same_v<A, std::string>);
        return Add(name, kind, [fn, name](Component& c, const Value& v) {
            A a{};
            if (!ValueTo(v, a)) {
                Log::Error("Method " + name + " called with an argument of the wrong kind: " + ValueToText(v));
                return;
            }
            using R = std::invoke_result_t<Fn, T&, A>;
            if constexpr (std::is_void_v<R>) fn(static_cast<T&>(c), a);
            else Run(c, fn(static_cast<T&>(c), a));
        });
    }
    // A method whose argument is an asset of type A (an animation event's "object"): it gets the
    // asset when it is an A, an empty one when the call carries none; an asset of another type
    // is refused with an error log.
    template <typename A, typename Fn>
    requires(std::is_base_of_v<Asset, A>&& std::is_invocable_v<Fn, T&, std::shared_ptr<A>>)
        TypeBuilder& AssetMethod(const std::string& name, Fn fn) {
        MethodInfo m{
            name, ArgKind::Object, [fn](Component& c, const Value&) { fn(static_cast<T&>(c), nullptr); },
            [fn, name](Component& c, const ObjectArg& arg) {
                auto asset = std::dynamic_pointer_cast<A>(arg.asset);
                if (arg.asset && !asset) {
                    Log::Error("Method " + name + " called with an asset of the wrong type: " + arg.asset->address);
                    return;
                }
                fn(static_cast<T&>(c), std::move(asset));
            }};
        info_.methods[name] = std::move(m);
        return *this;
    }
    // A method whose argument is an object (an animation event's "object": {"ref": ...}).
    template <typename Fn>
    requires(std::is_invocable_v<Fn, T&, Object*>) TypeBuilder& ObjectMethod(const std::string& name, Fn fn) {
        MethodInfo m{name, ArgKind::Object, [fn](Component& c, const Value&) { fn(static_cast<T&>(c), nullptr); },
                     [fn](Component& c, const ObjectArg& arg) { fn(static_cast<T&>(c), arg.object.Get()); }};
        info_.methods[name] = std::move(m);
        return *this;
    }

    // A method callable by name. Signatures: void(), void(bool|int|float|std::string|const std::string&),
    // or a routine (Routine() ...), which is started on the component when called.
    template <typename R> TypeBuilder& Method(const std::string& name, R (T::*fn)()) {
        return Add(name, ArgKind::None, [fn](Component& c, const Value&) {
            if constexpr (std::is_void_v<R>) (static_cast<T&>(c).*fn)();
            else Run(c, (static_cast<T&>(c).*fn)());
        });
    }
    template <typename R> TypeBuilder& Method(const std::string& name, R (T::*fn)(bool)) {
        return Typed<bool>(name, ArgKind::Bool, fn);
    }
    template <typename R> TypeBuilder& Method(const std::string& name, R (T::*fn)(int)) {
        return Typed<int>(name, ArgKind::Int, fn);
    }
    template <typename R> TypeBuilder& Method(const std::string& name, R (T::*fn)(float)) {
        return Typed<float>(name, ArgKind::Float, fn);
    }
    template <typename R> TypeBuilder& Method(const std::string& name, R (T::*fn)(std::string)) {
        return Typed<std::string>(name, ArgKind::Text, fn);
    }
    template <typename R> TypeBuilder& Method(const std::string& name, R (T::*fn)(const std::string&)) {
        return Typed<std::string>(name, ArgKind::Text, fn);
    }

    // Takes over the fields and methods of a registered base type (register the base first in
    // the same file, or describe it again through its own Describe).
    template <typename B> TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<B, T>);
        TypeInfo base;
        TypeBuilder<B> builder(base);
        if constexpr (requires { B::Describe(builder); }) B::Describe(builder);
        for (auto& f : base.fields) info_.fields.push_back(f);
        for (auto& [n, m] : base.methods) info_.methods.try_emplace(n, m);
        return *this;
    }

private:
    // Components travel as Component* (so that base and derived descriptions agree), records as
    // their own type.
    static T* Self(void* self) {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(self));
        else return static_cast<T*>(self);
    }
    template <typename R> static void Run(Component& c, R&& result);
    template <typename A, typename R, typename P>
    TypeBuilder& Typed(const std::string& name, ArgKind kind, R (T::*fn)(P)) {
        return Add(name, kind, [fn, name](Component& c, const Value& v) {
            A a{};
            if (!ValueTo(v, a)) {
                Log::Error("Method " + name + " called with an argument of the wrong kind: " + ValueToText(v));
                return;
            }
            if constexpr (std::is_void_v<R>) (static_cast<T&>(c).*fn)(a);
            else Run(c, (static_cast<T&>(c).*fn)(a));
        });
    }
    TypeBuilder& Add(const std::string& name, ArgKind kind, std::function<void(Component&, const Value&)> call) {
        info_.methods[name] = MethodInfo{name, kind, std::move(call), {}};
        return *this;
    }
    TypeInfo& info_;
};

// Starts a routine returned by a method called by name; ignores other results.
void RunNamedMethodResult(Component& c, Routine&& routine);
template <typename T> template <typename R> void TypeBuilder<T>::Run(Component& c, R&& result) {
    if constexpr (std::is_same_v<std::decay_t<R>, Routine>) RunNamedMethodResult(c, std::move(result));
    else (void)c, (void)result;
}

template <typename T> bool TypeRegistry::Register(const char* cppName) {
    if (Find(std::type_index(typeid(T)))) return true;
    TypeInfo info;
    info.fullName = DottedName(cppName);
    auto dot = info.fullName.rfind('.');
    info.shortName = dot == std::string::npos ? info.fullName : info.fullName.substr(dot + 1);
    info.type = std::type_index(typeid(T));
    info.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    } else if constexpr (std::is_default_constructible_v<T>) {
        info.createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    Add(std::move(info));
    return true;
}

template <typename T> const TypeInfo& TypeRegistry::RegisterAs(const std::string& fullName,
                                                               const std::function<void(TypeBuilder<T>&)>& describe) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>);
    if (const TypeInfo* known = Find(fullName); known && known->fullName == fullName) return *known;
    TypeInfo info;
    info.fullName = fullName;
    auto dot = info.fullName.rfind('.');
    info.shortName = dot == std::string::npos ? info.fullName : info.fullName.substr(dot + 1);
    info.type = std::type_index(typeid(T));
    info.isComponent = true;
    info.tableMade = true;
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    if (describe) describe(builder);
    TypeInfo& stored = Add(std::move(info));
    const TypeInfo* self = &stored;
    stored.create = [self] {
        auto c = std::make_unique<T>();
        AdoptType(*c, *self);
        return std::unique_ptr<Component>(std::move(c));
    };
    stored.isInstance = [self](const Component* c) { return c && &c->Type() == self; };
    return stored;
}

} // namespace platform
