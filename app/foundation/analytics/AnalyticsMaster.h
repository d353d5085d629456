#pragma once
// Hands every analytics event of the app to its three receivers, in this order: the social
// network's app-event log (only while its client is initialised), the analytics service that takes
// properties, and the one that takes typed parameters. A failure anywhere ends that event's
// delivery with one error log; the caller never sees it.
#include "app/foundation/analytics/AnalyticsEvent.h"
#include "app/foundation/base/Singleton.h"
#include "platform/core/Types.h"

class AnalyticsMaster : public Singleton<AnalyticsMaster> {
public:
    void TrackEvent(const AnalyticsEvent& event);

    // Starts the social client the way a return to the foreground does (scenes may call it).
    void Init();
    // The platform's pause report: the end of a pause (paused false) starts the social client; a
    // pause itself does nothing.
    void OnApplicationPause(bool paused);

    static void Describe(platform::TypeBuilder<AnalyticsMaster>& type) {
        type.Method("Init", &AnalyticsMaster::Init).Method("OnApplicationPause", &AnalyticsMaster::OnApplicationPause);
    }

private:
    static void StartSocialClient();
};
