/*
 * Fills a recycling strip with groups of numbered points, highest group first. SetCurrentLevel
 * stores the level and rebuilds the list, whose callbacks then turn a cell's index into a group
 * index and pass it down to the points. At level 20 there are 20 / 16 + 2 = 3 cells, holding
 * points 33 to 48, 17 to 32 and 1 to 16.
 */
#include "app/library/progress/LevelsIndicatorMaster.h"

#include "app/model/InterfaceLanguage.h"
#include "platform/core/Log.h"

#include <algorithm>

void LevelPoint::Awake() {
    if (!NumberText) NumberText = GetComponentInChildren<platform::ui::Label>(true);
}

// Sets label and marker both ways on each call, because a recycled point may have shown the
// current level before.
void LevelPoint::SetLevel(int number, int currentLevel) {
    number_ = number;
    const bool current = number == currentLevel;
    if (NumberText) {
        NumberText->SetText(std::to_string(number));
        NumberText->object().SetActive(!current);
    }
    if (Marker) Marker->SetActive(current);
}

void LevelPointsGroup::Init(int groupIndex, int currentLevel) {
    const int count = static_cast<int>(points.size());
    // A null entry still uses up its number, so the points after it keep theirs.
    for (int i = 0; i < count; ++i)
        if (LevelPoint* point = points[static_cast<size_t>(i)].Get())
            point->SetLevel(groupIndex * count + i + 1, currentLevel);
}

int LevelsIndicatorMaster::CellCount() const { return CurrentLevel / PointsPerGroup + 2; }

float LevelsIndicatorMaster::CellSizeOf(int) const { return CellSize; }

int LevelsIndicatorMaster::GroupIndexOf(int dataIndex) const { return CurrentLevel / PointsPerGroup + 1 - dataIndex; }

// Level 20 gives 16 / (2 × −16) + 1 = 0.5; level 4 gives exactly 1.
double LevelsIndicatorMaster::StripPosition(int level) {
    const double position = static_cast<double>(level - 4) / ((level / PointsPerGroup + 1) * -16.0) + 1;
    // Below level 4 the formula points past the strip's end.
    return std::clamp(position, 0.0, 1.0);
}

void LevelsIndicatorMaster::SetCurrentLevel(int level) {
    CurrentLevel = level;
    defaultItemSize = CellSize;
    // The strip is built to read from the right (the next levels to the left); any other
    // interface language reads it mirrored, the next levels to the right.
    mirrored = CurrentInterfaceLanguage() == InterfaceLanguage::English;
    // CellCount and UpdateViewsHolder read CurrentLevel, so it must be set before the rebuild.
    ResetItems(CellCount());
    SetNormalizedPosition(StripPosition(level));
}

std::unique_ptr<platform::ui::ListViewHolder> LevelsIndicatorMaster::CreateViewsHolder(int, platform::Object& content) {
    auto holder = std::make_unique<platform::ui::ListViewHolder>();
    if (!groupTemplate) {
        platform::Log::Error("The level strip has no group template");
        // A bare object still gives the holder a root; UpdateViewsHolder finds no LevelGroupView
        // on it and numbers nothing.
        holder->root = platform::Object::Create("LevelGroup", &content, true);
        return holder;
    }
    holder->root = InstantiateRow(groupTemplate->object(), content);
    return holder;
}

void LevelsIndicatorMaster::UpdateViewsHolder(platform::ui::ListViewHolder& holder) {
    platform::Object* root = holder.Root();
    if (!root) return;
    if (auto* rect = root->rectTransform()) rect->sizeDelta.x = CellSize;
    if (auto* view = root->GetComponent<LevelGroupView>(); view && view->group)
        view->group->Init(GroupIndexOf(holder.itemIndex), CurrentLevel);
}

float LevelsIndicatorMaster::MeasureViewsHolder(platform::ui::ListViewHolder& holder) {
    return CellSizeOf(holder.itemIndex);
}
