#pragma once
// The child's user level and reading level, shown on the dashboard when it starts. The level comes
// from every completion (repeats included) plus a head start, so a new child already stands a few
// levels up; the reading level is the highest school level among the tags of the completed
// stories. Nothing here is stored: it is computed again each time the dashboard is made.
#include "app/library/progress/LevelsIndicatorMaster.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

#include <optional>
#include <string>
#include <vector>

class LevelsMaster : public platform::Component {
public:
    struct ReadingLevelTag {
        ReadingLevelTag(int tagID, std::string readingLevel, std::string readingClass)
            : TagID(tagID), ReadingLevel(std::move(readingLevel)), ReadingClass(std::move(readingClass)) {}
        int TagID;
        std::string ReadingLevel;
        std::string ReadingClass;
    };
    // Highest level first: the first row a completed story carries wins.
    static const std::vector<ReadingLevelTag>& ReadingLevels();

    struct Level {
        int level = 1;
        float progress = 0; // towards the next level, 0..1
    };
    // Levels cost 5 points, then each 1.2 times the last (whole points), at most 30.
    static Level LevelFor(int points);
    // The reading-level row of the completed stories found in the catalogue, or none.
    static std::optional<ReadingLevelTag> ReadingLevelOf(const std::vector<std::string>& completedStoryIds);

    int extraLevels = 122;
    platform::Handle<platform::ui::Label> LevelMainText;
    platform::Handle<platform::ui::Label> LevelSubText;
    platform::Handle<platform::ui::Label> NextLevelSubText;
    platform::Handle<LevelsIndicatorMaster> indicatorMaster;
    platform::Handle<platform::ui::Image> ProgressFill;
    platform::Handle<platform::ui::Label> StoriesCount;
    platform::Handle<platform::ui::Label> SongsCount;
    platform::Handle<platform::ui::Label> GamesCount;
    platform::Handle<platform::ui::Label> ReadingLevel;
    platform::Handle<platform::ui::Label> ReadingClass;
    platform::Handle<platform::Object> ReadingBadge;
    // Shown in the badge's place while no completed story gives a level (may be empty).
    platform::Handle<platform::Object> ReadingNotYet;

    void Start() override;

    // What Start found, for whoever shows it next to the labels.
    const Level& Shown() const { return shown_; }

    static void Describe(platform::TypeBuilder<LevelsMaster>& t) {
        t.Field("extraLevels", &LevelsMaster::extraLevels)
            .Field("LevelMainText", &LevelsMaster::LevelMainText)
            .Field("LevelSubText", &LevelsMaster::LevelSubText)
            .Field("NextLevelSubText", &LevelsMaster::NextLevelSubText)
            .Field("indicatorMaster", &LevelsMaster::indicatorMaster)
            .Field("ProgressFill", &LevelsMaster::ProgressFill)
            .Field("StoriesCount", &LevelsMaster::StoriesCount)
            .Field("SongsCount", &LevelsMaster::SongsCount)
            .Field("GamesCount", &LevelsMaster::GamesCount)
            .Field("ReadingLevel", &LevelsMaster::ReadingLevel)
            .Field("ReadingClass", &LevelsMaster::ReadingClass)
            .Field("ReadingBadge", &LevelsMaster::ReadingBadge)
            .Field("ReadingNotYet", &LevelsMaster::ReadingNotYet);
    }

private:
    void ShowReadingLevel();
    Level shown_;
};

// The three completion totals on their labels (stories, songs, games).
void ShowCompletionTotals(platform::ui::Label* stories, platform::ui::Label* songs, platform::ui::Label* games);
