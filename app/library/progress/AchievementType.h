#pragma once
// The badge score kinds. Stored by value name in the score text.
#include "platform/core/EnumNames.h"

enum class AchievementType {
    StartApp = 0,
    Search = 1,
    ReadStory = 2,
    WatchSong = 3,
    PlayActivity = 4,
    ReadAfterTheSeaStory = 5
};

PLATFORM_ENUM_NAMES(AchievementType, {"StartApp", AchievementType::StartApp}, {"Search", AchievementType::Search},
                    {"ReadStory", AchievementType::ReadStory}, {"WatchSong", AchievementType::WatchSong},
                    {"PlayActivity", AchievementType::PlayActivity},
                    {"ReadAfterTheSeaStory", AchievementType::ReadAfterTheSeaStory})
