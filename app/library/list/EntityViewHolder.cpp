/*
 * Passes an entity from the list to the cover component on the row's root, and gives the row its
 * stored length. A length of zero or less leaves the size alone.
 */
#include "app/library/list/EntityViewHolder.h"

#include "app/library/covers/BaseContentView.h"
#include "app/library/list/CollectionCoverView.h"
#include "app/library/list/EntityCast.h"
#include "app/model/Collection.h"

void EntityViewHolder::UpdateSize() {
    auto* rt = Root() ? Root()->rectTransform() : nullptr;
    if (!rt || length <= 0) return;
    if (horizontal) rt->sizeDelta.x = length;
    else rt->sizeDelta.y = length;
}

void ContentViewHolder::SetEntity(const EntityPtr& entity) {
    auto content = EntityAs<Velmoro::Engine::Ver_2::Content>(entity);
    if (auto* cover = Root() ? Root()->GetComponent<BaseContentView>() : nullptr) cover->SetContent(std::move(content));
}

void CollectionViewHolder::SetEntity(const EntityPtr& entity) {
    auto* cover = Root() ? Root()->GetComponent<CollectionCoverView>() : nullptr;
    if (!cover) return;
    cover->ItemIndex = itemIndex;
    // EntityAs gives null for another kind, which empties the cover's picture. ItemIndex is set
    // first because SetCollection may return early.
    cover->SetCollection(EntityAs<Velmoro::Engine::Ver_2::Collection>(entity));
}
