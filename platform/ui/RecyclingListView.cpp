/*
 * Shows a long list with row objects just for the items in view. sizes_ holds each item's measured
 * extent, or -1 while the default stands in, and offsets_ is derived from it, so whoever changes
 * sizes_ must set offsetsDirty_. Refresh finds the items under the current scroll offset, moves
 * rows that left from visible_ to pool_, and fills and measures rows for the new ones. The scroll
 * position itself lives in the content's anchored position. LateUpdate advances a smooth scroll,
 * refreshes and reports movement.
 */
#include "platform/ui/RecyclingListView.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

void RecyclingListView::Describe(TypeBuilder<RecyclingListView>& t) {
    t.Field("horizontal", &RecyclingListView::horizontal)
        .Field("defaultItemSize", &RecyclingListView::defaultItemSize)
        .Field("spacing", &RecyclingListView::spacing)
        .Field("paddingStart", &RecyclingListView::paddingStart)
        .Field("paddingEnd", &RecyclingListView::paddingEnd)
        .Field("packAtEnd", &RecyclingListView::packAtEnd)
        .Field("mirrored", &RecyclingListView::mirrored)
        .Field("ScrollPositionChanged", &RecyclingListView::ScrollPositionChanged);
}

ScrollRect* RecyclingListView::Scroll() const { return GetComponent<ScrollRect>(); }
RectTransform* RecyclingListView::Content() const {
    ScrollRect* s = Scroll();
    return s ? s->contentRect() : nullptr;
}

float RecyclingListView::ViewportSize() const {
    ScrollRect* s = Scroll();
    if (!s) return 0;
    Rect v = s->ViewBounds();
    return horizontal ? v.width : v.height;
}

void RecyclingListView::Start() {
    if (ScrollRect* s = Scroll()) {
        s->horizontal = horizontal;
        s->vertical = !horizontal;
    }
    Refresh();
}

// offsets_ has one entry more than there are items, the last being the end plus one spacing. With
// paddingStart 10, spacing 5, a measured 50 and an unmeasured item of default 40, it holds 10, 65,
// 110.
void RecyclingListView::EnsureOffsets() {
    if (offsetsDirty_ || offsets_.size() != sizes_.size() + 1) {
        offsets_.resize(sizes_.size() + 1);
        offsets_[0] = paddingStart;
        for (size_t i = 0; i < sizes_.size(); ++i)
            offsets_[i + 1] = offsets_[i] + (sizes_[i] >= 0 ? sizes_[i] : defaultItemSize) + spacing;
        // Freshly built offsets contain no lead, so the old one must be forgotten or the shift
        // below would be too small.
        packedLead_ = 0;
        offsetsDirty_ = false;
    }
    if (!packAtEnd && packedLead_ == 0) return;
    float lead = 0;
    if (packAtEnd && !sizes_.empty()) {
        // The length without the trailing spacing and without the lead already applied; otherwise
        // repeated calls would shrink the lead. Offsets 10, 65, 110 give a span of 105 with no end
        // padding, so a viewport of 300 gets a lead of 195.
        const float span = offsets_.back() - spacing + paddingEnd - packedLead_;
        lead = std::max(0.0f, ViewportSize() - span);
    }
    // Only a list shorter than its viewport has a lead, so this shift is over a few items.
    if (lead == packedLead_) return;
    for (float& offset : offsets_) offset += lead - packedLead_;
    packedLead_ = lead;
}

float RecyclingListView::ContentSize() {
    EnsureOffsets();
    if (sizes_.empty()) return paddingStart + paddingEnd;
    return offsets_.back() - spacing + paddingEnd;
}

float RecyclingListView::ItemOffset(int index) {
    EnsureOffsets();
    if (sizes_.empty()) return paddingStart;
    return offsets_[std::clamp(index, 0, ItemCount() - 1)];
}

void RecyclingListView::SizeContent() {
    RectTransform* c = Content();
    if (!c) return;
    if (horizontal) {
        // Mirrored, the content hangs from the viewport's right edge, so its growing (rows measured
        // as they come into view) moves nothing already placed.
        const float edge = mirrored ? 1.0f : 0.0f;
        c->anchorMin = Vector2(edge, 0), c->anchorMax = Vector2(edge, 1), c->pivot = Vector2(edge, 0.5f);
        c->sizeDelta = Vector2(ContentSize(), 0);
    } else {
        // Hung by its top edge, the content grows downwards and rows already placed stay where
        // they are; the stretched anchors keep it as wide as its parent.
        c->anchorMin = Vector2(0, 1), c->anchorMax = Vector2(1, 1), c->pivot = Vector2(0.5f, 1);
        c->sizeDelta = Vector2(0, ContentSize());
    }
}

// The distance scrolled from the list's start, whichever way the content moves: up, left, or right
// when mirrored. It is not clamped here, so dragging past an end can give a value out of range.
float RecyclingListView::ScrollOffset() const {
    RectTransform* c = Content();
    if (!c) return 0;
    if (!horizontal) return c->anchoredPosition.y;
    return mirrored ? c->anchoredPosition.x : -c->anchoredPosition.x;
}

// Clamps to what can be scrolled: content of 1000 in a view of 300 allows 0 to 700, and a list
// that fits allows 0. Rows are not updated until the next Refresh.
void RecyclingListView::SetScrollOffset(float offset) {
    RectTransform* c = Content();
    if (!c) return;
    float maxOffset = std::max(0.0f, ContentSize() - ViewportSize());
    offset = std::clamp(offset, 0.0f, maxOffset);
    if (horizontal) c->anchoredPosition.x = mirrored ? offset : -offset;
    else c->anchoredPosition.y = offset;
    if (ScrollRect* s = Scroll()) s->StopMovement();
}

void RecyclingListView::PlaceRow(ListViewHolder& h) {
    Object* root = h.Root();
    RectTransform* rt = root ? root->rectTransform() : nullptr;
    if (!rt) return;
    const float size = sizes_[h.itemIndex] >= 0 ? sizes_[h.itemIndex] : defaultItemSize;
    const float offset = ItemOffset(h.itemIndex);
    if (horizontal) {
        const float edge = mirrored ? 1.0f : 0.0f;
        rt->anchorMin = Vector2(edge, 0), rt->anchorMax = Vector2(edge, 1), rt->pivot = Vector2(edge, 0.5f);
        rt->sizeDelta = Vector2(size, 0);
        rt->anchoredPosition = Vector2(mirrored ? -offset : offset, 0);
    } else {
        rt->anchorMin = Vector2(0, 1), rt->anchorMax = Vector2(1, 1), rt->pivot = Vector2(0.5f, 1);
        rt->sizeDelta = Vector2(0, size);
        rt->anchoredPosition = Vector2(0, -offset);
    }
}

float RecyclingListView::MeasureViewsHolder(ListViewHolder& h) {
    Object* root = h.Root();
    RectTransform* rt = root ? root->rectTransform() : nullptr;
    if (!rt) return defaultItemSize;
    return horizontal ? rt->size().x : rt->size().y;
}

bool RecyclingListView::IsRecyclable(ListViewHolder&, int) { return true; }
void RecyclingListView::OnBeforeRecycleOrDisableViewsHolder(ListViewHolder&, int) {}

Object* RecyclingListView::InstantiateRow(Object& rowTemplate, Object& content) {
    Object* row = Object::Instantiate(rowTemplate, &content);
    if (row) row->SetActive(true);
    return row;
}

void RecyclingListView::Recycle(int itemIndex) {
    auto it = visible_.find(itemIndex);
    if (it == visible_.end()) return;
    // Taken out of visible_ before the hook runs, so a hook that throws still leaves the row
    // hidden and back in the pool. Erasing here is why callers collect the indices first.
    std::unique_ptr<ListViewHolder> h = std::move(it->second);
    visible_.erase(it);
    try {
        OnBeforeRecycleOrDisableViewsHolder(*h, -1);
    } catch (const std::exception& e) {
        Log::Error("List " + name() + ": recycling row " + std::to_string(itemIndex) + " failed: " + e.what());
    }
    if (Object* root = h->Root()) {
        root->SetActive(false);
        pool_.push_back(std::move(h));
    }
}

void RecyclingListView::Refresh() {
    RectTransform* content = Content();
    // Row callbacks run inside the loop below; a Refresh they trigger returns at once instead of
    // nesting.
    if (refreshing_ || !content) return;
    refreshing_ = true;
    // Measured sizes move later items, so the range is worked out again while sizes change, at
    // most four times. With default 100 and a view of 300, rows 0 to 2 come first; if they measure
    // 40, the next pass reaches row 4.
    for (int pass = 0; pass < 4; ++pass) {
        EnsureOffsets();
        SizeContent();
        const int n = ItemCount();
        const float view = ViewportSize();
        const float top = std::clamp(ScrollOffset(), 0.0f, std::max(0.0f, ContentSize() - view));
        // This empty range sends the visible rows to the pool when there are no items or no view.
        int first = 0, last = -1;
        if (n > 0 && view > 0) {
            // The item before the first offset greater than top: for offsets 0, 50, 100 and top 60
            // that is item 1. The last entry is left out because it is no item, and a top inside
            // the start padding gives -1, clamped to 0.
            first =
                static_cast<int>(std::upper_bound(offsets_.begin(), offsets_.end() - 1, top) - offsets_.begin()) - 1;
            first = std::clamp(first, 0, n - 1);
            last = first;
            while (last + 1 < n && offsets_[last + 1] < top + view) ++last;
        }
        std::vector<int> leaving;
        for (auto& [idx, h] : visible_)
            if (idx < first || idx > last) leaving.push_back(idx);
        for (int idx : leaving) Recycle(idx);
        bool resized = false;
        for (int idx = first; idx <= last; ++idx) {
            // A row already on show is not filled again, which is why the methods that change the
            // items recycle the visible rows first.
            if (visible_.count(idx)) continue;
            std::unique_ptr<ListViewHolder> h;
            try {
                for (auto it = pool_.begin(); it != pool_.end(); ++it)
                    if ((*it)->Root() && IsRecyclable(**it, idx)) {
                        h = std::move(*it);
                        pool_.erase(it);
                        break;
                    }
                if (!h) {
                    h = CreateViewsHolder(idx, content->object());
                    if (h) ++created_;
                }
                if (!h || !h->Root()) continue;
                h->itemIndex = idx;
                h->Root()->SetActive(true);
                UpdateViewsHolder(*h);
                // The second pass: the row has its content; measure it.
                LayoutRebuilder::ForceRebuildLayoutImmediate(*h->Root());
                float size = MeasureViewsHolder(*h);
                // Differences up to 0.01 are ignored, so that rounding does not cause further
                // passes.
                if (size > 0 && std::fabs(size - sizes_[idx]) > 0.01f) {
                    sizes_[idx] = size;
                    offsetsDirty_ = true;
                    resized = true;
                }
            } catch (const std::exception& e) {
                Log::Error("List " + name() + ": row " + std::to_string(idx) + " failed: " + e.what());
                // The failed row is hidden and kept for reuse; its index stays out of visible_, so
                // a later pass or Refresh tries again.
                if (h && h->Root()) h->Root()->SetActive(false), pool_.push_back(std::move(h));
                continue;
            }
            visible_[idx] = std::move(h);
        }
        EnsureOffsets();
        // Rows that were already visible are placed too, since a new size before them moves them.
        for (auto& [idx, h] : visible_) PlaceRow(*h);
        if (!resized) break;
    }
    SizeContent();
    refreshing_ = false;
}

void RecyclingListView::ResetItems(int count, bool keepPosition) {
    std::vector<int> all;
    for (auto& [idx, h] : visible_) all.push_back(idx);
    for (int idx : all) Recycle(idx);
    sizes_.assign(std::max(0, count), -1.0f);
    offsetsDirty_ = true;
    if (!keepPosition) SetScrollOffset(0);
    Refresh();
}

// Known sizes move along with their items. The scroll offset stays, so items inserted before the
// view push those on show further along.
void RecyclingListView::InsertItems(int index, int count) {
    if (count <= 0) return;
    index = std::clamp(index, 0, ItemCount());
    std::vector<int> all;
    for (auto& [idx, h] : visible_) all.push_back(idx);
    for (int idx : all) Recycle(idx);
    sizes_.insert(sizes_.begin() + index, count, -1.0f);
    offsetsDirty_ = true;
    Refresh();
}

void RecyclingListView::RemoveItems(int index, int count) {
    if (index < 0 || index >= ItemCount() || count <= 0) return;
    count = std::min(count, ItemCount() - index);
    std::vector<int> all;
    for (auto& [idx, h] : visible_) all.push_back(idx);
    for (int idx : all) Recycle(idx);
    sizes_.erase(sizes_.begin() + index, sizes_.begin() + index + count);
    offsetsDirty_ = true;
    // Setting the offset to itself clamps it to the shorter content: at 700 in a view of 300, a
    // list cut to 600 goes to 300.
    SetScrollOffset(ScrollOffset());
    Refresh();
}

// Brings the point at itemPivot of the item to the fraction viewportOffset of the view. With both
// 0.5, an item of 100 at 1000 in a view of 400 is centred by offset 1000 + 50 - 200 = 850.
void RecyclingListView::ScrollTo(int index, float viewportOffset, float itemPivot) {
    if (ItemCount() == 0) return;
    index = std::clamp(index, 0, ItemCount() - 1);
    float size = sizes_[index] >= 0 ? sizes_[index] : defaultItemSize;
    SetScrollOffset(ItemOffset(index) + itemPivot * size - viewportOffset * ViewportSize());
    Refresh();
    // The rows just made may have changed the sizes before the item: place it again.
    size = sizes_[index] >= 0 ? sizes_[index] : defaultItemSize;
    SetScrollOffset(ItemOffset(index) + itemPivot * size - viewportOffset * ViewportSize());
    Refresh();
}

void RecyclingListView::SmoothScrollTo(int index, float duration, float viewportOffset, float itemPivot,
                                       std::function<void()> onDone) {
    if (duration <= 0) {
        ScrollTo(index, viewportOffset, itemPivot);
        if (onDone) onDone();
        return;
    }
    // Replaces a smooth scroll still under way, whose onDone is then not called.
    smooth_ = Smooth{true, ScrollOffset(), duration, 0, index, viewportOffset, itemPivot, std::move(onDone)};
}

// Vertical lists count from 1 at the top to 0 at the bottom, horizontal ones from 0 at the start:
// offset 175 of a range of 700 gives 0.75 or 0.25.
double RecyclingListView::GetNormalizedPosition() {
    double range = ContentSize() - ViewportSize();
    if (range <= 0) return horizontal ? 0 : 1;
    double p = ScrollOffset() / range;
    return horizontal ? p : 1 - p;
}

void RecyclingListView::SetNormalizedPosition(double value) {
    value = std::clamp(value, 0.0, 1.0);
    double range = std::max(0.0f, ContentSize() - ViewportSize());
    SetScrollOffset(static_cast<float>((horizontal ? value : 1 - value) * range));
    Refresh();
}

void RecyclingListView::ShowWholeAtEnd(float margin) {
    // Rows that come into view are measured, which moves the items after them: look again after
    // each move, until the edge falls clear of any item.
    for (int pass = 0; pass < 4; ++pass) {
        const float view = ViewportSize();
        const float end = ScrollOffset() + view;
        float shift = 0;
        for (int i = 0; i < ItemCount(); ++i) {
            const float start = ItemOffset(i);
            const float size = sizes_[static_cast<size_t>(i)] >= 0 ? sizes_[static_cast<size_t>(i)] : defaultItemSize;
            if (start >= end - 0.5f || start + size <= end + 0.5f) continue;
            if (size + margin > view) return;
            // Either the item comes whole into view, or it goes just out of it and the one before
            // it ends the view: whichever is the shorter way.
            const float forward = start + size + margin - end;
            const float back = start - end;
            // With the view ending at 400 and an item of 100 starting at 380, going forward takes
            // 80 and back 20, so it goes back. The first item has none before it and goes forward.
            shift = i > 0 && -back < forward ? back : forward;
            break;
        }
        if (std::abs(shift) < 0.5f) return;
        SetScrollOffset(ScrollOffset() + shift);
        Refresh();
    }
}

ListViewHolder* RecyclingListView::GetItemViewsHolder(int visibleIndex) const {
    if (visibleIndex < 0 || visibleIndex >= static_cast<int>(visible_.size())) return nullptr;
    auto it = visible_.begin();
    std::advance(it, visibleIndex);
    return it->second.get();
}

ListViewHolder* RecyclingListView::GetItemViewsHolderIfVisible(int itemIndex) const {
    auto it = visible_.find(itemIndex);
    return it == visible_.end() ? nullptr : it->second.get();
}

// Measures the row as it is now, so its layout must be up to date; the rows move at the next
// Refresh.
void RecyclingListView::ScheduleSizeUpdate(ListViewHolder& holder) {
    if (holder.itemIndex < 0 || holder.itemIndex >= ItemCount()) return;
    float size = MeasureViewsHolder(holder);
    if (size > 0) {
        sizes_[holder.itemIndex] = size;
        offsetsDirty_ = true;
    }
}

void RecyclingListView::LateUpdate() {
    if (smooth_.active) {
        smooth_.elapsed += Time::unscaledDeltaTime();
        float t = std::clamp(smooth_.elapsed / smooth_.duration, 0.0f, 1.0f);
        float e = t * t * (3 - 2 * t);
        int idx = std::clamp(smooth_.index, 0, std::max(0, ItemCount() - 1));
        float size = ItemCount() && sizes_[idx] >= 0 ? sizes_[idx] : defaultItemSize;
        // Worked out anew on each call, because rows measured on the way can move the target item.
        float target = ItemOffset(idx) + smooth_.itemPivot * size - smooth_.viewportOffset * ViewportSize();
        SetScrollOffset(smooth_.from + (target - smooth_.from) * e);
        if (t >= 1) {
            smooth_.active = false;
            // The callback is moved out and the scroll ended before it runs, so it may start
            // another smooth scroll without that being wiped.
            auto done = std::move(smooth_.onDone);
            smooth_.onDone = {};
            Refresh();
            if (done) done();
        }
    }
    Refresh();
    if (ScrollRect* s = Scroll()) {
        Vector2 n = s->normalizedPosition();
        if (horizontal && mirrored) n.x = 1 - n.x;
        if (n != lastReported_) {
            lastReported_ = n;
            ScrollPositionChanged.Invoke(n);
        }
    }
}

} // namespace platform::ui
