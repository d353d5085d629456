// The parent-account roads through the whole app against the devserver's account server, by taps
// and typed text: registration on the first-run landing page, logout and login on the settings'
// account page, the start-up refresh of the stored user, a wrong password, the forgot-password
// request, a request the server refuses for its signature, and a social sign-in through the
// devserver's stand-in of the social network.
#include "app/App.h"
#include "app/accounts/AccountPanel.h"
#include "app/accounts/ForgotPassword.h"
#include "app/accounts/InternalAuthunticationMaster.h"
#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/catalogue/TagRepository.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/forms/SmartInputField.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/foundation/startup/StartupSteps.h"
#include "app/library/home/ContentListLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Credentials.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/DemoContent.h"
#include "tools/devserver/AccountServer.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/SocialSignInServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Velmoro::Engine::Authuntication::UserAccountPanel;
using Velmoro::Engine::Repository::ContentListLoader;
using Velmoro::Engine::Repository::ContentRepository;
using Velmoro::Engine::Repository::TagRepository;
using Store = InternalAuthunticationMaster;
using e2e::AppRun;

namespace {

const std::string kSigning = "e2e-sg";
const std::string kEmail = "huda@example.org";
const std::string kPassword = "pw-123456";

// The account panel of the loaded scenes, and what it shows.
platform::Object* Panel() {
    auto* panel = platform::FindObjectOfType<UserAccountPanel>();
    return panel ? &panel->gameObject() : nullptr;
}
platform::Object* InPanel(const std::string& path) {
    platform::Object* panel = Panel();
    platform::Object* o = panel ? panel->Find(path) : nullptr;
    EXPECT_NE(o, nullptr) << path;
    return o;
}
bool DetailsShown() {
    auto* details = InPanel("Details");
    auto* login = InPanel("LoginRegister");
    return details && login && details->activeInHierarchy() && !login->activeSelf();
}
bool LoginShown() {
    auto* details = InPanel("Details");
    auto* login = InPanel("LoginRegister/Login");
    return details && login && !details->activeSelf() && login->activeInHierarchy();
}
std::string LabelText(const std::string& path) {
    auto* o = InPanel(path);
    auto* label = o ? o->GetComponent<platform::ui::Label>() : nullptr;
    return label ? label->text() : "";
}
// The open dialog that is not the forgot-password one.
PopupDialog* ErrorDialog() {
    auto* dialog = platform::FindObjectOfType<PopupDialog>();
    return dialog && !dialog->IsClosing() && !dynamic_cast<ForgotPasswordPopupDialog*>(dialog) ? dialog : nullptr;
}

class AccountRoads : public e2e::E2eTest {
protected:
    void SetUp() override {
        // The system's secure store, kept by this process across the runs as the system keeps it.
        platform::storage::Credentials::UseBackend(platform::storage::MakeMemoryCredentialBackend());
        E2eTest::SetUp();
        platform::Settings::Set("accountServerBaseUrl", server_->Origin());
        platform::Settings::Set("requestSigningString", kSigning);
        platform::Settings::Set("socialSignInOrigin", server_->Origin());
    }
    void BeforeServerStart() override {
        social_ = std::make_unique<devserver::SocialSignInServer>(*server_);
        accounts_ = std::make_unique<devserver::AccountServer>(
            *server_, devserver::AccountServer::Options{(dir_.Path() / "accounts").string(), kSigning, 1000});
        std::string error;
        ASSERT_TRUE(accounts_->Open(error)) << error;
    }
    void TearDown() override {
        E2eTest::TearDown();
        platform::storage::Credentials::UseBackend(nullptr);
    }

    // The statuses the server answered on a path, in order.
    std::vector<int> StatusesOf(const std::string& path) const {
        std::vector<int> statuses;
        for (const auto& r : server_->RequestsTo(path)) statuses.push_back(r.status);
        return statuses;
    }
    // A parent account made on the server without the screens, then logged out again.
    void MakeAccount(AppRun& app) {
        bool done = false, ok = false;
        Store::Instance()->Register(
            kEmail, kPassword, [&] { done = ok = true; }, [&](const std::vector<std::string>&) { done = true; });
        ASSERT_TRUE(app.StepUntil([&] { return done; }));
        ASSERT_TRUE(ok);
        Store::Instance()->Logout();
        server_->ClearRequests();
    }
    // A parent account on the server, then the first run up to the landing page's login form.
    void ToLandingLoginWithAnAccount(AppRun& app) {
        ASSERT_TRUE(app.InScene("LandingPage"));
        MakeAccount(app);
        if (HasFatalFailure()) return;
        ToLandingLogin(app);
    }
    // The first run up to the landing page's login form.
    void ToLandingLogin(AppRun& app) {
        ASSERT_TRUE(app.InScene("LandingPage"));
        app.Frames(3);
        ASSERT_TRUE(LoginShown());
    }

    // From anywhere to the settings' account page, with its panel shown.
    void ToSettingsAccountPage(AppRun& app) {
        Velmoro::Engine::ScenesMaster::Instance()->LoadScene(Velmoro::Engine::ScenesMaster::VelmoroScenes::Settings);
        ASSERT_TRUE(app.InScene("Settings"));
        app.Frames(3);
        ASSERT_TRUE(app.Tap(platform::Object::FindByName("AccountButton")));
        ASSERT_TRUE(app.StepUntil([] { return Panel() && Panel()->activeInHierarchy(); }, 5));
    }

    std::unique_ptr<devserver::AccountServer> accounts_;
    std::unique_ptr<devserver::SocialSignInServer> social_;
};

TEST_F(AccountRoads, RegisterOnTheLandingPageThenLogOutAndInOnSettingsThenTheNextStartRefreshesTheUser) {
    std::string id;
    {
        AppRun app(true);
        ASSERT_TRUE(app.InScene("LandingPage")) << "the first run opens the landing page";
        app.Frames(3);
        ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/ToRegister")));
        ASSERT_TRUE(InPanel("LoginRegister/Register")->activeInHierarchy());
        const std::string form = "LoginRegister/Register/";
        ASSERT_TRUE(app.TypeInto(InPanel(form + "Name"), "Huda"));
        ASSERT_TRUE(app.TypeInto(InPanel(form + "Email"), kEmail));
        ASSERT_TRUE(app.TypeInto(InPanel(form + "Password"), kPassword));
        ASSERT_TRUE(app.TypeInto(InPanel(form + "PasswordAgain"), kPassword));
        ASSERT_TRUE(app.Tap(InPanel(form + "RegisterButton")));

        ASSERT_TRUE(app.InScene("main.2.3")) << "a registration finishes the first run and opens home";
        EXPECT_TRUE(VelmoroPrefs::GetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY));
        ASSERT_TRUE(Store::Instance()->IsLoggedIn());
        id = Store::Instance()->Current_User().id;
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(StatusesOf("/api/users.json"), std::vector<int>{200});
        ASSERT_EQ(accounts_->Subscribers().size(), 1u);
        EXPECT_EQ(accounts_->Subscribers()[0].email, kEmail);
        EXPECT_EQ(accounts_->Subscribers()[0].name, "Huda");

        // The settings' account page shows the parent.
        ToSettingsAccountPage(app);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(DetailsShown());
        EXPECT_EQ(LabelText("Details/Email"), kEmail);

        // Logged out there, and in again with the same address and password.
        ASSERT_TRUE(app.Tap(InPanel("Details/LogoutButton")));
        EXPECT_FALSE(Store::Instance()->IsLoggedIn());
        ASSERT_TRUE(LoginShown());
        ASSERT_TRUE(app.TypeInto(InPanel("LoginRegister/Login/Email"), kEmail));
        ASSERT_TRUE(app.TypeInto(InPanel("LoginRegister/Login/Password"), kPassword));
        ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/LoginButton")));
        ASSERT_TRUE(app.StepUntil([] { return Store::Instance()->IsLoggedIn(); }, 10));
        app.Frames(3);
        EXPECT_EQ(StatusesOf("/api/sessions.json"), std::vector<int>{200});
        EXPECT_TRUE(DetailsShown());
        EXPECT_EQ(LabelText("Details/Email"), kEmail);
        EXPECT_EQ(Store::Instance()->Current_User().id, id);
        EXPECT_EQ(ErrorDialog(), nullptr);
    }

    // The next start: home at once, with the stored user asked for again and kept.
    server_->ClearRequests();
    {
        AppRun app(true);
        ASSERT_TRUE(app.InScene("main.2.3"));
        EXPECT_EQ(StatusesOf("/api/users/" + id + ".json"), std::vector<int>{200}) << "the start-up user query";
        EXPECT_TRUE(Store::Instance()->IsLoggedIn());
        EXPECT_EQ(Store::Instance()->Current_User().email, kEmail);
    }
}

// The sign-up form filled field after field, each one clicked in turn: every field keeps what was
// typed into it, and only the field being typed into shows its caret.
TEST_F(AccountRoads, TypingFieldAfterFieldKeepsEveryTextAndTheFocusedFieldShowsTheCaret) {
    AppRun app(true);
    ASSERT_TRUE(app.InScene("LandingPage"));
    app.Frames(3);
    ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/ToRegister")));
    const std::string form = "LoginRegister/Register/";
    const std::vector<std::pair<std::string, std::string>> fields{
        {"Name", "Huda"}, {"Email", kEmail}, {"Password", kPassword}, {"PasswordAgain", kPassword}};
    for (const auto& [name, text] : fields) {
        SCOPED_TRACE(name);
        auto* smart = InPanel(form + name)->GetComponent<SmartInputField>();
        ASSERT_TRUE(smart && smart->Input());
        // A quick click: button down and up within one frame, as a desktop mouse often gives.
        const auto point = platform::Input::ScreenPointOf(smart->Input()->gameObject());
        ASSERT_TRUE(point);
        using Kind = platform::InputEvent::Kind;
        for (Kind kind : {Kind::MouseMove, Kind::MouseDown, Kind::MouseUp})
            platform::Input::Queue(platform::InputEvent(kind, 0, *point), 1);
        app.Frames(2);
        ASSERT_TRUE(smart->Input()->isFocused());
        platform::Input::TypeText(text);
        app.Frames(2);
        EXPECT_EQ(smart->Input()->text(), text);
        for (const auto& [other, unused] : fields) {
            auto* field = InPanel(form + other)->GetComponent<SmartInputField>()->Input();
            const bool caret = field->caret() && field->caret()->activeSelf();
            EXPECT_EQ(caret, other == name) << other;
        }
    }
    for (const auto& [name, text] : fields)
        EXPECT_EQ(InPanel(form + name)->GetComponent<SmartInputField>()->Input()->text(), text) << name;
    std::filesystem::create_directories("screenshots");
    platform::RenderSystem::Current()->SaveScreenshot("screenshots/SignUp-Caret.png");
}

// A second password that does not match shows its error; the parent corrects the first password
// instead, and the next press passes: the error goes from the screen as the form submits.
TEST_F(AccountRoads, AFieldThatPassesOnTheNextPressClearsItsError) {
    AppRun app(true);
    ASSERT_TRUE(app.InScene("LandingPage"));
    app.Frames(3);
    ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/ToRegister")));
    const std::string form = "LoginRegister/Register/";
    ASSERT_TRUE(app.TypeInto(InPanel(form + "Name"), "Huda"));
    ASSERT_TRUE(app.TypeInto(InPanel(form + "Email"), kEmail));
    ASSERT_TRUE(app.TypeInto(InPanel(form + "Password"), "pw-654321"));
    ASSERT_TRUE(app.TypeInto(InPanel(form + "PasswordAgain"), kPassword));
    ASSERT_TRUE(app.Tap(InPanel(form + "RegisterButton")));
    auto* again = InPanel(form + "PasswordAgain")->GetComponent<SmartInputField>();
    ASSERT_TRUE(again->HasError()) << "the passwords differ";
    ASSERT_FALSE(again->ErrorText->text().empty());

    auto* password = InPanel(form + "Password")->GetComponent<SmartInputField>();
    password->Input()->SetText(kPassword);
    ASSERT_TRUE(app.Tap(InPanel(form + "RegisterButton")));
    EXPECT_FALSE(again->HasError());
    EXPECT_EQ(again->ErrorText->text(), "");
    EXPECT_TRUE(app.InScene("main.2.3")) << "the form submitted";
}

TEST_F(AccountRoads, AWrongPasswordShowsTheErrorDialogAndTheForgotPasswordRequestReachesTheServer) {
    AppRun app(true);
    ToLandingLoginWithAnAccount(app);
    if (HasFatalFailure()) return;

    ASSERT_TRUE(app.TypeInto(InPanel("LoginRegister/Login/Email"), kEmail));
    ASSERT_TRUE(app.TypeInto(InPanel("LoginRegister/Login/Password"), "not-the-one"));
    ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/LoginButton")));
    ASSERT_TRUE(app.StepUntil([] { return ErrorDialog() != nullptr; }, 10)) << "the error dialog";
    EXPECT_FALSE(ErrorDialog()->IsEmpty()) << "made from its template";
    EXPECT_EQ(server_->RequestsTo("/api/sessions.json").size(), 1u);
    EXPECT_FALSE(Store::Instance()->IsLoggedIn());
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "LandingPage") << "the first run goes on";
    ErrorDialog()->Close();
    app.Frames(3);

    // The forgot-password dialog takes the typed address; its send reaches the server.
    ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/ForgotPassword")));
    auto* dialog = platform::FindObjectOfType<ForgotPasswordPopupDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->EmailInputField->text(), kEmail);
    ASSERT_TRUE(app.Tap(&dialog->LeftBtn->gameObject()));
    ASSERT_TRUE(app.StepUntil([] { return platform::FindObjectOfType<ForgotPasswordPopupDialog>() == nullptr; }, 10));
    EXPECT_EQ(StatusesOf("/api/users/password.json"), std::vector<int>{200});
    EXPECT_EQ(accounts_->PasswordResets(), std::vector<std::string>{kEmail});
}

TEST_F(AccountRoads, ARequestWithAWrongSignatureIsRefusedAndTheAppShowsItsErrorDialog) {
    AppRun app(true);
    ToLandingLoginWithAnAccount(app);
    if (HasFatalFailure()) return;

    platform::Settings::Set("requestSigningString", "not-the-server-s");
    ASSERT_TRUE(app.TypeInto(InPanel("LoginRegister/Login/Email"), kEmail));
    ASSERT_TRUE(app.TypeInto(InPanel("LoginRegister/Login/Password"), kPassword));
    ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/LoginButton")));
    ASSERT_TRUE(app.StepUntil([] { return ErrorDialog() != nullptr; }, 10)) << "the error dialog";
    EXPECT_EQ(StatusesOf("/api/sessions.json"), std::vector<int>{401});
    EXPECT_FALSE(Store::Instance()->IsLoggedIn());
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "LandingPage");
}

TEST_F(AccountRoads, ASocialSignInOnTheLandingPageOpensHomeAndTheSettingsLogoutSignsOutOfTheNetwork) {
    platform::LogCapture log;
    AppRun app(true);
    ToLandingLogin(app);
    if (HasFatalFailure()) return;

    // The parent declines at the network first: the landing page stays, nobody is signed in.
    social_->SetDeclining(true);
    ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/SocialLogin")));
    ASSERT_TRUE(app.StepUntil([&] { return social_->Scopes().size() == 1; }, 10));
    app.Frames(10);
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "LandingPage");
    EXPECT_FALSE(Store::Instance()->IsLoggedIn());
    EXPECT_TRUE(server_->RequestsTo("/api/users.json").empty());
    EXPECT_EQ(ErrorDialog(), nullptr);

    // Accepted: the account server signs the profile in and the first run ends at home.
    social_->SetDeclining(false);
    ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/SocialLogin")));
    ASSERT_TRUE(app.InScene("main.2.3")) << "a social sign-in finishes the first run and opens home";
    EXPECT_EQ(social_->Scopes(), (std::vector<std::string>{"public_profile,email", "public_profile,email"}));
    EXPECT_TRUE(VelmoroPrefs::GetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY));
    ASSERT_TRUE(Store::Instance()->IsLoggedIn());
    const devserver::SocialSignInServer::Profile parent;
    EXPECT_EQ(Store::Instance()->Current_User().name, parent.name);
    EXPECT_EQ(StatusesOf("/api/users.json"), std::vector<int>{200});
    ASSERT_TRUE(app.StepUntil([&] { return accounts_->Subscribers().size() == 1; }, 10));
    EXPECT_EQ(accounts_->Subscribers()[0].provider, "facebook");
    EXPECT_EQ(accounts_->Subscribers()[0].email, parent.email);
    EXPECT_EQ(accounts_->Subscribers()[0].userId, Store::Instance()->Current_User().id)
        << "signed by the account just signed in";
    EXPECT_EQ(social_->LiveSessions(), 1u);
    const std::string accountToken = Store::Instance()->Current_User().token;
    ASSERT_FALSE(accountToken.empty());

    // The settings show the parent; logging out there also signs out of the network.
    ToSettingsAccountPage(app);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(DetailsShown());
    EXPECT_EQ(LabelText("Details/Email"), parent.email);
    ASSERT_TRUE(app.Tap(InPanel("Details/LogoutButton")));
    EXPECT_FALSE(Store::Instance()->IsLoggedIn());
    ASSERT_TRUE(app.StepUntil([&] { return social_->SignOuts() == 1; }, 10));
    EXPECT_EQ(social_->LiveSessions(), 0u);
    EXPECT_TRUE(LoginShown());

    // Neither the network's token nor the account's appears in any line of the whole road.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("Bearer"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(accountToken), std::string::npos) << line.text;
        EXPECT_FALSE(platform::testing::HasHexRun(line.text, 32)) << line.text;
    }
}

// A press that comes again while the request of the first still runs starts nothing more; and a
// social sign-in the account server refuses sends no contact record.
TEST_F(AccountRoads, APressWhileItsRequestRunsIsIgnoredAndARefusedSignInSendsNoContactRecord) {
    AppRun app(true);
    ToLandingLoginWithAnAccount(app);
    if (HasFatalFailure()) return;
    // The network accepts, the account server refuses the account.
    server_->AddRule({"/api/users.json", 500});
    ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/SocialLogin")));
    ASSERT_TRUE(app.StepUntil([&] { return !server_->RequestsTo("/api/users.json").empty(); }, 10));
    app.StepUntil([] { return false; }, 1.0);
    EXPECT_FALSE(Store::Instance()->IsLoggedIn());
    EXPECT_TRUE(server_->RequestsTo("/api/subscribers.json").empty()) << "no contact record for a failed sign-in";
    EXPECT_TRUE(accounts_->Subscribers().empty());
    server_->ClearRules();
    server_->ClearRequests();

    ASSERT_TRUE(app.TypeInto(InPanel("LoginRegister/Login/Email"), kEmail));
    ASSERT_TRUE(app.TypeInto(InPanel("LoginRegister/Login/Password"), kPassword));
    auto* login = InPanel("LoginRegister/Login/LoginButton")->GetComponent<platform::ui::Button>();
    ASSERT_NE(login, nullptr);
    // Two presses before the first answer (a double click, or the return key and a click).
    login->onClick.Invoke();
    login->onClick.Invoke();
    ASSERT_TRUE(app.StepUntil([] { return Store::Instance()->IsLoggedIn(); }, 10));
    app.StepUntil([] { return false; }, 0.5);
    EXPECT_EQ(StatusesOf("/api/sessions.json"), std::vector<int>{200}) << "one login";
}

// On the settings' account page: a parent registers with the form, logs out, and another signs in
// through the social network. After the logout the forms hold nothing of the first parent, and
// the details and the id line show the second.
TEST_F(AccountRoads, AfterALogoutTheFormsAreEmptyAndTheNextParentSeesTheirOwnAccount) {
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.InScene("main.2.3"));
    ToSettingsAccountPage(app);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(LoginShown());
    ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/ToRegister")));
    const std::string form = "LoginRegister/Register/";
    ASSERT_TRUE(app.TypeInto(InPanel(form + "Name"), "Huda"));
    ASSERT_TRUE(app.TypeInto(InPanel(form + "Email"), kEmail));
    ASSERT_TRUE(app.TypeInto(InPanel(form + "Password"), kPassword));
    ASSERT_TRUE(app.TypeInto(InPanel(form + "PasswordAgain"), kPassword));
    ASSERT_TRUE(app.Tap(InPanel(form + "RegisterButton")));
    ASSERT_TRUE(app.StepUntil([] { return Store::Instance()->IsLoggedIn() && DetailsShown(); }, 10));
    const std::string first = Store::Instance()->Current_User().id;
    EXPECT_EQ(LabelText("Details/Id"), first + " - " + kEmail);

    ASSERT_TRUE(app.Tap(InPanel("Details/LogoutButton")));
    ASSERT_FALSE(Store::Instance()->IsLoggedIn());
    for (const char* field : {"Register/Name", "Register/Email", "Register/Password", "Register/PasswordAgain",
                              "Login/Email", "Login/Password"})
        EXPECT_EQ(InPanel(std::string("LoginRegister/") + field)->GetComponent<SmartInputField>()->Input()->text(), "")
            << field;

    ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Register/ToLogin")));
    ASSERT_TRUE(LoginShown());
    ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/SocialLogin")));
    ASSERT_TRUE(app.StepUntil([] { return Store::Instance()->IsLoggedIn() && DetailsShown(); }, 10));
    app.Frames(3);
    const devserver::SocialSignInServer::Profile parent;
    const std::string second = Store::Instance()->Current_User().id;
    ASSERT_NE(second, first);
    EXPECT_EQ(LabelText("Details/Email"), parent.email);
    EXPECT_EQ(LabelText("Details/Id"), second + " - " + parent.email) << "the parent signed in now";
}

// Where no secret service answers, the parent who logged in is still logged in at the next start:
// the token waits in the data folder, in a file only this user can read.
TEST_F(AccountRoads, WithoutASecretServiceTheParentStaysLoggedInAcrossARestart) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string keep = bus ? bus : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    platform::storage::Credentials::UseBackend(nullptr);
    std::string id;
    {
        AppRun app(true);
        ToLandingLoginWithAnAccount(app);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(app.TypeInto(InPanel("LoginRegister/Login/Email"), kEmail));
        ASSERT_TRUE(app.TypeInto(InPanel("LoginRegister/Login/Password"), kPassword));
        ASSERT_TRUE(app.Tap(InPanel("LoginRegister/Login/LoginButton")));
        ASSERT_TRUE(app.InScene("main.2.3"));
        ASSERT_TRUE(Store::Instance()->IsLoggedIn());
        id = Store::Instance()->Current_User().id;
    }
    const auto file = std::filesystem::path(platform::storage::UserOnlyCredentialsFile());
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A new process chooses its store again.
    platform::storage::Credentials::UseBackend(nullptr);
    server_->ClearRequests();
    {
        AppRun app(true);
        ASSERT_TRUE(app.InScene("main.2.3"));
        EXPECT_TRUE(Store::Instance()->IsLoggedIn()) << "still logged in";
        EXPECT_EQ(Store::Instance()->Current_User().id, id);
        EXPECT_EQ(StatusesOf("/api/users/" + id + ".json"), std::vector<int>{200});
    }
    if (bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
}

} // namespace
