#pragma once
// Scenes: trees of objects loaded by name. Loading a scene replaces every open scene except the
// kept-across-loads one; a scene comes from resources/scenes/<Name>.scene.json or from a builder
// registered in code (tests).
#include "platform/core/AsyncOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    std::vector<Object*> Roots() const;
    bool IsKept() const { return kept_; }

private:
    friend class Object;
    friend class SceneManager;
    friend class Runtime;
    std::string name_;
    bool kept_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
};

class SceneLoadOperation : public AsyncOperation {
public:
    std::string sceneName;
    bool succeeded = false;
    std::string error;

private:
    friend class SceneManager;
    using AsyncOperation::Complete;
};

class SceneManager {
public:
    // Loads a scene by name at the start of the next frame. An unknown name is refused at once:
    // the operation is done, not succeeded, an error is logged, and nothing changes. A scene that
    // loads starts at game speed 1.
    static std::shared_ptr<SceneLoadOperation> LoadAsync(const std::string& name);
    // Moves a root object (or the root of an object) into the scene that survives loads.
    static void KeepAcrossLoads(Object* object);
    static Scene* ActiveScene();
    static std::string ActiveSceneName();
    // Open scenes in load order, then the kept scene when it has objects.
    static std::vector<Scene*> LoadedScenes();
    static bool Exists(const std::string& name);

    // Builds a scene in code instead of from a file (tests, tools).
    using Builder = std::function<void(Scene&)>;
    static void RegisterBuilder(const std::string& name, Builder builder);
    static void UnregisterBuilder(const std::string& name);

    // Runs after a scene is loaded and its objects awoken.
    static Event<const std::string&>& SceneLoaded();
    // True while a load destroys the scenes it replaces: an OnDestroy that sees it is the scene
    // being left, not the end of the run.
    static bool IsLeavingScenes();

    // Frame loop: performs the pending load, if any.
    void ProcessPendingLoad();
    // Destroys every scene (end of the run).
    void UnloadAll();
    Scene& EnsureActiveScene();
    Scene& KeptScene();

private:
    friend class Runtime;
    friend class Object;
    bool LoadNow(const std::string& name, std::string& error);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    std::shared_ptr<SceneLoadOperation> pending_;
    std::map<std::string, Builder> builders_;
    Event<const std::string&> sceneLoaded_;
    bool leaving_ = false;
};

} // namespace platform
