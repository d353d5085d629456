#include "app/foundation/push/PushNotificationsMaster.h"

#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/dialogs/Toast.h"
#include "app/foundation/text/LocalizationManager.h"
#include "platform/services/PushService.h"
#include "platform/storage/PreferenceStore.h"

bool PushNotificationsMaster::ShowVelmoroSubscribeDialog() {
    using Texts = LocalizationManager;
    PopupDialog& dialog =
        PopupDialog::ShowDialog(
            Texts::Phrase("PushSoftAsk", "لأن طفلك يستحق أن يكون أول من يستفيد من محتوانا الجديد، كن أول من يعلم"),
            TEMPLATE_NAME)
            .SetFirstButton(Texts::Phrase("TellMe", "أخبرني"), [] { ShowSubscribeNativeDialog(); })
            .SetSecondButton(Texts::Phrase("NotNow", "ليس الآن"), nullptr);
    return !dialog.IsEmpty();
}

void PushNotificationsMaster::ShowSubscribeNativeDialog() {
    platform::services::PushService::PromptForPushNotificationsWithUserResponse([](bool accepted) {
        if (accepted) platform::storage::Preferences::SetInt(ACCEPTED_KEY, 1);
        // The parent sees what the answer did.
        if (accepted) Toast::Show("PushAccepted", "Notifications are on: we will tell you about new stories");
        else Toast::Show("PushDeclined", "Notifications stay off: you can turn them on in Settings");
    });
}

bool PushNotificationsMaster::IsPushNotificiationAccepted() {
    // A missing key reads as 0, so a user who was never asked and one who declined look the same
    // here.
    return platform::storage::Preferences::GetInt(ACCEPTED_KEY, 0) == 1;
}

void PushNotificationSubscriptionBtn::OnClick() { PushNotificationsMaster::ShowSubscribeNativeDialog(); }
