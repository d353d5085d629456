#pragma once
// The base of the long-lived managers: one instance per manager type, the one placed in a loaded
// scene or else one made on first use that lives for the rest of the run.
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/core/Types.h"

#include <mutex>
#include <string>
#include <typeinfo>

// The common base of every manager, so a check can tell a manager from other components without
// knowing its type.
class SingletonBase : public platform::Component {
protected:
    SingletonBase() = default;
};

template <typename T> class Singleton : public SingletonBase {
public:
    // The instance of T: the recorded one while it lives, else the first active one in the loaded
    // scenes, else a new one on an object kept across loads. Never none.
    static T* Instance() {
        // A worker thread may ask too; the lock is per manager type and re-entrant because a
        // manager's own start-up may ask for itself.
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (T* alive = _instance.Get()) return alive;
        // Only active instances are searched and counted, so a scene holding inactive ones still
        // gets a usable instance.
        _instance.Reset(platform::FindObjectOfType<T>());
        if (!_instance) {
            platform::Object* host = platform::Object::Create("(singleton) " + FullTypeName());
            _instance.Reset(host->AddComponent<T>());
            platform::SceneManager::KeepAcrossLoads(host);
        }
        return _instance.Get();
    }

    // The registered full name, namespace included ("Velmoro.Engine.ScenesMaster").
    static std::string FullTypeName() {
        if (const platform::TypeInfo* info = platform::TypeRegistry::Find(typeid(T))) return info->fullName;
        platform::Log::Error(std::string("A manager type is not registered: ") + typeid(T).name());
        return typeid(T).name();
    }

protected:
    Singleton() = default;

private:
    static inline platform::Handle<T> _instance;
    static inline std::recursive_mutex _lock;
};
