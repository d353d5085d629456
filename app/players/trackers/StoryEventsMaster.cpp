/*
 * Marks completion while pages turn, but holds the report back until the base class ends the
 * content and calls OnEnded.
 */
#include "app/players/trackers/StoryEventsMaster.h"

#include "app/library/progress/BadgesMaster.h"
#include "platform/core/Log.h"

void StoryEventsMaster::Start() {
    // The base captures the played content; without it OnDestroy would not end the story.
    ContentsAnalyticsMaster::Start();
    pages_.Reset(platform::FindObjectOfType<Velmoro::Engine::Contents::Story::PagesList>());
    if (!pages_) platform::Log::Warning("StoryEventsMaster finds no PagesList in the scene");
}

void StoryEventsMaster::OnPageChanged(int index) {
    // The list may show its first page before this tracker has started: it is found on first use.
    if (!pages_) pages_.Reset(platform::FindObjectOfType<Velmoro::Engine::Contents::Story::PagesList>());
    // The index counts from zero: of 12 pages the last is 11. Paging back does not clear the mark.
    if (pages_ && index + 1 == pages_.Get()->PageCount()) MarkContentAsCompleted();
}

void StoryEventsMaster::OnEnded(const Velmoro::Engine::Ver_2::Content& content) {
    if (!IsCompleted()) return;
    ReportCompletion(EventsMaster::EventScope::Story, content);
    if (content.ID == READ_AFTER_THE_SEA_STORY_ID)
        BadgesMaster::Instance()->RegisterEvent(AchievementType::ReadAfterTheSeaStory, -1);
}
