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
// Absent keys take their defaults, and saving writes only what differs from them: a field equal
// to that of a freshly created component, a rect or transform key equal to a new object's.
//
// Instances. Wherever an object may stand, an instance entry builds the first top-level object
// of another prefab file (a template) in place:
//
//   { "prefab": "res:Settings/Row", "name": "Dialect",
//     "overrides": { "rect": { "anchoredPosition": [0, -240] }, "active": false,
//                    "Label:platform.ui.Label": { "text": "Dialect" },
//                    "Panel/Icon": { "active": false, "rect": { "sizeDelta": [48, 48] } } },
//     "children": [ ... ] }
//
// - "prefab": "res:NAME" is resources/NAME.prefab.json (NAME may hold folders: "res:Kit/Card");
//   "archive:NAME" is a prefab asset of the archive the including prefab came from. Any other
//   scheme goes through the registered asset resolvers.
// - "name" renames the instance root (optional; the template root's name otherwise).
// - "overrides" (optional), applied once the template is built, in three forms of key:
//     "rect", "transform", "active", "tag", "layer"  the instance root's own keys, as in an object;
//     "path"       an object of the template: {"rect", "transform", "active", "tag", "layer"};
//     "path:Type"  fields of that object's first component of Type (full or unique short
//                  registered name, or a base type): { "field": value, ... }.
//   Paths are relative to the instance root, "." being the root itself. Only the keys given
//   change; a rect or transform override keeps the template's other keys. An override cannot add
//   or remove components or children, nor enable or disable a component.
// - "children" (optional): objects appended under the instance root, after the template's own.
// Templates nest: a template may hold instances, and its top-level object may be one. A template
// that includes itself through any chain is an error naming the files of the chain.
//
// Which tree a reference or event target names depends on the file it is written in: those of a
// template (its fields, and overrides of instances inside it) resolve against the instance root,
// so a template means the same wherever it is used; those written in the including file (in
// "overrides" and "children") resolve against that file's own root, so a row can send its
// button's click to an object of the scene around it.
//
// The instance root remembers its template (Object::prefabSource). Saving writes it back as an
// instance entry with only what differs from a fresh build of the template, and the children
// added after the template's own at its root as "children". When its structure no longer matches
// the template (children added elsewhere, removed or renamed; components added, removed,
// reordered or switched on or off) or the template cannot be loaded, the object is written in
// full, its own instances still as instances. SaveOptions::expandInstances writes every object
// in full.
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

    struct SaveOptions {
        bool expandInstances = false; // write objects built from templates in full
    };
    // The tree below (and including) root in this format.
    static nlohmann::json Save(const Object& root);
    static nlohmann::json Save(const Object& root, const SaveOptions& options);
    static nlohmann::json SaveObjects(const std::vector<const Object*>& roots);
    static nlohmann::json SaveObjects(const std::vector<const Object*>& roots, const SaveOptions& options);

    // Builds the top-level objects outside every scene: no life-cycle call happens, and the trees
    // die with out. For tools and tests that compare what files build.
    bool BuildDetached(std::vector<std::unique_ptr<Object>>& out, std::string& error, bool firstOnly = false) const;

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
