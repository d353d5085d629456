/*
 * Runs WebRequest against a local development server and checks what a caller can observe: flags,
 * error text, bytes, saved files, and what the server recorded. The Web fixture serves a temporary
 * folder; a test configures a request, sends it and pumps Http until it is done, while server
 * rules make answers fail, stall, stop short or trickle. Further tests cover redirects between two
 * servers, escaping, redaction, digests, and transfers moved by the runtime instead of a direct
 * pump. Settings are global, so tests that change them rely on a reset at their end or in the
 * fixture.
 */
#include "platform/net/Sha1.h"
#include "platform/net/WebRequest.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/net/IoPumpSystem.h"
#include "platform/storage/Codecs.h"
#include "platform/storage/Files.h"
#include "tests/support/TestSupport.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using platform::net::FormField;
using platform::net::Http;
using platform::net::WebRequest;

namespace {

// Counts direct entries, a subfolder as one. A folder that does not exist gives 0, so a test can
// ask about one that a failed save did not create. The tests use the count to find temporary files
// left beside the real one.
size_t FilesIn(const fs::path& folder) {
    std::error_code ec;
    return fs::exists(folder, ec)
               ? static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()))
               : 0;
}

class Web : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed seed gives the same bytes on each run, and random content makes a lost,
        // repeated or swapped block show up when the file is compared. The size is 4 << 20, or
        // 4194304 bytes.
        std::mt19937 random(7);
        big.resize(4 << 20);
        for (auto& c : big) c = static_cast<char>(random());
        platform::testing::WriteFile(root.Path() / "engine-2-assets/API/Tags/all.json", R"({"list": [{"id": 1}]})");
        platform::testing::WriteFile(root.Path() / "big.bin", big);
        std::vector<std::uint8_t> png;
        std::string error;
        platform::storage::ImageCodec::EncodePng(platform::Image(3, 2), png, error);
        platform::testing::WriteFile(root.Path() / "cover.png", std::string(png.begin(), png.end()));
        server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{root.Str(), 0});
        // The account server joins the same server in the same way.
        server->Http().Post("/api/users.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"id": 5})", "application/json");
        });
        // A failed start is fatal, so googletest skips the test body instead of running it without
        // a server. The POST route is registered before this, so it is in place for the first
        // request.
        ASSERT_TRUE(server->Start(error)) << error;
        // The 4 MiB file fits the cap of answers that have none of their own.
        platform::Settings::Set("maxAnswerBytes", 8 << 20);
    }
    // The server stops before the folder it serves is deleted with the fixture. Null removes the
    // override of the size cap, and the built-in one holds again.
    void TearDown() override {
        server->Stop();
        platform::Settings::Set("maxAnswerBytes", nullptr);
    }

    std::string Url(const std::string& path) const { return server->Origin() + path; }
    // Pumps on the calling thread, so callbacks have run by the time this returns. Running out of
    // time is a non-fatal failure: the request comes back unfinished and the test goes on to its
    // own checks.
    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request, double seconds = 10) {
        request->Send();
        EXPECT_TRUE(Http::PumpUntilDone(request, seconds));
        return request;
    }

    // The server reads from root and requests save into out, so counting the files in out shows
    // just what requests and the test itself put there.
    platform::testing::TempDir root;
    platform::testing::TempDir out;
    std::string big;
    std::unique_ptr<devserver::DevServer> server;
};

// Gives a loopback port that refuses connections: the socket is bound but does not listen, and is
// closed before the number is used.
int ClosedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname then tells which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

} // namespace

TEST_F(Web, GetGivesTextBytesStatusAndCallback) {
    int called = 0;
    // The query is part of the address sent, yet the server still has to find the plain file under
    // it.
    auto request = WebRequest::Get(Url("/engine-2-assets/API/Tags/all.json?Cahce=1700000000"));
    request->OnDone([&](WebRequest& r) {
        ++called;
        // The callback sees the finished request.
        EXPECT_TRUE(r.IsDone());
        EXPECT_TRUE(r.Succeeded());
    });
    // OnDone and OnCompleted are separate hooks, and both must fire for the same request.
    bool completed = false;
    request->OnCompleted([&] { completed = true; });
    Run(request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_EQ(request->Text(), R"({"list": [{"id": 1}]})");
    EXPECT_EQ(request->Bytes().size(), request->Text().size());
    // The name is asked for in lower case, so the lookup must not depend on how the server spells
    // it.
    EXPECT_EQ(request->ResponseHeader("content-type"), "application/json");
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(completed);
    // The server ignores the cache-buster but sees it.
    auto seen = server->RequestsTo("/engine-2-assets/API/Tags/all.json");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].query, "Cahce=1700000000");
    // The test sets no headers, so this one comes from WebRequest itself.
    EXPECT_EQ(seen[0].Header("Cache-Control"), "no-cache");
}

TEST_F(Web, AnswerSavedToFileIsWhole) {
    // The Songs folder does not exist yet; saving has to create it.
    std::string path = out.Str() + "/Songs/video.mp4";
    auto request = Run(WebRequest::Get(Url("/big.bin")));
    auto saved = WebRequest::Get(Url("/big.bin"));
    saved->SaveToFile(path);
    Run(saved);
    ASSERT_TRUE(saved->Succeeded()) << saved->Error();
    // A saved answer is not also kept in memory, which matters for large files; the unsaved
    // request beside it does hold its 4 MiB.
    EXPECT_TRUE(saved->Bytes().empty());
    EXPECT_EQ(platform::testing::ReadFile(path), big);
    EXPECT_EQ(request->Bytes().size(), big.size());
    // A single entry means the temporary copy is gone once the file is in place.
    EXPECT_EQ(FilesIn(out.Path() / "Songs"), 1u);
}

TEST_F(Web, ProgressRisesAndAbortMidTransferLeavesNothing) {
    // After the path, a rule gives a status, a delay in seconds, a byte count to cut the answer
    // at, and a rate in bytes per second. A 0, or -1 for the cut, leaves that part as it is.
    server->AddRule({"/big.bin", 0, 0, -1, 4.0 * (1 << 20)}); // about a second for the file
    std::string path = out.Str() + "/assets";
    auto request = WebRequest::Get(Url("/big.bin"));
    request->SaveToFile(path).Send();
    EXPECT_TRUE(request->IsActiveTransfer());
    float progress = 0;
    // Pump does not wait for the transfer, so the loop sleeps 1 ms a turn and stops at a tenth of
    // the file, about 0.1 seconds in at this rate. The limit of 2000 turns ends the loop if
    // nothing arrives.
    for (int i = 0; i < 2000 && progress < 0.1f; ++i) {
        Http::Pump();
        progress = request->Progress();
        usleep(1000);
    }
    EXPECT_GT(progress, 0.0f);
    EXPECT_LT(progress, 1.0f);
    EXPECT_FALSE(request->IsDone());
    // Abort finishes the request at once: the checks that follow run without another pump.
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->IsActiveTransfer());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(FilesIn(out.Path()), 0u) << "neither the file nor its temporary copy is left";
    request->Release();
    // The count is kept by Http and not by the request, so a handle left behind by the abort would
    // show here.
    EXPECT_EQ(Http::ActiveTransfers(), 0u);
}

TEST_F(Web, TruncatedAnswerLeavesTheOldFileOrNothing) {
    // The connection ends after 100000 of 4194304 bytes, so the answer starts well and has a good
    // status but is not whole.
    server->AddRule({"/big.bin", 0, 0, 100000, 0});
    std::string fresh = out.Str() + "/fresh.bin";
    auto request = WebRequest::Get(Url("/big.bin"));
    request->SaveToFile(fresh);
    Run(request);
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(request->Error().empty());
    EXPECT_FALSE(platform::storage::Files::Exists(fresh));

    // The same failure over an existing file. The old content must survive, so the answer may not
    // be written straight into the target; it has to replace the file once it is complete.
    std::string old = out.Str() + "/old.bin";
    platform::testing::WriteFile(old, "previous archive");
    auto again = WebRequest::Get(Url("/big.bin"));
    again->SaveToFile(old);
    Run(again);
    EXPECT_TRUE(again->IsNetworkError());
    EXPECT_EQ(platform::testing::ReadFile(old), "previous archive");
    // The one file is old.bin; neither attempt left a partial copy.
    EXPECT_EQ(FilesIn(out.Path()), 1u);
}

TEST_F(Web, PostSendsEscapedFieldsInOrderAndHeaders) {
    // The fields cover the awkward cases: brackets in names, a plus sign, an ampersand, text in
    // UTF-8 and an empty value.
    auto request = WebRequest::Post(Url("/api/users.json"), {{"user[email]", "a+b@example.com"},
                                                             {"user[name]", "Lina & Omar"},
                                                             {"user[city]", "\xD8\xAF\xD8\xA8\xD9\x8A"},
                                                             {"empty", ""}});
    request->SetHeader("Accept", "application/json").SetHeader("DUVIDARADER", "Velmorotoken42");
    Run(request);
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), R"({"id": 5})");
    auto seen = server->RequestsTo("/api/users.json");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // A space becomes %20 and a plus %2B, so a decoder that reads + as a space still gets the
    // address right. UTF-8 is escaped byte by byte, and an empty value keeps its name and equals
    // sign.
    EXPECT_EQ(seen[0].body,
              "user%5Bemail%5D=a%2Bb%40example.com&user%5Bname%5D=Lina%20%26%20Omar&user%5Bcity%5D=%D8%AF%D8%A8%D9%8A&"
              "empty=");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].Header("Accept"), "application/json");
    EXPECT_EQ(seen[0].Header("DUVIDARADER"), "Velmorotoken42");
    // The decoded value is checked as well as the raw body, which proves the escaping can be
    // undone.
    auto name = seen[0].params.find("user[name]");
    ASSERT_NE(name, seen[0].params.end());
    EXPECT_EQ(name->second, "Lina & Omar");
}

struct FailureCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A function and not a string, because the server's origin is known only once the fixture has
    // started it, long after the cases are registered.
    std::function<std::string(devserver::DevServer&)> url; // sets rules, gives the URL
    // Stays 0 when no HTTP answer came, as with a refused connection or a time-out.
    long status;
    bool networkError;
    bool httpError;
    // A fragment to look for in the error text. "onnect" and "imeout" drop the first letter so
    // that either case matches.
    const char* errorPart;
};

// Uses WithParamInterface because Web already derives from testing::Test; TestWithParam would
// bring in a second copy of that base.
class WebFailure : public Web, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebFailure, FlagsAndTextTellWhatHappened) {
    const FailureCase& c = GetParam();
    auto request = WebRequest::Get(c.url(*server));
    // Short limits keep the stalled case quick: its server waits 20 seconds, longer than the 15
    // allowed for pumping, so the request has to give up by itself.
    request->SetTimeouts(2, 1);
    std::string saved = out.Str() + "/answer";
    // Saving is on for these cases too, so the body of a 404 or 500 page must not end up in the
    // file.
    request->SaveToFile(saved);
    Run(request, 15);
    EXPECT_EQ(request->StatusCode(), c.status);
    EXPECT_EQ(request->IsNetworkError(), c.networkError);
    EXPECT_EQ(request->IsHttpError(), c.httpError);
    EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
    EXPECT_FALSE(platform::storage::Files::Exists(saved)) << "a failed answer is not saved";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebFailure,
    ::testing::Values(FailureCase{"notFound", [](devserver::DevServer& s) { return s.Origin() + "/missing.json"; }, 404,
                                  false, true, "404"},
                      FailureCase{"serverError",
                                  [](devserver::DevServer& s) {
                                      s.AddRule({"/engine-2-assets/API/Tags/all.json", 500, 0, -1, 0});
                                      return s.Origin() + "/engine-2-assets/API/Tags/all.json";
                                  },
                                  500, false, true, "500"},
                      FailureCase{"refused",
                                  [](devserver::DevServer&) {
                                      return "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";
                                  },
                                  0, true, false, "onnect"},
                      FailureCase{"timeOut",
                                  [](devserver::DevServer& s) {
                                      // The status is left alone and just the start of the answer
                                      // is held back, so the connection succeeds and the wait for
                                      // data is what times out.
                                      s.AddRule({"/big.bin", 0, 20, -1, 0});
                                      return s.Origin() + "/big.bin";
                                  },
                                  0, true, false, "imeout"},
                      FailureCase{"plainHttpElsewhere",
                                  [](devserver::DevServer&) { return std::string("http://example.com/a.json"); }, 0,
                                  true, false, "loopback"}),
    [](const auto& info) { return std::string(info.param.name); });

// A trickling server never trips the stall time-out, so the deadline bounds the whole transfer; a
// cap ends an answer larger than it, to memory or to a file, and keeps nothing of it.
TEST_F(Web, TheDeadlineAndTheSizeCapEndATransferAndSaySo) {
    // At 200 bytes a second the file would take almost six hours, yet data keeps coming, so a
    // stall check has nothing to catch.
    server->AddRule({"/big.bin", 0, 0, -1, 200});
    platform::Settings::Set("transferDeadlineSeconds", 0.5);
    const auto start = std::chrono::steady_clock::now();
    auto trickled = Run(WebRequest::Get(Url("/big.bin")), 5);
    // The margin over the half-second deadline allows for a slow machine while still ruling out
    // the 5 seconds given to the pump.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
    EXPECT_TRUE(trickled->IsNetworkError());
    // Both limits count as network errors; these two flags are what tells them apart.
    EXPECT_TRUE(trickled->IsTimedOut());
    EXPECT_FALSE(trickled->IsTooLarge());
    // An explicit deadline wins over the setting; 0 is none.
    auto slow = WebRequest::Get(Url("/engine-2-assets/API/Tags/all.json"));
    // A one-second delay outlasts the half-second setting, so the request can succeed only if its
    // own deadline of 0 is used.
    server->AddRule({"/engine-2-assets/API/Tags/all.json", 0, 1, -1, 0});
    slow->SetDeadline(0);
    Run(slow, 5);
    EXPECT_TRUE(slow->Succeeded()) << slow->Error();
    platform::Settings::Set("transferDeadlineSeconds", nullptr);
    // The slow rule on the big file would otherwise hold up the size checks below.
    server->ClearRules();

    // Memory and file are separate destinations for the bytes, so the cap is tried on both.
    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile);
        const std::string saved = out.Str() + "/capped";
        auto capped = WebRequest::Get(Url("/big.bin"));
        capped->SetMaxBytes(1 << 20);
        if (toFile) capped->SaveToFile(saved);
        Run(capped);
        EXPECT_TRUE(capped->IsNetworkError());
        EXPECT_TRUE(capped->IsTooLarge());
        EXPECT_FALSE(capped->IsTimedOut());
        EXPECT_NE(capped->Error().find("larger than the 1048576 bytes allowed"), std::string::npos) << capped->Error();
        // Either nothing is kept or no more than the cap; the test accepts both.
        EXPECT_TRUE(capped->Bytes().empty() || capped->Bytes().size() <= (1u << 20));
        EXPECT_FALSE(platform::storage::Files::Exists(saved));
        EXPECT_EQ(FilesIn(out.Path()), 0u);
    }
    auto fits = WebRequest::Get(Url("/big.bin"));
    // A cap equal to the size lets the answer through: the limit itself is still allowed, and one
    // byte more would be too large.
    fits->SetMaxBytes(big.size());
    Run(fits);
    EXPECT_TRUE(fits->Succeeded()) << fits->Error();
    EXPECT_EQ(fits->Bytes().size(), big.size());
}

TEST_F(Web, AnAnswerWithoutACapOfItsOwnIsHeldToTheSetting) {
    // Null leaves the built-in default and the second value sets 1 << 20 outright. Both must give
    // the same limit of 1048576 bytes, a quarter of the file, which pins the default.
    for (const auto& setting : {nlohmann::json(nullptr), nlohmann::json(1 << 20)}) {
        platform::Settings::Set("maxAnswerBytes", setting);
        auto capped = Run(WebRequest::Get(Url("/big.bin")));
        EXPECT_TRUE(capped->IsTooLarge()) << setting;
        EXPECT_NE(capped->Error().find("larger than the 1048576 bytes allowed"), std::string::npos) << capped->Error();
    }
    // A cap of its own wins, and 0 is none.
    auto uncapped = WebRequest::Get(Url("/big.bin"));
    uncapped->SetMaxBytes(0);
    Run(uncapped);
    EXPECT_TRUE(uncapped->Succeeded()) << uncapped->Error();
    EXPECT_EQ(uncapped->Bytes().size(), big.size());
    // With 0 in the setting a request without a cap of its own has no limit. The fixture's
    // TearDown removes the override.
    platform::Settings::Set("maxAnswerBytes", 0);
    EXPECT_TRUE(Run(WebRequest::Get(Url("/big.bin")))->Succeeded());
}

TEST_F(Web, FileUrlsAreReadWithTheSameReporting) {
    std::string path = out.Str() + "/Data/Content.json";
    platform::testing::WriteFile(path, R"({"list": []})");
    auto request = Run(WebRequest::Get("file://" + path));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), R"({"list": []})");
    // No HTTP took place, so the status is 0 even on success; callers must ask Succeeded and not
    // compare the status with 200.
    EXPECT_EQ(request->StatusCode(), 0);
    auto missing = Run(WebRequest::Get("file://" + out.Str() + "/Data/Tags.json"));
    // A file that is not there counts as a network error, just as an unreachable server does.
    EXPECT_TRUE(missing->IsNetworkError());
    EXPECT_FALSE(missing->Error().empty());
}

TEST_F(Web, AnswersDecodeAsPicturesOrKeepTheirBytes) {
    auto picture = Run(WebRequest::Get(Url("/cover.png")));
    platform::Image image;
    ASSERT_TRUE(picture->DecodeImage(image));
    EXPECT_EQ(image.width, 3);
    auto text = Run(WebRequest::Get(Url("/engine-2-assets/API/Tags/all.json")));
    std::string error;
    // The transfer itself succeeded, so a failed decode reports through its own return value and
    // error text and leaves the bytes for the caller.
    EXPECT_FALSE(text->DecodeImage(image, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(text->Bytes().empty());
}

TEST_F(Web, SeveralRequestsRunAtOnce) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    // The six are sent before the first pump, so they are in flight together. Even numbers fetch
    // the small picture and odd ones the big file, three of each, so short and long transfers
    // overlap.
    for (int i = 0; i < 6; ++i) requests.push_back(WebRequest::Get(Url(i % 2 ? "/big.bin" : "/cover.png"))->Send());
    for (auto& r : requests) ASSERT_TRUE(Http::PumpUntilDone(r, 10));
    for (auto& r : requests) EXPECT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(server->Requests().size(), 6u) << "no answer cache: every request reached the server";
}

// Uses no fixture, so it has to restore the settings itself. With a loopback origin the network
// counts as reachable until the setting says otherwise.
TEST(Reachability, TheSettingForcesOffline) {
    platform::Settings::Set("contentServerOrigin", "http://127.0.0.1:9");
    EXPECT_TRUE(Http::IsNetworkReachable());
    // The text "0" must count as false, just as the boolean does.
    platform::Settings::Set("networkReachable", "0");
    EXPECT_FALSE(Http::IsNetworkReachable());
    platform::Settings::Set("networkReachable", false);
    EXPECT_FALSE(Http::IsNetworkReachable());
    platform::Settings::Set("networkReachable", true);
    EXPECT_TRUE(Http::IsNetworkReachable());
    platform::Settings::Reset();
    platform::Settings::LoadDefaults();
}

struct EscapeCase {
    const char* in;
    const char* escaped;
};

class Escape : public ::testing::TestWithParam<EscapeCase> {};

// Works on bytes and not on characters: the two-byte letter D9 85 gives %D9%85, with hex digits in
// upper case. The unreserved -._~ pass unchanged.
TEST_P(Escape, PercentEncodesAllButUnreserved) { EXPECT_EQ(Http::Escape(GetParam().in), GetParam().escaped); }

INSTANTIATE_TEST_SUITE_P(Texts, Escape,
                         ::testing::Values(EscapeCase{"abc-._~XYZ09", "abc-._~XYZ09"}, EscapeCase{"a b", "a%20b"},
                                           EscapeCase{"a/b?c=d&e", "a%2Fb%3Fc%3Dd%26e"}, EscapeCase{"[]", "%5B%5D"},
                                           EscapeCase{"\xD9\x85", "%D9%85"}, EscapeCase{"", ""}));

// Keeps passwords and tokens out of printed addresses. The user part vanishes, while a query is
// replaced by ?… so that a reader still sees there was one; an address with neither comes back
// unchanged.
TEST(Redact, DropsUserInfoAndQuery) {
    EXPECT_EQ(Http::Redact("https://user:pw@host.example/api/users/5.json?token=abc"),
              "https://host.example/api/users/5.json?…");
    EXPECT_EQ(Http::Redact("http://127.0.0.1:8080/a.json"), "http://127.0.0.1:8080/a.json");
    EXPECT_TRUE(Http::IsLoopbackUrl("http://localhost:1/x"));
    EXPECT_TRUE(Http::IsLoopbackUrl("http://[::1]:1/x"));
    // The host starts with 127. but is an ordinary name, so comparing just the beginning of the
    // text would let it pass as loopback.
    EXPECT_FALSE(Http::IsLoopbackUrl("http://127.example.com/x"));
}

TEST(Sha1, HexDigestsOfKnownTexts) {
    EXPECT_EQ(platform::net::Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(platform::net::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // A character pointer and a std::string of the same bytes must give one digest.
    EXPECT_EQ(platform::net::Sha1Hex("\xD9\x85"), platform::net::Sha1Hex(std::string("\xD9\x85")));
    EXPECT_EQ(platform::net::Sha1Hex("The quick brown fox jumps over the lazy dog"),
              "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12");
}

TEST_F(Web, TheFrameLoopPumpsRequests) {
    platform::Runtime runtime;
    auto request = WebRequest::Get(Url("/cover.png"))->Send();
    // Step is the only thing that moves the transfer here. Its 0.02 seconds are handed in as a
    // number, so the real sleep is what gives the server time to answer; 500 frames bound the
    // loop.
    for (int frame = 0; frame < 500 && !request->IsDone(); ++frame) {
        runtime.Step(0.02);
        usleep(1000);
    }
    EXPECT_TRUE(request->Succeeded()) << request->Error();
}

TEST_F(Web, TheWaitBetweenFramesMovesAndCompletesTransfers) {
    platform::Runtime runtime{{true, false}};
    // Attaches transfers to the runtime's wait; the test then relies on that alone, without Step
    // or Pump.
    runtime.AddSystem(std::make_unique<platform::net::IoPumpSystem>());
    const std::string path = out.Str() + "/big.bin";
    // Counts the calls, so a completion reported twice would fail as much as one that is lost.
    int callbacks = 0;
    auto request = WebRequest::Get(Url("/big.bin"));
    request->SaveToFile(path).OnDone([&](WebRequest&) { ++callbacks; }).Send();
    // No frame runs: the wait between two frames takes the whole file in, stores it and
    // completes the request.
    runtime.WaitForFrame(std::chrono::steady_clock::now() + std::chrono::seconds(2));
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(platform::testing::ReadFile(path), big);

    // A transfer that cannot finish in the wait is left running when the wait is over.
    server->AddRule({"/big.bin", 0, 0, -1, 1.0 * (1 << 20)});
    auto slow = WebRequest::Get(Url("/big.bin"))->Send();
    const auto again = std::chrono::steady_clock::now();
    // At 1 MiB a second the file needs about 4 seconds, so the 200 ms wait ends with roughly a
    // twentieth of it received.
    runtime.WaitForFrame(again + std::chrono::milliseconds(200));
    // The wait must respect its own end and not stay until the transfer is through.
    EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::seconds(2));
    EXPECT_FALSE(slow->IsDone());
    EXPECT_GT(slow->BytesReceived(), 0u);
    // Gives up the unfinished transfer before the rules are cleared and the server stops.
    slow->Release();
    server->ClearRules();
}

namespace {

// Where a redirect may lead: a second server (another host name, another port) records what
// reaches it; the first answers /hop with the status and Location the query asks for.
struct RedirectCase {
    const char* name;
    bool post;
    bool header;
    int status;
    // Builds the target when the case runs, from the origins of the two servers, whose ports are
    // not known beforehand.
    std::function<std::string(const std::string& self, const std::string& other)> location;
    bool followed;
    // Kept apart from followed, because a redirect within the first server succeeds without the
    // second seeing it.
    bool reachesOther;
    // Looked for only when the redirect is refused; followed cases leave it empty.
    const char* errorPart;
};

TEST(Redirects, CarryFormsAndHeadersOnlyWithinTheirOriginAndNeverToPlainHttpOffLoopback) {
    std::string error;
    devserver::DevServer other(devserver::DevServer::Options{"", 0});
    devserver::DevServer self(devserver::DevServer::Options{"", 0});
    for (auto* server : {&other, &self}) {
        // Both servers answer /ok to GET and POST, so a redirect that is wrongly followed would
        // succeed and be recorded instead of failing for lack of a route.
        server->Http().Get(
            "/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        server->Http().Post(
            "/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    }
    // One handler serves all the cases: the request's own query says which status and Location it
    // gets back.
    auto hop = [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.get_param_value("status"));
        res.set_header("Location", req.get_param_value("to"));
    };
    self.Http().Get("/hop", hop);
    self.Http().Post("/hop", hop);
    ASSERT_TRUE(other.Start(error)) << error;
    ASSERT_TRUE(self.Start(error)) << error;
    // The other server by another host name.
    const std::string otherOrigin = "http://localhost:" + other.Origin().substr(other.Origin().rfind(':') + 1);

    // The cases vary what the request carries and where it is sent. Status 307 keeps the method
    // and body, so following it would send the form again; a GET is held back once it carries an
    // authorisation header. Host name and port both differ between the two servers, which makes
    // them separate origins though both are on loopback.
    const std::vector<RedirectCase> cases = {
        {"a plain GET follows anywhere on loopback", false, false, 302, [](auto&, auto& o) { return o + "/ok"; }, true,
         true, ""},
        {"a GET with an authorisation header stays home", false, true, 302,
         [](auto&, auto& o) { return o + "/ok?token=t"; }, false, false, "another origin"},
        {"a form re-posted to another host", true, false, 307, [](auto&, auto& o) { return o + "/ok"; }, false, false,
         "another origin"},
        {"a form re-posted within its origin", true, true, 307, [](auto& s, auto&) { return s + "/ok"; }, true, false,
         ""},
        {"a relative Location within its origin", false, true, 301, [](auto&, auto&) { return "/ok"; }, true, false,
         ""},
        {"plain http off loopback", false, false, 302, [](auto&, auto&) { return "http://192.0.2.1:9/x"; }, false,
         false, "plain http off loopback"},
        {"another scheme", false, false, 302, [](auto&, auto&) { return "file:///etc/passwd"; }, false, false,
         "not followed"},
    };
    for (const RedirectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The second server's record grows across the cases, so each case is judged by the
        // difference.
        const size_t before = other.RequestsTo("/ok").size();
        // The target is escaped to travel as a single parameter; its own ? and = must not mix with
        // those of the hop address.
        const std::string url = self.Origin() + "/hop?status=" + std::to_string(c.status) +
                                "&to=" + Http::Escape(c.location(self.Origin(), otherOrigin));
        auto request = c.post ? WebRequest::Post(url, {{"password", "pw"}}) : WebRequest::Get(url);
        if (c.header) request->SetHeader("Authorization", "Bearer secret");
        request->SetTimeouts(2, 2);
        request->Send();
        ASSERT_TRUE(Http::PumpUntilDone(request, 20));
        EXPECT_EQ(request->Succeeded(), c.followed) << request->Error();
        if (c.followed) {
            EXPECT_EQ(request->Text(), "ok");
        } else {
            // A refused redirect is reported as a network error, although a valid 3xx answer did
            // arrive.
            EXPECT_TRUE(request->IsNetworkError());
            EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
        }
        EXPECT_EQ(other.RequestsTo("/ok").size() - before, c.reachesOther ? 1u : 0u);
    }
    // A last sweep over everything the second server received, the followed GET included: neither
    // the header nor the form field may have reached it. Header gives an empty string for one that
    // was not sent.
    for (const auto& seen : other.Requests()) {
        EXPECT_EQ(seen.Header("Authorization"), "");
        EXPECT_EQ(seen.body.find("password"), std::string::npos);
    }
    self.Stop();
    other.Stop();
}

} // namespace
