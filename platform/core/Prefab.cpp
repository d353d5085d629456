/*
 * Turns prefab JSON into trees of objects and writes such trees back as the same JSON. The loading
 * functions check the outer shape of a document and keep it, and each build walks it again to make
 * a new detached tree. TreeBuilder creates objects and components first, while Scope holds back
 * field reading and then reference resolving until the tree is complete. Instantiating attaches
 * the result only after the whole build has succeeded. Saving runs the other way through
 * TreeWriter, which builds templates afresh to find out what an instance has changed.
 */
#include "platform/core/Prefab.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/core/Types.h"

#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

namespace platform {
namespace {

// FromJson demands exactly this text and SaveObjects writes it, so changing it makes files saved
// earlier fail to load.
constexpr const char* kFormat = "velmoro-prefab/1";

// Carries a message that already says where in the JSON the problem lies. FieldError has only the
// bare reason, so the code that knows the position catches it and throws this instead.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The callers pass the current value as fallback, so a "rect" that gives only "pivot" leaves the
// other four settings as they were.
Vector2 ReadVec2(const nlohmann::json& j, const char* key, Vector2 fallback, LoadContext& ctx) {
    if (!j.contains(key)) return fallback;
    Vector2 v;
    FieldCodec<Vector2>::Read(j[key], v, ctx);
    return v;
}

} // namespace

// Checks just the root, the format and that "objects" is a list. Entries are examined when they
// are built, so a prefab can load here and still fail in Build. The source text matters beyond
// messages: Instance compares it to detect templates that include each other.
std::shared_ptr<Prefab> Prefab::FromJson(nlohmann::json doc, const std::string& source, std::string& error) {
    if (!doc.is_object()) {
        error = source + ": the root is not an object";
        return nullptr;
    }
    if (!doc.contains("format") || doc["format"] != kFormat) {
        error = source + ": format is not \"" + std::string(kFormat) + "\"";
        return nullptr;
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        error = source + ": \"objects\" must be a list";
        return nullptr;
    }
    // The document is moved in last, after the checks that read it. The name starts as the source,
    // and ResourcePrefab replaces it with the resource name.
    auto p = std::make_shared<Prefab>();
    p->doc_ = std::move(doc);
    p->source_ = source;
    p->name = source;
    return p;
}

std::shared_ptr<Prefab> Prefab::Parse(const std::string& text, const std::string& source, std::string& error) {
    nlohmann::json doc;
    try {
        doc = ReadJson(text);
    } catch (const std::exception& e) {
        // Not only syntax: a number beyond a double's range is the library's out_of_range.
        error = source + ": JSON error: " + e.what();
        return nullptr;
    }
    return FromJson(std::move(doc), source, error);
}

std::shared_ptr<Prefab> Prefab::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": file not found";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

namespace {

// The app's templates, cached by file (tests point the resources folder elsewhere).
std::shared_ptr<Prefab> ResourcePrefab(const std::string& resourceName, std::string& error) {
    // Guards the cache. It stays locked while a file loads, so two threads asking for the same new
    // template end up sharing one Prefab instead of loading it twice.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Prefab>> cache;
    if (resourceName.find("..") != std::string::npos) {
        error = "Prefab resource name refused: " + resourceName;
        return nullptr;
    }
    const std::string path = Settings::ResourcesDir() + "/" + resourceName + ".prefab.json";
    std::lock_guard lock(mutex);
    // The key is the full path: with the folder "data", the name "ui/Menu" is looked up as
    // "data/ui/Menu.prefab.json". Callers receive the same shared object, so a change made to it
    // shows up for all of them. Failed loads are not stored, so a later call tries the file again.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto p = Prefab::LoadFile(path, error);
    if (!p) return nullptr;
    p->address = "res:" + resourceName;
    p->name = resourceName;
    cache[path] = p;
    return p;
}

// A template named by an instance entry: "res:" from the app's resources, anything else through
// the including prefab's own resolvers ("archive:" within its archive), then the registered ones.
std::shared_ptr<const Prefab> ResolveTemplate(const std::string& address,
                                              const std::map<std::string, AssetResolver>* local, std::string& error) {
    // rfind with position 0 tests the prefix only: "res:ui/Menu" passes "ui/Menu" on, while an
    // address with "res:" further inside goes to the resolvers.
    if (address.rfind("res:", 0) == 0) return ResourcePrefab(address.substr(4), error);
    auto asset = Assets::Resolve(address, typeid(Prefab), error, local);
    // An asset of another type becomes null in this cast, just like one that was not found. The
    // resolver's own error text is kept if it gave one.
    auto prefab = std::dynamic_pointer_cast<Prefab>(asset);
    if (!prefab && error.empty()) error = "'" + address + "' is not a prefab";
    return prefab;
}

} // namespace

// Failure is logged here and returned as nullptr, so callers get no error text of their own.
std::shared_ptr<Prefab> Prefab::FromResources(const std::string& resourceName) {
    std::string error;
    auto p = ResourcePrefab(resourceName, error);
    if (!p) Log::Error(error);
    return p;
}

namespace {

// One file's part of a build: the objects written in it, whose references resolve against its
// own root. Fields are read once every object of that tree exists; references resolve last.
struct Scope {
    // A postponed field read. It owns nothing: the component belongs to the tree being built and
    // the fields lie inside the prefab's document, so both must stay alive until Finish has run.
    struct Load {
        std::string where; // the JSON path of the fields, for errors
        const TypeInfo* info;
        Component* component;
        const nlohmann::json* fields;
    };
    LoadContext ctx;
    std::vector<Load> loads;

    // Works in two passes: reading fields queues fixups in ctx, and running them comes after the
    // last load. The caller must have set ctx.root and ctx.roots before this. Loads run in the
    // order they were queued, so a later load for the same component overwrites what an earlier
    // one set.
    void Finish() {
        for (const Load& load : loads) {
            // Marks where this load's fixups begin. If the first load queued two, the second
            // starts at index 2 and wraps only its own, so each reference keeps the position of
            // the component that wrote it.
            const size_t firstFixup = ctx.fixups.size();
            try {
                ReadFields(*load.info, static_cast<void*>(load.component), *load.fields, ctx);
            } catch (const FieldError& e) {
                throw BuildError(load.where + ": " + e.what());
            }
            // A reference that names nothing is reported where it was written.
            for (size_t k = firstFixup; k < ctx.fixups.size(); ++k)
                ctx.fixups[k] = [fixup = std::move(ctx.fixups[k]), where = load.where] {
                    try {
                        fixup();
                    } catch (const FieldError& e) {
                        throw BuildError(where + ": " + e.what());
                    }
                };
        }
        // Taken out into a local list, so the loop does not walk ctx.fixups while the fixups run.
        auto fixups = std::move(ctx.fixups);
        ctx.fixups.clear();
        for (auto& f : fixups) f();
    }
};

// These names are reserved at the top level of "overrides", where they mean the template's root
// itself. A child that is called "tag", for instance, cannot be addressed there by its plain name,
// which is why TreeWriter::Compare also consults this set.
const std::set<std::string>& ObjectKeys() {
    static const std::set<std::string> keys{"active", "tag", "layer", "transform", "rect"};
    return keys;
}

// The keys an object and an object override share. Only the keys given change anything, so an
// override keeps the rest of what the template built.
void ApplyObjectKeys(Object& o, const nlohmann::json& j) {
    // Errors leave here as FieldError without a position, and the callers add it. Keys before the
    // bad one have already been applied by then, which does no harm because the whole build is
    // dropped.
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) throw FieldError("\"active\" must be true or false");
        ObjectAccess::SetActiveFlag(o, j["active"].get<bool>());
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) throw FieldError("\"tag\" must be a text");
        o.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        // The type check comes first, so 2.5 is refused as not being a whole number. An error from
        // the conversion itself gets the key's name put in front.
        if (!j["layer"].is_number_integer()) throw FieldError("\"layer\" must be a whole number");
        try {
            o.layer = JsonNumber<int>(j["layer"]);
        } catch (const FieldError& e) {
            throw FieldError(std::string("\"layer\": ") + e.what());
        }
    }
    // The vector codec needs a context, but this one is dropped on return and its fixups are never
    // run. Only plain vectors may be read with it, not references.
    LoadContext scratch;
    RectTransform* rt = o.rectTransform();
    if (j.contains("transform")) {
        const auto& t = j["transform"];
        if (!t.is_object()) throw FieldError("\"transform\" must be an object");
        Transform& tr = o.transform();
        // Position and scale start from the present values, because both are written back below
        // even when their keys are absent.
        Vector3 current = tr.localPosition(), p = current, s = tr.localScale();
        if (t.contains("position")) FieldCodec<Vector3>::Read(t["position"], p, scratch);
        if (t.contains("scale")) FieldCodec<Vector3>::Read(t["scale"], s, scratch);
        if (t.contains("rotation")) {
            // A number turns about z only; three numbers give every angle.
            if (t["rotation"].is_number()) tr.SetLocalEulerAngles({0, 0, JsonFloat(t["rotation"])});
            else {
                Vector3 e;
                FieldCodec<Vector3>::Read(t["rotation"], e, scratch);
                tr.SetLocalEulerAngles(e);
            }
        }
        tr.SetLocalScale(s);
        // A rect transform places itself by its rect; only the depth comes from here.
        if (!rt) tr.SetLocalPosition(p);
        else tr.SetLocalPosition({current.x, current.y, p.z});
    }
    if (j.contains("rect")) {
        const auto& r = j["rect"];
        if (!r.is_object()) throw FieldError("\"rect\" must be an object");
        // Whether an object has a rect transform is settled when Plain creates it. An override can
        // therefore change a rect but cannot give one to an object that lacks it.
        if (!rt) throw FieldError("\"rect\" given for an object without a rect transform");
        rt->anchorMin = ReadVec2(r, "anchorMin", rt->anchorMin, scratch);
        rt->anchorMax = ReadVec2(r, "anchorMax", rt->anchorMax, scratch);
        rt->pivot = ReadVec2(r, "pivot", rt->pivot, scratch);
        rt->sizeDelta = ReadVec2(r, "sizeDelta", rt->sizeDelta, scratch);
        rt->anchoredPosition = ReadVec2(r, "anchoredPosition", rt->anchoredPosition, scratch);
    }
}

// Builds a "components" list onto o, after the components it has. Fields are read with scope, so
// their references name objects of the file the list is written in.
void AddComponents(Object& o, const nlohmann::json& comps, const std::string& where, Scope& scope) {
    // Creates components in list order but only queues their fields, since a field may refer to an
    // object that has not been built yet.
    if (!comps.is_array()) throw BuildError(where + ": \"components\" must be a list");
    for (size_t i = 0; i < comps.size(); ++i) {
        const auto& c = comps[i];
        std::string cw = where + "/components/" + std::to_string(i);
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            throw BuildError(cw + ": a component needs a \"type\"");
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Find(typeName);
        if (!info || !info->isComponent) throw BuildError(cw + ": unknown component type '" + typeName + "'");
        if (!info->create) throw BuildError(cw + ": component type '" + typeName + "' cannot be created");
        // Unknown keys are errors, so a misspelled "enabled" stops the build instead of being
        // silently ignored.
        for (auto& [k, v] : c.items())
            if (k != "type" && k != "enabled" && k != "fields") throw BuildError(cw + ": unknown key '" + k + "'");
        std::unique_ptr<Component> comp = info->create();
        // Ownership moves into the object a few steps below, so the plain pointer is kept for the
        // postponed load.
        Component* craw = comp.get();
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) throw BuildError(cw + ": \"enabled\" must be true or false");
            ObjectAccess::SetEnabledFlag(*craw, c["enabled"].get<bool>());
        }
        ObjectAccess::AddDetachedComponent(o, std::move(comp));
        if (c.contains("fields")) {
            const nlohmann::json* fields = &c["fields"];
            if (!fields->is_object()) throw BuildError(cw + ": \"fields\" must be an object");
            scope.loads.push_back({cw + " (" + typeName + ")", info, craw, fields});
        }
    }
}

// Builds the entries of one file and, through instance entries, of the templates it includes.
// Nothing is attached anywhere: a throw anywhere drops the whole build.
class TreeBuilder {
public:
    // One builder serves a whole build, nested templates included, so the chain and the object
    // count are shared by all levels. The limit is clamped before the cast because a negative
    // double has no valid size_t value: a setting of 0 or -5 becomes 1.
    explicit TreeBuilder(const Prefab& file)
        : chain_{&file},
          maxObjects_(static_cast<size_t>(std::clamp(Settings::GetNumber("maxPrefabObjects", 50000), 1.0, 1.0e12))) {}

    // The presence of "prefab" alone decides between the two kinds of entry. Plain and Instance
    // call back here for their children, so both kinds can be nested in each other.
    std::unique_ptr<Object> Entry(const nlohmann::json& j, const std::string& where, Scope& scope) {
        if (!j.is_object()) throw BuildError(where + ": an object must be a JSON object");
        return j.contains("prefab") ? Instance(j, where, scope) : Plain(j, where, scope);
    }

private:
    std::unique_ptr<Object> Plain(const nlohmann::json& j, const std::string& where, Scope& scope);
    std::unique_ptr<Object> Instance(const nlohmann::json& j, const std::string& where, Scope& scope);
    void ApplyOverrides(Object& root, const nlohmann::json& overrides, const std::string& where, Scope& scope);

    std::vector<const Prefab*> chain_; // the file being built, after the files that include it
    // Templates that include others several times multiply: a few kilobytes could expand to
    // millions of objects, so one build stops at a limit.
    size_t maxObjects_;
    size_t objects_ = 0;
};

// Builds an object written out in full, then its components, then its children. The children share
// the scope, so their fields too wait until the whole tree exists.
std::unique_ptr<Object> TreeBuilder::Plain(const nlohmann::json& j, const std::string& where, Scope& scope) {
    if (!j.contains("name") || !j["name"].is_string()) throw BuildError(where + ": \"name\" must be a text");
    static const std::set<std::string> known{"name",      "active", "tag",        "layer",
                                             "transform", "rect",   "components", "children"};
    for (auto& [k, v] : j.items())
        if (!known.count(k)) throw BuildError(where + ": unknown key '" + k + "'");
    // Counts plain objects only, which is enough because an instance gets its root from some plain
    // entry in the end. With a limit of 50000 the 50000th object is still built and the next one
    // throws.
    if (++objects_ > maxObjects_)
        throw BuildError(where + ": expands to more than " + std::to_string(maxObjects_) +
                         " objects (the setting maxPrefabObjects)");
    // The "rect" key takes effect here even when its value is empty, because a rect transform is
    // chosen at creation. ApplyObjectKeys then finds it in place and fills it in.
    std::unique_ptr<Object> obj = ObjectAccess::MakeDetachedObject(j["name"].get<std::string>(), j.contains("rect"));
    Object* raw = obj.get();
    try {
        ApplyObjectKeys(*raw, j);
    } catch (const FieldError& e) {
        throw BuildError(where + ": " + e.what());
    }
    if (j.contains("components")) AddComponents(*raw, j["components"], where, scope);
    if (j.contains("children")) {
        const auto& kids = j["children"];
        if (!kids.is_array()) throw BuildError(where + ": \"children\" must be a list");
        for (size_t i = 0; i < kids.size(); ++i)
            ObjectAccess::AdoptDetachedChild(*raw, Entry(kids[i], where + "/children/" + std::to_string(i), scope));
    }
    return obj;
}

// Builds the template's tree completely, then lays this file's name, overrides and children over
// it, in that order. Overrides run before the children are added, so their paths can only meet
// objects that come from the template.
std::unique_ptr<Object> TreeBuilder::Instance(const nlohmann::json& j, const std::string& where, Scope& scope) {
    static const std::set<std::string> known{"prefab", "name", "overrides", "children"};
    for (auto& [k, v] : j.items())
        if (!known.count(k)) throw BuildError(where + ": unknown key '" + k + "' of an instance");
    if (!j["prefab"].is_string()) throw BuildError(where + ": \"prefab\" must be a text");
    const std::string address = j["prefab"].get<std::string>();
    std::string error;
    // This shared pointer keeps the template's document alive while the inner scope's loads point
    // into it.
    std::shared_ptr<const Prefab> t = ResolveTemplate(address, scope.ctx.localResolvers, error);
    if (!t) throw BuildError(where + ": template '" + address + "' cannot be loaded: " + error);
    for (size_t k = 0; k < chain_.size(); ++k) {
        // Compares the source as well as the pointer, since one file may be loaded as two Prefab
        // objects. If A includes B and B includes A, the chain is A, B when A turns up again, and
        // the message reads "A -> B -> A".
        if (chain_[k] != t.get() && chain_[k]->Source() != t->Source()) continue;
        std::string files;
        for (size_t n = k; n < chain_.size(); ++n) files += chain_[n]->Source() + " -> ";
        throw BuildError(where + ": templates include each other: " + files + t->Source());
    }
    // Only the first object of a template is used, and any others in its list are ignored here.
    const auto& objects = t->Document()["objects"];
    if (objects.empty()) throw BuildError(where + ": template '" + address + "' (" + t->Source() + ") has no object");

    // The template's own tree, complete with its fields and references, before anything of this
    // file touches it.
    Scope inner;
    // Inside the template, addresses resolve through its own resolvers and not through those of
    // the file that includes it.
    inner.ctx.localResolvers = &t->localResolvers;
    std::unique_ptr<Object> root;
    chain_.push_back(t.get());
    // Takes the template off the chain and adds its address to the message. Nested failures pass
    // through this once per level, so the text leads from the outer file down to the faulty entry.
    auto fail = [&](const char* what) {
        chain_.pop_back();
        return BuildError(where + ": in template '" + address + "' (" + t->Source() + "): " + what);
    };
    try {
        root = Entry(objects[0], "objects/0", inner);
        // The template's references see its own tree only, as the including file has added nothing
        // yet.
        inner.ctx.root = root.get();
        inner.ctx.roots = {root.get()};
        inner.Finish();
    } catch (const BuildError& e) {
        throw fail(e.what());
    } catch (const FieldError& e) {
        throw fail(e.what());
    } catch (const nlohmann::json::exception& e) {
        throw fail(e.what());
    }
    chain_.pop_back();

    // If the template's first entry is itself an instance, the root already carries the inner
    // address. It is replaced by the outer one, so saving compares the object with the template
    // this file really names.
    root->prefabSource = address;
    if (j.contains("name")) {
        if (!j["name"].is_string()) throw BuildError(where + ": \"name\" must be a text");
        root->SetName(j["name"].get<std::string>());
    }
    if (j.contains("overrides")) ApplyOverrides(*root, j["overrides"], where + "/overrides", scope);
    if (j.contains("children")) {
        const auto& kids = j["children"];
        if (!kids.is_array()) throw BuildError(where + ": \"children\" must be a list");
        for (size_t i = 0; i < kids.size(); ++i)
            ObjectAccess::AdoptDetachedChild(*root, Entry(kids[i], where + "/children/" + std::to_string(i), scope));
    }
    return root;
}

void TreeBuilder::ApplyOverrides(Object& root, const nlohmann::json& overrides, const std::string& where,
                                 Scope& scope) {
    if (!overrides.is_object()) throw BuildError(where + ": \"overrides\" must be an object");
    // Appended components first, whatever the keys' order, so that "path:Type" overrides of the
    // same block find them.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        if (key == "components") {
            // These loads are queued before the second pass queues its own. An override for
            // "path:Type" on an added component is therefore read after that component's fields
            // and wins.
            AddComponents(root, it.value(), where, scope);
        } else if (!ObjectKeys().count(key) && key.find(':') == std::string::npos && it.value().is_object() &&
                   it.value().contains("components")) {
            // A path that leads nowhere is passed over here because the second pass reports it.
            if (Object* target = key == "." ? &root : root.Find(key))
                AddComponents(*target, it.value()["components"], where + "/" + key, scope);
        }
    }
    // The root's own keys are spread among the paths at the top level, so they are gathered and
    // applied together at the end.
    nlohmann::json rootKeys = nlohmann::json::object();
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        const std::string w = where + "/" + key;
        if (ObjectKeys().count(key)) {
            rootKeys[key] = value;
            continue;
        }
        if (key == "components") continue;
        std::string path, type;
        SplitRef(key, path, type);
        Object* target = path.empty() || path == "." ? &root : root.Find(path);
        if (!target) throw BuildError(w + ": '" + path + "' names no object of the template");
        if (!value.is_object()) throw BuildError(w + ": an override must be an object");
        if (type.empty()) {
            for (auto& [k, v] : value.items())
                if (!ObjectKeys().count(k) && k != "components") throw BuildError(w + ": unknown key '" + k + "'");
            try {
                ApplyObjectKeys(*target, value);
            } catch (const FieldError& e) {
                throw BuildError(w + ": " + e.what());
            }
            continue;
        }
        const TypeInfo* named = TypeRegistry::Find(type);
        if (!named || !named->isComponent) throw BuildError(w + ": unknown component type '" + type + "'");
        // Finds one component by type, so when an object has several of the same type only the one
        // returned here can be overridden.
        Component* c = FindComponentByType(*target, type, named->type);
        if (!c) throw BuildError(w + ": '" + path + "' has no component " + type);
        // Read with this file's scope: its references name objects of this file's tree.
        scope.loads.push_back({w + " (" + c->Type().fullName + ")", &c->Type(), c, &value});
    }
    try {
        ApplyObjectKeys(root, rootKeys);
    } catch (const FieldError& e) {
        throw BuildError(where + ": " + e.what());
    }
}

} // namespace

bool Prefab::Build(std::vector<std::unique_ptr<Object>>& out, std::string& error, bool firstOnly) const {
    // The const operator[] does not check that the key exists, so this relies on FromJson having
    // refused documents without "objects".
    const auto& objects = doc_["objects"];
    if (objects.empty()) {
        error = source_ + ": \"objects\" is empty";
        return false;
    }
    // Collected locally, so that out is changed only on success and a throw frees the partly built
    // trees.
    std::vector<std::unique_ptr<Object>> built;
    std::deque<Scope> scopes; // the loads and fixups hold on to their scope's context
    TreeBuilder builder(*this);
    try {
        size_t count = firstOnly ? 1 : objects.size();
        std::vector<Object*> roots;
        for (size_t i = 0; i < count; ++i) {
            // Each entry gets its own scope, because references are tied to the root they were
            // written under. Adding at the end of a deque leaves references to earlier scopes
            // valid, which a growing vector would not.
            Scope& scope = scopes.emplace_back();
            scope.ctx.localResolvers = &localResolvers;
            built.push_back(builder.Entry(objects[i], "objects/" + std::to_string(i), scope));
            scope.ctx.root = built.back().get();
            roots.push_back(built.back().get());
        }
        // The full list of roots exists only after the last entry is built, so it is handed out
        // before any scope finishes.
        for (auto& scope : scopes) scope.ctx.roots = roots;
        for (auto& scope : scopes) scope.Finish();
    } catch (const BuildError& e) {
        error = source_ + ": " + e.what();
        return false;
    } catch (const FieldError& e) {
        error = source_ + ": " + e.what();
        return false;
    } catch (const nlohmann::json::exception& e) {
        error = source_ + ": " + e.what();
        return false;
    }
    out = std::move(built);
    return true;
}

// Gives the caller ownership of trees that are attached nowhere. TreeWriter uses it to get a
// template for comparison.
bool Prefab::BuildDetached(std::vector<std::unique_ptr<Object>>& out, std::string& error, bool firstOnly) const {
    return Build(out, error, firstOnly);
}

namespace {

nlohmann::json Vec(Vector2 v) { return {v.x, v.y}; }
nlohmann::json Vec(Vector3 v) { return {v.x, v.y, v.z}; }

// Every key of a rect or transform, so that two objects (or an object and a new one) compare key
// by key.
nlohmann::json RectKeys(const RectTransform& r) {
    return {{"anchorMin", Vec(r.anchorMin)},
            {"anchorMax", Vec(r.anchorMax)},
            {"pivot", Vec(r.pivot)},
            {"sizeDelta", Vec(r.sizeDelta)},
            {"anchoredPosition", Vec(r.anchoredPosition)}};
}

nlohmann::json TransformKeys(const Transform& t) {
    // A rect transform's x and y are written as 0 because loading ignores them: its place comes
    // from the rect, and only the depth is read back from "position".
    Vector3 p = t.IsRect() ? Vector3{0, 0, t.localPosition().z} : t.localPosition();
    Vector3 e = t.localEulerAngles();
    // Mirrors the two forms ApplyObjectKeys accepts: angles (0, 0, 90) are written as 90, angles
    // (10, 0, 90) as the list [10, 0, 90].
    nlohmann::json rotation = e.x == 0 && e.y == 0 ? nlohmann::json(e.z) : Vec(e);
    return {{"position", Vec(p)}, {"rotation", rotation}, {"scale", Vec(t.localScale())}};
}

const nlohmann::json& DefaultRectKeys() {
    static const nlohmann::json keys = RectKeys(RectTransform());
    return keys;
}

const nlohmann::json& DefaultTransformKeys() {
    static const nlohmann::json keys = TransformKeys(Transform());
    return keys;
}

// The keys of a whose values b does not have.
nlohmann::json Differing(const nlohmann::json& a, const nlohmann::json& b) {
    // If a has position [0, 5, 0] where b has [0, 0, 0] and the rest is equal, the result is just
    // that position. Keys that only b has are not reported, so both sides should come from the
    // same key function.
    nlohmann::json out = nlohmann::json::object();
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!b.contains(it.key()) || b[it.key()] != it.value()) out[it.key()] = it.value();
    return out;
}

// The registered fields take an untyped pointer. Reading converts from Component* as well, so both
// directions must start from that same address and not from a derived class's pointer.
const void* Self(const Component* c) { return static_cast<const void*>(c); }

// Writes trees back: only what differs from new objects and components, and objects built from
// templates as instance entries where they still match their template.
class TreeWriter {
public:
    explicit TreeWriter(const Prefab::SaveOptions& options) : options_(options) {}

    nlohmann::json Entry(const Object& o, const SaveContext& file) {
        // When the instance form cannot express the object, it is written in full instead. Its
        // children go through Entry again and may still become instances.
        if (!options_.expandInstances && !o.prefabSource.empty())
            if (auto instance = AsInstance(o, file)) return *instance;
        return Full(o, file);
    }

private:
    nlohmann::json Full(const Object& o, const SaveContext& file);
    std::optional<nlohmann::json> AsInstance(const Object& o, const SaveContext& file);
    bool Compare(const Object& a, const Object& b, const std::string& path, const Object& instanceRoot,
                 const SaveContext& inInstance, const SaveContext& inTemplate, const SaveContext& file,
                 nlohmann::json& overrides);
    const nlohmann::json& Defaults(const TypeInfo& info);
    const Object* Template(const std::string& address);

    Prefab::SaveOptions options_;
    // Both caches last as long as the writer, which is one SaveObjects call. Their map entries do
    // not move, so references and pointers handed out stay valid as more are added.
    std::map<const TypeInfo*, nlohmann::json> defaults_;
    std::map<std::string, std::unique_ptr<Object>> templates_;
};

nlohmann::json TreeWriter::Full(const Object& o, const SaveContext& file) {
    nlohmann::json j;
    // The values left out below are the ones the loader leaves untouched on a new object, so
    // skipping them and loading again gives the same state.
    j["name"] = o.name();
    if (!o.activeSelf()) j["active"] = false;
    if (o.tag != "Untagged") j["tag"] = o.tag;
    if (o.layer != 0) j["layer"] = o.layer;
    nlohmann::json tr = Differing(TransformKeys(o.transform()), DefaultTransformKeys());
    if (!tr.empty()) j["transform"] = tr;
    // Written even when empty: the key itself gives the object a rect transform.
    if (const RectTransform* r = o.rectTransform()) j["rect"] = Differing(RectKeys(*r), DefaultRectKeys());
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : o.Components()) {
        const TypeInfo& info = c->Type();
        nlohmann::json cj{{"type", info.fullName}};
        if (!c->enabled()) cj["enabled"] = false;
        nlohmann::json fields = Differing(WriteFields(info, Self(c.get()), file), Defaults(info));
        if (!fields.empty()) cj["fields"] = fields;
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = comps;
    if (o.ChildCount() > 0) {
        nlohmann::json kids = nlohmann::json::array();
        for (size_t i = 0; i < o.ChildCount(); ++i) kids.push_back(Entry(*o.Child(i), file));
        j["children"] = kids;
    }
    return j;
}

std::optional<nlohmann::json> TreeWriter::AsInstance(const Object& o, const SaveContext& file) {
    // Returns nothing if the template cannot be built, and Entry then writes the object in full,
    // so no data is lost with a missing template.
    const Object* t = Template(o.prefabSource);
    if (!t) return std::nullopt;
    nlohmann::json overrides = nlohmann::json::object();
    // The template's own references are compared as paths within each tree; what differs is
    // written as this file's references.
    SaveContext inInstance{&o}, inTemplate{t};
    if (!Compare(o, *t, ".", o, inInstance, inTemplate, file, overrides)) return std::nullopt;
    nlohmann::json j{{"prefab", o.prefabSource}};
    if (o.name() != t->name()) j["name"] = o.name();
    if (!overrides.empty()) j["overrides"] = overrides;
    // Compare has already matched the template's children one by one, so just the surplus is
    // written. With two in the template and three here, only index 2 goes into "children", where
    // Instance will add it again.
    if (o.ChildCount() > t->ChildCount()) {
        nlohmann::json kids = nlohmann::json::array();
        for (size_t i = t->ChildCount(); i < o.ChildCount(); ++i) kids.push_back(Entry(*o.Child(i), file));
        j["children"] = kids;
    }
    return j;
}

// Returns false when a difference has no form as an override, such as a renamed child or an added
// component. The overrides collected so far are then incomplete, and AsInstance discards them.
bool TreeWriter::Compare(const Object& a, const Object& b, const std::string& path, const Object& instanceRoot,
                         const SaveContext& inInstance, const SaveContext& inTemplate, const SaveContext& file,
                         nlohmann::json& overrides) {
    const bool isRoot = path == ".";
    if ((a.rectTransform() == nullptr) != (b.rectTransform() == nullptr)) return false;
    if (!isRoot && a.name() != b.name()) return false;
    // Additional children are allowed at the root only, since an instance entry can list them
    // there. Deeper down the counts must be equal.
    if (isRoot ? a.ChildCount() < b.ChildCount() : a.ChildCount() != b.ChildCount()) return false;
    const auto& ac = a.Components();
    const auto& bc = b.Components();
    if (ac.size() != bc.size()) return false;
    for (size_t i = 0; i < ac.size(); ++i)
        if (&ac[i]->Type() != &bc[i]->Type() || ac[i]->enabled() != bc[i]->enabled()) return false;

    // An override key must lead back to this very object.
    const bool reachable =
        isRoot || (path.find(':') == std::string::npos && !ObjectKeys().count(path) && instanceRoot.Find(path) == &a);
    nlohmann::json own = nlohmann::json::object();
    if (a.activeSelf() != b.activeSelf()) own["active"] = a.activeSelf();
    if (a.tag != b.tag) own["tag"] = a.tag;
    if (a.layer != b.layer) own["layer"] = a.layer;
    nlohmann::json tr = Differing(TransformKeys(a.transform()), TransformKeys(b.transform()));
    if (!tr.empty()) own["transform"] = tr;
    if (a.rectTransform()) {
        nlohmann::json r = Differing(RectKeys(*a.rectTransform()), RectKeys(*b.rectTransform()));
        if (!r.empty()) own["rect"] = r;
    }
    if (!own.empty()) {
        if (!reachable) return false;
        // Root keys go straight into the top level, as in "active": false, while a child gets an
        // entry under its path, such as "Body/Arm".
        if (isRoot) overrides.update(own);
        else overrides[path] = own;
    }
    for (size_t i = 0; i < ac.size(); ++i) {
        const TypeInfo& info = ac[i]->Type();
        nlohmann::json fields = nlohmann::json::object();
        for (const auto& f : info.fields)
            if (f.write(Self(ac[i].get()), inInstance) != f.write(Self(bc[i].get()), inTemplate))
                fields[f.name] = f.write(Self(ac[i].get()), file);
        // With two components of one type on an object, a change to the one that a search by type
        // does not return cannot be written as an override.
        if (fields.empty()) continue;
        if (!reachable || FindComponentByType(const_cast<Object&>(a), info.fullName, info.type) != ac[i].get())
            return false;
        overrides[path + ":" + info.fullName] = fields;
    }
    // Loops over the template's children, so extra ones at the root are left to AsInstance. Paths
    // start below the root: its child is "Body", and a child of that is "Body/Arm".
    for (size_t i = 0; i < b.ChildCount(); ++i) {
        const std::string childPath = isRoot ? b.Child(i)->name() : path + "/" + b.Child(i)->name();
        if (!Compare(*a.Child(i), *b.Child(i), childPath, instanceRoot, inInstance, inTemplate, file, overrides))
            return false;
    }
    return true;
}

// The fields of a new component of the type, as written.
const nlohmann::json& TreeWriter::Defaults(const TypeInfo& info) {
    if (auto it = defaults_.find(&info); it != defaults_.end()) return it->second;
    nlohmann::json fields = nlohmann::json::object();
    // A type that cannot be created has no defaults to compare with, so Differing then keeps all
    // of its fields.
    if (info.create) {
        // On an object of its own, as prefab loading makes them: nothing of its life cycle runs.
        auto holder = ObjectAccess::MakeDetachedObject("(defaults)", true);
        auto fresh = info.create();
        const Component* raw = fresh.get();
        ObjectAccess::AddDetachedComponent(*holder, std::move(fresh));
        fields = WriteFields(info, Self(raw), SaveContext{holder.get()});
    }
    return defaults_[&info] = std::move(fields);
}

// A fresh build of a template, to compare instances with. nullptr when it cannot be built.
const Object* TreeWriter::Template(const std::string& address) {
    // A failed build is stored as nullptr too, so the warning below appears once per address and
    // save rather than once per instance.
    if (auto it = templates_.find(address); it != templates_.end()) return it->second.get();
    std::string error;
    std::unique_ptr<Object> tree;
    // No local resolvers are passed, because a saved object keeps only the address and not the
    // prefab that included it.
    if (auto prefab = ResolveTemplate(address, nullptr, error)) {
        std::vector<std::unique_ptr<Object>> built;
        if (prefab->BuildDetached(built, error, true)) tree = std::move(built.front());
    }
    if (!tree) Log::Warning("Saving instances of " + address + " in full: " + error);
    return (templates_[address] = std::move(tree)).get();
}

} // namespace

// Builds the first entry only. On failure nothing has been attached, and the error is logged as
// well as copied to errorOut if that is given.
Object* Prefab::Instantiate(Object* parent, bool active, std::string* errorOut) const {
    std::vector<std::unique_ptr<Object>> built;
    std::string error;
    if (!Build(built, error, true)) {
        Log::Error(error);
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    // Ownership passes on in AttachBuilt, so the pointer to return is taken first. The inactive
    // flag is also set before attaching, so the object does not enter the running tree as active.
    Object* root = built.front().get();
    if (!active) ObjectAccess::SetActiveFlag(*root, false);
    ObjectAccess::AttachBuilt(std::move(built.front()), parent);
    return root;
}

// Builds all entries before attaching the first, so a fault in the last one leaves the scene as it
// was. Unlike Instantiate, it does not log the error but leaves that to the caller.
bool Prefab::InstantiateInto(Scene& scene, std::string& error) const {
    std::vector<std::unique_ptr<Object>> built;
    if (!Build(built, error, false)) return false;
    for (auto& obj : built) ObjectAccess::AttachBuiltToScene(std::move(obj), scene);
    return true;
}

nlohmann::json Prefab::SaveObjects(const std::vector<const Object*>& roots, const SaveOptions& options) {
    TreeWriter writer(options);
    nlohmann::json objects = nlohmann::json::array();
    for (const Object* r : roots) {
        // Each root gets a context of its own, matching Build, which gives each top-level entry
        // its own scope and root. The shared writer lets all roots use the same built templates
        // and defaults.
        SaveContext ctx{r};
        objects.push_back(writer.Entry(*r, ctx));
    }
    return {{"format", kFormat}, {"objects", objects}};
}

nlohmann::json Prefab::SaveObjects(const std::vector<const Object*>& roots) { return SaveObjects(roots, {}); }
nlohmann::json Prefab::Save(const Object& root, const SaveOptions& options) { return SaveObjects({&root}, options); }
nlohmann::json Prefab::Save(const Object& root) { return SaveObjects({&root}, {}); }

} // namespace platform
