#pragma once
// The analytics service that takes an event as a title with an ordered array of typed parameters
// (text, 64-bit integer, 64-bit float). The app reaches it through Current(); tests put a recording
// stand-in in its place with Use().
#include "platform/services/AnalyticsQueue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform::services {

using ParameterValue = std::variant<std::string, std::int64_t, double>;

struct Parameter {
    std::string name;
    ParameterValue value;
};

class ParameterAnalytics {
public:
    virtual ~ParameterAnalytics() = default;
    // Either may throw; the caller catches.
    virtual void LogEvent(const std::string& title) = 0;
    virtual void LogEvent(const std::string& title, const std::vector<Parameter>& parameters) = 0;

    static ParameterAnalytics& Current();
    // nullptr puts the desktop client back.
    static void Use(std::shared_ptr<ParameterAnalytics> service);
};

// Queues {"event": title, "parameters": [{"name": n, "value": v}, ...]} lines (see AnalyticsQueue).
class DesktopParameterAnalytics : public ParameterAnalytics {
public:
    void LogEvent(const std::string& title) override;
    void LogEvent(const std::string& title, const std::vector<Parameter>& parameters) override;
    AnalyticsQueue& Queue() { return queue_; }

private:
    AnalyticsQueue queue_{"typed"};
};

} // namespace platform::services
