// What the parent or child is told after an action: each case runs one action in a headless
// engine at the phone and the tablet size, in Arabic and in English, and finds the message on
// screen with its phrase's text in that language, drawn whole inside its bubble. Pictures go to
// "screenshots/Feedback-…" for a look by eye.
#include "FoundationTestSupport.h"

#include "app/foundation/dialogs/Toast.h"
#include "app/foundation/gate/ParenalGateMaster.h"
#include "app/foundation/gate/ShareAppMaster.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/push/PushNotificationsMaster.h"
#include "app/foundation/settings/SettingsMenu.h"
#include "app/foundation/sounds/MenuBGMMaster.h"
#include "app/foundation/text/LocalizationManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Scenes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/PushService.h"
#include "platform/services/ShareService.h"
#include "platform/storage/Resources.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"
#include "tests/support/ScreenshotChecks.h"

#include <filesystem>
#include <functional>

using namespace platform;

namespace {

// One action and the message it must bring. The name labels the failure trace and the screenshot
// file, the phrase is the key looked up in the phrase table, and act runs against a runtime made
// just for that case.
struct Case {
    const char* name;
    const char* phrase;
    std::function<void(Runtime& rt)> act;
};

// Steps a sixtieth of a second at a time, so 60 frames are one second of engine time; the wait for
// the message to go counts on this rate.
void Frames(Runtime& rt, int n) {
    for (int i = 0; i < n; ++i) rt.Step(1.0 / 60);
}

// Answers the notification prompt in place of the user. The answer is captured by value because
// the dialog function stays set after this call, until the fixture's destructor resets the
// service.
void Prompt(bool accepted) {
    services::PushService::SetPromptDialog([accepted] { return accepted; });
    PushNotificationsMaster::ShowSubscribeNativeDialog();
}

// Taps the gate's digit buttons for a number that is not its answer.
void WrongGateAnswer(Runtime& rt) {
    ParenalGateMaster* gate = ParenalGateMaster::ShowDialog([] { ADD_FAILURE() << "a wrong answer opened"; }, true);
    ASSERT_TRUE(gate);
    Frames(rt, 1);
    // Changing only the first digit keeps the length and makes sure the number differs: 472
    // becomes 172, and 135 becomes 235. Each digit then names its own button, such as
    // Panel/Digit1.
    std::string wrong = gate->rightAnswer;
    wrong[0] = wrong[0] == '1' ? '2' : '1';
    for (char d : wrong)
        gate->gameObject().Find(std::string("Panel/Digit") + d)->GetComponent<ui::Button>()->onClick.Invoke();
}

void FlipMusicSwitch(Runtime& rt) {
    // This action runs once for each size and language and ends with the switch off, so the mute
    // setting is put back before the scene loads; the check below needs the switch to start on.
    VelmoroPrefs::SetBool(MenuBGMMaster::MUTE_SETTING_KEY, false);
    SceneManager::LoadAsync("Settings");
    Frames(rt, 3);
    auto* menu = FindObjectOfType<SettingsMenu>();
    ASSERT_NE(menu, nullptr);
    menu->GoTo(SettingsMenu::Page::Preferences);
    Frames(rt, 1);
    Object* music = Object::FindByPath("/SettingsRoot/Main/Pages/PreferencesPage/MenuMusic/Switch");
    ASSERT_TRUE(music && music->GetComponent<ui::Toggle>());
    auto* toggle = music->GetComponent<ui::Toggle>();
    ASSERT_TRUE(toggle->isOn()) << "the music plays at first";
    toggle->SetIsOn(false);
}

// Wrapped into the label's width, the text fits its height.
void ExpectFitsWrapped(ui::Label& label) {
    EXPECT_LE(label.PreferredHeight(), label.object().rectTransform()->rect().height)
        << label.text() << " spills out of its bubble";
}

class ActionFeedback : public foundationtest::FoundationTest {
protected:
    // Runs even when a fatal assertion has ended the test early, so the prompt answer, the share
    // functions and the language set by a case don't reach later tests.
    ~ActionFeedback() override {
        // The menu mixer is a shared resource: later tests find its music as a fresh start does.
        if (auto mixer = storage::Resources::Load<AudioMixer>("Audio/MenuMixer", "audiomixer")) {
            // The runtimes of the test's loop are gone by now, so the mixer is advanced by hand
            // after the change of snapshot.
            mixer->FindSnapshot("Normal")->TransitionTo(0);
            mixer->Advance(0.1);
        }
        services::PushService::Reset();
        services::ShareService::SetShare(nullptr);
        services::ShareService::SetImageShare(nullptr);
        text::Localization::Shared().Clear();
    }
};

TEST_F(ActionFeedback, EachActionSaysWhatItDidInTheInterfaceLanguage) {
    std::filesystem::create_directories("screenshots");
    // Declared before the cases because the picture case keeps a reference to it and uses it in
    // every round.
    const Texture picture(4, 4);
    const std::vector<Case> cases{
        {"PushYes", "PushAccepted", [](Runtime&) { Prompt(true); }},
        {"PushNo", "PushDeclined", [](Runtime&) { Prompt(false); }},
        {"GateWrong", "GateWrong", WrongGateAnswer},
        {"ShareText", "SharedText",
         [](Runtime&) {
             services::ShareService::SetShare([](const services::TextShare&) { return true; });
             ShareAppMaster::ShareText("", "hello");
         }},
        {"ShareRefused", "ShareFailed",
         [](Runtime&) {
             // The same call as in the case above, but the share function reports failure, so the
             // other phrase must show.
             services::ShareService::SetShare([](const services::TextShare&) { return false; });
             ShareAppMaster::ShareText("", "hello");
         }},
        {"SharePicture", "SharedPicture",
         [&picture](Runtime&) {
             services::ShareService::SetImageShare([](const services::ImageShare&) { return true; });
             ASSERT_TRUE(ShareAppMaster::SharePicture({&picture, "drawing", "", ""}));
         }},
        {"Music", "MusicOff", FlipMusicSwitch},
    };
    platform::testing::ForEachDeviceAndLanguage(
        [&](const auto&, const std::string& language, const std::string& round) {
            const bool arabic = language == "Arabic";
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                // A new runtime for each case, destroyed at the end of its turn, keeps one
                // action's message from being taken for the next one's. The camera, phrase table
                // and language must be in place before the action runs.
                auto rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
                auto* camera = Object::Create("Main Camera");
                camera->tag = "MainCamera";
                camera->AddComponent<Camera>()->backgroundColor = Color(1, 0.95f, 0.88f);
                ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
                text::Localization::Shared().SetCurrentLanguage(language);
                // A fatal assertion inside an action returns only from that action, so the checks
                // below still run. One that fails here ends the round and skips its remaining
                // cases.
                c.act(*rt);
                Frames(*rt, 2);
                Toast* toast = Toast::Current();
                ASSERT_NE(toast, nullptr) << "no message after the action";
                // The empty fallback turns a missing phrase into a failure on the next line.
                std::string expected = LocalizationManager::Phrase(c.phrase, "");
                ASSERT_FALSE(expected.empty()) << c.phrase << " is in the phrase table";
                // A phrase with a {0} slot gets the picture folder's text in place of those three
                // characters; others are compared as they stand.
                if (const auto at = expected.find("{0}"); at != std::string::npos)
                    expected.replace(at, 3, ShareAppMaster::PictureFolderText());
                EXPECT_EQ(toast->Message(), expected);
                auto* label = toast->Text->GetComponent<ui::Label>();
                // A folder's path is not Arabic, so a picture's message mixes the two.
                platform::testing::CheckCaption(*label, arabic, c.phrase != std::string("SharedPicture"));
                ExpectFitsWrapped(*label);
                // Phone rounds save a picture of every case, while the other rounds save only the
                // gate's.
                if (round.rfind("phone", 0) == 0 || c.phrase == std::string("GateWrong")) {
                    const std::string file = "screenshots/Feedback-" + std::string(c.name) + "-" + round + ".png";
                    ASSERT_TRUE(rt->GetSystem<RenderSystem>()->SaveScreenshot(file));
                }
                // It goes by itself.
                Frames(*rt, static_cast<int>(toast->Seconds * 60) + 2);
                // The wait is worked out before the frames run, and the toast pointer isn't used
                // afterwards, since its object should be gone. A message of 2.5 seconds gets 152
                // frames: 150 for its time and two to spare, which also cover a fraction lost in
                // the cast.
                EXPECT_EQ(Toast::Current(), nullptr) << "the message stays";
            }
        });
}

} // namespace
