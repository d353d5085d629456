// The completion trackers in scene fixtures: "content_started" at the scene's start, each kind's
// completion rule reported once to the progress record, and "content_ended" at the close with the
// completion flag and the seconds since the scene loaded.
#include "PlayersTestSupport.h"

#include "app/library/progress/BadgesMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/activities/Coloring_Color.h"
#include "app/players/activities/Coloring_Controller.h"
#include "app/players/story/PagesList.h"
#include "app/players/trackers/ColoringEvents.h"
#include "app/players/trackers/GameFinishedEvents.h"
#include "app/players/trackers/SongEvents.h"
#include "app/players/trackers/StoryEventsMaster.h"
#include "app/players/trackers/VideoStreamEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/services/RecordingAnalytics.h"

#include <functional>
#include <variant>

using namespace platform;
using namespace playerstest;
using platform::services::RecordingAnalytics;
using Receiver = RecordingAnalytics::Receiver;
using Scope = EventsMaster::EventScope;
namespace col = Velmoro::Engine::Contents::Activities::Coloring;

namespace {

// Each test loads a small scene around one tracker, drives it by calling its handlers or raising
// the events it listens to, then compares two outputs: the analytics calls held by the recorder
// and the completion counters of EventsMaster. Open makes the content current before it loads the
// scene and hands back the live tracker. Sent and PropertyOf read the recorded calls, and Total
// picks the counter for a scope. Counters carry on from row to row within a test, so the table
// tests compare them with a value taken earlier in the same row.
class Trackers : public PlayersTest {
public: // the table rows below open scenes through the fixture
    // Done in the destructor so that it also happens when an ASSERT leaves the test body early.
    ~Trackers() override { SceneManager::UnregisterBuilder("TrackerScene"); }

    // Opens a scene holding one object with the given components, as the content `content`.
    template <typename Tracker> Tracker* Open(ContentPtr content, const std::function<void(Object&)>& more = {}) {
        // Set before the load because the tracker starts during the steps below and needs its
        // content by then. Two tests pass null on purpose.
        Velmoro::Engine::LandingPageMaster::content = std::move(content);
        // The builder stays registered after Open returns, so it holds its own copy of the
        // callback; a reference to the parameter would dangle.
        SceneManager::RegisterBuilder("TrackerScene", [more](Scene&) {
            Object* o = Object::Create("Tracker");
            // The extra components go on first, so the tracker finds its controller or page list
            // already on the object. The check is needed because calling an empty std::function
            // throws.
            if (more) more(*o);
            o->AddComponent<Tracker>();
        });
        SceneManager::LoadAsync("TrackerScene");
        Step();
        Step();
        return FindObjectOfType<Tracker>();
    }
    // The typed-parameter calls of an event, in order.
    std::vector<RecordingAnalytics::Call> Sent(const std::string& title) const {
        // Calls to the recorder's other receivers are left out even if they share the title, so a
        // size of 1 means one typed-parameter call.
        std::vector<RecordingAnalytics::Call> out;
        for (const auto& c : recorder.CallsOf(Receiver::Property))
            if (c.title == title) out.push_back(c);
        return out;
    }
    // std::get does not convert: T must be the exact stored type, here std::int32_t for "id", bool
    // for "isCompleted" and double for "duration", or it throws. A missing name fails the test but
    // lets it run on with a zero or false value.
    template <typename T> static T PropertyOf(const RecordingAnalytics::Call& call, const std::string& name) {
        for (const auto& p : *call.properties)
            if (p.name == name) return std::get<T>(p.value);
        ADD_FAILURE() << "no " << name;
        return T{};
    }
    // Any scope other than Story and Song reads the activities counter.
    int Total(Scope scope) {
        auto* events = EventsMaster::Instance();
        return scope == Scope::Story  ? events->StoriesCompletedCounter()
               : scope == Scope::Song ? events->SongsCompletedCounter()
                                      : events->ActivitiesCompletedCounter();
    }

    RecordingAnalytics recorder;
};

// One row per tracker whose rule is "the watched event fires": started, completed at once by that
// event, ended with the flag at the close.
TEST_F(Trackers, EventDrivenTrackersReportAtOnceAndEndWithTheFlagAndTheTime) {
    // The two functions of a row belong together: fire casts the base pointer down without a
    // check, which is valid only because open in the same row created that very type.
    struct Row {
        const char* name;
        Kind kind;
        const char* data;
        Scope scope;
        std::function<ContentsAnalyticsMaster*(Trackers&, ContentPtr)> open;
        std::function<void(ContentsAnalyticsMaster*)> fire;
    };
    const Row rows[] = {
        {"song", Kind::Song, "", Scope::Song, [](Trackers& t, ContentPtr c) { return t.Open<SongEvents>(c); },
         [](ContentsAnalyticsMaster* m) { static_cast<SongEvents*>(m)->OnVideoCompleted(); }},
        {"jigsaw", Kind::Activity, "jigsaw", Scope::Activity,
         [](Trackers& t, ContentPtr c) { return t.Open<JigsawEvents>(c); },
         [](ContentsAnalyticsMaster* m) { static_cast<JigsawEvents*>(m)->OnGameFinished(); }},
        {"drawing", Kind::Activity, "drawing", Scope::Activity,
         [](Trackers& t, ContentPtr c) { return t.Open<DrawingEvents>(c); },
         [](ContentsAnalyticsMaster* m) { static_cast<DrawingEvents*>(m)->OnGameFinished(); }},
        {"shadow matching", Kind::Activity, "drag_drop", Scope::Activity,
         [](Trackers& t, ContentPtr c) { return t.Open<DropShadow_Events>(c); },
         [](ContentsAnalyticsMaster* m) { static_cast<DropShadow_Events*>(m)->Complete(); }},
    };
    // Incremented before use, so the rows get 101 to 104 in table order. The ID checks after the
    // loop rely on that order: 101 is the song and 104 the shadow matching.
    int id = 100;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        recorder.Clear();
        auto content = MakeContent(++id, r.kind, r.data);
        // Taken before the scene opens, so the first comparison shows that starting a content
        // completes nothing.
        const int before = Total(r.scope);
        ContentsAnalyticsMaster* tracker = r.open(*this, content);
        ASSERT_TRUE(tracker);
        ASSERT_EQ(Sent("content_started").size(), 1u);
        EXPECT_EQ(PropertyOf<std::int32_t>(Sent("content_started")[0], "id"), id);
        EXPECT_EQ(Total(r.scope), before);
        r.fire(tracker);
        EXPECT_EQ(Total(r.scope), before + 1);
        for (int i = 0; i < 150; ++i) rt->Step(0.02); // three seconds in the scene
        tracker->OnClose();
        const auto ended = Sent("content_ended");
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_TRUE(PropertyOf<bool>(ended[0], "isCompleted"));
        // 150 steps of 0.02 give 3.0 seconds, and 2.0 / 60 allows for the two steps inside Open.
        // The tolerance accepts about 2.98 to 3.08.
        EXPECT_NEAR(PropertyOf<double>(ended[0], "duration"), 3.0 + 2.0 / 60, 0.05);
        EXPECT_EQ(Total(r.scope), before + 1); // the close reports nothing more
    }
    // IDs are stored as text padded with zeros to eight digits, so 101 becomes "00000101".
    EXPECT_TRUE(EventsMaster::Instance()->SongsCompletedIDs().Contains("00000101"));
    EXPECT_TRUE(EventsMaster::Instance()->ActivitiesCompletedIDs().Contains("00000104"));
}

TEST_F(Trackers, ColouringCompletesAtTheSecondApplicationOnlyAndErasingCounts) {
    // Filled through the lambda's reference capture while Open steps the scene, so it is set by
    // the time Open returns.
    col::Coloring_Controller* controller = nullptr;
    auto* tracker = Open<ColoringEvents>(MakeContent(61, Kind::Activity, "coloring"),
                                         [&](Object& o) { controller = o.AddComponent<col::Coloring_Controller>(); });
    ASSERT_TRUE(tracker && controller);
    Object* swatches = Object::Create("Swatches");
    auto* paint = swatches->AddComponent<col::Coloring_Color>();
    auto* eraser = Object::Create("Eraser")->AddComponent<col::Coloring_Color>();
    eraser->ApplyColor = false;
    controller->OnColorApplied.Invoke(eraser);
    EXPECT_EQ(Total(Scope::Activity), 0);
    controller->OnColorApplied.Invoke(paint);
    EXPECT_EQ(Total(Scope::Activity), 1);
    EXPECT_TRUE(EventsMaster::Instance()->ActivitiesCompletedIDs().Contains("00000061"));
    // The eraser was application 1 and left the total at 0, the paint was application 2 and raised
    // it to 1. These three bring the count to 5 while the total stays at 1.
    for (int i = 0; i < 3; ++i) controller->OnColorApplied.Invoke(paint);
    EXPECT_EQ(Total(Scope::Activity), 1);
    EXPECT_EQ(tracker->Count(), 5);
    tracker->OnClose();
    ASSERT_EQ(Sent("content_ended").size(), 1u);
    EXPECT_TRUE(PropertyOf<bool>(Sent("content_ended")[0], "isCompleted"));
}

TEST_F(Trackers, AStoryCompletesAtItsLastPageAndReportsOnlyAtTheClose) {
    struct Row {
        const char* name;
        int id, pages;
        std::vector<int> shown;
        bool completed;
    };
    // Pages count from 0, so the last of three is page 2: {0, 1} never reaches it, while {0, 1, 2,
    // 1} does and stays completed after turning back. Content 60 appears twice to show that a
    // repeated reading counts again.
    const Row rows[] = {
        {"one page, shown", 71, 1, {0}, true},
        {"closed before the last page", 72, 3, {0, 1}, false},
        {"back from the last page", 73, 3, {0, 1, 2, 1}, true},
        {"the sea story", 60, 2, {0, 1}, true},
        {"the sea story again", 60, 2, {0, 1}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        recorder.Clear();
        const int before = Total(Scope::Story);
        const auto seaBefore = BadgesMaster::Instance()->Score(AchievementType::ReadAfterTheSeaStory);
        auto* tracker = Open<StoryEventsMaster>(MakeContent(r.id, Kind::Story), [&](Object& o) {
            // Only the number of names matters here; the names themselves stay blank.
            o.AddComponent<Velmoro::Engine::Contents::Story::PagesList>()->PageTemplateNames.resize(r.pages);
        });
        ASSERT_TRUE(tracker);
        for (int page : r.shown) tracker->OnPageChanged(page);
        EXPECT_EQ(Total(Scope::Story), before); // nothing before the close
        tracker->OnClose();
        ASSERT_EQ(Sent("content_ended").size(), 1u);
        EXPECT_EQ(PropertyOf<bool>(Sent("content_ended")[0], "isCompleted"), r.completed);
        EXPECT_EQ(Total(Scope::Story), before + (r.completed ? 1 : 0));
        const auto sea = BadgesMaster::Instance()->Score(AchievementType::ReadAfterTheSeaStory);
        // Only content 60 raises this score, by one per reading. A score that does not exist yet
        // counts as 0.
        EXPECT_EQ(sea.value_or(0), seaBefore.value_or(0) + (r.id == 60 ? 1 : 0));
    }
}

// Every way out of a content other than its close control (the recommendations' close, restart
// and covers, the back key) loads another scene: the tracker ends there, once, for the content it
// was started for, even when a cover has already made another content current.
TEST_F(Trackers, LeavingTheSceneAnyWayEndsTheContentOnce) {
    struct Row {
        const char* name;
        bool closedFirst, otherContentCurrent;
    };
    const Row rows[] = {
        {"another scene loads", false, false},
        {"a cover made another content current", false, true},
        {"closed, then the scene goes", true, false},
    };
    int id = 90;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const int before = Total(Scope::Story);
        auto* tracker = Open<StoryEventsMaster>(MakeContent(++id, Kind::Story), [](Object& o) {
            o.AddComponent<Velmoro::Engine::Contents::Story::PagesList>()->PageTemplateNames.resize(2);
        });
        ASSERT_TRUE(tracker);
        // Page 1 is the last of two, so the story is already complete when the scene is left.
        tracker->OnPageChanged(1);
        recorder.Clear();
        if (r.closedFirst) tracker->OnClose();
        // Swapped after the tracker has started. The ended event must still carry the row's own
        // id, not 500, and the story counter must rise although the current content is now a song.
        if (r.otherContentCurrent) Velmoro::Engine::LandingPageMaster::content = MakeContent(500, Kind::Song);
        SceneManager::RegisterBuilder("ElseWhere", [](Scene&) { Object::Create("Nothing"); });
        SceneManager::LoadAsync("ElseWhere");
        Step();
        SceneManager::UnregisterBuilder("ElseWhere");
        // The old scene has been replaced, so the checks from here on read the recorder and the
        // progress record and no longer touch the tracker pointer.
        const auto ended = Sent("content_ended");
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(PropertyOf<std::int32_t>(ended[0], "id"), id);
        EXPECT_TRUE(PropertyOf<bool>(ended[0], "isCompleted"));
        EXPECT_EQ(Total(Scope::Story), before + 1);
        // The six zeros make eight digits only for two-digit ids, here 91 to 93.
        EXPECT_TRUE(EventsMaster::Instance()->StoriesCompletedIDs().Contains("000000" + std::to_string(id)));
    }
}

// A content scene opened without a current content (a broken road into it) says so and sends
// nothing, rather than reading a content that is not there.
TEST_F(Trackers, WithoutACurrentContentATrackerWarnsAndSendsNothing) {
    // Created before Open so that a warning given at the start is captured too.
    LogCapture log;
    auto* tracker = Open<SongEvents>(nullptr);
    ASSERT_TRUE(tracker);
    const int before = Total(Scope::Song);
    tracker->OnVideoCompleted();
    tracker->OnClose();
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_EQ(Total(Scope::Song), before);
    // One warning each for the start, the completion and the close makes three; more are accepted.
    EXPECT_GE(log.Count(LogLevel::Warning), 3);
}

TEST_F(Trackers, AStreamedVideoReportsEveryEndUnderItsCategorysKind) {
    auto* tracker = Open<VideoStreamEvents>(nullptr);
    ASSERT_TRUE(tracker);
    EXPECT_TRUE(recorder.Calls().empty()); // no analytics at all
    struct Row {
        int id;
        Kind category;
        Scope scope;
    };
    for (const Row& r : {Row{81, Kind::Song, Scope::Song}, Row{82, Kind::Story, Scope::Story},
                         Row{83, Kind::Activity, Scope::Activity}}) {
        // MakeContent hands out a pointer to const, and the category has to be set after creation.
        // The kind stays VideoStream in every row, so only the category can select the counter.
        auto video = std::const_pointer_cast<Content>(MakeContent(r.id, Kind::VideoStream));
        video->Category = r.category;
        const int before = Total(r.scope);
        tracker->EndReached(*video);
        // The same video ending twice counts twice, unlike the other trackers, which report one
        // completion per opened scene.
        tracker->EndReached(*video);
        EXPECT_EQ(Total(r.scope), before + 2) << r.id;
    }
    EXPECT_TRUE(recorder.Calls().empty());
}

} // namespace
