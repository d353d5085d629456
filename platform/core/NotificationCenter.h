#pragma once
// The publish and subscribe hub: named notifications delivered to registered observers. A post runs
// at once, on the main thread, and calls, on every observer registered for the notification's name,
// that observer's handler of the same name (the observer names its handler when it registers), in
// registration order, with one Notification. Destroyed observers are skipped and forgotten. An
// observer added or removed while a post runs takes part, or stops taking part, from the next post
// on, so a handler may safely remove itself or others.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Notification {
    Handle<Component> sender; // empty when posted by no component, or once the sender is gone
    std::string name;
    std::any payload; // empty when the notification carries none

    // The payload when it holds exactly a T, else nullptr.
    template <typename T> const T* Payload() const { return std::any_cast<T>(&payload); }
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    // Registers observer for name; its handler receives every later post of that name. A second
    // registration of the same observer and name replaces the first handler.
    static void AddObserver(Component& observer, const std::string& name, Handler handler);
    // The usual form: the observer's own method, which by convention has the notification's name.
    template <typename T>
    static void AddObserver(T& observer, const std::string& name, void (T::*handler)(const Notification&)) {
        AddObserver(static_cast<Component&>(observer), name,
                    [target = Handle<T>(&observer), handler](const Notification& n) {
                        if (T* alive = target.Get()) (alive->*handler)(n);
                    });
    }
    static void RemoveObserver(Component& observer, const std::string& name);
    // Every registration of the observer.
    static void RemoveObserver(Component& observer);

    static void PostNotification(Component* sender, const std::string& name, std::any payload = {});

    // Observers registered for name that are still alive (tests, diagnostics).
    static size_t ObserverCount(const std::string& name);
    // Forgets every registration (tests).
    static void Reset();
};

} // namespace platform
