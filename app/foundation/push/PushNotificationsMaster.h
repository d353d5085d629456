#pragma once
// The push-notification opt-in: the app's own soft-ask dialog, then the push service's permission
// prompt. An accepted prompt is kept as a platform int without the player prefix; once 1 it is
// never cleared.
#include "platform/core/Types.h"

#include <string>

class PushNotificationsMaster {
public:
    static inline const std::string ACCEPTED_KEY = "push_notifications::accetpred";
    static constexpr const char* TEMPLATE_NAME = "PopupDialog";

    // The soft-ask dialog; its first button opens the service's prompt, its second only closes.
    // False when the dialog's template could not be made (nothing is on screen).
    static bool ShowVelmoroSubscribeDialog();
    // The service's prompt; an accepted answer stores 1, a declined one nothing.
    static void ShowSubscribeNativeDialog();
    static bool IsPushNotificiationAccepted();
};

// A button that opens the service's prompt directly (the settings page).
class PushNotificationSubscriptionBtn : public platform::Component {
public:
    void OnClick();
    static void Describe(platform::TypeBuilder<PushNotificationSubscriptionBtn>& t) {
        t.Method("OnClick", &PushNotificationSubscriptionBtn::OnClick);
    }
};
