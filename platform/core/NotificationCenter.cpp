/*
 * Keeps a table from notification name to registrations and delivers posts synchronously from it.
 * Observers are held by weak handles, so registering does not keep a component alive. There is no
 * locking, so calls must stay on the main thread.
 */
#include "platform/core/NotificationCenter.h"

#include <algorithm>
#include <map>

namespace platform {
namespace {

struct Registration {
    Handle<Component> observer;
    NotificationCenter::Handler handler;
};

// By name, in registration order. Main thread only, like every post.
std::map<std::string, std::vector<Registration>>& Table() {
    static std::map<std::string, std::vector<Registration>> table;
    return table;
}

} // namespace

void NotificationCenter::AddObserver(Component& observer, const std::string& name, Handler handler) {
    auto& list = Table()[name];
    // Replacing the handler in place keeps the observer's position in the delivery order. Dead
    // entries read as nullptr and so cannot match, even if a new component reuses the old address.
    for (auto& r : list) {
        if (r.observer.Get() == &observer) {
            r.handler = std::move(handler);
            return;
        }
    }
    list.push_back({Handle<Component>(&observer), std::move(handler)});
}

void NotificationCenter::RemoveObserver(Component& observer, const std::string& name) {
    auto it = Table().find(name);
    if (it == Table().end()) return;
    std::erase_if(it->second, [&](const Registration& r) { return r.observer.Get() == &observer; });
}

void NotificationCenter::RemoveObserver(Component& observer) {
    for (auto& [name, list] : Table())
        std::erase_if(list, [&](const Registration& r) { return r.observer.Get() == &observer; });
}

void NotificationCenter::PostNotification(Component* sender, const std::string& name, std::any payload) {
    auto it = Table().find(name);
    if (it == Table().end()) return;
    // Dead observers go now; the copy is what this post delivers to, whatever the handlers change.
    std::erase_if(it->second, [](const Registration& r) { return !r.observer; });
    // Copying the handlers as well keeps a running one intact when it removes or replaces its own
    // registration.
    const std::vector<Registration> snapshot = it->second;
    Notification notification{Handle<Component>(sender), name, std::move(payload)};
    for (const auto& r : snapshot) {
        // Checked before each call, because an earlier handler of this post may have destroyed
        // this observer.
        if (!r.observer || r.observer->IsDestroyed()) continue;
        r.handler(notification);
    }
}

// Dead registrations stay listed until the next post of their name, so they are left out here.
size_t NotificationCenter::ObserverCount(const std::string& name) {
    auto it = Table().find(name);
    if (it == Table().end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const Registration& r) { return bool(r.observer); }));
}

void NotificationCenter::Reset() { Table().clear(); }

} // namespace platform
