#pragma once
// A list over a scroll view that makes rows only for the items in view and reuses them as the list
// scrolls. Items have sizes of their own: a row is sized after it is bound (the second layout
// pass), and items not yet seen count as defaultItemSize. Derive from it and give the adapter
// callbacks; an exception thrown by one is caught here, logged, and the row is skipped.
#include "platform/ui/ScrollRect.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform::ui {

class ListViewHolder {
public:
    virtual ~ListViewHolder() = default;
    Handle<Object> root;
    int itemIndex = -1;
    Object* Root() const { return root.Get(); }
};

class RecyclingListView : public Component {
public:
    bool horizontal = false;
    float defaultItemSize = 100;
    float spacing = 0;
    float paddingStart = 0, paddingEnd = 0;
    // When the items do not fill the viewport, they sit against its end rather than its start
    // (a row read from the right).
    bool packAtEnd = false;
    // A horizontal list laid out from the right: item 0 at the right end, offsets and scrolling
    // counted from there. The items' order and every index-based call stay as they are, so a list
    // built to read from the right reads from the left when it is not mirrored, and the other way.
    bool mirrored = false;
    Event<Vector2> ScrollPositionChanged; // normalised, as the scroll view reports it

    // ---- the item store ----
    void ResetItems(int count, bool keepPosition = false);
    void InsertItems(int index, int count);
    void RemoveItems(int index, int count);
    int ItemCount() const { return static_cast<int>(sizes_.size()); }

    // ---- queries and moves ----
    // Puts item `index` so that the point at itemPivot (0 its start, 1 its end) meets the viewport
    // point at viewportOffset (0 the start, 1 the end).
    void ScrollTo(int index, float viewportOffset = 0, float itemPivot = 0);
    void SmoothScrollTo(int index, float duration, float viewportOffset = 0, float itemPivot = 0,
                        std::function<void()> onDone = {});
    // 1 at the start (top), 0 at the end, as the scroll view's vertical position.
    double GetNormalizedPosition();
    void SetNormalizedPosition(double value);
    int VisibleItemsCount() const { return static_cast<int>(visible_.size()); }
    ListViewHolder* GetItemViewsHolder(int visibleIndex) const;
    ListViewHolder* GetItemViewsHolderIfVisible(int itemIndex) const;
    float ItemOffset(int index); // where the item begins in the content
    float ContentSize();
    float ViewportSize() const;
    // Moves the list the least way that leaves no item cut by the viewport's end edge: the item
    // there comes whole into view, margin clear of that edge, or goes just out of it. An item
    // longer than the viewport stays as it is.
    void ShowWholeAtEnd(float margin);
    // Lays the rows out for the current position at once (the list also does it every frame).
    void Refresh();
    // Asks for the holder's size to be measured again (after its content changed).
    void ScheduleSizeUpdate(ListViewHolder& holder);
    int CreatedHolderCount() const { return created_; }

    void Start() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder<RecyclingListView>& t);

protected:
    // ---- adapter callbacks ----
    // A new holder for the item, its root made under `content` (use InstantiateRow for templates).
    virtual std::unique_ptr<ListViewHolder> CreateViewsHolder(int itemIndex, Object& content) = 0;
    virtual void UpdateViewsHolder(ListViewHolder& holder) = 0;
    // The row's size along the list on the second pass: by default its root's current size.
    virtual float MeasureViewsHolder(ListViewHolder& holder);
    virtual bool IsRecyclable(ListViewHolder& holder, int forItemIndex);
    virtual void OnBeforeRecycleOrDisableViewsHolder(ListViewHolder& holder, int newItemIndex);
    // A copy of a row template under the content, active.
    static Object* InstantiateRow(Object& rowTemplate, Object& content);

private:
    ScrollRect* Scroll() const;
    RectTransform* Content() const;
    void EnsureOffsets();
    void SizeContent();
    void PlaceRow(ListViewHolder& h);
    float ScrollOffset() const;
    void SetScrollOffset(float offset);
    void Recycle(int itemIndex);

    std::vector<float> sizes_; // < 0: not measured yet
    std::vector<float> offsets_;
    bool offsetsDirty_ = true;
    float packedLead_ = 0; // the room put before the first item by packAtEnd
    std::map<int, std::unique_ptr<ListViewHolder>> visible_;
    std::vector<std::unique_ptr<ListViewHolder>> pool_;
    int created_ = 0;
    bool refreshing_ = false;
    Vector2 lastReported_{-1, -1};
    struct Smooth {
        bool active = false;
        float from = 0, duration = 0, elapsed = 0;
        int index = 0;
        float viewportOffset = 0, itemPivot = 0;
        std::function<void()> onDone;
    } smooth_;
};

} // namespace platform::ui
