#pragma once
// One badge of the badge table, the table itself (the app's resource "AchievementsList"), and the
// actions a badge may run once when it is earned.
#include "app/library/progress/AchievementType.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An action run once, when its badge becomes earned.
class BadgeLogic {
public:
    virtual ~BadgeLogic() = default;
    virtual void Execute() = 0;
    // The action of a table row's "Logic" name ("RateApp"), or none for an unknown name.
    static std::shared_ptr<BadgeLogic> FromName(const std::string& name);
};

// Runs the store-review hook, open until there is a store-review prompt; unset it does nothing.
class RateApp : public BadgeLogic {
public:
    void Execute() override;
    static std::function<void()>& StoreReviewHook();
};

class Achievement {
public:
    Achievement() = default;
    Achievement(std::string enName, ::AchievementType type) : AchievementType(type), EnName(std::move(enName)) {}

    ::AchievementType AchievementType = ::AchievementType::StartApp;
    int countToUnlock = 0;
    std::string EnName;
    std::string Name;    // shown (Arabic)
    std::string Message; // not shown
    // Resource paths of the announcement sound and of the earned and locked pictures.
    std::string MessageAudio;
    std::string Icon;
    std::string IconGrey;
    std::shared_ptr<BadgeLogic> Logic;
};

class AchievementsList {
public:
    // The rows in table order; none when the resource has no list.
    std::optional<std::vector<Achievement>> Achievements;

    // The resource "AchievementsList"; a missing or unreadable resource gives a table with no list.
    static AchievementsList Load();
    // {"Achievements": [{"AchievementType": "ReadStory", "countToUnlock": 1, "EnName": ..., "Name": ...,
    //   "Message": ..., "MessageAudio": path, "Icon": path, "IconGrey": path, "Logic": "RateApp" or null}]}
    // A row that lacks a kind or names an unknown one is left out with an error log.
    static AchievementsList FromJson(const nlohmann::ordered_json& json);
};
