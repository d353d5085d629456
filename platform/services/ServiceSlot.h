#pragma once
// The one instance of a service interface the app reaches through Current(): the desktop client
// (Desktop) until a test puts a stand-in in its place with Use(); Use(nullptr) puts it back.
#include <memory>

namespace platform::services {

template <typename Interface, typename Desktop> class ServiceSlot {
public:
    static Interface& Current() {
        auto& slot = Slot();
        if (!slot) slot = std::make_shared<Desktop>();
        return *slot;
    }
    static void Use(std::shared_ptr<Interface> service) { Slot() = std::move(service); }

private:
    static std::shared_ptr<Interface>& Slot() {
        static std::shared_ptr<Interface> slot;
        return slot;
    }
};

} // namespace platform::services
