// The app's analytics dispatch: delivery order and value forms per receiver, the social log's
// initialisation gate, failures, and the content events' parameters.
#include "app/foundation/analytics/Analytics.h"
#include "app/foundation/analytics/AnalyticsMaster.h"
#include "app/model/DialectType.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::services::AppEventValue;
using platform::services::ParameterValue;
using platform::services::PropertyValue;
using platform::services::RecordingAnalytics;
using Receiver = RecordingAnalytics::Receiver;
using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Content;

namespace {

// Each test gets its own fixture object, so the runtime is built before the test body runs and
// destroyed after TearDown.
class Dispatch : public ::testing::Test {
protected:
    // The choices live in state shared by the whole process. Without this reset the callbacks set
    // for one content test would still answer in a later one, and UnsetChoicesReadAsTheirDefaults
    // would depend on the order the tests run in.
    void TearDown() override { Analytics::Choices() = {}; }
    platform::Runtime runtime{{true, false}};
};

// Flattens the recorded calls to "receiver:title" strings in the order they arrived, so one
// comparison checks both who was reached and in what sequence. The operation is left out; the
// initialisation test builds its own strings because there it matters.
std::vector<std::string> Order(const RecordingAnalytics& r) {
    std::vector<std::string> out;
    for (const auto& c : r.Calls())
        out.push_back(std::string(platform::services::ReceiverName(c.receiver)) + ":" + c.title);
    return out;
}

// The recorder is never passed to the master: constructing it is enough for the calls to land in
// it. Their positions follow the delivery order, so 0 is social, 1 is property and 2 is typed, and
// the later tests index by that.
TEST_F(Dispatch, AnEventWithoutParametersReachesTheThreeReceiversInOrder) {
    RecordingAnalytics recorder;
    AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("Login"));
    EXPECT_EQ(Order(recorder), (std::vector<std::string>{"social:Login", "property:Login", "typed:Login"}));
    const auto& social = recorder.Calls()[0];
    ASSERT_TRUE(social.valueToSum.has_value()); // a present zero
    EXPECT_EQ(*social.valueToSum, 0.0);
    // An event without parameters must arrive with the optional itself unset, not with an empty
    // list inside it.
    EXPECT_FALSE(social.appEventParameters.has_value());
    EXPECT_FALSE(recorder.Calls()[1].properties.has_value());
    EXPECT_FALSE(recorder.Calls()[2].parameters.has_value());
}

// One parameter of each kind, and what each receiver gets for it.
struct KindCase {
    const char* name;
    AnalyticsEvent::Parameter parameter;
    AnalyticsEvent::Parameter::ValueType kind;
    // The social form keeps the value's own type, and a null becomes an empty alternative
    // (monostate), not text.
    AppEventValue social;
    // The property form has no 64-bit integer here: a long arrives as a float and may lose its low
    // digits. A null arrives as the text "null".
    PropertyValue property;
    // The typed form widens numbers, int to 64 bits and float to double, and turns booleans and
    // null into text.
    ParameterValue typed;
};

TEST_F(Dispatch, EachKindReachesEachReceiverInItsForm) {
    using K = AnalyticsEvent::Parameter::ValueType;
    // The value is 16777217. A float has 24 significant bits, so this is the smallest positive
    // integer it must round, which makes the long's conversion for the property service visible.
    const std::int64_t big = (std::int64_t{1} << 24) + 1; // no 32-bit float holds it
    // A char pointer converts to bool more readily than to std::string under the language's
    // overload rules, so the "literal" row pins that a quoted string stays text. The two boolean
    // rows check that false is delivered as a value and not dropped.
    std::vector<KindCase> cases{
        {"text", {"k", std::string("abc")}, K::String, std::string("abc"), std::string("abc"), std::string("abc")},
        {"literal", {"k", "abc"}, K::String, std::string("abc"), std::string("abc"), std::string("abc")},
        {"int", {"k", -7}, K::Int, std::int32_t{-7}, std::int32_t{-7}, std::int64_t{-7}},
        {"float", {"k", 0.1f}, K::Float, 0.1f, 0.1f, static_cast<double>(0.1f)},
        {"double", {"k", 0.1}, K::Double, 0.1, 0.1, 0.1},
        {"long", {"k", big}, K::Long, big, static_cast<float>(big), big},
        {"bool", {"k", true}, K::Bool, true, true, std::string("true")},
        {"false", {"k", false}, K::Bool, false, false, std::string("false")},
        {"none", {"k", nullptr}, K::Null, std::monostate{}, std::string("null"), std::string("null")},
        // A value of an unlisted type reaches the services as its text.
        {"unlisted number", {"k", std::uint16_t{3}}, K::String, std::string("3"), std::string("3"), std::string("3")},
        {"unlisted enumeration",
         {"k", DialectType::Egypt},
         K::String,
         std::string("Egypt"),
         std::string("Egypt"),
         std::string("Egypt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.parameter.valueType, c.kind);
        // A fresh recorder for each case keeps calls 0 to 2 those of this event alone.
        RecordingAnalytics recorder;
        AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("e").Add(c.parameter));
        // Stops the test here if a delivery is missing, since the lines below index the calls
        // without a check.
        ASSERT_EQ(recorder.Calls().size(), 3u);
        EXPECT_EQ(recorder.Calls()[0].appEventParameters->at(0).value, c.social);
        EXPECT_EQ(recorder.Calls()[1].properties->at(0).value, c.property);
        EXPECT_EQ(recorder.Calls()[2].parameters->at(0).value, c.typed);
    }
    // The long really was rounded: 2^24 + 1 comes out as 2^24.
    EXPECT_EQ(static_cast<float>(big), 16777216.0f);
}

TEST_F(Dispatch, ParametersKeepTheirOrderAndGetValueWantsTheExactType) {
    AnalyticsEvent event("e");
    event.Add("b", 2).Add("a", std::string("x")).Add("c", 1.5);
    ASSERT_EQ(event.Paramters.size(), 3u);
    EXPECT_EQ(event.Paramters[0].Key, "b");
    EXPECT_EQ(event.Paramters[0].GetValue<std::int32_t>(), 2);
    // A mismatched type gives the zero of the requested type and no conversion: the stored 2 reads
    // as 0 when asked for as 64 bits, and 1.5 reads as 0.0f when asked for as float.
    EXPECT_EQ(event.Paramters[0].GetValue<std::int64_t>(), 0); // an int is not a long
    EXPECT_EQ(event.Paramters[2].GetValue<float>(), 0.0f);
    RecordingAnalytics recorder;
    AnalyticsMaster::Instance()->TrackEvent(event);
    std::vector<std::string> keys;
    // The keys were added as b, a, c, so a container that sorts them on the way to the service
    // would show up here.
    for (const auto& p : *recorder.Calls()[2].parameters) keys.push_back(p.name);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(Dispatch, TheSocialLogIsSkippedUntilItsClientIsInitialised) {
    // With automatic completion off, a started Init stays pending until CompleteInit is called,
    // which lets the test send an event in between.
    RecordingAnalytics recorder(/*initialized*/ false, /*autoCompleteInit*/ false);
    AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("early"));
    EXPECT_EQ(Order(recorder), (std::vector<std::string>{"property:early", "typed:early"}));

    // A return to the foreground starts the client; the activation waits for the end of its init.
    recorder.Clear();
    AnalyticsMaster::Instance()->OnApplicationPause(true);
    EXPECT_TRUE(recorder.Calls().empty());
    AnalyticsMaster::Instance()->OnApplicationPause(false);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].operation, "Init");
    // The client's init has started but not ended, so the social log is still skipped for this
    // event and the other two receivers get it.
    AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("during"));
    // Completing the init is what releases the waiting activation, so ActivateApp is recorded
    // after "during" and before "late".
    recorder.CompleteInit();
    AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("late"));
    std::vector<std::string> operations;
    // Init and ActivateApp carry no title, hence the entries that end in a colon.
    for (const auto& c : recorder.Calls()) operations.push_back(c.operation + ":" + c.title);
    EXPECT_EQ(operations, (std::vector<std::string>{"Init:", "Track:during", "LogEvent:during", "ActivateApp:",
                                                    "LogAppEvent:late", "Track:late", "LogEvent:late"}));

    // Once initialised, a resume only reports the activation.
    recorder.Clear();
    AnalyticsMaster::Instance()->Init();
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].operation, "ActivateApp");
}

TEST_F(Dispatch, AFailureLogsOnceAndSkipsTheRestOfThatEventOnly) {
    struct FailCase {
        Receiver failing;
        // The failing receiver is listed too, because its call is recorded before it fails. With
        // Property failing, the list is social and property, and typed is never reached.
        std::vector<std::string> reached;
    };
    for (const auto& c : std::vector<FailCase>{{Receiver::Social, {"social:e"}},
                                               {Receiver::Property, {"social:e", "property:e"}},
                                               {Receiver::Parameter, {"social:e", "property:e", "typed:e"}}}) {
        SCOPED_TRACE(platform::services::ReceiverName(c.failing));
        RecordingAnalytics recorder;
        // The failure stays armed until StopFailing, so it must be lifted before the next event is
        // sent.
        recorder.Fail(c.failing, "service down");
        // Made anew for each case, so the count of one error below belongs to this event only.
        platform::LogCapture log;
        EXPECT_NO_THROW(AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("e").Add("k", 1)));
        EXPECT_EQ(Order(recorder), c.reached);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
        EXPECT_TRUE(
            log.Contains(platform::LogLevel::Error, "Something went wrong with Analytics TrackEvent,,, service down"));

        recorder.StopFailing();
        // Drops the failed event's calls; otherwise the count of three below would include them.
        recorder.Clear();
        AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("next"));
        EXPECT_EQ(recorder.Calls().size(), 3u); // the next event is delivered whole
    }
}

// The repeat is refused while the social step is being prepared, before any call is recorded. That
// is why the list is empty here, whereas a failing social service leaves "social:e" behind.
TEST_F(Dispatch, ARepeatedKeyFailsTheSocialStepSoTheEventReachesNoService) {
    RecordingAnalytics recorder;
    platform::LogCapture log;
    AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("e").Add("k", 1).Add("k", 2));
    EXPECT_TRUE(recorder.Calls().empty());
    // The message is matched only up to the reason, so the wording of the duplicate-key error is
    // not pinned.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Something went wrong with Analytics TrackEvent,,, "));

    // With the social client not initialised nothing refuses the repeat.
    recorder.SetInitialized(false);
    AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("e").Add("k", 1).Add("k", 2));
    EXPECT_EQ(Order(recorder), (std::vector<std::string>{"property:e", "typed:e"}));
}

// Both category fields get the same value, so these tests do not tell which of them the analytics
// read. The id 42 and complexity 3 are the numbers the tests below look for.
Content MakeContent(Category::CategoryType category, const std::string& categoryData = "") {
    Content c;
    c.Category = category;
    c.SceneCategory = category;
    c.ID = 42;
    c.Title = "القطة";
    c.Complexity = 3;
    c.CategoryData = categoryData;
    return c;
}

// Works only on a call that has typed parameters, the one at index 2, since the optional is
// dereferenced unchecked. Property calls hold theirs in another field, so the content_ended test
// collects those keys itself.
std::vector<std::string> Keys(const RecordingAnalytics::Call& call) {
    std::vector<std::string> out;
    for (const auto& p : *call.parameters) out.push_back(p.name);
    return out;
}

TEST_F(Dispatch, ContentStartedCarriesTheParametersOfItsKind) {
    Analytics::Choices().DefaultAgeGroup = [] { return std::string("PreSchool"); };
    // The default and the selected dialect differ on purpose: swapping the two parameters would
    // fail the checks on p[5] and p[6].
    Analytics::Choices().DefaultDialect = [] { return std::string("Egypt"); };
    Analytics::Choices().SelectedDialect = [] { return std::string("Lebanon"); };
    // These five come first for each kind, in this order, so the kind's own parameters start at
    // index 5. A story therefore has seven keys and a song five.
    const std::vector<std::string> common{"type", "complexity", "id", "title", "age_default"};
    struct StartCase {
        Content content;
        std::string type;
        std::vector<std::string> extra;
    };
    std::vector<StartCase> cases{
        {MakeContent(Category::CategoryType::Story), "story", {"dialect_default", "dialect_selected"}},
        {MakeContent(Category::CategoryType::Activity, "coloring"), "activity", {"activity_type"}},
        {MakeContent(Category::CategoryType::Song), "song", {}},
        {MakeContent(Category::CategoryType::VideoStream), "videostream", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        RecordingAnalytics recorder;
        Analytics::Instance()->LogStartContent(c.content);
        ASSERT_EQ(recorder.Calls().size(), 3u);
        const auto& typed = recorder.Calls()[2];
        EXPECT_EQ(typed.title, "content_started");
        // A copy, because the extra keys are appended to it and the common list is reused by the
        // next case.
        auto expected = common;
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(Keys(typed), expected);
        const auto& p = *typed.parameters;
        EXPECT_EQ(p[0].value, ParameterValue(c.type));
        EXPECT_EQ(p[1].value, ParameterValue(std::string("3"))); // complexity as text here
        EXPECT_EQ(p[2].value, ParameterValue(std::int64_t{42}));
        EXPECT_EQ(p[3].value, ParameterValue(std::string("القطة")));
        EXPECT_EQ(p[4].value, ParameterValue(std::string("PreSchool")));
        if (c.type == "story") {
            EXPECT_EQ(p[5].value, ParameterValue(std::string("Egypt")));
            EXPECT_EQ(p[6].value, ParameterValue(std::string("Lebanon")));
        }
        if (c.type == "activity") {
            EXPECT_EQ(p[5].value, ParameterValue(std::string("coloring")));
        }
        // The id travels as an int to the property service.
        EXPECT_EQ(recorder.Calls()[1].properties->at(2).value, PropertyValue(std::int32_t{42}));
    }
}

// Here the complexity travels as an int under a capitalised key, unlike content_started, where it
// is text under "complexity".
TEST_F(Dispatch, ContentEndedCarriesCompletionDurationAndComplexity) {
    RecordingAnalytics recorder;
    Analytics::Instance()->LogCompleteContent(MakeContent(Category::CategoryType::Song), true, 61.5);
    ASSERT_EQ(recorder.Calls().size(), 3u);
    const auto& property = recorder.Calls()[1];
    EXPECT_EQ(property.title, "content_ended");
    std::vector<std::string> keys;
    for (const auto& p : *property.properties) keys.push_back(p.name);
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "id", "title", "isCompleted", "duration", "Complexity"}));
    EXPECT_EQ(property.properties->at(3).value, PropertyValue(true));
    EXPECT_EQ(property.properties->at(4).value, PropertyValue(61.5));
    EXPECT_EQ(property.properties->at(5).value, PropertyValue(std::int32_t{3}));
    // Index 3 is isCompleted again, this time as the typed service receives it: text in place of a
    // boolean.
    EXPECT_EQ(recorder.Calls()[2].parameters->at(3).value, ParameterValue(std::string("true")));
}

TEST_F(Dispatch, UnsetChoicesReadAsTheirDefaults) {
    RecordingAnalytics recorder;
    // A story is used because it is the kind that carries both dialects, so one event shows all
    // three defaults.
    Analytics::Instance()->LogStartContent(MakeContent(Category::CategoryType::Story));
    const auto& p = *recorder.Calls()[2].parameters;
    EXPECT_EQ(p[4].value, ParameterValue(std::string("All")));
    EXPECT_EQ(p[5].value, ParameterValue(std::string("Classic")));
    EXPECT_EQ(p[6].value, ParameterValue(std::string("Classic")));
}

} // namespace
