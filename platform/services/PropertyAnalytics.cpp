/*
 * Gathers an event's properties into one JSON object and queues it as a line through AppendEvent.
 */
#include "platform/services/PropertyAnalytics.h"

#include "platform/services/ServiceSlot.h"

namespace platform::services {

using Slot = ServiceSlot<PropertyAnalytics, DesktopPropertyAnalytics>;

PropertyAnalytics& PropertyAnalytics::Current() { return Slot::Current(); }
void PropertyAnalytics::Use(std::shared_ptr<PropertyAnalytics> service) { Slot::Use(std::move(service)); }

void DesktopPropertyAnalytics::Track(const std::string& title) { queue_.AppendEvent(title); }

void DesktopPropertyAnalytics::Track(const std::string& title, const std::vector<Property>& properties) {
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    // A repeated name keeps its first place but takes the last value: a=1, b=2, a=3 gives
    // {"a":3,"b":2}. Floats widen to double, so 0.1f is written as 0.10000000149011612.
    for (const Property& p : properties) std::visit([&](const auto& v) { props[p.name] = v; }, p.value);
    queue_.AppendEvent(title, "properties", std::move(props));
}

} // namespace platform::services
