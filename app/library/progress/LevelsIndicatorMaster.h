#pragma once
// The strip of numbered level points under the user level: a horizontal recycling list whose cells
// are groups of 16 points, the group after the current level's first and 1 to 16 last, with the
// current level's point marked instead of numbered.
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"

#include <vector>

// One point of the strip: its number, or its marker when it is the current level.
class LevelPoint : public platform::Component {
public:
    platform::Handle<platform::ui::Label> NumberText;
    platform::Handle<platform::Object> Marker;

    // Found among the point's descendants when the scene does not name them.
    void Awake() override;
    void SetLevel(int number, int currentLevel);
    int Number() const { return number_; }

    static void Describe(platform::TypeBuilder<LevelPoint>& t) {
        t.Field("NumberText", &LevelPoint::NumberText).Field("Marker", &LevelPoint::Marker);
    }

private:
    int number_ = 0;
};

class LevelPointsGroup : public platform::Component {
public:
    std::vector<platform::Handle<LevelPoint>> points;

    // Numbers the points from groupIndex × (number of points) + 1 upwards.
    void Init(int groupIndex, int currentLevel);

    static void Describe(platform::TypeBuilder<LevelPointsGroup>& t) { t.Field("points", &LevelPointsGroup::points); }
};

// A cell of the strip.
class LevelGroupView : public platform::Component {
public:
    platform::Handle<LevelPointsGroup> group;

    static void Describe(platform::TypeBuilder<LevelGroupView>& t) { t.Field("group", &LevelGroupView::group); }
};

class LevelsIndicatorMaster : public platform::ui::RecyclingListView {
public:
    static constexpr int PointsPerGroup = 16;
    static constexpr float CellSize = 1958;

    platform::Handle<LevelGroupView> groupTemplate;
    int CurrentLevel = 1;

    // Keeps the level, rebuilds the strip and scrolls it so the current level is in view.
    void SetCurrentLevel(int level);
    // The list's callbacks: level div 16 + 2 cells, each 1958 wide; data index d holds the group
    // level div 16 + 1 − d.
    int CellCount() const;
    float CellSizeOf(int dataIndex) const;
    int GroupIndexOf(int dataIndex) const;
    // (level − 4) / ((level div 16 + 1) × −16) + 1, kept within the scroller's 0..1.
    static double StripPosition(int level);

    static void Describe(platform::TypeBuilder<LevelsIndicatorMaster>& t) {
        t.Inherit<platform::ui::RecyclingListView>()
            .Field("groupTemplate", &LevelsIndicatorMaster::groupTemplate)
            .Field("CurrentLevel", &LevelsIndicatorMaster::CurrentLevel);
    }

protected:
    std::unique_ptr<platform::ui::ListViewHolder> CreateViewsHolder(int itemIndex, platform::Object& content) override;
    void UpdateViewsHolder(platform::ui::ListViewHolder& holder) override;
    float MeasureViewsHolder(platform::ui::ListViewHolder& holder) override;
};
