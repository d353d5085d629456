/*
 * Turns events with named properties into JSON lines for the analytics queue, and keeps the one
 * service instance in a slot that is filled with the desktop client on demand.
 */
#include "platform/services/PropertyAnalytics.h"

namespace platform::services {

namespace {
std::shared_ptr<PropertyAnalytics>& Slot() {
    static std::shared_ptr<PropertyAnalytics> slot;
    return slot;
}
} // namespace

PropertyAnalytics& PropertyAnalytics::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<DesktopPropertyAnalytics>();
    return *slot;
}

void PropertyAnalytics::Use(std::shared_ptr<PropertyAnalytics> service) { Slot() = std::move(service); }

void DesktopPropertyAnalytics::Track(const std::string& title) {
    nlohmann::ordered_json line;
    line["event"] = title;
    queue_.Append(std::move(line));
}

void DesktopPropertyAnalytics::Track(const std::string& title, const std::vector<Property>& properties) {
    nlohmann::ordered_json line;
    line["event"] = title;
    // Made an object up front, so an empty property list gives {} and not null.
    nlohmann::ordered_json props = nlohmann::ordered_json::object();
    // A repeated name keeps its first position but takes the last value. A float is widened to
    // double, so 0.1f is written as 0.10000000149011612.
    for (const Property& p : properties) std::visit([&](const auto& v) { props[p.name] = v; }, p.value);
    line["properties"] = std::move(props);
    queue_.Append(std::move(line));
}

} // namespace platform::services
