// The current-user store: what is stored where, the three account operations with their events
// and failures, and logout.
#include "AccountsTestSupport.h"

#include "app/foundation/prefs/VelmoroPrefs.h"

using namespace accountstest;
using platform::LogCapture;
using platform::LogLevel;
using platform::services::RecordingAnalytics;
using platform::storage::Credentials;
using platform::storage::Preferences;
using Store = InternalAuthunticationMaster;

namespace {

using CurrentUser = AccountsTest;

// These two texts are compared exactly with what the store passes to the failure callback. A
// social sign-in reports the registration text, not the login one.
const char* const kLoginFailed = "خطأ في البريد المستخدم او كلمة المرور";
const char* const kRegisterFailed = "عفو لا يمكنك استخدام البريد او كلمة المرور للتسجيل!";

// Property analytics titles with their one parameter, in order.
std::vector<std::string> Events(const RecordingAnalytics& analytics) {
    // A call titled "Login" with the parameter new_user becomes "Login new_user", and one without
    // parameters is just its title. Values are left out, so a test that cares about them has to
    // look at the recorded call itself.
    std::vector<std::string> out;
    for (const auto& call : analytics.CallsOf(RecordingAnalytics::Receiver::Property)) {
        std::string text = call.title;
        // A call may carry no properties at all, so they are tested before being dereferenced.
        if (call.properties)
            for (const auto& p : *call.properties) text += " " + p.name;
        out.push_back(text);
    }
    return out;
}

TEST_F(CurrentUser, AHalfStoredAccountIsClearedByTheLoggedInTest) {
    // Id, e-mail and name without a token do not make a login. IsLoggedIn does more than answer:
    // it removes the leftovers, so calling it on half-stored data changes the store.
    Preferences::SetString(Store::USER_ID_KEY, "5");
    Preferences::SetString(Store::USER_EMAIL_KEY, "a@b.c");
    Preferences::SetString(Store::USER_NAME_KEY, "Parent");
    EXPECT_FALSE(Store::Instance()->IsLoggedIn());
    for (const char* key : {Store::USER_ID_KEY, Store::USER_EMAIL_KEY, Store::USER_NAME_KEY})
        EXPECT_FALSE(Preferences::HasKey(key)) << key;

    // The other half: a token without a user id is no login either, and it must vanish from the
    // secure store.
    Credentials::Set(Store::USER_TOKEN_KEY, "t");
    EXPECT_FALSE(Store::Instance()->IsLoggedIn());
    EXPECT_EQ(Credentials::Get(Store::USER_TOKEN_KEY), "");
}

TEST_F(CurrentUser, LoggedOutTheUserIsEmptyAndActive) {
    // With nothing stored the text members are empty, yet the user counts as active. A status is
    // therefore inactive only when it has been set so.
    const User& user = Store::Instance()->Current_User();
    EXPECT_TRUE(user.token.empty() && user.id.empty() && user.email.empty() && user.name.empty());
    EXPECT_TRUE(user.isActive);
}

TEST_F(CurrentUser, ARegistrationStoresTheTokenSecurelyAndReportsRegisterThenLogin) {
    // Filled inside the success callback, so it shows which events had been reported by then.
    // Reading them after Await would not prove that they came before the callback.
    std::vector<std::string> atSuccess;
    auto outcome = Await([&](auto ok, auto fail) {
        Store::Instance()->Register(
            "New@Example.org", "pässword-1",
            [&, ok] {
                atSuccess = Events(Analytics());
                // Passes the success on to Await, which learns of the outcome through this
                // callback.
                ok();
            },
            std::move(fail));
    });
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(atSuccess, (std::vector<std::string>{"Register", "Login new_user"}));
    // Index 1 is the login event, after "Register". Its new_user value is checked here because
    // Events leaves values out.
    EXPECT_EQ(Analytics().CallsOf(RecordingAnalytics::Receiver::Property)[1].properties->front().value,
              platform::services::PropertyValue(true));

    Store* store = Store::Instance();
    ASSERT_TRUE(store->IsLoggedIn());
    const User& user = store->Current_User();
    EXPECT_FALSE(user.token.empty());
    EXPECT_EQ(Credentials::Get(Store::USER_TOKEN_KEY), user.token);
    EXPECT_FALSE(Preferences::HasKey(Store::USER_TOKEN_KEY));
    EXPECT_EQ(Preferences::GetString(Store::USER_EMAIL_KEY), "new@example.org");
    EXPECT_EQ(Preferences::GetString(Store::USER_NAME_KEY), ""); // the server's answer has no name
    EXPECT_TRUE(VelmoroPrefs::GetBool(Store::USER_IS_ACTIVE_KEY));
    // Neither the token nor the password is in any file the app wrote, nor the password in the
    // server's.
    EXPECT_EQ(AppFileBytes().find(user.token), std::string::npos);
    EXPECT_EQ(AllFileBytes().find("pässword-1"), std::string::npos);
    // The server does keep something for the password: a hash, found under the lower-case address.
    // The search above for the plain password is thus made over files of an account that really
    // exists.
    EXPECT_FALSE(Accounts().StoredPasswordHash("new@example.org").empty());
}

// The server hashes a password for every log-in, an unknown e-mail's too, so how long it takes
// to answer does not tell which e-mails have an account.
TEST_F(CurrentUser, ALogInCostsOneHashWhetherOrNotTheEmailHasAnAccount) {
    ASSERT_TRUE(RegisterAndLogIn("known@example.org", "right").succeeded);
    // The known address is tried before and after the unknown one, so a cost that changed after a
    // failed attempt would show as well.
    for (const char* email : {"known@example.org", "nobody@example.org", "known@example.org"}) {
        SCOPED_TRACE(email);
        // The counter keeps running, and the registration and earlier rounds have already added to
        // it. Only the difference says what this log-in cost.
        const std::uint64_t before = Accounts().PasswordHashes();
        const auto outcome = Await(
            [&](auto ok, auto fail) { Store::Instance()->Login(email, "wrong", std::move(ok), std::move(fail)); });
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(Accounts().PasswordHashes() - before, 1u);
    }
}

TEST_F(CurrentUser, LoginSucceedsWithTheRightPasswordOnlyAndKeepsTheAccountOnFailure) {
    ASSERT_TRUE(RegisterAndLogIn("p@example.org", "right").succeeded);
    // A copy, since the user object it comes from changes with the logout further down.
    const std::string token = Store::Instance()->Current_User().token;
    // Drops the events of the registration, so that the lists below hold only what the two log-ins
    // report.
    Analytics().Clear();

    LogCapture log;
    auto wrong = Await(
        [](auto ok, auto fail) { Store::Instance()->Login("p@example.org", "wrong", std::move(ok), std::move(fail)); });
    EXPECT_EQ(wrong.failure, (std::vector<std::string>{kLoginFailed}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "_Login Failed ----- User == null"));
    EXPECT_TRUE(Events(Analytics()).empty());
    // A failed log-in must not end the session that was there before it.
    EXPECT_EQ(Store::Instance()->Current_User().token, token);

    Store::Instance()->Logout();
    auto right = Await(
        [](auto ok, auto fail) { Store::Instance()->Login("p@example.org", "right", std::move(ok), std::move(fail)); });
    EXPECT_TRUE(right.succeeded);
    EXPECT_EQ(Events(Analytics()), (std::vector<std::string>{"Login new_user"}));
    // The server hands out the same token again for the same account, so logging out on the device
    // does not replace it.
    EXPECT_EQ(Store::Instance()->Current_User().token, token);
}

// An answer of 200 whose user has no token.
TEST_F(CurrentUser, AnAnswerWithoutATokenFailsLoginSocialSignInAndRegistration) {
    // The answer looks complete apart from the token, with an id and an active status. A check of
    // the status code or of the user's presence alone would take it for a login.
    UseScriptedServer(200, R"({"user":{"id":"8","email":"a@b.c","status":"active"}})");
    struct Case {
        const char* name;
        std::function<void(Store::SuccessAction, Store::FailureAction)> start;
        bool succeeds;
        const char* failure;
        std::vector<std::string> events;
    };
    // The three ways into an account must treat the answer alike: one failure text, no event,
    // nothing stored. They differ only in which text is reported.
    const std::vector<Case> cases = {
        {"login",
         [](auto ok, auto fail) { Store::Instance()->Login("a@b.c", "pw", ok, fail); },
         false,
         kLoginFailed,
         {}},
        {"social sign-in",
         [](auto ok, auto fail) { Store::Instance()->RegisterFacebook(std::make_shared<User>(), "fb", ok, fail); },
         false,
         kRegisterFailed,
         {}},
        {"registration",
         [](auto ok, auto fail) { Store::Instance()->Register("a@b.c", "pw", ok, fail); },
         false,
         kRegisterFailed,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, as Events returns what has been recorded since the last clearing.
        Analytics().Clear();
        auto outcome = Await(c.start);
        EXPECT_EQ(outcome.succeeded, c.succeeds);
        if (!c.succeeds) {
            EXPECT_EQ(outcome.failure, (std::vector<std::string>{c.failure}));
        }
        EXPECT_EQ(Events(Analytics()), c.events);
        // Nothing stays logged in either way.
        EXPECT_FALSE(Store::Instance()->IsLoggedIn());
        // The answer did contain the id "8", so this shows that no part of the refused user was
        // written.
        EXPECT_FALSE(Preferences::HasKey(Store::USER_ID_KEY));
    }
}

TEST_F(CurrentUser, ASocialSignInKeepsTheProfileNameAndTakesTheServersIdAndToken) {
    // The profile is shared with the store, which writes the token into it on success. The country
    // is there to show that fields the server does not return are left as they were.
    auto profile = std::make_shared<User>();
    profile->name = "Layla";
    profile->email = "layla@example.org";
    profile->country = "Oman";
    auto outcome = Await([&](auto ok, auto fail) { Store::Instance()->RegisterFacebook(profile, "fb-77", ok, fail); });
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(Events(Analytics()), (std::vector<std::string>{"Login provider"}));
    EXPECT_EQ(Preferences::GetString(Store::USER_NAME_KEY), "Layla");
    EXPECT_EQ(profile->country, "Oman");

    Store* store = Store::Instance();
    const User& user = store->Current_User();
    EXPECT_FALSE(user.id.empty());
    EXPECT_EQ(user.token, Credentials::Get(Store::USER_TOKEN_KEY));
    // The caller's profile object must end up with the same token as the store's user.
    EXPECT_EQ(user.token, profile->token);
    EXPECT_EQ(user.country, ""); // not stored
    // Copied before the logout, because user refers to the store's own object and would no longer
    // hold the id afterwards.
    const std::string id = user.id;

    // The same social id signs in to the same account.
    store->Logout();
    // This time the profile is empty, so the e-mail found afterwards must come from the server's
    // record for that social id.
    auto again = Await(
        [](auto ok, auto fail) { Store::Instance()->RegisterFacebook(std::make_shared<User>(), "fb-77", ok, fail); });
    ASSERT_TRUE(again.succeeded);
    EXPECT_EQ(store->Current_User().id, id);
    EXPECT_EQ(store->Current_User().email, "layla@example.org");
}

TEST_F(CurrentUser, ATokenLeftInThePlainStoreMovesToTheSecureOne) {
    // Puts the token in the plain preferences and adds an id, as a token alone would be cleared as
    // a half-stored account.
    Preferences::SetString(Store::USER_TOKEN_KEY, "old-token");
    Preferences::SetString(Store::USER_ID_KEY, "4");
    // This call is what moves the token, so it has to come before the two storage checks. After it
    // the plain copy must be gone, not merely duplicated.
    EXPECT_TRUE(Store::Instance()->IsLoggedIn());
    EXPECT_FALSE(Preferences::HasKey(Store::USER_TOKEN_KEY));
    EXPECT_EQ(Credentials::Get(Store::USER_TOKEN_KEY), "old-token");
    EXPECT_EQ(Store::Instance()->Current_User().token, "old-token");
}

TEST_F(CurrentUser, LogoutAfterAnAgeUpdateForgetsEverything) {
    ASSERT_TRUE(RegisterAndLogIn("age@example.org", "pw").succeeded);
    Store* store = Store::Instance();
    // Both the stored value and the user in memory must change, so each is checked: the preference
    // outlasts a restart, while the object is what the running app reads.
    store->UpdateAge(6);
    EXPECT_EQ(Preferences::GetInt(Store::USER_AGE_KEY), 6);
    EXPECT_EQ(store->Current_User().age, 6);
    store->SetActiveStatus(false);
    EXPECT_FALSE(store->Current_User().isActive);
    EXPECT_FALSE(VelmoroPrefs::GetBool(Store::USER_IS_ACTIVE_KEY));

    store->Logout();
    EXPECT_FALSE(Preferences::HasKey(Store::USER_AGE_KEY));
    // Booleans are kept under a key derived from the name. Looking for the plain name would pass
    // even if the value were still stored.
    EXPECT_FALSE(Preferences::HasKey(VelmoroPrefs::BoolKey(Store::USER_IS_ACTIVE_KEY)));
    EXPECT_EQ(Credentials::Get(Store::USER_TOKEN_KEY), "");
    // Asked for again after the logout, this must give the user's defaults: age 0, empty texts,
    // and active once more although the status was switched off above.
    const User& rebuilt = store->Current_User();
    EXPECT_EQ(rebuilt.age, 0);
    EXPECT_TRUE(rebuilt.email.empty() && rebuilt.token.empty());
    EXPECT_TRUE(rebuilt.isActive);
}

} // namespace
