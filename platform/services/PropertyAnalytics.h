#pragma once
// The analytics service that takes an event as a title with named properties. The app reaches it
// through Current(); tests put a recording stand-in in its place with Use().
#include "platform/services/AnalyticsQueue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform::services {

using PropertyValue = std::variant<std::string, std::int32_t, float, double, bool>;

struct Property {
    std::string name;
    PropertyValue value;
};

class PropertyAnalytics {
public:
    virtual ~PropertyAnalytics() = default;
    // Either may throw; the caller catches.
    virtual void Track(const std::string& title) = 0;
    virtual void Track(const std::string& title, const std::vector<Property>& properties) = 0;

    // The service in use: the desktop client unless a test put another in place.
    static PropertyAnalytics& Current();
    // nullptr puts the desktop client back.
    static void Use(std::shared_ptr<PropertyAnalytics> service);
};

// Queues {"event": title, "properties": {name: value, ...}} lines (see AnalyticsQueue).
class DesktopPropertyAnalytics : public PropertyAnalytics {
public:
    void Track(const std::string& title) override;
    void Track(const std::string& title, const std::vector<Property>& properties) override;
    AnalyticsQueue& Queue() { return queue_; }

private:
    AnalyticsQueue queue_{"property"};
};

} // namespace platform::services
