/*
 * Backs a recycling list with the Data vector: the base class asks the overrides below for rows,
 * and they look entities up in Data by item index. Every edit therefore changes Data first and
 * only then calls ResetItems, InsertItems or RemoveItems. Init makes the row templates once, on
 * whichever of Start and SetItems comes first. A row is created by its entity's kind, filled
 * through its holder, and tested against the next entity's kind before reuse. When a row leaves,
 * the entities of the visible rows decide whether a category change is announced.
 */
#include "app/library/list/BasicVelmoroContentList.h"

#include "app/library/list/EntityCast.h"
#include "app/library/list/EntityViewHolder.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"

using Velmoro::Engine::Ver_2::EntityKind;

void BasicVelmoroContentList::Describe(platform::TypeBuilder<BasicVelmoroContentList>& t) {
    t.Inherit<platform::ui::RecyclingListView>()
        .Field("Parameters", &BasicVelmoroContentList::Parameters)
        .Field("ActiveCategoryDetector", &BasicVelmoroContentList::ActiveCategoryDetector)
        .Field("OnCategoryTypeChange", &BasicVelmoroContentList::OnCategoryTypeChange)
        .Field("OnInit", &BasicVelmoroContentList::OnInit);
}

namespace {

// A template already in the slot wins over the name, and an empty name is not an error here. After
// a failed load the slot stays empty, and CreateViewsHolder then logs and leaves out the rows that
// need it.
void EnsureTemplate(platform::Handle<platform::Object>& slot, const std::string& prefabName, platform::Object& owner) {
    if (slot || prefabName.empty()) return;
    auto prefab = platform::Prefab::FromResources(prefabName);
    if (!prefab) {
        platform::Log::Error("List " + owner.name() + ": no row template " + prefabName);
        return;
    }
    slot.Reset(prefab->Instantiate(&owner, false));
}

const char* KindName(EntityKind kind) {
    switch (kind) {
    case EntityKind::Entity: return "Entity";
    case EntityKind::Content: return "Content";
    case EntityKind::Collection: return "Collection";
    case EntityKind::EmptyEntity: return "EmptyEntity";
    }
    // Reached only by a value outside the kinds above. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return "unknown";
}

} // namespace

// The templates are made before the base class starts, since it may ask for rows, and OnInit comes
// last so that its listeners find a started list.
void BasicVelmoroContentList::Start() {
    Init();
    RecyclingListView::Start();
    OnInit.Invoke();
}

void BasicVelmoroContentList::Init() {
    if (initialised_) return;
    initialised_ = true;
    EnsureTemplate(Parameters.ItemTemplate, Parameters.ItemPrefab, object());
    EnsureTemplate(Parameters.CollectionTemplate, Parameters.CollectionPrefab, object());
    EnsureTemplate(Parameters.DividerTemplate, Parameters.DividerPrefab, object());
    ResetItems(static_cast<int>(Data.size()), true);
}

void BasicVelmoroContentList::SetItems(std::vector<EntityPtr> items) {
    // Makes the templates when items arrive before Start. The later Start then finds initialised_
    // set and does not reset the list again.
    Init();
    Data = std::move(items);
    reported_.clear();
    ResetItems(static_cast<int>(Data.size()), true);
}

void BasicVelmoroContentList::SetItems(const std::vector<Velmoro::Engine::Ver_2::ContentPtr>& items) {
    SetItems(std::vector<EntityPtr>(items.begin(), items.end()));
}

void BasicVelmoroContentList::AddItemAt(int index, EntityPtr item) { AddItemsAt(index, {std::move(item)}); }

void BasicVelmoroContentList::AddItemsAt(int index, const std::vector<EntityPtr>& items) {
    if (items.empty()) return;
    // An index out of range is moved to the nearest end: with 3 entries, 10 becomes 3 and appends,
    // while -2 becomes 0 and puts the items in front.
    index = std::clamp(index, 0, static_cast<int>(Data.size()));
    Data.insert(Data.begin() + index, items.begin(), items.end());
    InsertItems(index, static_cast<int>(items.size()));
}

void BasicVelmoroContentList::RemoveItemsFrom(int index, int count) {
    if (index < 0 || index >= static_cast<int>(Data.size()) || count <= 0) return;
    // Trims the count to what is left: with 5 entries, index 3 and count 10 remove 2. A bad index
    // is ignored, not clamped as it is for inserts.
    count = std::min(count, static_cast<int>(Data.size()) - index);
    Data.erase(Data.begin() + index, Data.begin() + index + count);
    RemoveItems(index, count);
}

EntityViewHolder* BasicVelmoroContentList::HolderAtVisible(int visibleIndex) const {
    return static_cast<EntityViewHolder*>(GetItemViewsHolder(visibleIndex));
}

EntityViewHolder* BasicVelmoroContentList::HolderOfItemIfVisible(int itemIndex) const {
    return static_cast<EntityViewHolder*>(GetItemViewsHolderIfVisible(itemIndex));
}

std::unique_ptr<platform::ui::ListViewHolder> BasicVelmoroContentList::CreateViewsHolder(int itemIndex,
                                                                                         platform::Object& content) {
    const EntityPtr& entity = Data.at(static_cast<size_t>(itemIndex));
    std::unique_ptr<EntityViewHolder> holder;
    platform::Object* rowTemplate = nullptr;
    // A null entry counts as a plain Entity, which has no row kind, so it takes the error path
    // below. Null entries share one key in reported_ and are logged once between two SetItems
    // calls.
    const EntityKind kind = entity ? entity->CachedType() : EntityKind::Entity;
    switch (kind) {
    case EntityKind::Collection:
        holder = std::make_unique<CollectionViewHolder>();
        rowTemplate = Parameters.CollectionTemplate.Get();
        break;
    case EntityKind::Content:
        holder = std::make_unique<ContentViewHolder>();
        rowTemplate = Parameters.ItemTemplate.Get();
        break;
    case EntityKind::EmptyEntity:
        holder = std::make_unique<DividerViewHolder>();
        rowTemplate = Parameters.DividerTemplate.Get();
        break;
    case EntityKind::Entity: break;
    }
    if (!holder) {
        // A row the list cannot show is left out (once reported), and the list goes on.
        if (reported_.insert(entity.get()).second)
            platform::Log::Error(std::string("Unrecognized model type: ") + KindName(kind));
        return nullptr;
    }
    if (!rowTemplate) {
        if (reported_.insert(entity.get()).second)
            platform::Log::Error("List " + name() + ": no row template for " + KindName(kind));
        return nullptr;
    }
    platform::Object* row = InstantiateRow(*rowTemplate, content);
    if (!row) return nullptr;
    holder->root.Reset(row);
    holder->itemIndex = itemIndex;
    holder->horizontal = horizontal;
    // The length comes from the template, not from the new row, and UpdateSize writes it back to
    // the row before each measuring.
    if (auto* rt = rowTemplate->rectTransform()) holder->length = horizontal ? rt->size().x : rt->size().y;
    return holder;
}

void BasicVelmoroContentList::UpdateViewsHolder(platform::ui::ListViewHolder& holder) {
    auto& h = static_cast<EntityViewHolder&>(holder);
    if (h.itemIndex < 0 || h.itemIndex >= static_cast<int>(Data.size())) return;
    h.SetEntity(Data[static_cast<size_t>(h.itemIndex)]);
}

float BasicVelmoroContentList::MeasureViewsHolder(platform::ui::ListViewHolder& holder) {
    static_cast<EntityViewHolder&>(holder).UpdateSize();
    return RecyclingListView::MeasureViewsHolder(holder);
}

// A null entity or an index outside Data refuses reuse, so a holder is never handed to an entity
// whose kind it cannot fill.
bool BasicVelmoroContentList::IsRecyclable(platform::ui::ListViewHolder& holder, int forItemIndex) {
    if (forItemIndex < 0 || forItemIndex >= static_cast<int>(Data.size())) return false;
    const EntityPtr& entity = Data[static_cast<size_t>(forItemIndex)];
    return entity && static_cast<EntityViewHolder&>(holder).CanPresentModelType(entity->CachedType());
}

std::optional<BasicVelmoroContentList::CategoryType> BasicVelmoroContentList::DetectCategory(
    const std::vector<EntityPtr>& visible, const EntityPtr& leaving) {
    if (visible.size() < 2 || !leaving || !visible.front()) return std::nullopt;
    CategoryType candidate = visible.front()->Category;
    if (candidate == CategoryType::None) {
        // A divider in front stands between two groups, and the side the leaving row did not
        // belong to is taken: with A left and B right, a leaving A row gives B, and a leaving B
        // row gives A. The rows behind the divider are not checked.
        if (auto divider = EntityAs<EmptyEntity>(visible.front()))
            candidate = divider->Left == leaving->Category ? divider->Right : divider->Left;
    } else {
        // Without a divider in front, the rows must agree with the first one. Null rows and rows
        // of category None are skipped, so A, None, A still gives A, while A, None, B gives no
        // answer.
        for (size_t i = 1; i < visible.size(); ++i) {
            if (!visible[i]) continue;
            const CategoryType c = visible[i]->Category;
            if (c != candidate && c != CategoryType::None) return std::nullopt;
        }
    }
    if (candidate == leaving->Category) return std::nullopt;
    return candidate;
}

void BasicVelmoroContentList::OnBeforeRecycleOrDisableViewsHolder(platform::ui::ListViewHolder& holder, int) {
    if (!ActiveCategoryDetector || VisibleItemsCount() < 2) return;
    if (holder.itemIndex < 0 || holder.itemIndex >= static_cast<int>(Data.size())) return;
    const EntityPtr& leaving = Data[static_cast<size_t>(holder.itemIndex)];
    if (!leaving) return;
    std::vector<EntityPtr> visible;
    // Data is read through each holder's own itemIndex because a position in view is not an item
    // index. Holders whose index lies outside Data are left out.
    for (int i = 0; i < VisibleItemsCount(); ++i)
        if (auto* h = GetItemViewsHolder(i); h && h->itemIndex >= 0 && h->itemIndex < static_cast<int>(Data.size()))
            visible.push_back(Data[static_cast<size_t>(h->itemIndex)]);
    // A divider of a single-collection last group names None on its right, and None is then
    // reported like any other category.
    if (const auto found = DetectCategory(visible, leaving)) OnCategoryTypeChange.Invoke(*found);
}
