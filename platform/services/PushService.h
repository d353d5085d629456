#pragma once
// The push-notification client. On a desktop there is no push network to register with: the
// client checks and keeps the application id, remembers the opened-notification handler and the
// in-focus display setting, and asks for permission with a dialog of the desktop's own (none in a
// headless run, which counts as "not accepted"). Everything runs on the main thread.
#include <functional>
#include <string>

namespace platform::services {

struct PushNotification {
    std::string id;
    std::string title;
    std::string body;
    std::string additionalData; // the sender's JSON payload, as text
};

// How a notification that arrives while the app is in front is shown.
enum class PushInFocusDisplay { None, InAppAlert, Notification };

class PushService {
public:
    using OpenedHandler = std::function<void(const PushNotification&)>;
    using PromptAnswer = std::function<void(bool accepted)>;
    using PromptDialog = std::function<bool()>;

    // Begins initialisation with the service's application id (a UUID in its 36-character text
    // form). An empty id switches push off with one warning; any other malformed id throws
    // std::invalid_argument.
    static void StartInit(const std::string& applicationId, OpenedHandler onOpened);
    // Finishes initialisation; throws std::logic_error when StartInit did not run.
    static void EndInit();
    static void SetInFocusDisplaying(PushInFocusDisplay display);

    static bool IsInitialized();
    static bool IsEnabled();
    static std::string ApplicationId();
    static PushInFocusDisplay InFocusDisplaying();

    // Asks the user for permission and passes the answer on (on the main thread, before returning).
    static void PromptForPushNotificationsWithUserResponse(const PromptAnswer& answer);
    // Replaces the permission dialog (tests); empty restores the desktop's own.
    static void SetPromptDialog(PromptDialog dialog);

    // A notification the user opened: handed to the handler given at StartInit.
    static void NotificationOpened(const PushNotification& notification);

    // Forgets everything (tests).
    static void Reset();

    static bool IsCanonicalUuid(const std::string& text);
};

} // namespace platform::services
