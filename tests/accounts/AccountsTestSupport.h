/*
 * Gives each test a fresh client-side world and drives it from a single test thread. SetUp builds
 * the servers, settings, runtime and analytics in dependency order, and TearDown takes them down
 * before it restores the process-wide settings and stores. Requests go wherever the
 * accountServerBaseUrl setting points, so a test picks its server with UseAccountServer or
 * UseScriptedServer before it starts a request. Routines and store operations make progress only
 * while StepUntil is stepping, and Run, RunForUser and Await wrap that wait for the different ways
 * a result comes back. The free functions at the end read recorded requests and signatures.
 */
#pragma once
// A private data folder, the in-memory credential store, the devserver's account server on a free
// loopback port with a test signing string, a second "scripted" server whose account endpoints
// answer whatever the test sets, recording analytics, and a headless runtime stepped until a
// routine is done. The server answers in real time, so each step also gives it a moment.
#include "app/accounts/APIMaster.h"
#include "app/accounts/InternalAuthunticationMaster.h"
#include "app/foundation/base/RoutineWithResult.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/storage/Credentials.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TestSupport.h"
#include "tools/devserver/AccountServer.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace accountstest {

// Given both to the account server and to the client's requestSigningString setting, so the two
// sides compute the same signature. The tests also append it by hand when they work out an
// expected secret.
inline const std::string kSigning = "t3st-sg";

// What the scripted server answers on every account path.
struct ScriptedAnswer {
    // Until a test sets something else, the scripted server answers with a success whose JSON
    // holds no user.
    int status = 200;
    std::string body = "{}";
};

class AccountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings, preferences and credentials are process-wide, so they are pointed at this
        // test's own folder and memory before anything else is built. The preferences are closed
        // after the folder changes, so that a store opened earlier is not carried into this test.
        platform::Settings::MutableCommand().dataDir = (dir_.Path() / "data").string();
        platform::storage::Preferences::Close();
        platform::storage::Credentials::UseBackend(platform::storage::MakeMemoryCredentialBackend());

        server_ =
            std::make_unique<devserver::DevServer>(devserver::DevServer::Options{(dir_.Path() / "www").string(), 0});
        // The account server works on top of server_, so it is created and opened before that
        // server starts taking requests. The port 0 above asks for a free one, which means the
        // origin is known only after Start.
        accounts_ = std::make_unique<devserver::AccountServer>(
            *server_, devserver::AccountServer::Options{(dir_.Path() / "server").string(), kSigning, 1000});
        std::string error;
        ASSERT_TRUE(accounts_->Open(error)) << error;
        ASSERT_TRUE(server_->Start(error)) << error;

        scripted_ = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{"", 0});
        // The HTTP library runs this handler on its own threads while the test thread may be
        // changing the answer, so status and body are read under one lock and belong to the same
        // script.
        auto answer = [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(scriptMutex_);
            res.status = script_.status;
            res.set_content(script_.body, "application/json");
        };
        for (const char* path :
             {"/api/users.json", "/api/sessions.json", "/api/subscribers.json", "/api/users/password.json"})
            scripted_->Http().Post(path, answer);
        // The pattern takes exactly one path segment before .json, such as /api/users/3.json. It
        // is registered for GET only, so it does not compete with the POST path
        // /api/users/password.json.
        scripted_->Http().Get(R"(/api/users/[^/]+\.json)", answer);
        ASSERT_TRUE(scripted_->Start(error)) << error;

        UseAccountServer();
        platform::Settings::Set("requestSigningString", kSigning);
        platform::Settings::Set("networkReachable", true);
        runtime_ = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, false});
        analytics_ = std::make_unique<platform::services::RecordingAnalytics>(false);
    }
    void TearDown() override {
        // Reverse order of creation: the analytics and the runtime go first, while the servers are
        // still up, so no routine is left running against a stopped server.
        analytics_.reset();
        runtime_.reset();
        // The handler uses scriptMutex_ and script_, which are declared after scripted_ and so are
        // destroyed before it. Stopping the server here ends its requests while both still exist.
        scripted_->Stop();
        server_->Stop();
        platform::storage::Credentials::UseBackend(nullptr);
        platform::storage::Preferences::Close();
        platform::Settings::MutableCommand().dataDir.clear();
        // Clears what the test set, such as the base URL and the signing string, and loads the
        // defaults again, so the next test does not inherit them.
        platform::Settings::Reset();
        platform::Settings::LoadDefaults();
    }

    void UseAccountServer() { platform::Settings::Set("accountServerBaseUrl", server_->Origin()); }
    // Can be called again in mid-test: the new answer holds from the next request on. The base URL
    // gets a trailing slash here and none in UseAccountServer, and the client has to join both to
    // a path with a single slash.
    void UseScriptedServer(int status, std::string body) {
        {
            std::lock_guard lock(scriptMutex_);
            script_ = {status, std::move(body)};
        }
        platform::Settings::Set("accountServerBaseUrl", scripted_->Origin() + "/");
    }

    // Steps frames (a millisecond of real time each, for the server) until pred holds.
    bool StepUntil(const std::function<bool()>& pred, double seconds = 30) {
        return platform::testing::StepUntil(
            pred,
            [this] {
                platform::net::Http::Pump();
                runtime_->Step(1.0 / 60);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            },
            1.0 / 60, seconds);
    }
    // Runs a routine on the client to its end.
    void Run(platform::Routine routine) {
        platform::RoutineHandle handle = APIMaster::Instance()->StartRoutine(std::move(routine));
        ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); }));
    }
    // Runs a routine that yields a user and gives what it yielded.
    UserPtr RunForUser(platform::Routine routine) {
        RoutineWithResult<UserPtr> query(*APIMaster::Instance(), std::move(routine));
        EXPECT_TRUE(StepUntil([&] { return !query.Routine().IsRunning(); }));
        return query.result;
    }

    // The store's operations run to their callbacks.
    struct Outcome {
        bool succeeded = false;
        std::vector<std::string> failure;
        bool done() const { return succeeded || !failure.empty(); }
    };
    Outcome Await(const std::function<void(InternalAuthunticationMaster::SuccessAction,
                                           InternalAuthunticationMaster::FailureAction)>& start) {
        // Shared with both callbacks, so a callback that fires after the wait has timed out still
        // writes to a live object. The caller gets a copy.
        auto outcome = std::make_shared<Outcome>();
        start([outcome] { outcome->succeeded = true; },
              [outcome](const std::vector<std::string>& texts) { outcome->failure = texts; });
        EXPECT_TRUE(StepUntil([&] { return outcome->done(); }));
        return *outcome;
    }
    Outcome RegisterAndLogIn(const std::string& email, const std::string& password) {
        return Await([&](auto ok, auto fail) {
            InternalAuthunticationMaster::Instance()->Register(email, password, std::move(ok), std::move(fail));
        });
    }

    // Logs a user in without the server: token and id stored as a login leaves them.
    static void StoreLogin(const std::string& token, const std::string& id) {
        platform::storage::Credentials::Set(InternalAuthunticationMaster::USER_TOKEN_KEY, token);
        platform::storage::Preferences::SetString(InternalAuthunticationMaster::USER_ID_KEY, id);
    }

    // Every byte written under the app's data folder and the server's, as one text.
    std::string AllFileBytes() const {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            all += bytes.str();
        }
        return all;
    }
    // Leaves out the server's folder, for checks on what the app alone has written. The data
    // folder must already exist, because the directory iterator throws on a missing path.
    std::string AppFileBytes() const {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path() / "data")) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            all += bytes.str();
        }
        return all;
    }

    devserver::DevServer& Server() { return *server_; }
    devserver::DevServer& Scripted() { return *scripted_; }
    devserver::AccountServer& Accounts() { return *accounts_; }
    platform::services::RecordingAnalytics& Analytics() { return *analytics_; }
    platform::Runtime& Rt() { return *runtime_; }

private:
    // Declared first and therefore destroyed last, after the servers that were given folders
    // inside it.
    platform::testing::TempDir dir_;
    std::unique_ptr<devserver::DevServer> server_;
    std::unique_ptr<devserver::AccountServer> accounts_;
    std::unique_ptr<devserver::DevServer> scripted_;
    std::mutex scriptMutex_;
    ScriptedAnswer script_;
    std::unique_ptr<platform::Runtime> runtime_;
    std::unique_ptr<platform::services::RecordingAnalytics> analytics_;
};

// The names of a form body's fields, decoded, in the order they were sent.
inline std::vector<std::string> FieldNames(const std::string& body) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        // The search for "=" may run on into a later field or find nothing, so it is capped at the
        // end of this part.
        const size_t eq = std::min(body.find('=', start), end);
        const std::string name = body.substr(start, eq - start);
        std::string decoded;
        for (size_t i = 0; i < name.size(); ++i) {
            // Turns "user%5Bemail%5D" into "user[email]". The bound lets an escape end exactly at
            // the last character, and a "%" with fewer than two characters behind it is kept as it
            // is. The two characters must be hex digits, since stoi throws when it finds none.
            if (name[i] == '%' && i + 2 < name.size()) {
                decoded += static_cast<char>(std::stoi(name.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                decoded += name[i];
            }
        }
        names.push_back(decoded);
        start = end + 1;
    }
    return names;
}

// Upper-case digits are rejected too, because signatures are compared as text.
inline bool IsLowerHex40(const std::string& text) {
    if (text.size() != 40) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

} // namespace accountstest
