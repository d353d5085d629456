#pragma once
// Layout: horizontal, vertical and grid groups place their active children; a size fitter gives
// its object the preferred size of what it holds; layout elements state sizes for their object.
// The interface system lays out every canvas before drawing; ForceRebuildLayoutImmediate does it
// at once for one subtree.
#include "platform/core/Types.h"
#include "platform/text/TextLayout.h"

namespace platform::ui {

// A group places its children by the same nine anchors a label places its text by.
using TextAnchor = text::TextAlignment;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(TypeBuilder<RectOffset>& t) {
        t.Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    // Negative means not stated; 0 is a real size. The preferred sizes override what a group or
    // graphic on the same object reports.
    float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1;
    static void Describe(TypeBuilder<LayoutElement>& t);
};

// Base of the groups; LayoutUtility looks a group up by this type, so a new kind of group takes
// part in nested sizing by overriding PreferredSize.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    virtual void SetLayout() = 0;
    virtual Vector2 PreferredSize() = 0;
    std::vector<RectTransform*> LayoutChildren() const;
    static void Describe(TypeBuilder<LayoutGroup>& t);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Off, a child keeps its own size on that axis; on, the group writes it.
    bool childControlWidth = false, childControlHeight = false;
    // Along the main axis this shares out free space, across it a controlled child fills the
    // group.
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;
    void SetLayout() override;
    Vector2 PreferredSize() override;
    static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

protected:
    // Selects the main axis; the derived constructors set it, and it isn't among the described
    // fields.
    bool vertical_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() { vertical_ = false; }
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() { vertical_ = true; }
    static void Describe(TypeBuilder<VerticalLayoutGroup>& t);
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    // The first column at the right end, the next ones to its left (a grid read from the right).
    bool rightToLeft = false;
    void SetLayout() override;
    Vector2 PreferredSize() override;
    static void Describe(TypeBuilder<GridLayoutGroup>& t);

private:
    // Shared by both overrides, so the size reported and the cells placed come from one rule.
    void Grid(int count, int& columns, int& rows) const;
};

// Unconstrained leaves that side of the rectangle untouched.
enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fit();
    static void Describe(TypeBuilder<ContentSizeFitter>& t);
};

class LayoutUtility {
public:
    // The preferred size of an element: its layout element, layout group or graphic, else its size.
    static float GetPreferredWidth(RectTransform& rt);
    static float GetPreferredHeight(RectTransform& rt);
};

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(Object& root);
};

} // namespace platform::ui

PLATFORM_ENUM_NAMES(platform::ui::GridConstraint, {"Flexible", platform::ui::GridConstraint::Flexible},
                    {"FixedColumnCount", platform::ui::GridConstraint::FixedColumnCount},
                    {"FixedRowCount", platform::ui::GridConstraint::FixedRowCount})
PLATFORM_ENUM_NAMES(platform::ui::FitMode, {"Unconstrained", platform::ui::FitMode::Unconstrained},
                    {"MinSize", platform::ui::FitMode::MinSize},
                    {"PreferredSize", platform::ui::FitMode::PreferredSize})
