// The desktop analytics receivers: what they queue, that nothing leaves the machine without a
// collector, and how batches reach one.
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/services/ParameterAnalytics.h"
#include "platform/services/PropertyAnalytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/SocialClient.h"
#include "platform/storage/Files.h"
#include "tests/support/TestSupport.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

using namespace platform::services;
using nlohmann::ordered_json;
using platform::Settings;

namespace {

// Runs the desktop receivers against a real local HTTP server. Their queue files go to a temporary
// data directory, and the /collect route plays the collector.
class DesktopAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue files are placed below this directory, so it has to be set before a test
        // creates a service.
        Settings::MutableCommand().dataDir = data.Str();
        Settings::Set("analyticsCollectorUrl", "");
        std::string error;
        server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{content.Str(), 0});
        server->Http().Post("/collect", [this](const httplib::Request&, httplib::Response& res) {
            // The status is read again at each request, so a test can let the collector refuse one
            // batch and accept the next.
            res.status = collectorStatus;
            res.set_content("{}", "application/json");
        });
        ASSERT_TRUE(server->Start(error)) << error;
    }
    void TearDown() override {
        // The route's handler uses this fixture through its captured pointer, so the server stops
        // before the members are destroyed.
        server->Stop();
        Settings::Set("analyticsCollectorUrl", "");
        Settings::MutableCommand().dataDir.clear();
    }
    // Until a test calls this, events only gather in the queue. The address comes from the running
    // server, so it is valid only after SetUp has started it.
    void UseCollector() { Settings::Set("analyticsCollectorUrl", server->Origin() + "/collect"); }
    static void PumpWhileUploading(const AnalyticsQueue& queue) {
        // Uploads move forward only while Http::Pump is called, so waiting has to pump as well.
        // After ten seconds the loop gives up; a stuck upload then shows in the checks that follow
        // and does not hang the run.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (queue.IsUploading() && std::chrono::steady_clock::now() < until) {
            platform::net::Http::Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    platform::testing::TempDir data;
    platform::testing::TempDir content;
    std::unique_ptr<devserver::DevServer> server;
    int collectorStatus = 200;
};

// Only these members may appear in a queued line: nothing identifies the child, the parent or the
// device.
void ExpectOnlyEventMembers(const ordered_json& line) {
    // The property service writes \"properties\", the typed and social ones \"parameters\", and
    // \"value\" and \"activate\" come from the social client. A new member fails these tests until
    // it is added here on purpose.
    static const std::set<std::string> allowed{"event", "properties", "parameters", "value", "activate", "time"};
    for (const auto& [key, value] : line.items()) EXPECT_TRUE(allowed.count(key)) << "unexpected member " << key;
}

TEST_F(DesktopAnalytics, PropertyEventsQueueTheirValuesWithTheirKinds) {
    DesktopPropertyAnalytics service;
    service.Track("app_opened");
    service.Track("content_ended", {{"type", std::string("story")},
                                    {"id", std::int32_t{12}},
                                    {"ratio", 0.5f},
                                    {"duration", 12.25},
                                    {"isCompleted", true}});
    auto lines = service.Queue().Pending();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "app_opened");
    EXPECT_FALSE(lines[0].contains("properties"));
    const auto& props = lines[1]["properties"];
    std::vector<std::string> names;
    // The lines are ordered_json, which keeps the order of insertion; plain nlohmann::json would
    // sort the keys and hide a change of order.
    for (const auto& [key, value] : props.items()) names.push_back(key);
    EXPECT_EQ(names, (std::vector<std::string>{"type", "id", "ratio", "duration", "isCompleted"}));
    EXPECT_EQ(props["type"], "story");
    EXPECT_TRUE(props["id"].is_number_integer());
    // 0.5 and 12.25 are exact in binary, so equality holds even after the float has been widened
    // and written as text.
    EXPECT_EQ(props["ratio"].get<double>(), 0.5);
    EXPECT_EQ(props["duration"].get<double>(), 12.25);
    EXPECT_TRUE(props["isCompleted"].is_boolean());
    for (const auto& line : lines) {
        ExpectOnlyEventMembers(line);
        EXPECT_TRUE(line["time"].is_number_integer());
    }
    EXPECT_EQ(service.Queue().Path(), data.Str() + "/analytics/property.jsonl");
}

TEST_F(DesktopAnalytics, TypedParametersKeepTheirOrderAndKinds) {
    DesktopParameterAnalytics service;
    // 5000000000 is beyond the 32-bit range, so an id cut to 32 bits on its way would be noticed.
    service.LogEvent("content_started", {{"type", std::string("song")}, {"id", std::int64_t{5000000000}}, {"d", 1.5}});
    auto lines = service.Queue().Pending();
    ASSERT_EQ(lines.size(), 1u);
    // Here the parameters are an array of name and value pairs, while property events use one
    // object keyed by name.
    const auto& params = lines[0]["parameters"];
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0]["name"], "type");
    EXPECT_EQ(params[0]["value"], "song");
    EXPECT_EQ(params[1]["value"].get<std::int64_t>(), 5000000000);
    EXPECT_EQ(params[2]["value"].get<double>(), 1.5);
    ExpectOnlyEventMembers(lines[0]);
}

TEST_F(DesktopAnalytics, SocialClientLogsValueAndMapAndRefusesRepeatedKeys) {
    DesktopSocialClient client;
    EXPECT_FALSE(client.IsInitialized());
    bool called = false;
    // The desktop client has nothing to wait for and calls back before Init returns, so the flag
    // can be checked at once.
    client.Init([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(client.IsInitialized());
    client.ActivateApp();
    client.LogAppEvent("Login", 0.0, std::nullopt);
    client.LogAppEvent("content_started", 0.0,
                       std::vector<AppEventParameter>{{"id", std::int32_t{3}}, {"none", std::monostate{}}});
    // The refused call must leave no line behind: only the activation and the two valid events are
    // counted below.
    EXPECT_THROW(client.LogAppEvent("x", 0.0, std::vector<AppEventParameter>{{"k", true}, {"k", false}}),
                 std::invalid_argument);
    auto lines = client.Queue().Pending();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["activate"], true);
    EXPECT_EQ(lines[1]["value"].get<double>(), 0.0);
    EXPECT_FALSE(lines[1].contains("parameters"));
    EXPECT_EQ(lines[2]["parameters"]["id"], 3);
    EXPECT_TRUE(lines[2]["parameters"]["none"].is_null());
    for (const auto& line : lines) ExpectOnlyEventMembers(line);
}

TEST_F(DesktopAnalytics, WithoutACollectorNothingLeavesTheMachine) {
    DesktopPropertyAnalytics property;
    DesktopParameterAnalytics typed;
    for (int i = 0; i < 3; ++i) {
        property.Track("e");
        typed.LogEvent("e");
    }
    EXPECT_FALSE(property.Queue().IsUploading());
    // Pumping gives a request that was started by mistake the chance to reach the server before
    // the check that none arrived.
    for (int i = 0; i < 20; ++i) platform::net::Http::Pump();
    EXPECT_TRUE(server->Requests().empty());
    // Each service has its own queue, so both hold three events and neither holds six.
    EXPECT_EQ(property.Queue().Pending().size(), 3u);
    EXPECT_EQ(typed.Queue().Pending().size(), 3u);
}

TEST_F(DesktopAnalytics, ACollectorReceivesTheQueueInBatchesOldestFirst) {
    DesktopParameterAnalytics service;
    // Two full batches and seven events left over, which makes exactly three posts.
    const int count = static_cast<int>(AnalyticsQueue::BatchSize) * 2 + 7;
    for (int i = 0; i < count; ++i) service.LogEvent("e" + std::to_string(i)); // queued while offline
    UseCollector();
    service.Queue().Flush();
    PumpWhileUploading(service.Queue());

    auto posts = server->RequestsTo("/collect");
    ASSERT_EQ(posts.size(), 3u);
    // The counter runs on across the posts, so it checks the order within each batch and from one
    // batch to the next.
    int next = 0;
    for (const auto& post : posts) {
        EXPECT_EQ(post.method, "POST");
        EXPECT_EQ(post.params.find("service")->second, "typed");
        auto batch = nlohmann::json::parse(post.params.find("events")->second);
        EXPECT_LE(batch.size(), AnalyticsQueue::BatchSize);
        for (const auto& event : batch) EXPECT_EQ(event["event"], "e" + std::to_string(next++));
    }
    EXPECT_EQ(next, count);
    EXPECT_TRUE(service.Queue().Pending().empty());
    // Once everything is delivered the queue file itself is gone, not just emptied.
    EXPECT_FALSE(platform::storage::Files::Exists(service.Queue().Path()));
}

TEST_F(DesktopAnalytics, ARefusedBatchStaysQueuedUntilTheCollectorTakesIt) {
    DesktopPropertyAnalytics service;
    UseCollector();
    // The status must be set before Track, because with a collector in place Track starts an
    // upload by itself, with no Flush.
    collectorStatus = 503;
    platform::LogCapture log;
    service.Track("first");
    PumpWhileUploading(service.Queue());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Analytics upload of property failed"));
    EXPECT_EQ(service.Queue().Pending().size(), 1u);

    collectorStatus = 200;
    service.Track("second"); // the next event tries again, with everything still queued
    PumpWhileUploading(service.Queue());
    auto posts = server->RequestsTo("/collect");
    ASSERT_EQ(posts.size(), 2u);
    // The first post was the refused one. The second carries both events, oldest first, because a
    // batch leaves the queue only after the collector has accepted it.
    auto batch = nlohmann::json::parse(posts[1].params.find("events")->second);
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0]["event"], "first");
    EXPECT_EQ(batch[1]["event"], "second");
    EXPECT_TRUE(service.Queue().Pending().empty());
}

TEST_F(DesktopAnalytics, ALineCutByACrashIsSkipped) {
    DesktopPropertyAnalytics service;
    service.Track("kept");
    // Adds the start of a JSON object with no end and no newline, as an interrupted write would
    // leave it.
    platform::testing::WriteFile(service.Queue().Path(),
                                 platform::testing::ReadFile(service.Queue().Path()) + "{\"event\":\"cu");
    // This event must begin on a line of its own. Joined to the cut text it would form one
    // unreadable line and be lost together with it.
    service.Track("after");
    auto lines = service.Queue().Pending();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "kept");
    EXPECT_EQ(lines[1]["event"], "after");
}

TEST(RecordingAnalyticsDouble, RecordsEveryReceiverInOneOrderAndFailsOnRequest) {
    {
        // While it lives, the recorder stands behind all three Current() services; the enclosing
        // block ends its life so that the checks after it can see the desktop clients return.
        RecordingAnalytics recorder(false, false);
        EXPECT_FALSE(SocialClient::Current().IsInitialized());
        bool ready = false;
        SocialClient::Current().Init([&] { ready = true; });
        EXPECT_TRUE(recorder.InitPending());
        EXPECT_FALSE(ready);
        recorder.CompleteInit();
        EXPECT_TRUE(ready);
        EXPECT_TRUE(SocialClient::Current().IsInitialized());

        PropertyAnalytics::Current().Track("a");
        ParameterAnalytics::Current().LogEvent("b");
        SocialClient::Current().LogAppEvent("c", 0.0, std::nullopt);
        // The Init call is recorded too and takes index 0, so \"a\", \"b\" and \"c\" are at 1 to
        // 3.
        ASSERT_EQ(recorder.Calls().size(), 4u);
        EXPECT_EQ(recorder.Calls()[1].title, "a");
        EXPECT_EQ(recorder.Calls()[2].receiver, RecordingAnalytics::Receiver::Parameter);
        EXPECT_EQ(recorder.Calls()[3].operation, "LogAppEvent");

        recorder.Fail(RecordingAnalytics::Receiver::Property, "collector down");
        try {
            PropertyAnalytics::Current().Track("d");
            ADD_FAILURE() << "the double did not fail";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "collector down");
        }
        // Both \"a\" and the failed \"d\" count, since a call is recorded even when it throws.
        EXPECT_EQ(recorder.CallsOf(RecordingAnalytics::Receiver::Property).size(), 2u);
    }
    // Gone: the desktop clients are back.
    EXPECT_NE(dynamic_cast<DesktopPropertyAnalytics*>(&PropertyAnalytics::Current()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopSocialClient*>(&SocialClient::Current()), nullptr);
}

} // namespace
