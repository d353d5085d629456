// Social sign-in: the button of the account panel over a recording social client and the devserver's
// account server (success, a cancel, a profile that cannot be used, the server refusing), the
// facade's logout signing out of the network, and the desktop client against the devserver's
// stand-in of the social network.
#include "AccountsTestSupport.h"

#include "app/accounts/AccountPanel.h"
#include "app/accounts/AuthunticationMaster.h"
#include "app/accounts/SocialMediaRegistrationButton.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "platform/core/Prefab.h"
#include "platform/services/RecordingSocialSignIn.h"
#include "platform/ui/Widgets.h"
#include "tools/devserver/SocialSignInServer.h"

#include <optional>

using namespace accountstest;
using platform::services::RecordingSocialSignIn;
using platform::services::SocialAnswer;
using Velmoro::Engine::Authuntication::AuthunticationMaster;
using Store = InternalAuthunticationMaster;
using SignIn = RecordingSocialSignIn::SignInOutcome;

namespace {

// The nested location has an id of its own, 9, so a reader that picked up the wrong id would not
// give fb-77.
const char* const kProfile =
    R"({"id":"fb-77","name":"Huda","email":"huda@example.org","location":{"id":"9","name":"Amman"}})";

// Puts the real account panel on a recording social client and counts the button's success
// announcements. Tests script the client's answers first, then press the button and step frames
// until the outcome shows.
class SocialButton : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the set-up would go on with a broken fixture.
        if (HasFatalFailure()) return;
        // Created before the panel is instantiated, so the client that the panel or button starts
        // is this recording one.
        social = std::make_unique<RecordingSocialSignIn>();
        auto prefab = platform::Prefab::FromResources("Accounts/AccountPanel");
        ASSERT_NE(prefab, nullptr);
        panel = prefab->Instantiate(nullptr, true);
        ASSERT_NE(panel, nullptr);
        // Takes down any overlay left from the set-up, so that one seen after a press belongs to
        // the press.
        LoadingBar::Hide();
        // The new panel gets one frame before its button is looked up.
        Rt().Step(1.0 / 60);
        platform::Object* object = panel->Find("LoginRegister/Login/SocialLogin");
        ASSERT_NE(object, nullptr);
        button = object->GetComponent<SocialMediaRegistrationButton>();
        ASSERT_NE(button, nullptr);
        button->OnLoginSuccess.AddListener([this] { ++successes; });
    }
    void TearDown() override {
        // The recording client goes before the base fixture takes down what the panel runs in.
        social.reset();
        AccountsTest::TearDown();
    }
    // Goes through the Button component, so the click wiring of the prefab is tested along with
    // the sign-in.
    void Press() { button->GetComponent<platform::ui::Button>()->Press(); }

    std::unique_ptr<RecordingSocialSignIn> social;
    // Plain pointers into the instantiated panel, valid after a successful SetUp; the fixture
    // doesn't own them.
    platform::Object* panel = nullptr;
    SocialMediaRegistrationButton* button = nullptr;
    int successes = 0;
};

// Follows one sign-in all the way: permissions, profile query, account server, stored user,
// contact record and finally the panel's switch from the login form to the details.
TEST_F(SocialButton, ASignInReadsTheProfileSignsTheParentInAndAnnouncesIt) {
    EXPECT_TRUE(platform::services::SocialClient::Current().IsInitialized()) << "started by the panel or the button";
    // Set before the press, since the query follows the sign-in without another chance to script
    // it. The fields are success, text and error.
    social->AnswerGet({true, kProfile, {}});
    Press();
    EXPECT_TRUE(LoadingBar::IsShown());
    // The announcement and the contact record arrive independently, so both are awaited before
    // either is checked.
    ASSERT_TRUE(StepUntil([&] { return successes == 1 && Accounts().Subscribers().size() == 1; }));
    EXPECT_FALSE(LoadingBar::IsShown());

    // Only the profile and the e-mail are asked for, then the profile query.
    ASSERT_EQ(social->Calls().size(), 2u);
    EXPECT_EQ(social->Calls()[0].permissions, (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_EQ(social->Calls()[1].path, "/me?fields=email,name,location");

    // The account server was asked for the network's id and the profile's address.
    const auto sent = Server().RequestsTo("/api/users.json");
    ASSERT_EQ(sent.size(), 1u);
    auto param = [&](const char* name) {
        auto it = sent[0].params.find(name);
        return it == sent[0].params.end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(param("auth[provider]"), "facebook");
    EXPECT_EQ(param("auth[uid]"), "fb-77");
    EXPECT_EQ(param("user[email]"), "huda@example.org");
    ASSERT_TRUE(Store::Instance()->IsLoggedIn());
    EXPECT_EQ(Store::Instance()->Current_User().name, "Huda");
    const auto record = Accounts().Subscribers()[0];
    EXPECT_EQ(record.provider, "facebook");
    EXPECT_EQ(record.name, "Huda");
    // Taken from the name inside the profile's location, not from the whole location object.
    EXPECT_EQ(record.address, "Amman");
    // The panel shows the account now, as the template wires the announcement.
    EXPECT_TRUE(panel->Find("Details")->activeSelf());
    EXPECT_FALSE(panel->Find("LoginRegister")->activeSelf());
    EXPECT_EQ(platform::FindObjectOfType<PopupDialog>(), nullptr);
}

// Runs eight failures through one panel. The first five stop on the client's side, before the
// account server is asked; the last three get an answer from a scripted server. They share a
// button, so each round must end with nobody signed in.
TEST_F(SocialButton, ACancelOrAnUnusableProfileOrARefusalSignsNobodyInAndLeavesNoOverlay) {
    struct Case {
        const char* name;
        SignIn outcome;
        SocialAnswer profile;
        std::optional<ScriptedAnswer> server; // the account server's answer (the real one when unset)
        // Null where no particular log line is expected.
        const char* logged;
    } cases[] = {
        {"cancelled", SignIn::Cancelled, {true, kProfile, {}}, {}, "User cancelled login"},
        {"sign-in failed", SignIn::Failed, {true, kProfile, {}}, {}, "User cancelled login"},
        {"profile query failed", SignIn::SignedIn, {false, {}, "status 500"}, {}, "social profile could not be read"},
        {"profile unreadable", SignIn::SignedIn, {true, "<html>", {}}, {}, "social profile could not be read"},
        {"profile without id", SignIn::SignedIn, {true, R"({"name":"Huda"})", {}}, {}, "social profile could not be"},
        {"server refuses", SignIn::SignedIn, {true, kProfile, {}}, ScriptedAnswer{401, "{}"}, nullptr},
        {"server fails", SignIn::SignedIn, {true, kProfile, {}}, ScriptedAnswer{500, "{}"}, nullptr},
        {"answer without token",
         SignIn::SignedIn,
         {true, kProfile, {}},
         ScriptedAnswer{200, R"({"user":{"id":3}})"},
         "_Register Failed"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new capture per case, so a line logged by an earlier case cannot satisfy this one: the
        // first two share a text, and so do the next two.
        platform::LogCapture log;
        social->AnswerSignIn(k.outcome);
        social->AnswerGet(k.profile);
        if (k.server) UseScriptedServer(k.server->status, k.server->body);
        else UseAccountServer();
        // Requests of earlier scripted cases would otherwise end the wait below before this press
        // had reached the server.
        Scripted().ClearRequests();
        Press();
        // A case has a scripted answer exactly when the profile is good enough to be sent on, so
        // its presence tells how far the press should get.
        const bool reachesServer = k.server.has_value();
        // A cancel never shows the overlay; a profile that cannot be used takes it down at once.
        if (!reachesServer) {
            // Checked without stepping a frame, since these failures are settled within the press
            // itself.
            EXPECT_FALSE(LoadingBar::IsShown());
        }
        // A hidden overlay alone would not prove that a server case got anywhere, so the request
        // is required as well. Cases that stop earlier need just the overlay down.
        ASSERT_TRUE(StepUntil([&] {
            return !LoadingBar::IsShown() && (!reachesServer || !Scripted().RequestsTo("/api/users.json").empty());
        }));
        // One more frame gives a late announcement or dialog the chance to appear before the
        // checks that there is none.
        Rt().Step(1.0 / 60);
        EXPECT_EQ(successes, 0);
        EXPECT_FALSE(Store::Instance()->IsLoggedIn());
        EXPECT_EQ(platform::FindObjectOfType<PopupDialog>(), nullptr) << "a social failure shows no dialog";
        if (k.logged) {
            EXPECT_TRUE(log.Contains(k.logged));
        }
        // The calls pile up over the cases, so the last one decides: Get when the profile was
        // queried, the sign-in itself after a cancel or a failed sign-in.
        const bool queried = !social->Calls().empty() && social->Calls().back().operation == "Get";
        EXPECT_EQ(queried, k.outcome == SignIn::SignedIn);
        EXPECT_TRUE(panel->Find("LoginRegister")->activeSelf());
        // Several cases sign in to the network and fail afterwards; this clears that state for the
        // next one.
        social->SetSignedIn(false);
    }
}

// The facade's Logout and its Init both end the network's session, but only if there is one. The
// operations add up over the test, so each expected list includes the calls before it.
TEST_F(SocialButton, LoggingOutSignsOutOfTheNetworkOnlyWhenAParentIsSignedInThere) {
    // The account comes from an e-mail registration, so the network's sign-out depends on the
    // network's own state and not on how the parent logged in.
    ASSERT_TRUE(RegisterAndLogIn("out@example.org", "pw-123456").succeeded);
    social->SetSignedIn(true);
    AuthunticationMaster::Instance()->Logout();
    EXPECT_EQ(social->Operations(), (std::vector<std::string>{"LogOut"}));
    EXPECT_FALSE(social->IsSignedIn());
    EXPECT_FALSE(Store::Instance()->IsLoggedIn());
    AuthunticationMaster::Instance()->Logout();
    EXPECT_EQ(social->Operations().size(), 1u) << "nobody signed in there: nothing to sign out of";

    // A half-stored account (an id without a token) at start-up: logged out and signed out.
    platform::storage::Preferences::SetString(Store::USER_ID_KEY, "12");
    // The first logout cleared this flag, and without it Init would find nothing to sign out of.
    social->SetSignedIn(true);
    AuthunticationMaster::Instance()->Init();
    EXPECT_EQ(social->Operations(), (std::vector<std::string>{"LogOut", "LogOut"}));
    EXPECT_FALSE(Store::Instance()->IsLoggedIn());
}

// Switches the one button between channels. Neither channel may reach the social client, the
// account server or the overlay.
TEST_F(SocialButton, TheSecondNetworkLogsItsFailureAndTheThirdDoesNothing) {
    platform::LogCapture log;
    button->SocialChannel = SocialMedia::Twitter;
    Press();
    // The level is checked too, and the message is logged with code 0 and whatever follows msg=.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "code=0 msg="));
    button->SocialChannel = SocialMedia::Google;
    // Drops the warning of the previous press, so the empty log below speaks for the third network
    // alone.
    log.Clear();
    Press();
    EXPECT_TRUE(log.Lines().empty());
    // A frame passes first, so work put off to the next update would show in the checks below.
    Rt().Step(1.0 / 60);
    EXPECT_TRUE(social->Calls().empty());
    EXPECT_FALSE(LoadingBar::IsShown());
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(Server().RequestsTo("/api/users.json").empty());
}

// The desktop client against the devserver's stand-in of the social network.
class DesktopSocial : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{"", 0});
        // Built on the server by reference, so it needs the server to exist, and it is in place
        // before requests can arrive.
        network = std::make_unique<devserver::SocialSignInServer>(*server);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        // Set after a successful start, when the server's origin can be used by the clients the
        // tests create.
        platform::Settings::Set("socialSignInOrigin", server->Origin() + "/");
    }
    void TearDown() override {
        server->Stop();
        // The settings are global. Clearing them and loading the defaults again keeps the origin
        // of a stopped server from reaching later tests.
        platform::Settings::Reset();
        platform::Settings::LoadDefaults();
    }
    // This fixture steps no runtime, so the HTTP callbacks run only while this loop pumps them.
    // The condition is tested before the clock, so one already met returns true without pumping.
    // After 20 seconds it returns false, which the caller has to check.
    bool PumpUntil(const std::function<bool()>& pred) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            platform::net::Http::Pump();
            // Yields for a millisecond so that waiting doesn't keep a core busy.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Turns the callback into a return value. A timeout is reported here and gives an empty
    // optional, so callers assert has_value before reading it.
    std::optional<platform::services::SocialSignInResult> SignIn(platform::services::DesktopSocialSignIn& client) {
        std::optional<platform::services::SocialSignInResult> result;
        client.LogInWithReadPermissions({"public_profile", "email"}, [&](const auto& r) { result = r; });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        return result;
    }
    SocialAnswer Get(platform::services::DesktopSocialSignIn& client, const std::string& path) {
        std::optional<SocialAnswer> answer;
        client.Get(path, [&](const SocialAnswer& a) { answer = a; });
        EXPECT_TRUE(PumpUntil([&] { return answer.has_value(); }));
        // After a timeout, already reported above, a default answer is returned, so the empty
        // optional is not dereferenced.
        return answer.value_or(SocialAnswer{});
    }

    // Declared before network and therefore destroyed after it, as network refers to it.
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<devserver::SocialSignInServer> network;
};

// Goes through sign-in, profile and sign-out on real HTTP requests, then searches everything
// logged in between for traces of the token.
TEST_F(DesktopSocial, SignsInReadsTheProfileAndSignsOutWithoutLeavingTheTokenInTheLogs) {
    // Opened before the client exists, so what it logs from its construction on is covered.
    platform::LogCapture log;
    platform::services::DesktopSocialSignIn client;
    const auto result = SignIn(client);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->cancelled);
    EXPECT_EQ(result->error, "");
    ASSERT_TRUE(client.IsSignedIn());
    // The two permissions arrive as one scope string joined by a comma, hence one entry and not
    // two.
    EXPECT_EQ(network->Scopes(), (std::vector<std::string>{"public_profile,email"}));

    const SocialAnswer profile = Get(client, SocialMediaRegistrationButton::kProfileQuery);
    ASSERT_TRUE(profile.ok) << profile.error;
    const auto read = SocialProfileData::Read(profile.text);
    ASSERT_TRUE(read.has_value());
    const devserver::SocialSignInServer::Profile expected;
    EXPECT_EQ(read->id, expected.id);
    EXPECT_EQ(read->name, expected.name);
    EXPECT_EQ(read->email, expected.email);
    EXPECT_EQ(read->location.name, expected.location);

    client.LogOut();
    EXPECT_FALSE(client.IsSignedIn());
    // The client counts as signed out at once, but the server hears of it through a request that
    // still has to be pumped.
    ASSERT_TRUE(PumpUntil([&] { return network->SignOuts() == 1; }));
    EXPECT_EQ(network->LiveSessions(), 0u);
    // The callback still runs after a sign-out, with a failed answer; otherwise Get would wait
    // until its time limit.
    EXPECT_FALSE(Get(client, "/me?fields=name").ok) << "signed out: nothing to ask";

    // No line names the header or carries a token-like run of hex digits.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("Bearer"), std::string::npos) << line.text;
        EXPECT_FALSE(platform::testing::HasHexRun(line.text, 32)) << line.text;
    }
}

// Three sign-ins on one client: declined, overtaken by a sign-out, and granted with fewer
// permissions.
TEST_F(DesktopSocial, ADeclineIsACancelAndASignOutDuringTheSignInLeavesNoSession) {
    platform::services::DesktopSocialSignIn client;
    network->SetDeclining(true);
    auto result = SignIn(client);
    ASSERT_TRUE(result.has_value());
    // A decline comes back as a cancel in the result, so the caller still gets its callback.
    EXPECT_TRUE(result->cancelled);
    EXPECT_FALSE(client.IsSignedIn());

    network->SetDeclining(false);
    std::optional<platform::services::SocialSignInResult> late;
    client.LogInWithReadPermissions({"public_profile"}, [&](const auto& r) { late = r; });
    // Called before anything is pumped, so the sign-in is certainly still pending when the
    // sign-out happens.
    client.LogOut();
    ASSERT_TRUE(PumpUntil([&] { return late.has_value(); }));
    // The pending callback is not dropped: it runs with an error, which lets a caller waiting on
    // it finish.
    EXPECT_FALSE(late->error.empty());
    EXPECT_FALSE(client.IsSignedIn()) << "the answer came after the sign-out";

    // The stand-in gives the e-mail only with the permission that grants it.
    result = std::nullopt;
    client.LogInWithReadPermissions({"public_profile"}, [&](const auto& r) { result = r; });
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(client.IsSignedIn());
    const auto read = SocialProfileData::Read(Get(client, SocialMediaRegistrationButton::kProfileQuery).text);
    ASSERT_TRUE(read.has_value());
    // A permission that was not granted leaves the field empty; the profile stays readable and
    // still has its id.
    EXPECT_EQ(read->email, "");
    EXPECT_FALSE(read->id.empty());
}

// Covers the reader without a client. The numeric id 12345 becomes the text "12345", and a
// location that is plain text instead of an object gives an empty name. A profile without an id is
// still readable, so turning it down is left to the sign-in. Arrays, cut-off JSON and empty text
// give no value.
TEST(SocialProfile, ReadsTextsAndNumbersByNameAndRefusesWhatIsNotAnObject) {
    struct Case {
        const char* text;
        bool readable;
        const char* id;
        const char* location;
    } cases[] = {
        {kProfile, true, "fb-77", "Amman"},    {R"({"id":12345,"location":"somewhere"})", true, "12345", ""},
        {R"({"name":"no id"})", true, "", ""}, {"[1,2]", false, "", ""},
        {"{\"id\":", false, "", ""},           {"", false, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const auto read = SocialProfileData::Read(k.text);
        ASSERT_EQ(read.has_value(), k.readable);
        // For unreadable text the missing value is the whole result, and there are no fields to
        // compare.
        if (!read) continue;
        EXPECT_EQ(read->id, k.id);
        EXPECT_EQ(read->location.name, k.location);
    }
}

} // namespace
