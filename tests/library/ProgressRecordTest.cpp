// The progress record: sets, totals, scores and the repair of an update cut by a kill.
#include "ProgressTestSupport.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/library/progress/BadgesMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "platform/core/Log.h"

using Scope = EventsMaster::EventScope;
using Type = EventsMaster::EventType;

namespace {

// The whole record as stored, compared in one go by the defaulted operator. The braces in the
// tables below follow this order: the ID sets of stories, songs, activities and tags, then the
// three totals. Tags have a set but no total.
struct Stored {
    std::string stories, songs, activities, tags;
    int storiesTotal, songsTotal, activitiesTotal;
    bool operator==(const Stored&) const = default;
};

// Reads the raw preferences instead of asking EventsMaster, so the stored text itself is checked.
// A key that was not written reads as an empty string or 0, the same as an empty record.
Stored ReadStored() {
    return {VelmoroPrefs::GetString(EventsMaster::STORIES_COMPLETED_IDS_KEY, ""),
            VelmoroPrefs::GetString(EventsMaster::SONGS_COMPLETED_IDS_KEY, ""),
            VelmoroPrefs::GetString(EventsMaster::ACTIVITIES_COMPLETED_IDS_KEY, ""),
            VelmoroPrefs::GetString(EventsMaster::TAGS_SEARCHED_IDS_KEY, ""),
            VelmoroPrefs::GetInt(EventsMaster::STORIES_COMPLETED_TOTAL_KEY, 0),
            VelmoroPrefs::GetInt(EventsMaster::SONGS_COMPLETED_TOTAL_KEY, 0),
            VelmoroPrefs::GetInt(EventsMaster::ACTIVITIES_COMPLETED_TOTAL_KEY, 0)};
}

struct EventCase {
    const char* name;
    Scope scope;
    Type type;
    std::string id;
    Stored after;       // after the event fired twice
    std::string scores; // the stored score text afterwards
};

// A repeated completion separates the three numbers: the set keeps one ID, the total goes to 2 and
// the score stays at 1. A search start fills the tag set and its score; the other starts, the quit
// and the completions of a search or a bare content change nothing.
TEST_F(ProgressTest, EachScopeAndTypeUpdatesItsOwnSetAndTotal) {
    const std::vector<EventCase> cases{
        {"story", Scope::Story, Type::Complete, "00000007", {"00000007", "", "", "", 2, 0, 0}, R"({"ReadStory":1})"},
        {"song", Scope::Song, Type::Complete, "00000008", {"", "00000008", "", "", 0, 2, 0}, R"({"WatchSong":1})"},
        {"activity",
         Scope::Activity,
         Type::Complete,
         "00000009",
         {"", "", "00000009", "", 0, 0, 2},
         R"({"PlayActivity":1})"},
        {"search", Scope::Search, Type::Start, "00012", {"", "", "", "00012", 0, 0, 0}, R"({"Search":1})"},
        {"story start", Scope::Story, Type::Start, "00000007", {"", "", "", "", 0, 0, 0}, "{}"},
        {"song quit", Scope::Song, Type::Quit, "00000008", {"", "", "", "", 0, 0, 0}, "{}"},
        {"search complete", Scope::Search, Type::Complete, "00012", {"", "", "", "", 0, 0, 0}, "{}"},
        {"content complete", Scope::Content, Type::Complete, "00000007", {"", "", "", "", 0, 0, 0}, "{}"},
        {"application start", Scope::Application, Type::Start, "", {"", "", "", "", 0, 0, 0}, "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Init must follow the wipe: it reads the scores from the emptied store and writes the
        // empty table back, which is why the cases without a score expect braces and not an empty
        // string.
        platform::storage::Preferences::DeleteAll();
        BadgesMaster::Instance()->Init();
        EventsMaster::Instance()->EventFired(c.scope, c.type, c.id);
        EventsMaster::Instance()->EventFired(c.scope, c.type, c.id); // a repeat counts in the total only
        EXPECT_EQ(ReadStored(), c.after);
        EXPECT_EQ(VelmoroPrefs::GetString(BadgesMaster::ACHIEVEMENTS_SCORE_KEEPER_KEY, ""), c.scores);
    }
    // The store was wiped for the last case, which completes no story, so the counter has to come
    // back as 0 and not as a number remembered from the first case.
    EXPECT_EQ(EventsMaster::Instance()->StoriesCompletedCounter(), 0);
}

TEST_F(ProgressTest, CompletingTheSameStoryTwiceKeepsOneIdAndCountsTwo) {
    auto* events = EventsMaster::Instance();
    events->EventFired(Scope::Story, Type::Complete, "00000060");
    events->EventFired(Scope::Story, Type::Complete, "00000060");
    EXPECT_EQ(events->StoriesCompletedIDs().Items(), std::vector<std::string>{"00000060"});
    EXPECT_EQ(events->StoriesCompletedUniqueCounter(), 1);
    EXPECT_EQ(events->StoriesCompletedCounter(), 2);
    // The score follows the number of different stories, not the number of completions.
    EXPECT_EQ(BadgesMaster::Instance()->Score(AchievementType::ReadStory), 1);
}

TEST_F(ProgressTest, SetsReadBackInFirstAddedOrderWithoutEmptyParts) {
    // Splitting this gives an empty part, 2, an empty part, 1, 2 again and an empty part. Dropping
    // empties and repeats leaves 2, 1, and the next added ID writes the text back in this tidy
    // form.
    VelmoroPrefs::SetString(EventsMaster::SONGS_COMPLETED_IDS_KEY, ",00000002,,00000001,00000002,");
    auto* events = EventsMaster::Instance();
    EXPECT_EQ(events->SongsCompletedIDs().Items(), (std::vector<std::string>{"00000002", "00000001"}));
    events->EventFired(Scope::Song, Type::Complete, "00000003");
    events->EventFired(Scope::Song, Type::Complete, "00000001");
    EXPECT_EQ(VelmoroPrefs::GetString(EventsMaster::SONGS_COMPLETED_IDS_KEY, ""), "00000002,00000001,00000003");
    events->EventFired(Scope::Story, Type::Complete, "00000003");
    events->EventFired(Scope::Activity, Type::Complete, "00000004");
    // Stories come first, then songs, then activities, and an ID seen before is skipped: stories
    // give 3, songs 2, 1, 3 add 2 and 1, and activities add 4.
    EXPECT_EQ(events->AllContentCompletedUniqueIDs().Items(),
              (std::vector<std::string>{"00000003", "00000002", "00000001", "00000004"}));
    EXPECT_EQ(EventsMaster::ContentCompletedIDs(EventsMaster::TAGS_SEARCHED_IDS_KEY).size(), 0u);
}

TEST_F(ProgressTest, ScoresAreCompactJsonInFirstScoredOrder) {
    auto* badges = BadgesMaster::Instance();
    badges->Init();
    // The fallback differs from the expected text, so this proves that Init stored the empty table
    // and did not just leave the key unset.
    EXPECT_EQ(VelmoroPrefs::GetString(BadgesMaster::ACHIEVEMENTS_SCORE_KEEPER_KEY, "absent"), "{}");
    // A force of -1 counts one up. ReadStory starts at 2 and the later -1 makes it 3; StartApp has
    // no score yet and goes to 1. Search gets an entry even at 0. A kind keeps the place of its
    // first score.
    badges->RegisterEvent(AchievementType::ReadStory, 2);
    badges->RegisterEvent(AchievementType::StartApp, -1);
    badges->RegisterEvent(AchievementType::ReadStory, -1);
    badges->RegisterEvent(AchievementType::Search, 0); // force 0 on a kind without a score
    EXPECT_EQ(VelmoroPrefs::GetString(BadgesMaster::ACHIEVEMENTS_SCORE_KEEPER_KEY, ""),
              R"({"ReadStory":3,"StartApp":1,"Search":0})");
}

TEST_F(ProgressTest, AnEmptyOrUnreadableScoreTextStartsEmptyAndStoresBracesAtOnce) {
    // One bad part discards the whole text: no JSON, the wrong JSON type, an unknown kind or a
    // score that is not a number. The scores are then present but empty, which is a different
    // state from having no value.
    for (const std::string text : {"", "not json", "[1,2]", R"({"Unknown":1})", R"({"ReadStory":"x"})", "null"}) {
        SCOPED_TRACE(text);
        VelmoroPrefs::SetString(BadgesMaster::ACHIEVEMENTS_SCORE_KEEPER_KEY, text);
        BadgesMaster::Instance()->Init();
        ASSERT_TRUE(BadgesMaster::Instance()->GetScores().has_value());
        EXPECT_TRUE(BadgesMaster::Instance()->GetScores()->empty());
        EXPECT_EQ(VelmoroPrefs::GetString(BadgesMaster::ACHIEVEMENTS_SCORE_KEEPER_KEY, ""), "{}");
    }
    // Readable text is taken as it is, and its order survives the way back to text: WatchSong
    // stays ahead of StartApp although ReadScores could have sorted them.
    VelmoroPrefs::SetString(BadgesMaster::ACHIEVEMENTS_SCORE_KEEPER_KEY, R"({"WatchSong":4,"StartApp":2})");
    BadgesMaster::Instance()->Init();
    EXPECT_EQ(BadgesMaster::Instance()->Score(AchievementType::WatchSong), 4);
    EXPECT_EQ(BadgesMaster::ScoresToText(*BadgesMaster::Instance()->GetScores()), R"({"WatchSong":4,"StartApp":2})");
}

TEST_F(ProgressTest, AMissingTableIsLoggedAndLeavesNoBadges) {
    UseTable(R"({"SomethingElse": []})");
    platform::LogCapture log;
    BadgesMaster::Instance()->Init();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "AchievementsList is null !"));
    EXPECT_TRUE(BadgesMaster::Instance()->Grouped().empty());
    // Scoring without a table must still be possible; there are just no badges to derive from it.
    BadgesMaster::Instance()->RegisterEvent(AchievementType::ReadStory, 5);
    EXPECT_TRUE(BadgesMaster::Instance()->ParseAchievements().empty());
}

// A completion is cut by a kill after some of its writes; the next use of the record finishes it.
// The writes in order: the pending record, the score, the set, the total, clearing the record.
TEST_F(ProgressTest, ACompletionCutByAKillIsFinishedOnTheNextUse) {
    struct Cut {
        const char* name;
        int writes; // how many of the writes after the record happened: score, set, total
    };
    // The writes happen in a fixed order, so a kill leaves a prefix of them behind. The four cases
    // are the possible prefixes once the pending record exists, and each must be repaired to the
    // same end state.
    for (const Cut& cut :
         {Cut{"after the record", 0}, Cut{"after the score", 1}, Cut{"after the set", 2}, Cut{"after the total", 3}}) {
        SCOPED_TRACE(cut.name);
        platform::storage::Preferences::DeleteAll();
        auto* events = EventsMaster::Instance();
        events->EventFired(Scope::Story, Type::Complete, "00000001"); // total 1, set {1}
        // What the second completion of a new story had written when the app died.
        VelmoroPrefs::SetString(EventsMaster::PENDING_COMPLETION_KEY,
                                R"({"set":"Stories::Completed::IDs::unique","id":"00000002","total":2})");
        if (cut.writes >= 1) BadgesMaster::Instance()->RegisterEvent(AchievementType::ReadStory, 2);
        if (cut.writes >= 2) VelmoroPrefs::SetString(EventsMaster::STORIES_COMPLETED_IDS_KEY, "00000001,00000002");
        if (cut.writes >= 3) VelmoroPrefs::SetInt(EventsMaster::STORIES_COMPLETED_TOTAL_KEY, 2);

        // This plain read is the next use: it finds the pending record and finishes the completion
        // before it answers.
        EXPECT_EQ(events->StoriesCompletedCounter(), 2);
        EXPECT_EQ(events->StoriesCompletedIDs().Items(), (std::vector<std::string>{"00000001", "00000002"}));
        // The fallback "x" would show through if the key were missing, so the record is cleared by
        // storing an empty string.
        EXPECT_EQ(VelmoroPrefs::GetString(EventsMaster::PENDING_COMPLETION_KEY, "x"), "");
        EXPECT_EQ(BadgesMaster::Instance()->Score(AchievementType::ReadStory), 2);
        // And the repair is not done twice.
        EXPECT_EQ(events->StoriesCompletedCounter(), 2);
    }
}

TEST_F(ProgressTest, AnUnreadablePendingRecordIsDroppedWithoutTouchingTheRecord) {
    VelmoroPrefs::SetString(EventsMaster::STORIES_COMPLETED_IDS_KEY, "00000001");
    VelmoroPrefs::SetInt(EventsMaster::STORIES_COMPLETED_TOTAL_KEY, 1);
    // The second text is well-formed JSON, but it names a key that is not one of the completion
    // sets. It must be refused as a whole, so neither that key nor the total of 9 is written.
    for (const std::string bad : {"garbage", R"({"set":"user::token","id":"1","total":9})"}) {
        VelmoroPrefs::SetString(EventsMaster::PENDING_COMPLETION_KEY, bad);
        // A new capture for each text, so each of them has to cause its own warning.
        platform::LogCapture log;
        EXPECT_EQ(EventsMaster::Instance()->StoriesCompletedCounter(), 1);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "unreadable pending progress record"));
        EXPECT_EQ(VelmoroPrefs::GetString(EventsMaster::STORIES_COMPLETED_IDS_KEY, ""), "00000001");
    }
}

} // namespace
