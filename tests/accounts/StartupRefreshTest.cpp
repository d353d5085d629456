// The account's start-up steps as the composition root wires them: the stored account prepared,
// the user query on the splash keeping the active flag or logging out, and a whole session whose
// logs and files hold no secret.
#include "AccountsTestSupport.h"

#include "app/App.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/StartupSteps.h"

using namespace accountstest;
using platform::storage::Credentials;
using platform::storage::Preferences;
using Store = InternalAuthunticationMaster;

namespace {

// Runs the start-up steps that App::Install puts in place, on top of the accounts fixture, so the
// tests reach the account through the same step functions as the app.
class Startup : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // Clears steps left by earlier tests before the app installs its own.
        StartupSteps::Reset();
        App::Install();
    }
    void TearDown() override {
        // The steps are global, so they are taken out again before the fixture they work on goes
        // away.
        StartupSteps::Reset();
        AccountsTest::TearDown();
    }
    // Runs the refresh step on a stand-in for the splash.
    void Refresh() {
        platform::Object* splash = platform::Object::Create("Splash");
        auto* owner = splash->AddComponent<platform::Component>();
        // The step returns a routine and does not run by itself; the owner component starts it,
        // and the handle tells when it has finished.
        platform::RoutineHandle handle = owner->StartRoutine(StartupSteps::Current().RefreshUser(*owner));
        ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); }));
    }
};

// An id without a token counts as no account. The age is stored beside it to show that the
// clearing covers the other account keys as well.
TEST_F(Startup, AccountInitClearsAHalfStoredAccount) {
    Preferences::SetString(Store::USER_ID_KEY, "5");
    Preferences::SetInt(Store::USER_AGE_KEY, 4);
    StartupSteps::Run(StartupSteps::Current().AccountInit);
    EXPECT_FALSE(Preferences::HasKey(Store::USER_ID_KEY));
    EXPECT_FALSE(Preferences::HasKey(Store::USER_AGE_KEY));
    EXPECT_FALSE(StartupSteps::Current().IsLoggedIn());
}

TEST_F(Startup, TheRefreshKeepsTheServersActiveFlagOrLogsOut) {
    ASSERT_TRUE(RegisterAndLogIn("kid@example.org", "pw").succeeded);
    // Set against the server's value, so the true found after the refresh must have come from the
    // answer.
    Store::Instance()->SetActiveStatus(false);
    ASSERT_TRUE(StartupSteps::Current().IsLoggedIn());
    Refresh();
    EXPECT_TRUE(StartupSteps::Current().IsLoggedIn());
    EXPECT_TRUE(VelmoroPrefs::GetBool(Store::USER_IS_ACTIVE_KEY));
    EXPECT_TRUE(Store::Instance()->Current_User().isActive);
    // Kept in a local because each round below starts by logging out, which clears the stored one.
    const std::string id = Store::Instance()->Current_User().id;

    // Any answer without a user logs the parent out.
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    for (const Case& c : {Case{"unknown user", 404, R"({"error":"no such user"})"},
                          Case{"token refused", 401, R"({"error":"unauthorised"})"}, Case{"server down", 503, "busy"},
                          Case{"no user in the answer", 200, "{}"}}) {
        SCOPED_TRACE(c.name);
        // Each round starts from nothing and stores a login by hand, as the round before has
        // logged the parent out.
        Store::Instance()->Logout();
        StoreLogin("tok", id);
        // Stands for the rest of the account's data, which must go along with the token.
        Preferences::SetInt(Store::USER_AGE_KEY, 5);
        UseScriptedServer(c.status, c.body);
        Refresh();
        EXPECT_FALSE(StartupSteps::Current().IsLoggedIn());
        EXPECT_FALSE(Preferences::HasKey(Store::USER_AGE_KEY));
        EXPECT_EQ(Credentials::Get(Store::USER_TOKEN_KEY), "");
    }
}

// A token is good for its own user's query only. The refresh then treats the 401 like any other
// answer without a user.
TEST_F(Startup, AForeignTokenIsRefusedByTheServerAndLogsOut) {
    ASSERT_TRUE(RegisterAndLogIn("one@example.org", "pw").succeeded);
    // Read before the logout, which would clear it.
    const std::string firstId = Store::Instance()->Current_User().id;
    Store::Instance()->Logout();
    ASSERT_TRUE(RegisterAndLogIn("two@example.org", "pw").succeeded);
    // The second user's token with the first user's id.
    const std::string secondToken = Store::Instance()->Current_User().token;
    Store::Instance()->Logout();
    StoreLogin(secondToken, firstId);
    Refresh();
    EXPECT_FALSE(StartupSteps::Current().IsLoggedIn());
    // The path holds the first user's id, and the last request on it is the refresh. Its status
    // shows that the server refused the token, and that the logout had no other cause.
    const auto queries = Server().RequestsTo("/api/users/" + firstId + ".json");
    ASSERT_FALSE(queries.empty());
    EXPECT_EQ(queries.back().status, 401);
}

// Takes one parent through registration, login, refresh, contact record, password reset and a
// failed query, then searches the log and the app's files for each secret used on the way.
TEST_F(Startup, AWholeSessionLeavesNoSecretInTheLogsOrTheAppsFiles) {
    platform::LogCapture log;
    // Unusual enough that a match in a log line or a file cannot be chance.
    const std::string password = "Pw-of-the-parent-91";
    ASSERT_TRUE(RegisterAndLogIn("whole@example.org", password).succeeded);
    Store::Instance()->Logout();
    auto login = Await([&](auto ok, auto fail) {
        Store::Instance()->Login("whole@example.org", password, std::move(ok), std::move(fail));
    });
    ASSERT_TRUE(login.succeeded);
    // The token of this login is the one the requests below use. It is read now because the
    // failing refresh further down logs the parent out.
    const std::string token = Store::Instance()->Current_User().token;
    Refresh();
    const std::string id = Store::Instance()->Current_User().id;
    // A separate copy, so the record to send doesn't depend on the stored user.
    auto contact = std::make_shared<User>(Store::Instance()->Current_User());
    Run(APIMaster::Instance()->RegisterEmail(contact, "email"));
    Run(APIMaster::SendForgetPasswordEmail("whole@example.org"));
    // A failing user query logs its URL too.
    UseScriptedServer(500, R"({"error":"boom"})");
    Refresh();
    // Makes sure the failure was really logged; without such a line the search for its secret
    // would pass without testing anything.
    ASSERT_TRUE(log.Contains("Request failed (status:500"));

    // The password, the token and the signing key come first; the loops add the secret parameter
    // of each request to either server, since the failing query went to the scripted one.
    std::vector<std::string> secrets{password, token, kSigning};
    for (const auto& request : Server().Requests())
        for (const auto& [name, value] : request.params)
            if (name == "secret") secrets.push_back(value);
    for (const auto& request : Scripted().Requests())
        for (const auto& [name, value] : request.params)
            if (name == "secret") secrets.push_back(value);
    // Three entries are fixed, so more than six means at least four signed requests were
    // collected. It stops the test from passing on an almost empty list.
    ASSERT_GT(secrets.size(), 6u);
    const std::string files = AppFileBytes();
    for (const std::string& secret : secrets) {
        // An empty string is found at position 0 of any text, so it would make every search below
        // fail and hide the real cause.
        ASSERT_FALSE(secret.empty());
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        EXPECT_EQ(files.find(secret), std::string::npos) << "a secret is in the app's files";
    }
    EXPECT_EQ(Accounts().PasswordResets(), (std::vector<std::string>{"whole@example.org"}));
    ASSERT_EQ(Accounts().Subscribers().size(), 1u);
    // Signed with the token and carrying the header, the record was taken as the user's.
    EXPECT_EQ(Accounts().Subscribers()[0].userId, id);
}

} // namespace
