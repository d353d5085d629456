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

} // namespace
