// The account server's client: request signatures, the six requests as they reach the server, and
// how an answer is read (statuses, the user record, the log lines).
#include "AccountsTestSupport.h"

#include "platform/net/Sha1.h"

using namespace accountstest;
using platform::LogCapture;
using platform::LogLevel;

namespace {

using Signature = AccountsTest;

// The fixed digests in this test and the next do not depend on the app's hash function. The later
// tests compute their expectation with Sha1Hex and could not notice an error in it.
TEST_F(Signature, LoggedOutSignsThePathAndTheSigningStringOnly) {
    // SHA-1 of "/api/sessions.json-t3st-sg", worked out apart from this code.
    EXPECT_EQ(APIMaster::GenerateSecret("/api/sessions.json"), "dfb58b1d8cce2b9e34d9308f4e4b6621715d4980");
}

TEST_F(Signature, LoggedInPutsTheTokenInFrontAndTheUserQueryCarriesIt) {
    // The token comes first and the user id second; the two look alike in this test, so take care
    // not to swap them.
    StoreLogin("tok-42", "42");
    // SHA-1 of "tok-42" "-" "/api/users/42.json" "-" "t3st-sg".
    const std::string expected = "9b0c00883bdda6067262406a01f67abaf9e7a487";
    EXPECT_EQ(APIMaster::GenerateSecret("/api/users/42.json"), expected);

    User user;
    user.id = "42";
    // GetUserData only hands back a routine. The request goes out when RunForUser drives it, so
    // the server's list is read afterwards.
    RunForUser(APIMaster::Instance()->GetUserData(user));
    const auto sent = Server().RequestsTo("/api/users/42.json");
    ASSERT_EQ(sent.size(), 1u);
    // The whole query is compared, which fixes the order of token and secret. The signature covers
    // the path alone, without the query that carries it.
    EXPECT_EQ(sent[0].query, "token=tok-42&secret=" + expected);
    // The token follows the word directly, with no space or other separator.
    EXPECT_EQ(sent[0].Header("DUVIDARADER"), "Velmorotok-42");
}

TEST_F(Signature, IsFortyLowercaseHexDigitsForAnyText) {
    // The inputs cover an empty text, one that is already percent-escaped, raw non-ASCII text, and
    // 5000 characters, which spread over many of SHA-1's 64-byte blocks.
    const std::vector<std::string> uris{"", "/api/", "/api/users/%D9%85.json", "مرحبا", std::string(5000, 'x')};
    for (const std::string& uri : uris) {
        // Logged out comes first in each round, so the logout also removes the login left by the
        // round before.
        for (bool loggedIn : {false, true}) {
            if (loggedIn) StoreLogin("T", "1");
            else InternalAuthunticationMaster::Instance()->Logout();
            const std::string secret = APIMaster::GenerateSecret(uri);
            EXPECT_TRUE(IsLowerHex40(secret)) << uri.substr(0, 40) << " -> " << secret;
            const std::string prefix = loggedIn ? "T-" : "";
            // The separators stay even when a part is empty: logged in with an empty path, the
            // signed text is "T--" followed by the signing string.
            EXPECT_EQ(secret, platform::net::Sha1Hex(prefix + uri + "-" + kSigning));
        }
    }
}

TEST_F(Signature, AnIdIsSentAsOnePathSegmentAndSignedAsSent) {
    StoreLogin("tok", "7");
    User user;
    // The id holds a slash, a question mark and an equals sign. Put into the URL unescaped, it
    // would lead to another path and add a parameter x to the request.
    user.id = "../1?x=y";
    RunForUser(APIMaster::Instance()->GetUserData(user));
    const auto all = Server().Requests();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].params.find("x"), all[0].params.end());
    // The signature is taken over the escaped path, "..%2F1%3Fx%3Dy", exactly as it travels.
    // Signing the raw id would give a secret that does not match the request. The dots need no
    // escaping in a URL.
    EXPECT_EQ(all[0].query,
              "token=tok&secret=" + platform::net::Sha1Hex("tok-/api/users/..%2F1%3Fx%3Dy.json-" + kSigning));
}

// One request of the table: how to start it, and what the server must receive.
struct RequestCase {
    const char* name;
    bool loggedIn;
    // A function instead of a ready routine, so that the request is made after the loop has set
    // the case's login state.
    std::function<platform::Routine()> start;
    const char* method;
    // Serves both as the expected path and as the text from which the expected signature is
    // computed.
    const char* path;
    std::vector<std::string> fields; // in order; "secret" is the signature of the path
    // Whether the token header must be there. In this table it has the same value as loggedIn in
    // every row.
    bool authorised;
};

using Requests = AccountsTest;

TEST_F(Requests, EachSendsItsMethodPathFieldsInOrderAndHeaders) {
    // Shared by both contact rows, whose lambdas hold their own reference to it. The phone is left
    // unset on purpose: the field must still be sent, as an empty text.
    auto profile = std::make_shared<User>();
    profile->email = "p@example.org";
    profile->name = "Parent";
    profile->country = "Jordan";
    // The field lists give the order in the body, and the secret is not last in every case: a
    // social sign-in with an e-mail adds user[email] after it. Without an e-mail that field is
    // left out entirely and not sent empty.
    const std::vector<RequestCase> cases = {
        {"register",
         false,
         [] { return APIMaster::Instance()->CreateUser("a@b.c", "pw1"); },
         "POST",
         "/api/users.json",
         {"user[email]", "user[password]", "secret"},
         false},
        {"social with e-mail",
         false,
         [] { return APIMaster::Instance()->CreateUserFacebook("a@b.c", "fb-1"); },
         "POST",
         "/api/users.json",
         {"auth[provider]", "auth[uid]", "secret", "user[email]"},
         false},
        {"social without e-mail",
         false,
         [] { return APIMaster::Instance()->CreateUserFacebook("", "fb-1"); },
         "POST",
         "/api/users.json",
         {"auth[provider]", "auth[uid]", "secret"},
         false},
        {"login",
         false,
         [] { return APIMaster::Instance()->LoginUser("a@b.c", "pw1"); },
         "POST",
         "/api/sessions.json",
         {"user[email]", "user[password]", "secret"},
         false},
        {"contact record, logged out",
         false,
         [profile] { return APIMaster::Instance()->RegisterEmail(profile, "email"); },
         "POST",
         "/api/subscribers.json",
         {"subscriber[email]", "subscriber[phone]", "subscriber[name]", "subscriber[address]", "subscriber[provider]",
          "secret"},
         false},
        {"contact record, logged in",
         true,
         [profile] { return APIMaster::Instance()->RegisterEmail(profile, "facebook"); },
         "POST",
         "/api/subscribers.json",
         {"subscriber[email]", "subscriber[phone]", "subscriber[name]", "subscriber[address]", "subscriber[provider]",
          "secret"},
         true},
        {"password reset",
         false,
         [] { return APIMaster::SendForgetPasswordEmail("a@b.c"); },
         "POST",
         "/api/users/password.json",
         {"user[email]", "secret"},
         false},
        {"user query",
         true,
         [] {
             User u;
             u.id = "9";
             return APIMaster::Instance()->GetUserData(u);
         },
         "GET",
         "/api/users/9.json",
         {},
         true},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the requests of the earlier rows, so that the count of one below belongs to this
        // row alone.
        Server().ClearRequests();
        if (c.loggedIn) StoreLogin("tok-9", "9");
        else InternalAuthunticationMaster::Instance()->Logout();
        Run(c.start());
        const auto sent = Server().Requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].path, c.path);
        EXPECT_EQ(sent[0].Header("Accept"), "application/json");
        // A header that was not sent reads as an empty text, which is how the logged-out rows
        // prove its absence.
        EXPECT_EQ(sent[0].Header("DUVIDARADER"), c.authorised ? "Velmorotok-9" : "");
        // For the user query this hashes "tok-9-/api/users/9.json-" followed by the signing
        // string. Logged out, the text starts with the path.
        const std::string expectedSecret =
            platform::net::Sha1Hex((c.loggedIn ? "tok-9-" : "") + std::string(c.path) + "-" + kSigning);
        if (std::string(c.method) == "POST") {
            EXPECT_EQ(FieldNames(sent[0].body), c.fields);
            EXPECT_EQ(sent[0].params.find("secret")->second, expectedSecret);
            if (std::string(c.path) == "/api/subscribers.json") {
                // The country travels as the address; a missing phone as an empty text.
                EXPECT_EQ(sent[0].params.find("subscriber[address]")->second, "Jordan");
                EXPECT_EQ(sent[0].params.find("subscriber[phone]")->second, "");
                // The provider is the second argument of RegisterEmail. The two contact rows
                // differ in it, and the authorised flag tells them apart here.
                EXPECT_EQ(sent[0].params.find("subscriber[provider]")->second, c.authorised ? "facebook" : "email");
            }
        } else {
            EXPECT_EQ(sent[0].query, "token=tok-9&secret=" + expectedSecret);
        }
    }
}

TEST_F(Requests, AContactRecordWithoutAnEmailSendsNothing) {
    auto noEmail = std::make_shared<User>();
    noEmail->name = "Parent";
    // Both calls must also come to an end although they send nothing: one user has a name but no
    // e-mail, the other is a null pointer.
    Run(APIMaster::Instance()->RegisterEmail(noEmail, "email"));
    Run(APIMaster::Instance()->RegisterEmail(nullptr, "email"));
    EXPECT_TRUE(Server().Requests().empty());
}

TEST_F(Requests, NothingIsSentUntilTheRoutineRuns) {
    platform::Routine pending = APIMaster::Instance()->LoginUser("a@b.c", "pw");
    // The condition is never true, so this simply lets time pass while the routine is held but not
    // run. The result is not used, as running out of time is what is meant to happen.
    StepUntil([] { return false; }, 0.1);
    EXPECT_TRUE(Server().Requests().empty());
}

// An answer of the scripted server and what the client makes of it.
struct AnswerCase {
    const char* name;
    int status;
    std::string body;
    // Whether the answer must yield a user at all. Where it is false, the active and age columns
    // are not looked at.
    bool user;
    bool active;
    int age;
    // Whether the "Request failed" line must be logged. In the table this holds only for the
    // status 500 with a JSON body.
    bool statusLogged;
};

using Answers = AccountsTest;

TEST_F(Answers, StatusesAndUserRecordsAreReadAsTheClientPromises) {
    // The status must be exactly "active", and an age of "7y" counts as 0, not 7. Numbers are
    // accepted for text members, so an id of 5 becomes "5", and null counts as absent. A member
    // that is a list makes the whole record unusable. The deeply nested row must end in a plain
    // refusal, where a parser that recursed without a limit would run out of stack.
    const std::vector<AnswerCase> cases = {
        {"active user", 200, R"({"user":{"id":"5","email":"a@b.c","token":"t","status":"active","age":"7"}})", true,
         true, 7, false},
        {"status differs in case", 200, R"({"user":{"id":"5","token":"t","status":"Active"}})", true, false, 0, false},
        {"age with letters behind", 200, R"({"user":{"id":"5","token":"t","age":"7y"}})", true, false, 0, false},
        {"numbers as members", 200, R"({"user":{"id":5,"token":"t","age":9,"status":"active"}})", true, true, 9, false},
        {"null members", 200, R"({"user":{"id":"5","token":null,"full_name":null}})", true, false, 0, false},
        {"no user", 200, R"({"session":{}})", false, false, 0, false},
        {"user not a record", 200, R"({"user":"5"})", false, false, 0, false},
        {"member of another kind", 200, R"({"user":{"id":["5"]}})", false, false, 0, false},
        {"not json", 200, "<html>", false, false, 0, false},
        {"unauthorised", 401, R"({"error":"no"})", false, false, 0, false},
        {"server error with json", 500, R"({"error":"boom"})", false, false, 0, true},
        {"server error without json", 500, "boom", false, false, 0, false},
        {"user nested half a million deep", 200,
         R"({"user":)" + std::string(500000, '[') + std::string(500000, ']') + "}", false, false, 0, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseScriptedServer(c.status, c.body);
        // Created within the loop, so the counts below cover the lines of a single case.
        LogCapture log;
        const UserPtr user = RunForUser(APIMaster::Instance()->LoginUser("a@b.c", "pw"));
        ASSERT_EQ(user != nullptr, c.user);
        if (user) {
            EXPECT_EQ(user->id, "5");
            EXPECT_EQ(user->isActive, c.active);
            EXPECT_EQ(user->age, c.age);
            // None of the rows gives a usable name; the one with a null full_name must not turn it
            // into a text.
            EXPECT_TRUE(user->name.empty());
        }
        // The login request has no query, so its URL appears in the log line as it is.
        const std::string line =
            "Request failed (status:500 :: HTTP/500) URL : " + Scripted().Origin() + "/api/sessions.json";
        EXPECT_EQ(log.Contains(LogLevel::Info, line), c.statusLogged);
        // Counts the beginning of the line as well, so that a failure logged with another status
        // or URL would not slip past the exact match above.
        EXPECT_EQ(log.CountContaining("Request failed"), c.statusLogged ? 1 : 0);
        // A status from the server is not a warning, even when it is an error. The network failure
        // test below shows when one is logged.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

TEST_F(Answers, AnOversizedAnswerOrMemberIsNotReadNorStored) {
    const std::string email = std::string(5000, 'e') + "@b.c";
    // Both bodies are well-formed JSON with an id and a token, so size is the only reason to
    // refuse them. The first has a member of just over 5000 characters; the second goes past 2 <<
    // 20, that is 2,097,152 characters.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a member longer than any", R"({"user":{"id":"5","token":"t","email":")" + email + R"("}})"},
        {"an answer past the cap",
         R"({"user":{"id":"5","token":"t","full_name":")" + std::string(2 << 20, 'n') + R"("}})"},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        UseScriptedServer(200, body);
        EXPECT_EQ(RunForUser(APIMaster::Instance()->LoginUser("a@b.c", "pw")), nullptr);
        // The same answer is tried again through the store, because a successful login there is
        // what writes account data to the app's files.
        EXPECT_EQ(Await([](auto ok, auto fail) {
                      InternalAuthunticationMaster::Instance()->Login("a@b.c", "pw", std::move(ok), std::move(fail));
                  }).succeeded,
                  false);
    }
    // Looks for a run of ten letters instead of the whole value, so that a shortened copy in a
    // file would be found too.
    EXPECT_EQ(AppFileBytes().find("eeeeeeeeee"), std::string::npos);
    EXPECT_EQ(AppFileBytes().find("nnnnnnnnnn"), std::string::npos);
}

TEST_F(Answers, ANetworkFailureIsAWarningAndTheUserQueryUrlIsMasked) {
    StoreLogin("secret-token-1", "3");
    // A port that nobody listens on any more.
    devserver::DevServer gone(devserver::DevServer::Options{"", 0});
    std::string error;
    // The server is started for real to get an origin that is well formed, and the origin is read
    // before the stop. The request then fails at the connection and not because of a bad URL.
    ASSERT_TRUE(gone.Start(error)) << error;
    const std::string origin = gone.Origin();
    gone.Stop();
    platform::Settings::Set("accountServerBaseUrl", origin);

    LogCapture log;
    User user;
    user.id = "3";
    EXPECT_EQ(RunForUser(APIMaster::Instance()->GetUserData(user)), nullptr);
    // The line is checked in two pieces, because the error text between them comes from the
    // network layer and is not fixed here.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Something went wrong, and returned error: isNetworkError:: "));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, " URL : " + origin + "/api/users/3.json?token=***&secret=***"));

    // The token is kept while the server changes, so this request carries it as well. The body is
    // JSON, since a server error without it is not logged.
    UseScriptedServer(503, R"({"error":"later"})");
    RunForUser(APIMaster::Instance()->GetUserData(user));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Request failed (status:503 :: HTTP/503) URL : " + Scripted().Origin() +
                                                 "/api/users/3.json?token=***&secret=***"));
    // The capture spans both requests, so this covers the warning and the status line, along with
    // anything else logged on the way.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret-token-1"), std::string::npos) << line.text;
}

} // namespace
