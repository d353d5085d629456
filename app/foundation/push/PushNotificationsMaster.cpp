#include "app/foundation/push/PushNotificationsMaster.h"

#include "app/foundation/dialogs/PopupDialog.h"
#include "platform/services/PushService.h"
#include "platform/storage/PreferenceStore.h"

bool PushNotificationsMaster::ShowVelmoroSubscribeDialog() {
    PopupDialog& dialog =
        PopupDialog::ShowDialog("لأن طفلك يستحق أن يكون أول من يستفيد من محتوانا الجديد، كن أول من يعلم", TEMPLATE_NAME)
            .SetFirstButton("أخبرني", [] { ShowSubscribeNativeDialog(); })
            .SetSecondButton("ليس الآن", nullptr);
    return !dialog.IsEmpty();
}

void PushNotificationsMaster::ShowSubscribeNativeDialog() {
    platform::services::PushService::PromptForPushNotificationsWithUserResponse([](bool accepted) {
        if (accepted) platform::storage::Preferences::SetInt(ACCEPTED_KEY, 1);
    });
}

bool PushNotificationsMaster::IsPushNotificiationAccepted() {
    return platform::storage::Preferences::GetInt(ACCEPTED_KEY, 0) == 1;
}

void PushNotificationSubscriptionBtn::OnClick() { PushNotificationsMaster::ShowSubscribeNativeDialog(); }
