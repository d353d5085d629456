#include "app/library/progress/EventsMaster.h"

#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/library/progress/BadgesMaster.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

namespace {
const EventsMaster::EventScope kContentScopes[] = {EventsMaster::EventScope::Story, EventsMaster::EventScope::Song,
                                                   EventsMaster::EventScope::Activity};
} // namespace

const EventsMaster::Kind* EventsMaster::KindOf(EventScope scope) {
    static const Kind stories{&STORIES_COMPLETED_IDS_KEY, &STORIES_COMPLETED_TOTAL_KEY, AchievementType::ReadStory};
    static const Kind songs{&SONGS_COMPLETED_IDS_KEY, &SONGS_COMPLETED_TOTAL_KEY, AchievementType::WatchSong};
    static const Kind activities{&ACTIVITIES_COMPLETED_IDS_KEY, &ACTIVITIES_COMPLETED_TOTAL_KEY,
                                 AchievementType::PlayActivity};
    switch (scope) {
    case EventScope::Story: return &stories;
    case EventScope::Song: return &songs;
    case EventScope::Activity: return &activities;
    default: return nullptr;
    }
}

const EventsMaster::Kind* EventsMaster::KindBySetKey(const std::string& setKey) {
    for (EventScope scope : kContentScopes)
        if (const Kind* kind = KindOf(scope); *kind->setKey == setKey) return kind;
    return nullptr;
}

int EventsMaster::Total(const Kind& kind) { return VelmoroPrefs::GetInt(*kind.totalKey, 0); }

// A completion writes its set and its total, two keys that a kill can separate. So it first writes
// what it is about to do, {"set": key, "id": id, "total": new total}, as one text; each later write
// is then one that this repair can redo. The repair is idempotent (the id is added only when it is
// missing, the total only raised to the recorded value) and clears the record last, so a kill
// during the repair itself is repaired again the next time.
void EventsMaster::CompletePendingUpdate() {
    const std::string text = VelmoroPrefs::GetString(PENDING_COMPLETION_KEY, "");
    if (text.empty()) return;
    auto record = platform::ParseJson(text);
    const Kind* kind = nullptr;
    std::string id;
    int total = 0;
    if (record.is_object() && record.contains("set") && record["set"].is_string() && record.contains("id") &&
        record["id"].is_string() && record.contains("total") && record["total"].is_number_integer()) {
        kind = KindBySetKey(record["set"].get<std::string>());
        id = record["id"].get<std::string>();
        total = record["total"].get<int>();
    }
    if (!kind) {
        platform::Log::Warning("An unreadable pending progress record was dropped: " + text);
        VelmoroPrefs::SetString(PENDING_COMPLETION_KEY, "");
        return;
    }
    IdSet set = ContentCompletedIDs(*kind->setKey);
    if (set.Add(id)) {
        BadgesMaster::Instance()->RegisterEvent(kind->score, static_cast<int>(set.size()));
        VelmoroPrefs::SetString(*kind->setKey, set.Join());
    }
    if (Total(*kind) < total) VelmoroPrefs::SetInt(*kind->totalKey, total);
    VelmoroPrefs::SetString(PENDING_COMPLETION_KEY, "");
    platform::Log::Info("Finished an interrupted progress update of " + *kind->setKey);
}

void EventsMaster::EventFired(EventScope scope, EventType type, const std::string& id) {
    CompletePendingUpdate();
    if (type == EventType::Complete) {
        const Kind* kind = KindOf(scope);
        if (!kind) return;
        IdSet set = ContentCompletedIDs(*kind->setKey);
        const int total = Total(*kind) + 1;
        nlohmann::json record{{"set", *kind->setKey}, {"id", id}, {"total", total}};
        VelmoroPrefs::SetString(PENDING_COMPLETION_KEY, record.dump());
        set.Add(id);
        BadgesMaster::Instance()->RegisterEvent(kind->score, static_cast<int>(set.size()));
        VelmoroPrefs::SetString(*kind->setKey, set.Join());
        VelmoroPrefs::SetInt(*kind->totalKey, total);
        VelmoroPrefs::SetString(PENDING_COMPLETION_KEY, "");
    } else if (scope == EventScope::Search && type == EventType::Start) {
        // One key only: the score follows the set and is registered again on the next search.
        IdSet set = ContentCompletedIDs(TAGS_SEARCHED_IDS_KEY);
        set.Add(id);
        BadgesMaster::Instance()->RegisterEvent(AchievementType::Search, static_cast<int>(set.size()));
        VelmoroPrefs::SetString(TAGS_SEARCHED_IDS_KEY, set.Join());
    }
}

IdSet EventsMaster::ContentCompletedIDs(const std::string& key) {
    // The pending record names a set key: reading it from inside the repair must not recurse.
    static bool repairing = false;
    if (!repairing) {
        repairing = true;
        CompletePendingUpdate();
        repairing = false;
    }
    return IdSet::Parse(VelmoroPrefs::GetString(key, ""));
}

IdSet EventsMaster::StoriesCompletedIDs() { return ContentCompletedIDs(STORIES_COMPLETED_IDS_KEY); }
IdSet EventsMaster::SongsCompletedIDs() { return ContentCompletedIDs(SONGS_COMPLETED_IDS_KEY); }
IdSet EventsMaster::ActivitiesCompletedIDs() { return ContentCompletedIDs(ACTIVITIES_COMPLETED_IDS_KEY); }
IdSet EventsMaster::TagsSearchedIDs() { return ContentCompletedIDs(TAGS_SEARCHED_IDS_KEY); }

IdSet EventsMaster::AllContentCompletedUniqueIDs() {
    IdSet all;
    for (EventScope scope : kContentScopes)
        for (const auto& id : ContentCompletedIDs(*KindOf(scope)->setKey)) all.Add(id);
    return all;
}

int EventsMaster::StoriesCompletedUniqueCounter() { return static_cast<int>(StoriesCompletedIDs().size()); }
int EventsMaster::SongsCompletedUniqueCounter() { return static_cast<int>(SongsCompletedIDs().size()); }
int EventsMaster::ActivitiesCompletedUniqueCounter() { return static_cast<int>(ActivitiesCompletedIDs().size()); }

int EventsMaster::StoriesCompletedCounter() {
    CompletePendingUpdate();
    return Total(*KindOf(EventScope::Story));
}
int EventsMaster::SongsCompletedCounter() {
    CompletePendingUpdate();
    return Total(*KindOf(EventScope::Song));
}
int EventsMaster::ActivitiesCompletedCounter() {
    CompletePendingUpdate();
    return Total(*KindOf(EventScope::Activity));
}
