#include "app/library/home/VelmoroHierarchyStickyHeader.h"

#include "app/foundation/text/LocalizedComponent.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/EntityCast.h"
#include "app/library/list/EntityViewHolder.h"

using Velmoro::Engine::Ver_2::EntityKind;

void VelmoroHierarchyStickyHeader::Describe(platform::TypeBuilder<VelmoroHierarchyStickyHeader>& t) {
    t.Field("ActiveHeader", &VelmoroHierarchyStickyHeader::ActiveHeader)
        .Field("ExpectedHeader", &VelmoroHierarchyStickyHeader::ExpectedHeader);
}

void VelmoroHierarchyStickyHeader::Init(BasicVelmoroContentList& list) {
    list_.Reset(&list);
    if (CollectionCoverView* active = ActiveHeader.Get()) {
        // Hidden until now, the header has not yet taken the reading side of the interface
        // language: it does before its place is kept as the resting one.
        if (auto* localized = active->GetComponent<LocalizedComponent>()) localized->OnLocalize();
        restingPosition_ = active->transform().position();
    }
    initialised_ = true;
}

namespace {

void Show(platform::Handle<CollectionCoverView>& header, bool shown) {
    if (CollectionCoverView* h = header.Get(); h && h->object().activeSelf() != shown) h->object().SetActive(shown);
}

void Whiten(platform::ui::ListViewHolder* holder) {
    if (!holder || !holder->Root()) return;
    if (auto* image = holder->Root()->GetComponentInChildren<platform::ui::RawImage>())
        image->color = platform::Color::White();
}

} // namespace

void VelmoroHierarchyStickyHeader::LateUpdate() {
    BasicVelmoroContentList* list = list_.Get();
    if (!initialised_ || !list || list->VisibleItemsCount() < 1) return;
    if (ContinousContentListView::IsCollabsed) {
        Show(ActiveHeader, false);
        Show(ExpectedHeader, false);
        return;
    }
    const int visible = list->VisibleItemsCount();
    EntityViewHolder* last = list->HolderAtVisible(visible - 1);
    EntityViewHolder* previous = visible >= 2 ? list->HolderAtVisible(visible - 2) : nullptr;
    if (!last) return;

    // In the expanded list a collection's contents come before it: the collection of the rows in
    // view is the first one at or after the last row.
    Velmoro::Engine::Ver_2::CollectionPtr current;
    int index = -1;
    const auto& items = list->GetItems();
    for (size_t i = static_cast<size_t>(std::max(0, last->itemIndex)); i < items.size(); ++i)
        if (items[i] && items[i]->CachedType() == EntityKind::Collection) {
            current = EntityAs<Velmoro::Engine::Ver_2::Collection>(items[i]);
            index = static_cast<int>(i);
            break;
        }

    if (dynamic_cast<CollectionViewHolder*>(last)) {
        Show(ActiveHeader, false);
        Show(ExpectedHeader, false);
        Whiten(last);
        return;
    }
    CollectionCoverView* active = ActiveHeader.Get();
    if (previous && dynamic_cast<CollectionViewHolder*>(previous)) {
        if (active) {
            Show(ActiveHeader, true);
            active->transform().SetLocalScale({0.7f, 0.7f, 1});
            // It rides on the reading-side edge of the row that brings its collection in, at the
            // height where it rests: lower down it would stand over that row's card.
            platform::Vector3 along = last->Root()->transform().position();
            const platform::RectTransform* row = last->Root()->rectTransform();
            const platform::RectTransform* own = active->object().rectTransform();
            if (row && own) {
                const platform::Rect edges = row->WorldRect();
                along.x = edges.x + own->pivot.x * edges.width;
            }
            along.y = restingPosition_.y;
            active->transform().SetPosition(along);
            active->SetCollection(current);
            active->ItemIndex = index;
        }
        return;
    }
    if (current && active) {
        Show(ActiveHeader, true);
        active->transform().SetLocalScale({1, 1, 1});
        active->transform().SetPosition(restingPosition_);
        active->SetCollection(current);
        active->ItemIndex = index;
    } else {
        Show(ActiveHeader, false);
    }
    Show(ExpectedHeader, false);
    for (int i = 0; i < visible - 2; ++i) Whiten(list->HolderAtVisible(i));
}
