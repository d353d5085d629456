/*
 * Builds one JSON line per event, with its parameters as an array, and hands it to the queue,
 * which tries an upload once the line is written.
 */
#include "platform/services/ParameterAnalytics.h"

#include "platform/services/ServiceSlot.h"

namespace platform::services {

using Slot = ServiceSlot<ParameterAnalytics, DesktopParameterAnalytics>;

ParameterAnalytics& ParameterAnalytics::Current() { return Slot::Current(); }
void ParameterAnalytics::Use(std::shared_ptr<ParameterAnalytics> service) { Slot::Use(std::move(service)); }

void DesktopParameterAnalytics::LogEvent(const std::string& title) { queue_.AppendEvent(title); }

void DesktopParameterAnalytics::LogEvent(const std::string& title, const std::vector<Parameter>& parameters) {
    // Typed as an array up front, so an empty list is written as [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Parameter& p : parameters) {
        nlohmann::ordered_json entry;
        entry["name"] = p.name;
        // Keeps the held type: integer 3 is written as 3, double 3.0 as 3.0.
        std::visit([&](const auto& v) { entry["value"] = v; }, p.value);
        list.push_back(std::move(entry));
    }
    queue_.AppendEvent(title, "parameters", std::move(list));
}

} // namespace platform::services
