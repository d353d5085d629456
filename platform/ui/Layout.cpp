/*
 * Works out how large interface elements want to be and writes the rectangles of a group's
 * children. A row or column's PreferredSize asks LayoutUtility about the children it controls, and
 * for a child that is itself a group this leads to that group's PreferredSize in turn. SetLayout
 * turns sizes into positions through Place, for direct children alone, so a nested group needs its
 * own SetLayout once the outer one has sized it.
 */
#include "platform/ui/Layout.h"

#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {
namespace {
// Fractions of the free space before the block: x (left, centre, right) and y (upper, middle, lower).
float AlignX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
// The integer division comes first: anchor 5 gives 5 / 3 = 1, so 0.5 (middle), while its x is 5 %
// 3 = 2, so 1 (right).
float AlignY(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

// Puts a child's rectangle at (x, y) from the parent's top-left corner, y downwards.
void Place(RectTransform& child, float x, float y, float w, float h, bool setW, bool setH) {
    // With both anchors on the parent's top-left corner, sizeDelta is the child's size itself. The
    // parent's y runs upwards, hence the minus sign below: a 100 by 40 child with a centred pivot,
    // placed at (10, 20), gets the anchored position (60, -40).
    child.anchorMin = child.anchorMax = Vector2(0, 1);
    if (setW) child.sizeDelta.x = w;
    if (setH) child.sizeDelta.y = h;
    // Read after the changes above, because the pivot offset must use the size the child ends up
    // with on both axes.
    Vector2 size = child.size();
    child.anchoredPosition = Vector2(x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y));
}
} // namespace

void LayoutElement::Describe(TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Object* c : object().Children()) {
        if (!c->activeSelf() || !c->rectTransform()) continue;
        if (auto* le = c->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(c->rectTransform());
    }
    return out;
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Inherit<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}
void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Inherit<HorizontalOrVerticalLayoutGroup>();
}
void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Inherit<HorizontalOrVerticalLayoutGroup>();
}

// Sums along the main axis and takes the largest across it: children 100 and 50 wide in a row,
// with spacing 10 and padding 5 on each side, want 170.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    auto children = LayoutChildren();
    float main = 0, cross = 0;
    for (RectTransform* c : children) {
        float w = childControlWidth ? LayoutUtility::GetPreferredWidth(*c) : c->size().x;
        float h = childControlHeight ? LayoutUtility::GetPreferredHeight(*c) : c->size().y;
        main += vertical_ ? h : w;
        cross = std::max(cross, vertical_ ? w : h);
    }
    // The empty test is needed because size() is unsigned: 0 - 1 would wrap to a huge number.
    if (!children.empty()) main += spacing * (children.size() - 1);
    if (vertical_) return {cross + padding.left + padding.right, main + padding.top + padding.bottom};
    return {main + padding.left + padding.right, cross + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = object().rectTransform();
    if (!rt) return;
    auto children = LayoutChildren();
    // Reversed before measuring, so that mains and crosses keep the same indices as children.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const Vector2 size = rt->size();
    const float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    const float innerMain = vertical_ ? innerH : innerW, innerCross = vertical_ ? innerW : innerH;

    std::vector<float> mains, crosses;
    float total = 0;
    for (RectTransform* c : children) {
        float pm = vertical_ ? LayoutUtility::GetPreferredHeight(*c) : LayoutUtility::GetPreferredWidth(*c);
        float pc = vertical_ ? LayoutUtility::GetPreferredWidth(*c) : LayoutUtility::GetPreferredHeight(*c);
        float m = controlMain ? pm : (vertical_ ? c->size().y : c->size().x);
        // A controlled child fills the group when expanding, else takes its preferred size up to
        // the inner size. An uncontrolled one keeps its size, even a larger one.
        float x = controlCross ? (expandCross ? innerCross : std::min(pc, innerCross))
                               : (vertical_ ? c->size().x : c->size().y);
        mains.push_back(m);
        crosses.push_back(x);
        total += m;
    }
    if (!children.empty()) total += spacing * (children.size() - 1);
    float extra = innerMain - total;
    float perChild = 0;
    if (expandMain && extra > 0 && !children.empty()) {
        // Free space is shared equally: controlled children grow, others keep their size inside a
        // wider slot. With 300 inside, two children of 100 and spacing 20, extra is 80, so each
        // child or slot becomes 140.
        if (controlMain) {
            for (float& m : mains) m += extra / children.size();
        } else {
            perChild = extra / children.size();
        }
        total = innerMain;
        extra = 0;
    }
    // When the children need more than there is, extra is negative and counts as zero: whatever
    // the alignment, the block starts at the padding and overruns the far end.
    float pos = (vertical_ ? padding.top + std::max(0.0f, extra) * AlignY(childAlignment)
                           : padding.left + std::max(0.0f, extra) * AlignX(childAlignment));
    for (size_t i = 0; i < children.size(); ++i) {
        float slot = mains[i] + perChild;
        float inMain = pos + (slot - mains[i]) * (vertical_ ? AlignY(childAlignment) : AlignX(childAlignment));
        float crossPos = (vertical_ ? padding.left + (innerCross - crosses[i]) * AlignX(childAlignment)
                                    : padding.top + (innerCross - crosses[i]) * AlignY(childAlignment));
        if (vertical_) Place(*children[i], crossPos, inMain, crosses[i], mains[i], controlCross, controlMain);
        else Place(*children[i], inMain, crossPos, mains[i], crosses[i], controlMain, controlCross);
        pos += slot + spacing;
    }
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.Inherit<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Field("rightToLeft", &GridLayoutGroup::rightToLeft);
}

void GridLayoutGroup::Grid(int count, int& columns, int& rows) const {
    const int cc = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = cc;
    } else if (constraint == GridConstraint::FixedRowCount) {
        columns = std::max(1, (count + cc - 1) / cc);
    } else {
        RectTransform* rt = object().rectTransform();
        float inner = rt ? rt->size().x - padding.left - padding.right : cellSize.x;
        // n cells have n - 1 gaps, so one gap is added before dividing: 320 inside, with cells of
        // 100 and gaps of 10, gives 330 / 110 = 3. The small addend keeps rounding from losing a
        // column on an exact fit.
        columns = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    // No more columns than children, so that a short row can be aligned as a block: 2 children
    // under 5 fixed columns use 2.
    columns = std::max(1, std::min(columns, std::max(1, count)));
    rows = count == 0 ? 0 : (count + columns - 1) / columns;
}

// A flexible grid counts its columns from its present width, so the height is right once the width
// is settled.
Vector2 GridLayoutGroup::PreferredSize() {
    int columns, rows;
    Grid(static_cast<int>(LayoutChildren().size()), columns, rows);
    return {padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = object().rectTransform();
    if (!rt) return;
    auto children = LayoutChildren();
    int columns, rows;
    Grid(static_cast<int>(children.size()), columns, rows);
    const Vector2 size = rt->size();
    float blockW = columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    float x0 = padding.left + std::max(0.0f, size.x - padding.left - padding.right - blockW) * AlignX(childAlignment);
    float y0 = padding.top + std::max(0.0f, size.y - padding.top - padding.bottom - blockH) * AlignY(childAlignment);
    for (size_t i = 0; i < children.size(); ++i) {
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // Mirrors the column: in a three-column grid the fourth child has column 0, which becomes
        // 2, so an unfinished row leaves its gap at the left.
        if (rightToLeft) col = columns - 1 - col;
        Place(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x,
              cellSize.y, true, true);
    }
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// The width is set before the height is asked for, because a flexible grid on this object counts
// its columns from the new width.
void ContentSizeFitter::Fit() {
    RectTransform* rt = object().rectTransform();
    if (!rt) return;
    // A missing element or the default of -1 gives 0, so MinSize then shrinks that axis to
    // nothing.
    auto minOf = [&](bool horizontal) {
        auto* le = GetComponent<LayoutElement>();
        float v = le ? (horizontal ? le->minWidth : le->minHeight) : -1;
        return std::max(0.0f, v);
    };
    if (horizontalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(
            true, horizontalFit == FitMode::MinSize ? minOf(true) : LayoutUtility::GetPreferredWidth(*rt));
    if (verticalFit != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(
            false, verticalFit == FitMode::MinSize ? minOf(false) : LayoutUtility::GetPreferredHeight(*rt));
}

// The first source that answers wins. A LayoutElement may state 0, since negative means unset, and
// an enabled group's answer is taken whatever it is; a graphic must give more than 0, or the
// current size is used.
float LayoutUtility::GetPreferredWidth(RectTransform& rt) {
    Object& o = rt.object();
    if (auto* le = o.GetComponent<LayoutElement>(); le && le->enabled() && le->preferredWidth >= 0)
        return le->preferredWidth;
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) return g->PreferredSize().x;
    if (auto* gr = o.GetComponent<Graphic>(); gr && gr->enabled())
        if (float w = gr->PreferredWidth(); w > 0) return w;
    return rt.size().x;
}

float LayoutUtility::GetPreferredHeight(RectTransform& rt) {
    Object& o = rt.object();
    if (auto* le = o.GetComponent<LayoutElement>(); le && le->enabled() && le->preferredHeight >= 0)
        return le->preferredHeight;
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) return g->PreferredSize().y;
    if (auto* gr = o.GetComponent<Graphic>(); gr && gr->enabled())
        if (float h = gr->PreferredHeight(); h > 0) return h;
    return rt.size().y;
}

} // namespace platform::ui
