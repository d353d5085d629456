// The push opt-in: the soft-ask dialog from the app's template, then the push service's permission
// prompt (replaced by a scripted answer), and what is stored for each answer.
#include "FoundationTestSupport.h"

#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/push/PushNotificationsMaster.h"
#include "app/foundation/settings/SettingsMenu.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/PushService.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Widgets.h"

using namespace platform;
using platform::services::PushService;

namespace {

// The push service keeps static state, so it is reset before and after each test. The scripted
// prompt counts its calls in `prompts` and reads `answer` when it is called, so a test can change
// the reply between two prompts.
class PushOptIn : public foundationtest::FoundationTest {
protected:
    PushOptIn() {
        Settings::Set("screenWidth", 540);
        Settings::Set("screenHeight", 960);
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        Object::Create("Main Camera")->AddComponent<Camera>();
        PushService::Reset();
        PushService::SetPromptDialog([this] {
            ++prompts;
            return answer;
        });
    }
    ~PushOptIn() override {
        // The prompt callback holds a pointer to this fixture, so it is dropped before the members
        // go.
        PushService::Reset();
        rt.reset();
    }
    // A frame is stepped before the search. If no dialog is found the result is null, so callers
    // assert on it before pressing a button.
    PopupDialog* OpenDialog() {
        EXPECT_TRUE(PushNotificationsMaster::ShowVelmoroSubscribeDialog());
        rt->Step(1.0 / 60);
        auto dialogs = FindObjectsOfType<PopupDialog>();
        EXPECT_EQ(dialogs.size(), 1u) << "one soft-ask dialog";
        return dialogs.empty() ? nullptr : dialogs.front();
    }
    // The default of -1 stands for "nothing stored", which keeps that case apart from a stored 0.
    static int Stored() { return storage::Preferences::GetInt(PushNotificationsMaster::ACCEPTED_KEY, -1); }

    std::unique_ptr<Runtime> rt;
    int prompts = 0;
    bool answer = true;
};

struct Answer {
    bool accepted;
    int stored;
};

TEST_F(PushOptIn, SoftAskThenThePromptStoresOnlyAnAcceptance) {
    // The refusal comes first because the preference lasts through both rounds: a stored 1 from an
    // acceptance would break the -1 expected after a refusal. `prompts` also adds up, going from 0
    // to 1 in the first round and from 1 to 2 in the second.
    for (const Answer& c : {Answer{false, -1}, Answer{true, 1}}) {
        answer = c.accepted;
        PopupDialog* dialog = OpenDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(prompts, c.accepted ? 1 : 0) << "the service's prompt waits for the soft-ask";
        dialog->LeftBtn->onClick.Invoke();
        rt->Step(1.0 / 60);
        EXPECT_EQ(prompts, c.accepted ? 2 : 1);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(PushNotificationsMaster::IsPushNotificiationAccepted(), c.accepted);
        EXPECT_TRUE(FindObjectsOfType<PopupDialog>().empty()) << "the button closes the dialog";
    }
}

// Declining the soft-ask must not use up the service's prompt or store a refusal, so both values
// stay as they began.
TEST_F(PushOptIn, NotNowOnlyCloses) {
    PopupDialog* dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    dialog->RightBtn->onClick.Invoke();
    rt->Step(1.0 / 60);
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(Stored(), -1);
    EXPECT_TRUE(FindObjectsOfType<PopupDialog>().empty());
}

TEST_F(PushOptIn, TheSettingsButtonOpensThePromptDirectly) {
    SceneManager::LoadAsync("Settings");
    for (int i = 0; i < 3; ++i) rt->Step(1.0 / 60);
    auto* menu = FindObjectOfType<SettingsMenu>();
    ASSERT_NE(menu, nullptr);
    menu->GoTo(SettingsMenu::Page::Preferences);
    rt->Step(1.0 / 60);
    Object* button = Object::FindByPath("/SettingsRoot/Main/Pages/PreferencesPage/Notifications/NotifyMe");
    ASSERT_TRUE(button && button->GetComponent<PushNotificationSubscriptionBtn>());
    answer = false;
    // A tap passes through the input system, unlike `onClick.Invoke`, so frames are stepped before
    // its effect is read.
    ASSERT_TRUE(Input::TapObject(*button));
    for (int i = 0; i < 3; ++i) rt->Step(1.0 / 60);
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(PushNotificationsMaster::IsPushNotificiationAccepted());
    // A refusal does not block the button: the second tap prompts again, and this time the
    // acceptance is stored.
    answer = true;
    ASSERT_TRUE(Input::TapObject(*button));
    for (int i = 0; i < 3; ++i) rt->Step(1.0 / 60);
    EXPECT_EQ(prompts, 2);
    EXPECT_TRUE(PushNotificationsMaster::IsPushNotificiationAccepted());
    // Only exactly 1 counts as accepted.
    storage::Preferences::SetInt(PushNotificationsMaster::ACCEPTED_KEY, 2);
    EXPECT_FALSE(PushNotificationsMaster::IsPushNotificiationAccepted());
}

} // namespace
