#include "app/library/home/ContinousContentListView.h"

#include "app/catalogue/DownloadsNotifications.h"
#include "app/library/filters/Favorite.h"
#include "app/library/filters/FilterDownloaded.h"
#include "app/library/filters/FilterMaster.h"
#include "app/library/home/ContentListLoader.h"
#include "app/library/home/FilterBy.h"
#include "app/library/home/VelmoroHierarchyStickyHeader.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/CollectionCoverView.h"
#include "app/library/list/CollectionVO.h"
#include "app/library/list/EntityCast.h"
#include "app/model/CatalogueHooks.h"
#include "app/model/InterfaceLanguage.h"
#include "app/model/Tag.h"

#include "platform/core/NotificationCenter.h"
#include "platform/text/Localization.h"

#include <typeinfo>

using Velmoro::Engine::Repository::ContentListLoader;
using Velmoro::Engine::Ver_2::CatalogueHooks;
using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Collection;
using Velmoro::Engine::Ver_2::CollectionPtr;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::Entity;
using Velmoro::Engine::Ver_2::EntityKind;
using Language = Velmoro::Engine::Ver_2::Entity::Language;

void ContinousContentListView::Describe(platform::TypeBuilder<ContinousContentListView>& t) {
    t.Field("FavEmptyState", &ContinousContentListView::FavEmptyState)
        .Field("DownloadedEmptyState", &ContinousContentListView::DownloadedEmptyState)
        .Field("OnUpdateFilter", &ContinousContentListView::OnUpdateFilter)
        .Method("CheckUpdateLang", &ContinousContentListView::CheckUpdateLang);
}

void ContinousContentListView::Reset() {
    // These fields are static and outlive the component, so they need an explicit way back to
    // their defaults. CleanedEntities and ShouldUpdateLanguauge are left alone: a language change
    // marked earlier still counts after a reset.
    IsCollabsed = true;
    ScrollPosition = 1.0;
    CurrentCategoryType = CategoryType::Story;
    CurrentListingMode = ListingMode::Velmoro;
}

// Looked up afresh on each call and null when the object has no such component, so callers test
// the result before using it.
BasicVelmoroContentList* ContinousContentListView::Adapter() const { return GetComponent<BasicVelmoroContentList>(); }

void ContinousContentListView::Awake() {
    isScrolling = false;
    platform::NotificationCenter::AddObserver(*this, CollectionCoverView::CollectionToggled,
                                              &ContinousContentListView::CollectionToggled);
    if (auto* loader = GetComponent<ContentListLoader>()) {
        platform::Handle<ContinousContentListView> self(this);
        loader->OnDataLoaded.AddListener([self](ContentListLoader::EntityList c, ContentListLoader::ContentList l) {
            if (ContinousContentListView* list = self.Get()) list->OnDataLoaded(std::move(c), std::move(l));
        });
    }
}

void ContinousContentListView::OnDestroy() {
    platform::NotificationCenter::RemoveObserver(*this, CollectionCoverView::CollectionToggled);
    if (BasicVelmoroContentList* adapter = Adapter(); adapter && isReady)
        ScrollPosition = adapter->GetNormalizedPosition();
}

// ---- data load ----

ContinousContentListView::EntityList ContinousContentListView::Regroup(const EntityList& collections) {
    // Reversal comes first and the passes by category keep that order inside each group. Stories
    // S1 and S2 with activity A1, loaded as S1, A1, S2, become S2, A1, S1 and then A1, S2, S1.
    // Null entries, entities that are not collections and collections of other categories are
    // dropped.
    EntityList reversed(collections.rbegin(), collections.rend());
    EntityList grouped;
    for (CategoryType group : {CategoryType::Activity, CategoryType::Song, CategoryType::Story})
        for (const EntityPtr& e : reversed)
            if (e && e->CachedType() == EntityKind::Collection && e->Category == group) grouped.push_back(e);
    return grouped;
}

void ContinousContentListView::OnDataLoaded(EntityList collections, ContentList contents) {
    BasicVelmoroContentList* adapter = Adapter();
    if (!adapter) {
        platform::Log::Error("Home list " + object().name() + ": no list adapter beside it");
        return;
    }
    adapter->Init();
    if (!categoryHandlerAdded_) {
        categoryHandlerAdded_ = true;
        platform::Handle<ContinousContentListView> self(this);
        adapter->OnCategoryTypeChange.AddListener([self](CategoryType type) {
            if (ContinousContentListView* list = self.Get()) list->OnCategoryTypeChanged(type);
        });
    }
    AllContent = std::move(contents);
    AllCollections = Regroup(collections);
    CleanDataBaseOnContentLanguage();
    // Cleaned by the setting stored now: a language change marked before this load is honoured.
    ShouldUpdateLanguauge = false;
    // The trash control looks again at what is stored.
    platform::NotificationCenter::PostNotification(
        this, Velmoro::Engine::Ver15::DownloadModule::DownloadsNotifications::UpdateTrashIconState);
    // Rows are measured as they come into view: place the list again once those in view have
    // their real sizes, so that the saved position (the end, at first) is where the child lands.
    adapter->SetNormalizedPosition(ScrollPosition);
    adapter->SetNormalizedPosition(ScrollPosition);
    // Back from a content, the saved position may cut the card at the reading start (the list's
    // end): the child comes back to a whole first card, as far from that edge as the list's own end.
    adapter->ShowWholeAtEnd(adapter->paddingEnd);
    adapter->ActiveCategoryDetector = true;
    if (auto* header = GetComponent<VelmoroHierarchyStickyHeader>()) header->Init(*adapter);
    isReady = true;
    isScrolling = false;
    ApplyPending();
}

bool ContinousContentListView::IsKeptForLanguage(const Content& content, Language setting) {
    const bool activity = content.Category == CategoryType::Activity;
    // "All" means every language: a content without a twin stays too, as the category filter and
    // the recommendations keep it, or the stored default would hide most of the library.
    if (setting == Language::All) return true;
    if (activity && !content.hasTwin && content.ContentLanguage == Language::All) return true;
    return content.ContentLanguage == setting;
}

void ContinousContentListView::InsertDividers(EntityList& collapsed, const std::vector<size_t>& groupStarts) {
    // Working from the last start to the first keeps the smaller indices valid while items are
    // inserted. With two activities, one song and three stories the starts are 2 and 3: the
    // insertion at 3 leaves index 2 pointing at the song, and the list ends as A, A, divider,
    // song, divider, S, S, S.
    for (auto it = groupStarts.rbegin(); it != groupStarts.rend(); ++it) {
        const size_t at = *it;
        if (at >= collapsed.size() || !collapsed[at]) continue;
        const CategoryType left = collapsed[at]->Category;
        // What follows this group's first collection: the next of its group, or, for a group of
        // one, the divider already placed before the following group; nothing for the last item.
        const CategoryType right = at + 1 < collapsed.size() && collapsed[at + 1] ? collapsed[at + 1]->Category : left;
        collapsed.insert(collapsed.begin() + static_cast<std::ptrdiff_t>(at),
                         std::make_shared<EmptyEntity>(left, right));
    }
}

void ContinousContentListView::CleanDataBaseOnContentLanguage() {
    const Language setting = CatalogueHooks::ContentLanguage();
    // CleanedContent is filled first because the collections below pick their contents from it,
    // and ExpandRoutine later reads it again.
    CleanedContent.clear();
    for (const auto& c : AllContent)
        if (c && IsKeptForLanguage(*c, setting)) CleanedContent.push_back(c);
    CleanedEntities.clear();
    CleanedCollections.clear();
    std::vector<size_t> groupStarts;
    CategoryType previous = CategoryType::None;
    for (const EntityPtr& e : AllCollections) {
        auto collection = EntityAs<Collection>(e);
        if (!collection) continue;
        // Under a single-language setting a collection marked All is left out whole, even if some
        // of its contents passed the language rule.
        if (collection->ContentLanguage == Language::All && setting != Language::All) continue;
        ContentList kept = Velmoro::Engine::Filter::FilterMaster::Filter(*collection, CleanedContent);
        collection->ForceSorting(kept);
        // Contents go in ahead of their cover, which is the order ExpandRoutine imitates when it
        // slides items in before the cover.
        CleanedEntities.insert(CleanedEntities.end(), kept.begin(), kept.end());
        // A collection with nothing left gets no cover, and it must not touch previous either, or
        // a group start could be recorded for a category with no cover in the list.
        if (kept.empty()) continue;
        CleanedEntities.push_back(collection);
        CleanedCollections.push_back(collection);
        if (collection->Category != previous) {
            // The start is the index of the cover just added. The first group records none, so no
            // divider stands at the head of the list.
            if (previous != CategoryType::None) groupStarts.push_back(CleanedCollections.size() - 1);
            previous = collection->Category;
        }
    }
    InsertDividers(CleanedCollections, groupStarts);
    ShowEntities(IsCollabsed ? CleanedCollections : CleanedEntities);
}

void ContinousContentListView::CheckUpdateLang() {
    if (!ShouldUpdateLanguauge) return;
    CleanDataBaseOnContentLanguage();
    ShouldUpdateLanguauge = false;
}

void ContinousContentListView::OnEnable() {
    // Shown again (a panel over it closed): a content language changed meanwhile rebuilds the lists.
    if (isReady) CheckUpdateLang();
}

void ContinousContentListView::ShowEntities(const EntityList& items) {
    if (BasicVelmoroContentList* adapter = Adapter()) {
        // The packing end is set before the items are handed over; the flat filter result in
        // Filter keeps the same order.
        FaceReadingStart(*adapter);
        adapter->SetItems(items);
    }
}

void ContinousContentListView::FaceReadingStart(BasicVelmoroContentList& adapter) {
    // The row is built to be read from the right, where it opens (its end), and a short one sits
    // at that end. In any other interface language it is mirrored: it opens and packs at the left.
    adapter.mirrored = CurrentInterfaceLanguage() != InterfaceLanguage::Arabic;
    adapter.packAtEnd = true;
}

// ---- filters ----

void ContinousContentListView::ApplyPending() {
    // A copy is taken, so the filter stays alive while Filter clears the slot. If the list is
    // still busy, Filter stores it again.
    if (FilterPtr pending = ShouldGoTo) Filter(std::move(pending));
}

void ContinousContentListView::Filter(FilterPtr filter) {
    if (!filter) return;
    if (isScrolling || !isReady) {
        ShouldGoTo = std::move(filter);
        return;
    }
    ShouldGoTo.reset();
    // The delete controls belong to the stored-contents view: any other list puts them away, or
    // favourites, search results and contents not even stored would keep them.
    if (FilterByDownloaded::DeleteButtonIsShown &&
        !dynamic_cast<const Velmoro::Engine::Filter::FilterDownloaded*>(filter.get()))
        FilterByDownloaded::SwitchDeleteControls(this, false);
    OnUpdateFilter.Invoke(filter);
    BasicVelmoroContentList* adapter = Adapter();
    if (!adapter) return;
    if (typeid(*filter) == typeid(Category)) {
        adapter->ActiveCategoryDetector = true;
        if (CurrentListingMode != ListingMode::Velmoro) {
            IsCollabsed = true;
            ShowEntities(CleanedCollections);
            SetListingMode(ListingMode::Velmoro, CleanedCollections.size());
        }
        CurrentCategoryType = static_cast<const Category&>(*filter).Type();
        ScrollToCategory(CurrentCategoryType);
        return;
    }
    adapter->ActiveCategoryDetector = false;
    bool showCollections = false, forceSorting = false;
    ContentList result =
        Velmoro::Engine::Filter::FilterMaster::Filter(*filter, AllContent, showCollections, forceSorting);
    std::optional<ListingMode> mode;
    if (dynamic_cast<const Velmoro::Engine::Filter::Favorite*>(filter.get())) mode = ListingMode::Favorites;
    else if (dynamic_cast<const Velmoro::Engine::Filter::FilterDownloaded*>(filter.get())) mode = ListingMode::Offline;
    else if (dynamic_cast<const Velmoro::Engine::Tags::Tag*>(filter.get())) mode = ListingMode::Search;
    // Asked on every list of a mode, not only on a change: deleting the last stored content
    // re-filters the same mode and must bring its empty state.
    if (mode) SetListingMode(*mode, result.size());
    FaceReadingStart(*adapter);
    adapter->SetItems(result);
    if (!result.empty()) adapter->ScrollTo(static_cast<int>(result.size()) - 1, 0, 0);
}

void ContinousContentListView::SetListingMode(ListingMode mode, size_t count) {
    CurrentListingMode = mode;
    // Both empty-state objects are switched off first, so at most the one for the new mode is left
    // showing, and that one only when count is zero.
    if (auto* o = FavEmptyState.Get()) o->SetActive(false);
    if (auto* o = DownloadedEmptyState.Get()) o->SetActive(false);
    if (count != 0) return;
    if (mode == ListingMode::Favorites)
        if (auto* o = FavEmptyState.Get()) o->SetActive(true);
    if (mode == ListingMode::Offline)
        if (auto* o = DownloadedEmptyState.Get()) o->SetActive(true);
}

void ContinousContentListView::ScrollToCategory(CategoryType type) {
    BasicVelmoroContentList* adapter = Adapter();
    if (!adapter) return;
    const auto& items = adapter->GetItems();
    // The search runs from the end, where the list opens, so it stops at the category's first
    // cover in reading order. In A, A, divider, song, divider, S, S, S a story request lands on
    // index 7 and an activity request on 1. With no match nothing scrolls and isScrolling stays
    // false.
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const EntityPtr& e = items[static_cast<size_t>(i)];
        if (!e || e->CachedType() != EntityKind::Collection || e->Category != type) continue;
        isScrolling = true;
        platform::Handle<ContinousContentListView> self(this);
        adapter->SmoothScrollTo(i, 0.5f, 1, 1, [self] {
            if (ContinousContentListView* list = self.Get()) {
                list->isScrolling = false;
                list->ApplyPending();
            }
        });
        return;
    }
}

void ContinousContentListView::OnCategoryTypeChanged(CategoryType type) {
    // A scroll started here may pass over other categories on its way; isScrolling keeps those
    // from being announced. The event is raised directly, not through Filter, which would scroll
    // the list away from where the child has moved it.
    if (CurrentListingMode != ListingMode::Velmoro || isScrolling || type == CurrentCategoryType) return;
    CurrentCategoryType = type;
    OnUpdateFilter.Invoke(std::make_shared<Category>(type));
}

// ---- expand and collapse ----

void ContinousContentListView::CollectionToggled(const platform::Notification& notification) {
    auto* cover = dynamic_cast<CollectionCoverView*>(notification.sender.Get());
    if (!cover) return;
    ContinousContentListView* holder = cover->GetComponentInParent<ContinousContentListView>();
    if (!holder) holder = platform::FindObjectOfType<ContinousContentListView>();
    if (holder == this) ToggleCollection(*cover);
}

void ContinousContentListView::ToggleCollection(CollectionCoverView& cover) {
    // The routines receive the collection and the index by value, so they do not read the cover
    // again once they have started.
    CollectionPtr collection = cover.Collection;
    if (!collection) return;
    if (IsCollabsed) {
        if (auto* source = cover.VO_Source.Get()) CollectionVO::PlayAudio(source->clip);
        StartRoutine(ExpandRoutine(collection, cover.ItemIndex));
        IsCollabsed = false;
    } else {
        StartRoutine(CollapseRoutine(collection, cover.ItemIndex));
        IsCollabsed = true;
    }
}

namespace {

// Compares pointers, not contents, and gives -1 when the item is absent; the callers turn that
// into index 0.
int IndexOf(const std::vector<std::shared_ptr<const Entity>>& items, const std::shared_ptr<const Entity>& item) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == item) return static_cast<int>(i);
    return -1;
}

} // namespace

platform::Routine ContinousContentListView::ExpandRoutine(CollectionPtr collection, int index) {
    BasicVelmoroContentList* adapter = Adapter();
    // Without its adapter the list cannot move; it must not stay marked as scrolling either.
    if (isScrolling || !adapter) co_return;
    isScrolling = true;
    adapter->SmoothScrollTo(index, 0.25f, 1, 1);
    // Waits a millisecond longer than the 0.25 given to the scroll, so the items change after the
    // movement and not during it.
    co_yield platform::WaitForSeconds{0.251f};
    const ContentList contents = Velmoro::Engine::Filter::FilterMaster::Filter(*collection, CleanedContent);
    const int n = static_cast<int>(contents.size());
    // The last three contents slide in one by one before the whole expanded list is shown.
    for (int t = n - 1; t >= std::max(0, n - 3); --t) {
        // The adapter is fetched again after each wait, because the pointer held from before the
        // pause may no longer be good.
        if (!(adapter = Adapter())) co_return;
        // Going backwards while inserting at the same index leaves the contents in their own
        // order. With five contents and the cover at 2, items 4, 3 and 2 go in at 2, and the cover
        // moves to 3, 4 and 5, which is what index + n - t gives for the scroll.
        adapter->AddItemAt(index, contents[static_cast<size_t>(t)]);
        adapter->ScrollTo(index + n - t, 1, 1);
        co_yield platform::WaitForSeconds{0.05f};
    }
    if (!(adapter = Adapter())) co_return;
    // Replaces the whole item list, including the contents slid in above, so those do not appear
    // twice.
    ShowEntities(CleanedEntities);
    adapter->ScrollTo(std::max(0, IndexOf(CleanedEntities, collection)), 1, 1);
    isScrolling = false;
    ApplyPending();
}

platform::Routine ContinousContentListView::CollapseRoutine(CollectionPtr collection, int index) {
    BasicVelmoroContentList* adapter = Adapter();
    // Without its adapter the list cannot move; it must not stay marked as scrolling either.
    if (isScrolling || !adapter) co_return;
    isScrolling = true;
    adapter->SmoothScrollTo(index, 0.25f, 1, 1);
    co_yield platform::WaitForSeconds{0.251f};
    if (!(adapter = Adapter())) co_return;
    ShowEntities(CleanedCollections);
    // The index passed in belongs to the expanded list and means nothing after the swap. If A has
    // three contents and the next collection has two, the second cover stands at 6 when expanded
    // but at 1 when collapsed, or at 2 with a divider between them.
    adapter->ScrollTo(std::max(0, IndexOf(CleanedCollections, collection)), 1, 1);
    isScrolling = false;
    ApplyPending();
}
