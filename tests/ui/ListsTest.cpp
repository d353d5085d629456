// The recycling list view and the paged snap view.
#include "tests/ui/UiTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"

#include "platform/core/Log.h"

#include <set>
#include <stdexcept>

using namespace platform;
using namespace platform::ui;

namespace {

// Rows of two kinds: even items 40 pixels high, odd ones 80; the row's label shows its index.
class NumberList : public RecyclingListView {
public:
    // Collects the indices bound over the list's whole life, not those now in view; binding an
    // item again adds nothing.
    std::set<int> bound;
    // No item has index -1, so by default no row throws.
    int throwAt = -1;
    // Must be set before the first ResetItems, since every new holder copies it.
    Object* rowTemplate = nullptr;

protected:
    // The item index is ignored: both kinds of row come from one template, so a holder can be
    // reused for either.
    std::unique_ptr<ListViewHolder> CreateViewsHolder(int, Object& content) override {
        auto h = std::make_unique<ListViewHolder>();
        h->root.Reset(InstantiateRow(*rowTemplate, content));
        return h;
    }
    void UpdateViewsHolder(ListViewHolder& h) override {
        // Thrown before anything is touched, so a failing item is neither recorded nor half
        // filled.
        if (h.itemIndex == throwAt) throw std::runtime_error("no such row");
        bound.insert(h.itemIndex);
        // Set on each binding, because a reused row still has the height of its former item: going
        // from item 3 to item 4 takes it from 80 to 40.
        h.Root()->rectTransform()->sizeDelta.y = h.itemIndex % 2 ? 80.0f : 40.0f;
        h.Root()->GetComponentInChildren<Label>()->SetText(std::to_string(h.itemIndex));
    }
};

// Rows 100 pixels wide, for a horizontal list.
class WideList : public NumberList {
protected:
    void UpdateViewsHolder(ListViewHolder& h) override {
        bound.insert(h.itemIndex);
        h.Root()->rectTransform()->sizeDelta.x = 100.0f;
    }
};

class ListsTest : public uitest::UiScene {
protected:
    // A 400x400 scroll view on the canvas with its content.
    Object* MakeScroll(Canvas* canvas, ScrollRect*& scroll) {
        auto* view = MakeElement("List", &canvas->object(), Rect(0, 0, 400, 400));
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        auto* content = Object::Create("Content", view, true);
        scroll->content.Reset(content);
        return view;
    }
};

TEST_F(ListsTest, RecyclingListMakesOnlyVisibleRowsWhileScrollingTenThousand) {
    auto* canvas = MakeCanvas("Canvas", 0);
    ScrollRect* scroll = nullptr;
    Object* view = MakeScroll(canvas, scroll);
    auto* row = MakeElement("Row", &canvas->object(), Rect(0, 0, 400, 40));
    Object::Create("Label", row, true)->AddComponent<Label>();
    row->SetActive(false);
    auto* list = view->AddComponent<NumberList>();
    list->rowTemplate = row;
    // The mean of the two real heights, 40 and 80.
    list->defaultItemSize = 60;
    Frames(1);
    list->ResetItems(10000);
    // 400 pixels of 40 and 80 pixel rows: about 7 rows in view.
    EXPECT_LE(list->VisibleItemsCount(), 8);
    EXPECT_EQ(list->GetItemViewsHolder(0)->itemIndex, 0);
    const int createdAtStart = list->CreatedHolderCount();
    for (int step = 1; step <= 50; ++step) {
        // Position 1 is the start and 0 the end, so the first step goes to 0.98 and the fiftieth
        // lands on the last item.
        list->SetNormalizedPosition(1.0 - step / 50.0);
        Frames(1);
        // Six whole rows take 360 pixels and two cut ones can share the other 40, which makes 8;
        // the limit leaves one to spare.
        ASSERT_LE(list->VisibleItemsCount(), 9);
    }
    EXPECT_LE(list->CreatedHolderCount(), createdAtStart + 3); // rows are reused, not made
    EXPECT_NE(list->GetItemViewsHolderIfVisible(9999), nullptr);
    EXPECT_EQ(list->GetItemViewsHolderIfVisible(0), nullptr);
    // The true total is 5000 * 40 + 5000 * 80 = 600000; the bound is what rows of 40 alone would
    // give.
    EXPECT_GT(list->ContentSize(), 10000 * 40);
    ListViewHolder* last = list->GetItemViewsHolderIfVisible(9999);
    EXPECT_EQ(last->Root()->GetComponentInChildren<Label>()->text(), "9999");
    EXPECT_LT(list->bound.size(), 10000u);

    // Jump to an item: its start meets the viewport's start.
    list->ScrollTo(5001);
    // This lookup counts places among the visible rows, so 0 is the topmost;
    // GetItemViewsHolderIfVisible takes an item index instead.
    ListViewHolder* first = list->GetItemViewsHolder(0);
    EXPECT_EQ(first->itemIndex, 5001);
    // Dragging the content up by a row shows the next rows.
    Input::Drag({200, 100}, {200, 300}, 4);
    Frames(8);
    // The drag covers 200 pixels and the tallest row is 80, so the top row must have changed; how
    // far it coasts is left open.
    EXPECT_GT(list->GetItemViewsHolder(0)->itemIndex, 5001);

    // An adapter that throws loses that row only.
    LogCapture log;
    // The log is already being captured, as it must be: ResetItems binds rows during the call, and
    // the checks follow with no frame between.
    list->throwAt = 3;
    list->ResetItems(20);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "row 3 failed: no such row"));
    EXPECT_EQ(list->GetItemViewsHolderIfVisible(3), nullptr);
    EXPECT_NE(list->GetItemViewsHolderIfVisible(2), nullptr);
    EXPECT_NE(list->GetItemViewsHolderIfVisible(4), nullptr);
}

// Mirrored, a horizontal list starts at the right and runs on to the left; offsets, scrolling and
// packing count from the right, so the same calls read the other way.
TEST_F(ListsTest, AMirroredRowStartsAtTheRightAndScrollsFromThere) {
    auto* canvas = MakeCanvas("Canvas", 0);
    ScrollRect* scroll = nullptr;
    Object* view = MakeScroll(canvas, scroll);
    auto* row = MakeElement("Row", &canvas->object(), Rect(0, 0, 100, 400));
    Object::Create("Label", row, true)->AddComponent<Label>();
    row->SetActive(false);
    auto* list = view->AddComponent<WideList>();
    list->rowTemplate = row;
    list->horizontal = true;
    list->mirrored = true;
    list->defaultItemSize = 100;
    Frames(1);
    const auto screenOf = [](int index, RecyclingListView& l) {
        ListViewHolder* h = l.GetItemViewsHolderIfVisible(index);
        EXPECT_NE(h, nullptr) << index;
        Object* o = h ? h->Root() : nullptr;
        return o ? CanvasOf(*o)->ScreenRectOf(*o->rectTransform()) : Rect{};
    };
    const Rect frame = CanvasOf(*view)->ScreenRectOf(*view->rectTransform());

    list->ResetItems(20);
    Frames(1);
    EXPECT_NEAR(screenOf(0, *list).xMax(), frame.xMax(), 0.5f) << "item 0 at the right end";
    EXPECT_NEAR(screenOf(1, *list).xMax(), screenOf(0, *list).x, 0.5f) << "item 1 to its left";
    EXPECT_EQ(list->GetItemViewsHolderIfVisible(10), nullptr);

    list->ScrollTo(10); // its start, its right edge, meets the view's start, the right
    Frames(1);
    EXPECT_NEAR(screenOf(10, *list).xMax(), frame.xMax(), 0.5f);
    EXPECT_NEAR(list->GetNormalizedPosition(), 10.0 / 16.0, 1e-3);
    list->SetNormalizedPosition(1); // the end: the last item at the left edge
    Frames(1);
    EXPECT_NEAR(screenOf(19, *list).x, frame.x, 0.5f);

    // A short row packed at its end sits against the left.
    list->packAtEnd = true;
    list->ResetItems(2);
    Frames(1);
    EXPECT_NEAR(screenOf(1, *list).x, frame.x, 0.5f);
    EXPECT_NEAR(screenOf(0, *list).x, frame.x + 100, 0.5f);
}

TEST_F(ListsTest, ScrollSnapPagesByCodeAndBySwipe) {
    auto* canvas = MakeCanvas("Canvas", 0);
    ScrollRect* scroll = nullptr;
    Object* view = MakeScroll(canvas, scroll);
    // The pages are made small and all in one place; the offsets checked below come out in steps
    // of the 400-pixel view.
    for (int i = 0; i < 3; ++i) MakeElement("Page", scroll->content.Get(), Rect(0, 0, 10, 10));
    auto* snap = view->AddComponent<ScrollSnap>();
    std::vector<int> pages;
    snap->OnSelectionPageChangedEvent.AddListener([&](int p) { pages.push_back(p); });
    Frames(1);
    EXPECT_EQ(snap->ScreenCount(), 3);
    EXPECT_EQ(snap->CurrentPage(), 0);
    snap->GoToScreen(2);
    Frames(60);
    EXPECT_EQ(snap->CurrentPage(), 2);
    // Page 2 lies two view widths along, 2 * 400, and the content moves left to show it.
    EXPECT_FLOAT_EQ(scroll->contentRect()->anchoredPosition.x, -800);
    // Asking for a page past the end raises no event, so the record below holds only 2 and then 1.
    snap->NextScreen(); // already the last
    snap->PreviousScreen();
    Frames(60);
    EXPECT_EQ(pages, (std::vector<int>{2, 1}));
    EXPECT_FLOAT_EQ(scroll->contentRect()->anchoredPosition.x, -400);
    // A swipe to the left shows the next page; a short drag snaps back.
    Input::Drag({300, 200}, {100, 200}, 4);
    Frames(60);
    EXPECT_EQ(snap->CurrentPage(), 2);
    Input::Drag({200, 200}, {180, 200}, 2);
    Frames(60);
    EXPECT_EQ(snap->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(scroll->contentRect()->anchoredPosition.x, -800);
    // The short drag of 20 pixels added no entry: returning to the same page is not a change.
    EXPECT_EQ(pages, (std::vector<int>{2, 1, 2}));
}

TEST_F(ListsTest, ScrollViewNormalisedPositionIsClampedAndCoastsAfterAFling) {
    auto* canvas = MakeCanvas("Canvas", 0);
    ScrollRect* scroll = nullptr;
    MakeScroll(canvas, scroll);
    RectTransform* content = scroll->contentRect();
    // The content hangs from the view's top edge with its pivot there, so anchoredPosition.y is
    // the distance scrolled down.
    content->anchorMin = Vector2(0, 1), content->anchorMax = Vector2(1, 1), content->pivot = Vector2(0.5f, 1);
    content->sizeDelta = Vector2(0, 2000);
    scroll->horizontal = false;
    Frames(1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
    scroll->SetVerticalNormalizedPosition(0.5f);
    // 2000 pixels of content in a 400-pixel view leave 1600 to scroll, and half of that is 800.
    EXPECT_NEAR(content->anchoredPosition.y, 800, 0.01);
    Input::Drag({200, 100}, {200, 300}, 2); // fast upwards
    Frames(4);
    // Read after the pointer has let go, so any further movement can only be coasting.
    float afterDrag = content->anchoredPosition.y;
    Frames(10);
    EXPECT_GT(content->anchoredPosition.y, afterDrag); // inertia carries it on
}

} // namespace
