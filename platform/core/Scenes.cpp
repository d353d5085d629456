/*
 * Queues scene loads by name and carries them out from the frame loop. LoadAsync only checks the
 * name and stores a request. ProcessPendingLoad later takes it, LoadNow swaps the scenes, and the
 * operation is completed last, so its result is already set when it reports done. The static
 * functions reach their state through the current Runtime's SceneManager, while the time of the
 * last load is one value for the whole process. Objects moved to the kept scene stay out of the
 * swap and go only in UnloadAll.
 */
#include "platform/core/Scenes.h"

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneTime.h"
#include "platform/core/Settings.h"

#include <filesystem>

namespace platform {

namespace {
// Game time at the last completed scene load.
double& SceneLoadTime() {
    // Outlives any single Runtime, so it may hold a time taken from an earlier runtime's clock.
    static double time = 0;
    return time;
}
} // namespace

double TimeSinceLevelLoad() {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return 0.0;
    // With a load at 10 and the clock at 25 the answer is 15. With a stale load time of 40 and a
    // new clock at 3 it is 3.
    const double now = runtime->Clock().time;
    // A load time ahead of the clock belongs to an earlier runtime (tests make several).
    return now >= SceneLoadTime() ? now - SceneLoadTime() : now;
}

// The order is spelled out because std::vector's own destructor does not promise one.
Scene::~Scene() {
    // Roots are destroyed in reverse order so later objects go before the ones they may use.
    while (!roots_.empty()) roots_.pop_back();
}

// Returns a snapshot of raw pointers, so a caller can destroy roots while walking it. The scene
// keeps ownership.
std::vector<Object*> Scene::Roots() const {
    std::vector<Object*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

namespace {
SceneManager& Manager() { return Runtime::Current().Scenes(); }

std::string SceneFile(const std::string& name) { return Settings::ResourcesDir() + "/scenes/" + name + ".scene.json"; }
} // namespace

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(const std::string& name) {
    SceneManager& m = Manager();
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    // A refused name leaves an already pending load in place, because this check comes before the
    // replacement below.
    if (!Exists(name)) {
        op->error = "Scene '" + name + "' couldn't be loaded: no scene has that name";
        Log::Error(op->error);
        op->Complete();
        return op;
    }
    if (m.pending_) {
        // A newer request replaces one that has not started; the older one reports done too.
        auto older = std::move(m.pending_);
        older->error = "superseded by a load of '" + name + "'";
        older->Complete();
    }
    m.pending_ = op;
    return op;
}

bool SceneManager::Exists(const std::string& name) {
    // The name becomes part of a file path, so separators and ".." are refused. This runs before
    // the builder lookup, so a builder registered as "a/b" is not found either.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
    SceneManager& m = Manager();
    if (m.builders_.count(name)) return true;
    // With an error_code, a file system failure reads as "does not exist" instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(SceneFile(name), ec);
}

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
    Manager().builders_[name] = std::move(builder);
}
void SceneManager::UnregisterBuilder(const std::string& name) { Manager().builders_.erase(name); }

Event<const std::string&>& SceneManager::SceneLoaded() { return Manager().sceneLoaded_; }

bool SceneManager::IsLeavingScenes() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime && runtime->Scenes().leaving_;
}

void SceneManager::ProcessPendingLoad() {
    if (!pending_) return;
    // Emptied before the load runs, so a LoadAsync made by an object that wakes up during it is
    // queued for the next call and not lost.
    auto op = std::move(pending_);
    std::string error;
    op->succeeded = LoadNow(op->sceneName, error);
    // A scene left while paused (game speed 0) must not freeze the next one's waits and tweens:
    // every scene starts at speed 1, however it was loaded.
    if (op->succeeded && Runtime::CurrentOrNull()) Time::SetTimeScale(1);
    if (!op->succeeded) {
        op->error = error;
        Log::Error(error);
    }
    op->Complete();
}

bool SceneManager::LoadNow(const std::string& name, std::string& error) {
    // Everything that can fail happens before the open scenes are touched.
    std::vector<std::unique_ptr<Object>> built;
    Builder builder;
    if (auto it = builders_.find(name); it != builders_.end()) {
        // A copy, so the builder stays valid even if it is unregistered or replaced before or
        // while it runs.
        builder = it->second;
    } else {
        auto prefab = Prefab::LoadFile(SceneFile(name), error);
        if (!prefab) {
            error = "Scene '" + name + "' couldn't be loaded: " + error;
            return false;
        }
        if (!prefab->Build(built, error, false)) {
            error = "Scene '" + name + "' couldn't be loaded: " + error;
            return false;
        }
    }

    leaving_ = true;
    while (!scenes_.empty()) {
        // Newest scene first. The scene leaves the list before its objects are destroyed, so
        // ActiveScene does not report it to them. The loop also clears a scene that gets opened
        // during the destruction.
        std::unique_ptr<Scene> scene = std::move(scenes_.back());
        scenes_.pop_back();
        auto roots = scene->Roots();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) (*it)->DestroyNow();
    }
    leaving_ = false;

    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    if (builder) {
        builder(scene);
    } else {
        // Attach all roots first, activate them second: an object that wakes up can then already
        // find its sibling roots in the scene. The destroyed check covers a root removed by the
        // activation of an earlier one.
        std::vector<Object*> roots;
        for (auto& obj : built) {
            Object* raw = obj.get();
            raw->AttachTo(nullptr, &scene, std::move(obj));
            roots.push_back(raw);
        }
        for (Object* r : roots)
            if (r->activeInHierarchy() && !r->IsDestroyed()) r->PropagateActivation(true);
    }
    // Set after the objects are activated, so TimeSinceLevelLoad still counts from the previous
    // load while they wake up.
    SceneLoadTime() = Runtime::CurrentOrNull() ? Runtime::CurrentOrNull()->Clock().time : 0.0;
    Log::Info("Loaded scene " + name);
    sceneLoaded_.Invoke(name);
    return true;
}

void SceneManager::KeepAcrossLoads(Object* object) {
    if (!object) return;
    // Trees are kept whole: passing a child moves its topmost parent with everything below it.
    Object* root = object;
    while (root->parent()) root = root->parent();
    SceneManager& m = Manager();
    Scene& kept = m.KeptScene();
    if (root->scene() == &kept) return;
    // Detach hands over the owning pointer, which AttachTo gives to the kept scene. Without one,
    // nothing is attached.
    auto self = root->Detach();
    if (self) root->AttachTo(nullptr, &kept, std::move(self));
}

Scene& SceneManager::KeptScene() {
    if (!kept_) {
        kept_ = std::make_unique<Scene>("KeepAcrossLoads");
        kept_->kept_ = true;
    }
    return *kept_;
}

Scene* SceneManager::ActiveScene() {
    SceneManager& m = Manager();
    return m.scenes_.empty() ? nullptr : m.scenes_.back().get();
}

std::string SceneManager::ActiveSceneName() {
    Scene* s = ActiveScene();
    return s ? s->name() : std::string();
}

Scene& SceneManager::EnsureActiveScene() {
    if (scenes_.empty()) scenes_.push_back(std::make_unique<Scene>("Untitled"));
    return *scenes_.back();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return out;
    SceneManager& m = rt->Scenes();
    for (auto& s : m.scenes_) out.push_back(s.get());
    if (m.kept_) out.push_back(m.kept_.get());
    return out;
}

// Leaves leaving_ false, which is how an OnDestroy tells the end of the run from a scene change.
// The kept scene's objects go first, then the open scenes from newest to oldest. The scene objects
// themselves are released only after all roots are destroyed.
void SceneManager::UnloadAll() {
    pending_.reset();
    std::vector<Scene*> all;
    for (auto& s : scenes_) all.push_back(s.get());
    if (kept_) all.push_back(kept_.get());
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto roots = (*it)->Roots();
        for (auto r = roots.rbegin(); r != roots.rend(); ++r) (*r)->DestroyNow();
    }
    scenes_.clear();
    kept_.reset();
}

} // namespace platform
