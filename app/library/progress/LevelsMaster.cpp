/*
 * Turns the completion counters and the completed stories into what the dashboard shows. Start
 * adds the counters to the head start, has LevelFor turn the sum into a level with its progress,
 * and hands the result to the labels, the fill image and the level strip. The reading level takes
 * a separate path: story ids are looked up in the catalogue and matched against the tag table.
 */
#include "app/library/progress/LevelsMaster.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/library/filters/FilterMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/model/Tag.h"

#include <algorithm>

using Velmoro::Engine::Repository::ContentRepository;

const std::vector<LevelsMaster::ReadingLevelTag>& LevelsMaster::ReadingLevels() {
    static const std::vector<ReadingLevelTag> table{
        {52, "هـ", "أول/ثاني ابتدائي"},
        {51, "د", "أول/ثاني ابتدائي"},
        {50, "ج", "أول ابتدائي"},
        {49, "ب", "أول ابتدائي"},
    };
    return table;
}

// With 12 points, 5 go to level 2 and 6 to level 3; the 1 left of the next 7 gives {3, 1/7}. The
// loop subtracts before it tests, so fewer than 5 points must return early.
LevelsMaster::Level LevelsMaster::LevelFor(int points) {
    if (points < 5) return {1, static_cast<float>(points) / 5};
    int level = 1;
    int step = 5;
    int remaining = points;
    do {
        remaining -= step;
        ++level;
        step = std::min(30, static_cast<int>(static_cast<float>(step) * 1.2f));
    } while (step <= remaining);
    return {level, static_cast<float>(remaining) / static_cast<float>(step)};
}

std::optional<LevelsMaster::ReadingLevelTag> LevelsMaster::ReadingLevelOf(
    const std::vector<std::string>& completedStoryIds) {
    std::vector<Velmoro::Engine::Ver_2::ContentPtr> found;
    // Ids the catalogue does not know are dropped.
    for (const std::string& id : completedStoryIds)
        if (auto content = ContentRepository::GetContentByIDString(id)) found.push_back(std::move(content));
    if (found.empty()) return std::nullopt;
    // Rows are the outer loop, so the table's order decides and not the order of completion:
    // stories tagged 49 and 51 give the row of 51.
    for (const ReadingLevelTag& row : ReadingLevels()) {
        const Velmoro::Engine::Tags::Tag tag(row.TagID);
        if (!Velmoro::Engine::Filter::FilterMaster::Filter(tag, found).empty()) return row;
    }
    return std::nullopt;
}

void ShowCompletionTotals(platform::ui::Label* stories, platform::ui::Label* songs, platform::ui::Label* games) {
    EventsMaster* progress = EventsMaster::Instance();
    if (stories) stories->SetText(std::to_string(progress->StoriesCompletedCounter()));
    if (songs) songs->SetText(std::to_string(progress->SongsCompletedCounter()));
    if (games) games->SetText(std::to_string(progress->ActivitiesCompletedCounter()));
}

void LevelsMaster::Start() {
    EventsMaster* progress = EventsMaster::Instance();
    // extraLevels is added as points, not levels: its default of 122 alone gives level 11 with 16
    // of 22 points.
    const int points = progress->SongsCompletedCounter() + progress->StoriesCompletedCounter() +
                       progress->ActivitiesCompletedCounter() + extraLevels;
    shown_ = LevelFor(points);
    if (ProgressFill) ProgressFill->SetFillAmount(shown_.progress);
    if (indicatorMaster) indicatorMaster->SetCurrentLevel(shown_.level);
    if (LevelMainText) LevelMainText->SetText(std::to_string(shown_.level));
    if (LevelSubText) LevelSubText->SetText(std::to_string(shown_.level));
    if (NextLevelSubText) NextLevelSubText->SetText(std::to_string(shown_.level + 1));
    ShowCompletionTotals(StoriesCount.Get(), SongsCount.Get(), GamesCount.Get());
    ShowReadingLevel();
}

void LevelsMaster::ShowReadingLevel() {
    const auto row = ReadingLevelOf(EventsMaster::Instance()->StoriesCompletedIDs().Items());
    if (ReadingNotYet) ReadingNotYet->SetActive(!row);
    // Without a row the badge is hidden and its labels stay untouched; with one, the badge keeps
    // the active state it already had.
    if (!row) {
        if (ReadingBadge) ReadingBadge->SetActive(false);
        return;
    }
    if (ReadingLevel) ReadingLevel->SetText(ArabicFix::Fix(row->ReadingLevel));
    if (ReadingClass) ReadingClass->SetText(ArabicFix::Fix(row->ReadingClass));
}
