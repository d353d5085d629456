#pragma once
// Test stand-ins for the social client and the two analytics services. While a RecordingAnalytics
// lives, the three are in use in place of the desktop clients; every call to any of them lands, in
// call order, in one shared list, and each receiver can be told to fail (throw) with a message.
#include "platform/services/ParameterAnalytics.h"
#include "platform/services/PropertyAnalytics.h"
#include "platform/services/SocialClient.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {

class RecordingAnalytics {
public:
    enum class Receiver { Social, Property, Parameter };

    struct Call {
        Receiver receiver;
        std::string operation;            // "Init", "ActivateApp", "LogAppEvent", "Track", "LogEvent"
        std::string title;                // the event name (empty for Init and ActivateApp)
        std::optional<double> valueToSum; // LogAppEvent
        std::optional<std::vector<AppEventParameter>> appEventParameters; // LogAppEvent
        std::optional<std::vector<Property>> properties;                  // Track
        std::optional<std::vector<Parameter>> parameters;                 // LogEvent
    };

    // initialized: whether the social client starts initialised. autoCompleteInit: whether its
    // Init completes at once (else it waits for CompleteInit).
    explicit RecordingAnalytics(bool initialized = true, bool autoCompleteInit = true);
    ~RecordingAnalytics();
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    const std::vector<Call>& Calls() const;
    // The calls of one operation (events only: "LogAppEvent", "Track", "LogEvent"), in order.
    std::vector<Call> CallsOf(Receiver receiver) const;
    void Clear();

    // From now on every event call to that receiver throws std::runtime_error(message); the failed
    // call is still recorded.
    void Fail(Receiver receiver, const std::string& message);
    void StopFailing();

    void SetInitialized(bool initialized);
    bool IsInitialized() const;
    // Completes a pending Init (runs its callback).
    void CompleteInit();
    bool InitPending() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

const char* ReceiverName(RecordingAnalytics::Receiver receiver);

} // namespace platform::services
