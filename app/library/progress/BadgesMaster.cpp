/*
 * Turns event counts into earned badges. Load reads the badge table and the stored scores,
 * RegisterEvent changes one score and writes the whole set back, and ParseAchievements compares
 * the scores with the badges' thresholds. Scores are held in memory and mirrored to the
 * preferences, while earned flags live only in the preferences, one key per badge. That is why
 * IsBadgeEarned can be static and needs no loading first.
 */
#include "app/library/progress/BadgesMaster.h"

#include "app/foundation/prefs/VelmoroPrefs.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

std::string BadgesMaster::ScoresToText(const Scores& scores) {
    // The ordered JSON type keeps insertion order; the plain one would sort the kinds by name and
    // lose the order in which they first scored.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [type, score] : scores) json[platform::EnumToName(type)] = score;
    return json.dump();
}

std::optional<BadgesMaster::Scores> BadgesMaster::ScoresFromText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    auto json = platform::ParseOrderedJson(text);
    if (!json.is_object()) return std::nullopt;
    Scores scores;
    for (const auto& [name, value] : json.items()) {
        auto type = platform::EnumFromName<AchievementType>(name);
        // One unknown kind or non-integer value rejects the whole text, and Load then starts from
        // empty scores.
        if (!type || !value.is_number_integer()) return std::nullopt;
        scores.emplace_back(*type, value.get<int>());
    }
    return scores;
}

void BadgesMaster::Init() { Load(); }

void BadgesMaster::Load() {
    AchievementsList list = AchievementsList::Load();
    // Load can run more than once, so both tables are emptied first; otherwise the groups would
    // hold their badges twice.
    table_.clear();
    grouped_.clear();
    if (!list.Achievements) {
        platform::Log::Error("AchievementsList is null !");
    } else {
        table_ = *list.Achievements;
        for (const Achievement& a : table_) {
            // A linear search keeps the kinds in order of first appearance: rows of kinds A, B, A
            // give group A with rows 1 and 3, then B with row 2.
            auto group = std::find_if(grouped_.begin(), grouped_.end(),
                                      [&](const auto& g) { return g.first == a.AchievementType; });
            if (group == grouped_.end()) group = grouped_.insert(grouped_.end(), {a.AchievementType, {}});
            group->second.push_back(a);
        }
    }
    tableLoaded_ = true;

    _achievementsScoreKeeper = ScoresFromText(VelmoroPrefs::GetString(ACHIEVEMENTS_SCORE_KEEPER_KEY, ""));
    if (!_achievementsScoreKeeper) {
        _achievementsScoreKeeper = Scores{};
        StoreScores();
    }
}

void BadgesMaster::StoreScores() {
    if (_achievementsScoreKeeper)
        VelmoroPrefs::SetString(ACHIEVEMENTS_SCORE_KEEPER_KEY, ScoresToText(*_achievementsScoreKeeper));
}

std::optional<int> BadgesMaster::Score(AchievementType type) const {
    if (!_achievementsScoreKeeper) return std::nullopt;
    for (const auto& [t, score] : *_achievementsScoreKeeper)
        if (t == type) return score;
    return std::nullopt;
}

void BadgesMaster::RegisterEvent(AchievementType type, int force) {
    if (!_achievementsScoreKeeper) Load();
    if (!_achievementsScoreKeeper) {
        platform::Log::Error("_achievementsScoreKeeper == null");
        return;
    }
    auto& scores = *_achievementsScoreKeeper;
    auto it = std::find_if(scores.begin(), scores.end(), [&](const auto& s) { return s.first == type; });
    // With a negative force, a kind at 4 goes to 5 and a kind without a score starts at 1.
    if (it != scores.end()) it->second = force >= 0 ? force : it->second + 1;
    else scores.emplace_back(type, force >= 0 ? force : 1);
    StoreScores();
}

std::vector<Achievement> BadgesMaster::ParseAchievements() {
    std::vector<Achievement> earned;
    // The call that has to load earns nothing itself; badges are compared from the next call on.
    if (!_achievementsScoreKeeper || !tableLoaded_) {
        Load();
        return earned;
    }
    for (const auto& [type, badges] : grouped_) {
        std::optional<int> score = Score(type);
        // No score differs from a score of 0: a badge with countToUnlock 0 is still not earned
        // until its kind has a score.
        if (!score) continue;
        for (const Achievement& badge : badges) {
            // One call can earn several badges of a kind: a score of 5 against thresholds 3, 5 and
            // 10 earns the first two. The flag set below keeps them out of the next call's result.
            if (IsBadgeEarned(badge) || badge.countToUnlock > *score) continue;
            earned.push_back(badge);
            SetBadgeAsEarned(badge);
        }
    }
    if (!earned.empty()) StoreScores();
    return earned;
}

std::string BadgesMaster::EarnedKey(const Achievement& achievement) {
    // The flag follows EnName, not Name: changing a badge's EnName makes it look up a different
    // flag.
    return ACHIEVEMENTS_BADGE_EARNED_KEY + platform::EnumToName(achievement.AchievementType) + achievement.EnName;
}

void BadgesMaster::SetBadgeAsEarned(const Achievement& achievement) {
    // Logic runs before the flag is written, so during Execute the badge does not yet count as
    // earned through this call.
    if (achievement.Logic) achievement.Logic->Execute();
    VelmoroPrefs::SetBool(EarnedKey(achievement), true);
}

bool BadgesMaster::IsBadgeEarned(const Achievement& achievement) {
    return VelmoroPrefs::GetBool(EarnedKey(achievement));
}
