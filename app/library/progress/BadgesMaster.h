#pragma once
// The badge scores, one per kind, and the badge table grouped by kind. Scores rise at once with
// every registered event; badges become earned only when ParseAchievements runs (the badge splash
// after a tag search).
#include "app/foundation/base/Singleton.h"
#include "app/library/progress/Achievement.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class BadgesMaster : public Singleton<BadgesMaster> {
public:
    static inline const std::string ACHIEVEMENTS_SCORE_KEEPER_KEY = "Achievements::Score::Keeper::key";
    static inline const std::string ACHIEVEMENTS_BADGE_EARNED_KEY = "Achievements::Badge::earned::key::";

    // Loads the table and the stored scores (start-up).
    void Init();
    // A force of 0 or more sets the kind's score to it; a negative force adds one.
    void RegisterEvent(AchievementType type, int force);
    // The badges that became earned now, in table order of their kinds and rows.
    std::vector<Achievement> ParseAchievements();
    void SetBadgeAsEarned(const Achievement& achievement);
    static bool IsBadgeEarned(const Achievement& achievement);
    // The earned flag's key: the prefix, the kind's name and EnName, with no separator.
    static std::string EarnedKey(const Achievement& achievement);

    // Scores in the order the kinds first got one; none before loading.
    using Scores = std::vector<std::pair<AchievementType, int>>;
    const std::optional<Scores>& GetScores() const { return _achievementsScoreKeeper; }
    std::optional<int> Score(AchievementType type) const;
    // The table grouped by kind: kinds in order of first appearance, badges in table order.
    const std::vector<std::pair<AchievementType, std::vector<Achievement>>>& Grouped() const { return grouped_; }
    // The whole table in its order (the badge list's source).
    const std::vector<Achievement>& Table() const { return table_; }

    // Compact JSON of the scores in their order, {} when there are none; and its reading, which
    // gives none for a text that is not such an object.
    static std::string ScoresToText(const Scores& scores);
    static std::optional<Scores> ScoresFromText(const std::string& text);

private:
    void Load();
    void StoreScores();

    std::optional<Scores> _achievementsScoreKeeper;
    bool tableLoaded_ = false;
    std::vector<Achievement> table_;
    std::vector<std::pair<AchievementType, std::vector<Achievement>>> grouped_;
};
