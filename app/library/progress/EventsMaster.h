#pragma once
// The child's progress record: the ids of completed stories, songs and activities and of searched
// tags, each kept as a set in first-added order, and the completion totals (repeats included). A
// kind's badge score follows the size of its set. Everything is read from and written to the
// preferences on each use.
#include "app/foundation/base/Singleton.h"
#include "app/library/progress/AchievementType.h"
#include "app/library/progress/IdSet.h"
#include "platform/core/EnumNames.h"

#include <string>

class EventsMaster : public Singleton<EventsMaster> {
public:
    enum class EventScope { Application = 0, Content = 1, Story = 2, Song = 3, Activity = 4, Search = 5 };
    enum class EventType { Start = 0, Complete = 1, Quit = 2 };

    static inline const std::string STORIES_COMPLETED_IDS_KEY = "Stories::Completed::IDs::unique";
    static inline const std::string SONGS_COMPLETED_IDS_KEY = "Songs::Completed::IDs::unique";
    static inline const std::string ACTIVITIES_COMPLETED_IDS_KEY = "Activities::Completed::IDs::unique";
    static inline const std::string TAGS_SEARCHED_IDS_KEY = "Tags::Searched::IDs::unique";
    static inline const std::string STORIES_COMPLETED_TOTAL_KEY = "Stories::Completed::total";
    static inline const std::string SONGS_COMPLETED_TOTAL_KEY = "Songs::Completed::total";
    static inline const std::string ACTIVITIES_COMPLETED_TOTAL_KEY = "Activities::Completed::total";
    // A completion's set and total are two keys. Before touching them the completion is written
    // here as one text; whoever finds it later (a kill came between the writes) finishes it.
    static inline const std::string PENDING_COMPLETION_KEY = "Progress::Completion::pending";

    // (Story|Song|Activity, Complete) with the 8-digit content id; (Search, Start) with the 5-digit
    // tag id. Every other pair does nothing.
    void EventFired(EventScope scope, EventType type, const std::string& id);

    IdSet StoriesCompletedIDs();
    IdSet SongsCompletedIDs();
    IdSet ActivitiesCompletedIDs();
    IdSet TagsSearchedIDs();
    // Stories, then songs, then activities.
    IdSet AllContentCompletedUniqueIDs();
    int StoriesCompletedUniqueCounter();
    int SongsCompletedUniqueCounter();
    int ActivitiesCompletedUniqueCounter();
    int StoriesCompletedCounter();
    int SongsCompletedCounter();
    int ActivitiesCompletedCounter();

    static IdSet ContentCompletedIDs(const std::string& key);

    // Finishes a completion that a kill interrupted; every read and write above runs it first.
    static void CompletePendingUpdate();

private:
    struct Kind {
        const std::string* setKey;
        const std::string* totalKey;
        AchievementType score;
    };
    static const Kind* KindOf(EventScope scope);
    static const Kind* KindBySetKey(const std::string& setKey);
    static int Total(const Kind& kind);
};

PLATFORM_ENUM_NAMES(EventsMaster::EventScope, {"Application", EventsMaster::EventScope::Application},
                    {"Content", EventsMaster::EventScope::Content}, {"Story", EventsMaster::EventScope::Story},
                    {"Song", EventsMaster::EventScope::Song}, {"Activity", EventsMaster::EventScope::Activity},
                    {"Search", EventsMaster::EventScope::Search})
PLATFORM_ENUM_NAMES(EventsMaster::EventType, {"Start", EventsMaster::EventType::Start},
                    {"Complete", EventsMaster::EventType::Complete}, {"Quit", EventsMaster::EventType::Quit})
