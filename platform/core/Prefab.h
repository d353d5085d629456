#pragma once
// Prefabs: the JSON format of every object tree (scenes, the app's templates, the page templates
// inside content archives).
//
// { "format": "velmoro-prefab/1",
//   "objects": [ { "name": "Dialog", "active": true, "tag": "Untagged", "layer": 0,
//                  "transform": { "position": [0,0,0], "rotation": 0, "scale": [1,1,1] },
//                  "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//                            "sizeDelta": [0,0], "anchoredPosition": [0,0] },
//                  "components": [ { "type": "PopupDialog", "enabled": true,
//                                    "fields": { "CloseBtn": { "ref": "Panel/Close:Button" } } } ],
//                  "children": [ ... ] } ] }
//
// References ({"ref": "path:Type"}) are paths from the root of the object's top-level tree ("."
// is that root); a path not found there may start with the name of another top-level object of
// the file. Assets are {"asset": "res:…"} or {"asset": "archive:…"}; events are lists of
// {"target": path, "call": "Type.Method", "arg": value}. Any error (bad JSON, unknown type or
// field, dangling reference) names the file and the JSON path, and leaves nothing behind.
#include "platform/core/Asset.h"
#include "platform/core/Object.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Scene;

class Prefab : public Asset {
public:
    static std::shared_ptr<Prefab> Parse(const std::string& text, const std::string& source, std::string& error);
    static std::shared_ptr<Prefab> FromJson(nlohmann::json doc, const std::string& source, std::string& error);
    static std::shared_ptr<Prefab> LoadFile(const std::string& path, std::string& error);
    // A template of the app's resources by name: resources/<name>.prefab.json. Cached.
    static std::shared_ptr<Prefab> FromResources(const std::string& name);

    // Instantiates the first top-level object under parent (nullptr: a root of the active scene).
    // active: false creates it inactive; otherwise the file's own flag holds. nullptr on error
    // (logged, and in *error when given).
    Object* Instantiate(Object* parent = nullptr, bool active = true, std::string* error = nullptr) const;
    // Instantiates every top-level object into a scene (scene loading).
    bool InstantiateInto(Scene& scene, std::string& error) const;

    // The tree below (and including) root in this format.
    static nlohmann::json Save(const Object& root);
    static nlohmann::json SaveObjects(const std::vector<const Object*>& roots);

    const nlohmann::json& Document() const { return doc_; }
    const std::string& Source() const { return source_; }
    // Resolvers for this prefab's own assets ("archive:" within the archive it came from).
    std::map<std::string, AssetResolver> localResolvers;

private:
    friend class SceneManager;
    bool Build(std::vector<std::unique_ptr<Object>>& out, std::string& error, bool firstOnly) const;
    nlohmann::json doc_;
    std::string source_;
};

} // namespace platform
