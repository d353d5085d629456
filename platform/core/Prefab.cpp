#include "platform/core/Prefab.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/core/Types.h"

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace platform {
namespace {

constexpr const char* kFormat = "velmoro-prefab/1";

struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Vector2 ReadVec2(const nlohmann::json& j, const char* key, Vector2 fallback, LoadContext& ctx) {
    if (!j.contains(key)) return fallback;
    Vector2 v;
    FieldCodec<Vector2>::Read(j[key], v, ctx);
    return v;
}

} // namespace

std::shared_ptr<Prefab> Prefab::FromJson(nlohmann::json doc, const std::string& source, std::string& error) {
    if (!doc.is_object()) {
        error = source + ": the root is not an object";
        return nullptr;
    }
    if (doc.value("format", std::string()) != kFormat) {
        error = source + ": format is not \"" + std::string(kFormat) + "\"";
        return nullptr;
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        error = source + ": \"objects\" must be a list";
        return nullptr;
    }
    auto p = std::make_shared<Prefab>();
    p->doc_ = std::move(doc);
    p->source_ = source;
    p->name = source;
    return p;
}

std::shared_ptr<Prefab> Prefab::Parse(const std::string& text, const std::string& source, std::string& error) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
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

std::shared_ptr<Prefab> Prefab::FromResources(const std::string& resourceName) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Prefab>> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(resourceName); it != cache.end()) return it->second;
    if (resourceName.find("..") != std::string::npos) {
        Log::Error("Prefab resource name refused: " + resourceName);
        return nullptr;
    }
    std::string error;
    auto p = LoadFile(Settings::ResourcesDir() + "/" + resourceName + ".prefab.json", error);
    if (!p) {
        Log::Error(error);
        return nullptr;
    }
    p->address = "res:" + resourceName;
    p->name = resourceName;
    cache[resourceName] = p;
    return p;
}

namespace {

std::unique_ptr<Object> BuildObject(const nlohmann::json& j, const std::string& where, LoadContext& ctx,
                                    std::vector<std::function<void(LoadContext&)>>& fieldLoads, Object*& outRaw,
                                    bool isRoot);

} // namespace

// The object trees are built without any life-cycle call; fields are read once every object
// exists; references are resolved last. Only then is anything attached to a scene.
bool Prefab::Build(std::vector<std::unique_ptr<Object>>& out, std::string& error, bool firstOnly) const {
    const auto& objects = doc_["objects"];
    if (objects.empty()) {
        error = source_ + ": \"objects\" is empty";
        return false;
    }
    LoadContext ctx;
    ctx.localResolvers = &localResolvers;
    std::vector<std::unique_ptr<Object>> built;
    std::vector<std::function<void(LoadContext&)>> fieldLoads;
    std::vector<std::pair<Object*, size_t>> fieldLoadRanges;
    try {
        size_t count = firstOnly ? 1 : objects.size();
        for (size_t i = 0; i < count; ++i) {
            Object* raw = nullptr;
            built.push_back(BuildObject(objects[i], "objects/" + std::to_string(i), ctx, fieldLoads, raw, true));
            ctx.roots.push_back(raw);
            fieldLoadRanges.push_back({raw, fieldLoads.size()});
        }
        size_t begin = 0;
        for (auto& [root, end] : fieldLoadRanges) {
            ctx.root = root;
            for (size_t k = begin; k < end; ++k) fieldLoads[k](ctx);
            // References resolve against this root, so run this tree's fixups now.
            auto fixups = std::move(ctx.fixups);
            ctx.fixups.clear();
            for (auto& f : fixups) f();
            begin = end;
        }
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

namespace {

std::unique_ptr<Object> BuildObject(const nlohmann::json& j, const std::string& where, LoadContext& ctx,
                                    std::vector<std::function<void(LoadContext&)>>& fieldLoads, Object*& outRaw,
                                    bool isRoot) {
    if (!j.is_object()) throw BuildError(where + ": an object must be a JSON object");
    if (!j.contains("name") || !j["name"].is_string()) throw BuildError(where + ": \"name\" must be a text");
    static const std::set<std::string> known{"name",      "active", "tag",        "layer",
                                             "transform", "rect",   "components", "children"};
    for (auto& [k, v] : j.items())
        if (!known.count(k)) throw BuildError(where + ": unknown key '" + k + "'");
    bool rect = j.contains("rect");
    std::unique_ptr<Object> obj = ObjectAccess::MakeDetachedObject(j["name"].get<std::string>(), rect);
    Object* raw = obj.get();
    outRaw = raw;
    try {
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) throw FieldError("\"active\" must be true or false");
            ObjectAccess::SetActiveFlag(*raw, j["active"].get<bool>());
        }
        if (j.contains("tag")) raw->tag = j["tag"].get<std::string>();
        if (j.contains("layer")) raw->layer = j["layer"].get<int>();
        LoadContext scratch;
        if (j.contains("transform")) {
            const auto& t = j["transform"];
            if (!t.is_object()) throw FieldError("\"transform\" must be an object");
            Vector3 p, s = Vector3::One();
            if (t.contains("position")) FieldCodec<Vector3>::Read(t["position"], p, scratch);
            if (t.contains("scale")) FieldCodec<Vector3>::Read(t["scale"], s, scratch);
            if (t.contains("rotation")) {
                if (t["rotation"].is_number()) raw->transform().SetLocalRotation(t["rotation"].get<float>());
                else {
                    Vector3 e;
                    FieldCodec<Vector3>::Read(t["rotation"], e, scratch);
                    raw->transform().SetLocalEulerAngles(e);
                }
            }
            raw->transform().SetLocalScale(s);
            if (!rect) raw->transform().SetLocalPosition(p);
            else
                raw->transform().SetLocalPosition(
                    {raw->transform().localPosition().x, raw->transform().localPosition().y, p.z});
        }
        if (rect) {
            const auto& r = j["rect"];
            if (!r.is_object()) throw FieldError("\"rect\" must be an object");
            RectTransform* rt = raw->rectTransform();
            rt->anchorMin = ReadVec2(r, "anchorMin", rt->anchorMin, scratch);
            rt->anchorMax = ReadVec2(r, "anchorMax", rt->anchorMax, scratch);
            rt->pivot = ReadVec2(r, "pivot", rt->pivot, scratch);
            rt->sizeDelta = ReadVec2(r, "sizeDelta", rt->sizeDelta, scratch);
            rt->anchoredPosition = ReadVec2(r, "anchoredPosition", rt->anchoredPosition, scratch);
        }
    } catch (const FieldError& e) {
        throw BuildError(where + ": " + e.what());
    }
    if (j.contains("components")) {
        const auto& comps = j["components"];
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
            for (auto& [k, v] : c.items())
                if (k != "type" && k != "enabled" && k != "fields") throw BuildError(cw + ": unknown key '" + k + "'");
            std::unique_ptr<Component> comp = info->create();
            Component* craw = comp.get();
            if (c.contains("enabled")) ObjectAccess::SetEnabledFlag(*craw, c["enabled"].get<bool>());
            ObjectAccess::AddDetachedComponent(*raw, std::move(comp));
            if (c.contains("fields")) {
                const nlohmann::json* fields = &c["fields"];
                if (!fields->is_object()) throw BuildError(cw + ": \"fields\" must be an object");
                fieldLoads.push_back([info, craw, fields, cw, typeName](LoadContext& lc) {
                    try {
                        ReadFields(*info, static_cast<void*>(craw), *fields, lc);
                    } catch (const FieldError& e) {
                        throw BuildError(cw + " (" + typeName + "): " + e.what());
                    }
                });
            }
        }
    }
    if (j.contains("children")) {
        const auto& kids = j["children"];
        if (!kids.is_array()) throw BuildError(where + ": \"children\" must be a list");
        for (size_t i = 0; i < kids.size(); ++i) {
            Object* childRaw = nullptr;
            auto child =
                BuildObject(kids[i], where + "/children/" + std::to_string(i), ctx, fieldLoads, childRaw, false);
            ObjectAccess::AdoptDetachedChild(*raw, std::move(child));
        }
    }
    (void)isRoot;
    return obj;
}

nlohmann::json SaveObject(const Object& o, const SaveContext& ctx) {
    nlohmann::json j;
    j["name"] = o.name();
    if (!o.activeSelf()) j["active"] = false;
    if (o.tag != "Untagged") j["tag"] = o.tag;
    if (o.layer != 0) j["layer"] = o.layer;
    const Transform& t = o.transform();
    nlohmann::json tr;
    if (const RectTransform* r = o.rectTransform()) {
        j["rect"] = {{"anchorMin", {r->anchorMin.x, r->anchorMin.y}},
                     {"anchorMax", {r->anchorMax.x, r->anchorMax.y}},
                     {"pivot", {r->pivot.x, r->pivot.y}},
                     {"sizeDelta", {r->sizeDelta.x, r->sizeDelta.y}},
                     {"anchoredPosition", {r->anchoredPosition.x, r->anchoredPosition.y}}};
        if (t.localPosition().z != 0) tr["position"] = {0, 0, t.localPosition().z};
    } else if (t.localPosition() != Vector3{}) {
        Vector3 p = t.localPosition();
        tr["position"] = {p.x, p.y, p.z};
    }
    if (t.localEulerAngles() != Vector3{}) {
        Vector3 e = t.localEulerAngles();
        if (e.x == 0 && e.y == 0) tr["rotation"] = e.z;
        else tr["rotation"] = {e.x, e.y, e.z};
    }
    if (t.localScale() != Vector3::One()) {
        Vector3 s = t.localScale();
        tr["scale"] = {s.x, s.y, s.z};
    }
    if (!tr.empty()) j["transform"] = tr;
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : o.Components()) {
        const TypeInfo& info = c->Type();
        nlohmann::json cj{{"type", info.fullName}};
        if (!c->enabled()) cj["enabled"] = false;
        nlohmann::json fields = WriteFields(info, static_cast<const void*>(c.get()), ctx);
        if (!fields.empty()) cj["fields"] = fields;
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = comps;
    if (o.ChildCount() > 0) {
        nlohmann::json kids = nlohmann::json::array();
        for (size_t i = 0; i < o.ChildCount(); ++i) kids.push_back(SaveObject(*o.Child(i), ctx));
        j["children"] = kids;
    }
    return j;
}

} // namespace

Object* Prefab::Instantiate(Object* parent, bool active, std::string* errorOut) const {
    std::vector<std::unique_ptr<Object>> built;
    std::string error;
    if (!Build(built, error, true)) {
        Log::Error(error);
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    Object* root = built.front().get();
    if (!active) ObjectAccess::SetActiveFlag(*root, false);
    ObjectAccess::AttachBuilt(std::move(built.front()), parent);
    return root;
}

bool Prefab::InstantiateInto(Scene& scene, std::string& error) const {
    std::vector<std::unique_ptr<Object>> built;
    if (!Build(built, error, false)) return false;
    for (auto& obj : built) ObjectAccess::AttachBuiltToScene(std::move(obj), scene);
    return true;
}

nlohmann::json Prefab::SaveObjects(const std::vector<const Object*>& roots) {
    nlohmann::json objects = nlohmann::json::array();
    for (const Object* r : roots) {
        SaveContext ctx{r};
        objects.push_back(SaveObject(*r, ctx));
    }
    return {{"format", kFormat}, {"objects", objects}};
}

nlohmann::json Prefab::Save(const Object& root) { return SaveObjects({&root}); }

} // namespace platform
