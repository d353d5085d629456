/*
 * Turns typed events into JSON lines for the analytics queue and holds the process-wide service
 * that callers reach. The desktop client is created on first access, and clearing the slot makes
 * the next access create a new one.
 */
#include "platform/services/ParameterAnalytics.h"

namespace platform::services {

namespace {
std::shared_ptr<ParameterAnalytics>& Slot() {
    static std::shared_ptr<ParameterAnalytics> slot;
    return slot;
}
} // namespace

ParameterAnalytics& ParameterAnalytics::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<DesktopParameterAnalytics>();
    return *slot;
}

// Replacing the service drops the slot's ownership, so a reference obtained earlier from Current()
// must not be kept across this call.
void ParameterAnalytics::Use(std::shared_ptr<ParameterAnalytics> service) { Slot() = std::move(service); }

void DesktopParameterAnalytics::LogEvent(const std::string& title) {
    nlohmann::ordered_json line;
    line["event"] = title;
    queue_.Append(std::move(line));
}

void DesktopParameterAnalytics::LogEvent(const std::string& title, const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json line;
    line["event"] = title;
    // Made an array up front: with no parameters the line carries [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Parameter& p : parameters) {
        nlohmann::ordered_json entry;
        entry["name"] = p.name;
        // The held alternative keeps its JSON type: integer 5 is written as 5, double 5.0 as 5.0.
        std::visit([&](const auto& v) { entry["value"] = v; }, p.value);
        list.push_back(std::move(entry));
    }
    line["parameters"] = std::move(list);
    queue_.Append(std::move(line));
}

} // namespace platform::services
