/*
 * Turns the badge table's JSON into Achievement values and ties a row's action name to the object
 * that runs it. Load fetches the resource and passes its data to FromJson, which reads row by row
 * and skips bad rows instead of failing the whole table.
 */
#include "app/library/progress/Achievement.h"

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

std::shared_ptr<BadgeLogic> BadgeLogic::FromName(const std::string& name) {
    if (name == "RateApp") return std::make_shared<RateApp>();
    return nullptr;
}

std::function<void()>& RateApp::StoreReviewHook() {
    // One hook is shared by all RateApp objects; returning a reference lets a caller set it in
    // place.
    static std::function<void()> hook;
    return hook;
}

void RateApp::Execute() {
    if (auto& hook = StoreReviewHook()) hook();
}

namespace {
std::string Text(const nlohmann::ordered_json& row, const char* key) {
    auto it = row.find(key);
    // A missing key, a null or a number gives an empty string, where a direct get would throw on
    // the wrong type.
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

AchievementsList AchievementsList::FromJson(const nlohmann::ordered_json& json) {
    AchievementsList list;
    if (!json.is_object()) return list;
    auto rows = json.find("Achievements");
    if (rows == json.end() || !rows->is_array()) return list;
    // Made before the loop, so an empty array gives a list with no rows, which differs from having
    // no list.
    list.Achievements.emplace();
    for (const auto& row : *rows) {
        if (!row.is_object()) continue;
        auto kind = platform::EnumFromName<AchievementType>(Text(row, "AchievementType"));
        if (!kind) {
            platform::Log::Error("A badge of AchievementsList names no known kind: " + Text(row, "EnName"));
            continue;
        }
        Achievement a(Text(row, "EnName"), *kind);
        // A count such as 2.0 or "2" is not an integer in JSON terms and leaves countToUnlock at
        // 0.
        if (auto count = row.find("countToUnlock"); count != row.end() && count->is_number_integer())
            a.countToUnlock = count->get<int>();
        a.Name = Text(row, "Name");
        a.Message = Text(row, "Message");
        a.MessageAudio = Text(row, "MessageAudio");
        a.Icon = Text(row, "Icon");
        a.IconGrey = Text(row, "IconGrey");
        if (std::string logic = Text(row, "Logic"); !logic.empty()) {
            // An unknown action costs the badge only its action; the row itself stays, unlike one
            // of unknown kind.
            a.Logic = BadgeLogic::FromName(logic);
            if (!a.Logic) platform::Log::Error("A badge of AchievementsList names an unknown action: " + logic);
        }
        list.Achievements->push_back(std::move(a));
    }
    return list;
}

AchievementsList AchievementsList::Load() {
    auto asset = platform::storage::Resources::Load<platform::storage::JsonAsset>("AchievementsList", "json");
    if (!asset) return {};
    return FromJson(asset->data);
}
