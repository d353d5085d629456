#pragma once
// The social network's client. For now it carries what the analytics need: initialisation, the
// app-activation report and the app-event log; sign-in joins it later. The app reaches it through
// Current(); tests put a recording stand-in in its place with Use().
#include "platform/services/AnalyticsQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::services {

// An app-event parameter keeps the kind it was given.
using AppEventValue = std::variant<std::monostate, std::string, std::int32_t, float, double, std::int64_t, bool>;

struct AppEventParameter {
    std::string key;
    AppEventValue value;
};

class SocialClient {
public:
    virtual ~SocialClient() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the initialisation; onInitialized runs on the main thread once it has completed.
    virtual void Init(std::function<void()> onInitialized) = 0;
    // Reports that the app came to the foreground.
    virtual void ActivateApp() = 0;
    // An app event with an optional value to sum and an optional parameter map (keys unique).
    // May throw; the caller catches.
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const std::optional<std::vector<AppEventParameter>>& parameters) = 0;

    static SocialClient& Current();
    // nullptr puts the desktop client back.
    static void Use(std::shared_ptr<SocialClient> client);
};

// On this desktop the initialisation completes at once, and the app-event log is a queue of
// {"event": name, "value": v, "parameters": {...}} lines (see AnalyticsQueue); an activation is
// queued as {"activate": true}.
class DesktopSocialClient : public SocialClient {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const std::optional<std::vector<AppEventParameter>>& parameters) override;
    AnalyticsQueue& Queue() { return queue_; }

private:
    bool initialized_ = false;
    AnalyticsQueue queue_{"social"};
};

} // namespace platform::services
