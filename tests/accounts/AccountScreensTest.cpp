// The account screens' controls, built from the account panel's template as the settings show it,
// against the devserver's account server: log in, register (with the form's own errors and one
// registration at a time), log out, the details and id labels, the forgot-password dialog, and a
// login on the first-run landing page.
#include "AccountsTestSupport.h"
#include "app/foundation/dialogs/Toast.h"
#include "app/foundation/text/LocalizationManager.h"

#include "app/accounts/AccountButtons.h"
#include "app/accounts/AccountPanel.h"
#include "app/accounts/AuthunticationMaster.h"
#include "app/accounts/EmailValidator.h"
#include "app/accounts/ForgotPassword.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/foundation/text/BidirectionalSupport.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"

using namespace accountstest;
using Velmoro::Engine::Authuntication::AuthunticationMaster;
using Velmoro::Engine::Authuntication::UserAccountPanel;
using Store = InternalAuthunticationMaster;

namespace {

// Builds the account panel afresh for a test. The helpers find controls by their path below that
// panel, so renaming or moving an object in the template breaks the paths used here.
class AccountScreens : public AccountsTest {
protected:
    // A fatal assertion in the base set-up returns from that function alone, so this has to ask
    // for the failure itself. Without the check, Open would go on to build a panel on an
    // environment that is not complete.
    void SetUp() override {
        AccountsTest::SetUp();
        if (HasFatalFailure()) return;
        Open();
    }
    // Kept as a void function because ASSERT macros leave by a plain return. A fatal failure here
    // counts as one of SetUp, and GoogleTest then skips the test body, so no test runs with a null
    // panel.
    void Open() {
        auto prefab = platform::Prefab::FromResources("Accounts/AccountPanel");
        ASSERT_NE(prefab, nullptr);
        panel = prefab->Instantiate(nullptr, true);
        ASSERT_NE(panel, nullptr);
        // The loading overlay is reached through static calls, not through the panel. Taking it
        // down here gives the later IsShown checks a known start.
        LoadingBar::Hide();
        Frames(1);
    }
    // Advances the app by n steps of a sixtieth of a second; Frames(5) covers about 83 ms of app
    // time. It waits for no condition, so use StepUntil where a server's answer is needed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Rt().Step(1.0 / 60);
    }
    // Reports a missing path by name and still returns the null pointer, since an ASSERT cannot be
    // used in a function with a return value. Callers use the result directly and so rely on the
    // path being there.
    platform::Object* At(const std::string& path) {
        platform::Object* o = panel->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Replaces the whole text through the inner input and sends no single key presses. The
    // registration test relies on such a change clearing the field's error.
    void Type(const std::string& field, const std::string& text) {
        At(field)->GetComponent<SmartInputField>()->Input()->SetText(text);
    }
    std::string ErrorOf(const std::string& field) {
        return At(field)->GetComponent<SmartInputField>()->ErrorText->text();
    }
    void Press(const std::string& path) { At(path)->GetComponent<platform::ui::Button>()->Press(); }
    // Both halves are checked, here and in LoginShown. If the two sections were visible together,
    // or both hidden, both helpers would return false.
    bool DetailsShown() { return At("Details")->activeSelf() && !At("LoginRegister")->activeSelf(); }
    bool LoginShown() { return !At("Details")->activeSelf() && At("LoginRegister")->activeSelf(); }
    static std::string LabelText(platform::Object& o) { return o.GetComponent<platform::ui::Label>()->text(); }

    platform::Object* panel = nullptr;
};

TEST_F(AccountScreens, ALoginWithTheTypedAddressAnnouncesItselfAndShowsTheDetails) {
    // The account has to exist on the server before the form can log in to it. It is made through
    // the store, and the logout then leaves the server's record in place.
    ASSERT_TRUE(RegisterAndLogIn("reader@example.org", "pw-123456").succeeded);
    Store::Instance()->Logout();
    // The login and logout above went through the store and not through the panel's buttons, so
    // the visible section is set by hand. The test then starts from the login form whatever the
    // panel made of them.
    At("Details")->SetActive(false);
    At("LoginRegister")->SetActive(true);
    auto* login = At("LoginRegister/Login/LoginButton")->GetComponent<LoginBtn>();
    std::vector<std::string> events;
    // Both listeners write to one list, so the comparison below checks the order of the two events
    // as well as their number.
    login->OnLogin.AddListener([&] { events.push_back("login"); });
    login->OnProcessComplete.AddListener([&] { events.push_back("complete"); });

    // An empty password sends nothing and shows nothing.
    Type("LoginRegister/Login/Email", "reader@example.org");
    Press("LoginRegister/Login/LoginButton");
    EXPECT_FALSE(LoadingBar::IsShown());
    // The absence of a result can only be checked after some time has passed. These frames give a
    // login wrongly started by the press a chance to show itself.
    Frames(5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(platform::FindObjectOfType<PopupDialog>(), nullptr);

    Type("LoginRegister/Login/Password", "pw-123456");
    Press("LoginRegister/Login/LoginButton");
    EXPECT_TRUE(LoadingBar::IsShown());
    // The wait ends as soon as the list holds something. The exact comparison after it therefore
    // also requires the completion event to follow the login event without a further wait.
    ASSERT_TRUE(StepUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"login", "complete"}));
    EXPECT_FALSE(LoadingBar::IsShown());
    EXPECT_TRUE(Store::Instance()->IsLoggedIn());
    // The scene wires the completion to the panel, which now shows the details.
    EXPECT_TRUE(DetailsShown());
    EXPECT_EQ(LabelText(*At("Details/Email")), "reader@example.org");

    // Logged out again from the details; a wrong password: the facade's dialog, no announcement.
    Press("Details/LogoutButton");
    ASSERT_TRUE(LoginShown());
    EXPECT_EQ(At("LoginRegister/Login/Email")->GetComponent<SmartInputField>()->Text(), "") << "the form emptied";
    Type("LoginRegister/Login/Email", "reader@example.org");
    Type("LoginRegister/Login/Password", "wrong-one");
    Press("LoginRegister/Login/LoginButton");
    EXPECT_TRUE(LoadingBar::IsShown());
    // A refused login fires neither event, so the overlay going down is the sign that the answer
    // has been handled.
    ASSERT_TRUE(StepUntil([&] { return !LoadingBar::IsShown(); }));
    EXPECT_NE(platform::FindObjectOfType<PopupDialog>(), nullptr);
    // The two entries are those of the successful login above; the list was not cleared in
    // between.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AccountScreens, RegistrationChecksTheFormRunsOnceAtATimeAndWorksAgainAfterAFailure) {
    const std::string form = "LoginRegister/Register/";
    Press("LoginRegister/Login/ToRegister");
    // activeInHierarchy also requires the parents to be active, so this proves the form can really
    // be seen. For the hidden login part its own flag is enough.
    ASSERT_TRUE(At("LoginRegister/Register")->activeInHierarchy());
    ASSERT_FALSE(At("LoginRegister/Login")->activeSelf());
    auto* button = At(form + "RegisterButton")->GetComponent<RegisterBtn>();
    int registered = 0;
    // A counter, not a flag, so that a second registration started by the repeated press would be
    // noticed.
    button->OnRegister.AddListener([&] { ++registered; });

    // Every field shows its own first error at once, and nothing is sent.
    Type(form + "Password", "abc");
    // One pair of texts triggers two different errors: "abc" is too short for the password field,
    // and "abd" differs from it in the last letter.
    Type(form + "PasswordAgain", "abd");
    Press(form + "RegisterButton");
    // The expected text goes through the same bidirectional conversion as the shown error, so both
    // sides are compared in display form.
    EXPECT_EQ(ErrorOf(form + "Name"), BidirectionalSupport::Fix("Unqiue"));
    EXPECT_EQ(ErrorOf(form + "Email"), BidirectionalSupport::Fix("Unqiue"));
    EXPECT_EQ(ErrorOf(form + "Password"), BidirectionalSupport::Fix("Wrong Length"));
    EXPECT_EQ(ErrorOf(form + "PasswordAgain"), BidirectionalSupport::Fix("Not same"));
    // IsClicked is the guard that makes the button ignore presses while a registration runs. It
    // must be down after a rejected form, or the corrected form could not be sent.
    EXPECT_FALSE(button->IsClicked());
    EXPECT_FALSE(LoadingBar::IsShown());

    Type(form + "Name", "Huda");
    Type(form + "Email", "huda@example.org");
    Type(form + "Password", "pw-123456");
    Type(form + "PasswordAgain", "pw-123456");
    EXPECT_EQ(ErrorOf(form + "Name"), ""); // typing cleared the errors
    Press(form + "RegisterButton");
    EXPECT_TRUE(button->IsClicked());
    Press(form + "RegisterButton"); // ignored while the first runs
    // Waits for the client's event and for the server's contact record, as neither alone shows
    // that the other has arrived.
    ASSERT_TRUE(StepUntil([&] { return registered > 0 && Accounts().Subscribers().size() == 1; }));
    // Extra frames after the first success, in which a registration started by the second press
    // could still show up in the counter.
    Frames(10);
    EXPECT_EQ(registered, 1);
    EXPECT_FALSE(button->IsClicked());
    EXPECT_EQ(Accounts().Subscribers()[0].name, "Huda");
    EXPECT_EQ(Accounts().Subscribers()[0].email, "huda@example.org");
    EXPECT_TRUE(DetailsShown());
    // The facade's copy holds the e-mail only, so the name line stays hidden.
    EXPECT_FALSE(At("Details/NameLine")->activeSelf());
    EXPECT_EQ(LabelText(*At("Details/Email")), "huda@example.org");

    // Logging out shows the login-or-register part again, its forms empty.
    Press("Details/LogoutButton");
    EXPECT_FALSE(Store::Instance()->IsLoggedIn());
    EXPECT_TRUE(LoginShown());
    for (const char* field : {"Name", "Email", "Password", "PasswordAgain"})
        EXPECT_EQ(At(form + field)->GetComponent<SmartInputField>()->Text(), "") << field;

    // The same address again fails on the server; the button works again afterwards.
    Type(form + "Name", "Huda");
    Type(form + "Email", "huda@example.org");
    Type(form + "Password", "pw-123456");
    Type(form + "PasswordAgain", "pw-123456");
    Press(form + "RegisterButton");
    EXPECT_TRUE(button->IsClicked());
    // No event is announced for a failure, so the guard's release is what the test waits for. The
    // count then has to be 1 still, from the first registration.
    ASSERT_TRUE(StepUntil([&] { return !button->IsClicked(); }));
    EXPECT_EQ(registered, 1);
    EXPECT_NE(platform::FindObjectOfType<PopupDialog>(), nullptr);
    EXPECT_FALSE(LoadingBar::IsShown());
    // The form still holds the refused values. Pressing again shows that the failure released the
    // button for real: the guard goes up once more and comes down after the second refusal.
    Press(form + "RegisterButton");
    EXPECT_TRUE(button->IsClicked());
    ASSERT_TRUE(StepUntil([&] { return !button->IsClicked(); }));
}

TEST_F(AccountScreens, TheIdLabelReadsIdAndEmailOnlyWhileLoggedIn) {
    // Makes a label with the given text, lets EmailID act on it and returns what is shown. The
    // object is inactive while it is put together, so the label already has its scene text when
    // the component first becomes active. It is destroyed before the return, so the next call
    // starts with a new one.
    auto idText = [&](const std::string& sceneText) {
        auto* o = platform::Object::Create("Id", nullptr, true);
        o->SetActive(false);
        o->AddComponent<platform::ui::Label>()->SetText(sceneText);
        o->AddComponent<EmailID>();
        o->SetActive(true);
        Frames(2);
        std::string shown = LabelText(*o);
        platform::Object::DestroyImmediate(o);
        return shown;
    };
    EXPECT_EQ(idText("logged out"), "logged out");
    ASSERT_TRUE(RegisterAndLogIn("id@example.org", "pw-123456").succeeded);
    const std::string id = Store::Instance()->Current_User().id;
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(idText(""), id + " - id@example.org");
    // Changes the store's own user object in memory, not the stored e-mail. With an empty e-mail
    // the label must drop the " - " separator too and show the id alone.
    Store::Instance()->Current_User().email.clear();
    EXPECT_EQ(idText(""), id);
}

TEST_F(AccountScreens, TheForgotPasswordDialogSendsTheTypedAddressAndCloses) {
    // The phrase table must be loaded before the dialog runs, because the toast's expected text is
    // looked up by its key at the end of this test.
    ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
    // No address typed in the login form: the dialog's input starts empty.
    Press("LoginRegister/Login/ForgotPassword");
    auto* dialog = platform::FindObjectOfType<ForgotPasswordPopupDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->EmailInputField.Get(), nullptr);
    EXPECT_EQ(dialog->EmailInputField->text(), "");
    EXPECT_TRUE(dialog->EmailInputField->isFocused());
    EXPECT_TRUE(dialog->LeftBtn->gameObject().activeSelf());
    EXPECT_TRUE(dialog->RightBtn->gameObject().activeSelf());
    // Removed at once so that the next search by type can only find the second dialog.
    platform::Object::DestroyImmediate(&dialog->gameObject());

    // With an address typed in the login form, that address is sent.
    Type("LoginRegister/Login/Email", "forgot@example.org");
    Press("LoginRegister/Login/ForgotPassword");
    dialog = platform::FindObjectOfType<ForgotPasswordPopupDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->EmailInputField->text(), "forgot@example.org");
    // The left button is the one that sends, as the overlay coming up straight after the press
    // shows.
    dialog->LeftBtn->Press();
    EXPECT_TRUE(LoadingBar::IsShown());
    Frames(1);
    EXPECT_NE(platform::FindObjectOfType<ForgotPasswordPopupDialog>(), nullptr); // the send does not close it
    // The dialog goes away once the answer has been handled. From here on the dialog pointer
    // refers to a destroyed object and must not be used.
    ASSERT_TRUE(StepUntil([&] { return platform::FindObjectOfType<ForgotPasswordPopupDialog>() == nullptr; }));
    EXPECT_FALSE(LoadingBar::IsShown());
    // Comparing the whole list also proves that the first dialog, destroyed without a press, sent
    // no request.
    EXPECT_EQ(Accounts().PasswordResets(), (std::vector<std::string>{"forgot@example.org"}));
    ASSERT_NE(Toast::Current(), nullptr) << "the parent is told the link is on its way";
    EXPECT_EQ(Toast::Current()->Message(), LocalizationManager::Phrase("PasswordResetSent", ""));
}

TEST_F(AccountScreens, ClosingTheForgotPasswordDialogDuringTheSendTakesTheOverlayDown) {
    // Opened directly with an address, without the login form, since this test is about the
    // dialog's life and not about where the address comes from.
    ForgotPasswordPopupDialog* dialog = ForgotPasswordPopupDialog::ShowDialog("late@example.org");
    ASSERT_NE(dialog, nullptr);
    dialog->Send();
    EXPECT_TRUE(LoadingBar::IsShown());
    dialog->Close(); // as the back key does
    // Two frames are stepped with no wait for the server's answer. The overlay must go down
    // because the dialog closes; otherwise it would go on covering the screen with no dialog left
    // to remove it.
    Frames(2);
    EXPECT_EQ(platform::FindObjectOfType<ForgotPasswordPopupDialog>(), nullptr);
    EXPECT_FALSE(LoadingBar::IsShown());
}

} // namespace

namespace {

TEST(EmailCheck, AcceptsEveryAddressAtOnceWithoutASuggestion) {
    for (const char* address : {"parent@example.org", "", "no-at-sign", "أحمد@مثال.com"}) {
        SCOPED_TRACE(address);
        // The three results start at values the check must change: no calls, not valid, and a
        // suggestion that is set. A callback that never ran could therefore not pass the
        // expectations below.
        int calls = 0;
        bool valid = false;
        std::optional<std::string> suggestion = "unset";
        // The callback writes to locals by reference. That holds because the routine is run to its
        // end within the same pass of the loop, while they still exist.
        platform::Routine check = EmailValidator::ValidateEmail(address, [&](bool v, std::optional<std::string> s) {
            ++calls;
            valid = v;
            suggestion = s;
        });
        // The report comes in the routine's first step, and the routine ends there.
        while (check.MoveNext()) {}
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(valid);
        EXPECT_EQ(suggestion, std::nullopt);
    }
}

} // namespace

namespace {

// The first-run landing page with its account forms: a login there finishes the first run.
TEST_F(AccountsTest, ALoginOnTheLandingPageFinishesTheFirstRunAndOpensHome) {
    // Creates the account at the server and logs out again, so that the landing page starts
    // without a user and its form has valid details to send.
    ASSERT_TRUE(RegisterAndLogIn("first@example.org", "pw-123456").succeeded);
    Store::Instance()->Logout();
    // Registers a home scene with a single object, enough for the change of scene to finish and be
    // seen by name. The registration belongs to the scene manager and outlasts the scene, hence
    // the unregister at the end.
    platform::SceneManager::RegisterBuilder("main.2.3", [](platform::Scene&) { platform::Object::Create("Home"); });
    platform::SceneManager::LoadAsync("LandingPage");
    ASSERT_TRUE(StepUntil([] { return platform::SceneManager::ActiveSceneName() == "LandingPage"; }));
    // An absolute path into the loaded scene, because this test uses the plain account fixture and
    // has no panel of its own.
    platform::Object* login = platform::Object::FindByPath("/Canvas/Account/LoginRegister/Login");
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(login->activeInHierarchy());
    login->Find("Email")->GetComponent<SmartInputField>()->Input()->SetText("first@example.org");
    login->Find("Password")->GetComponent<SmartInputField>()->Input()->SetText("pw-123456");
    login->Find("LoginButton")->GetComponent<platform::ui::Button>()->Press();
    // The scene change is the sign that the login went through. The login pointer belongs to the
    // landing page and must not be used after this.
    ASSERT_TRUE(StepUntil([] { return platform::SceneManager::ActiveSceneName() == "main.2.3"; }));
    EXPECT_TRUE(Store::Instance()->IsLoggedIn());
    // The first run counts as finished only when this flag is stored, so reaching the home scene
    // is not enough for the test.
    EXPECT_TRUE(VelmoroPrefs::GetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY));
    platform::SceneManager::UnregisterBuilder("main.2.3");
}

} // namespace
