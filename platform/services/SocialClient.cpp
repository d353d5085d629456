/*
 * Routes Current() and Use() through one shared ServiceSlot, and turns the desktop client's
 * activations and app events into JSON lines appended to its queue. LogAppEvent builds the whole
 * line first, so an event that throws leaves nothing queued.
 */
#include "platform/services/SocialClient.h"

#include "platform/services/ServiceSlot.h"

#include <stdexcept>

namespace platform::services {

using Slot = ServiceSlot<SocialClient, DesktopSocialClient>;

SocialClient& SocialClient::Current() { return Slot::Current(); }
void SocialClient::Use(std::shared_ptr<SocialClient> client) { Slot::Use(std::move(client)); }

void DesktopSocialClient::Init(std::function<void()> onInitialized) {
    // The flag is set before the callback runs, so IsInitialized() is already true inside it.
    initialized_ = true;
    if (onInitialized) onInitialized();
}

void DesktopSocialClient::ActivateApp() {
    nlohmann::ordered_json line;
    line["activate"] = true;
    queue_.Append(std::move(line));
}

void DesktopSocialClient::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                      const std::optional<std::vector<AppEventParameter>>& parameters) {
    nlohmann::ordered_json line;
    line["event"] = name;
    if (valueToSum) line["value"] = *valueToSum;
    if (parameters) {
        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        for (const AppEventParameter& p : *parameters) {
            // Assigning to a key twice would silently keep only the later value, so a second "a"
            // throws instead.
            if (map.contains(p.key)) throw std::invalid_argument("An app-event parameter key is repeated: " + p.key);
            std::visit(
                [&](const auto& v) {
                    // monostate becomes JSON null; the other kinds are stored as they are, so true
                    // stays a boolean and "1" a string.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) map[p.key] = nullptr;
                    else map[p.key] = v;
                },
                p.value);
        }
        line["parameters"] = std::move(map);
    }
    queue_.Append(std::move(line));
}

} // namespace platform::services
