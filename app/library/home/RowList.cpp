/*
 * Filters the library's contents and deals the result over two rows, and separately places cover
 * objects into nested layout groups. A filter reaches ContentListView from the home list's event,
 * from the page filter on enabling or from BackToMainList; Filter passes it to ForceFilter, which
 * runs FilterMaster and hands the result to Show. Show refills the rows' lists and reloads them,
 * and each row passes its entities on to its cover list. Init has to run before filtering has any
 * effect. The page filter and the scroll positions are static state, so they outlive a single
 * view.
 */
#include "app/library/home/RowList.h"

#include "app/catalogue/DownloadsNotifications.h"
#include "app/foundation/base/ScreenUtils.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/library/filters/Favorite.h"
#include "app/library/filters/FilterDownloaded.h"
#include "app/library/filters/FilterMaster.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/HomeChrome.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Layout.h"

#include <algorithm>
#include <typeinfo>

using Velmoro::Engine::Filter::FilterMaster;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::ContentPtr;
using Velmoro::Engine::Ver_2::EntityKind;

namespace {
bool IsPhone() { return ScreenUtils::DeviceDiagonalSizeInInches() < ScreenUtils::TabletStartingDiagonalInches; }
} // namespace

// ---- row ----

void ContentListRow::Init() {
    if (auto* group = GetComponentInChildren<platform::ui::LayoutGroup>(true))
        if (platform::RectTransform* rect = group->rectTransform()) rect->pivot = {1, 0.5f};
}

// The cells are fed at once and the position is set again a frame later. The routine is started
// only on a row active in the hierarchy; an inactive row gets just the immediate feed.
void ContentListRow::ReloadData(float position) {
    position_ = position;
    reloadAsked_ = true;
    FeedCells(position);
    if (object().activeInHierarchy()) StartRoutine(ReloadNextFrame(position));
    else reloadAsked_ = false;
}

platform::Routine ContentListRow::ReloadNextFrame(float position) {
    co_yield nullptr;
    position_ = position;
    if (auto* cells = GetComponent<BasicVelmoroContentList>()) cells->SetNormalizedPosition(position);
    reloadAsked_ = false;
}

// Copies List into cell order and replaces the cover list's items as a whole, so later changes to
// List show only after another reload. The position is set after the items, since it is relative
// to their extent.
void ContentListRow::FeedCells(float position) {
    auto* cells = GetComponent<BasicVelmoroContentList>();
    if (!cells) return;
    std::vector<EntityPtr> ordered;
    ordered.reserve(List.size());
    for (int d = 0; d < NumberOfCells(); ++d) ordered.push_back(EntityAt(d));
    cells->SetItems(std::move(ordered));
    cells->SetNormalizedPosition(position);
}

ContentListRow::EntityPtr ContentListRow::EntityAt(int dataIndex) const {
    // With three entities, cell 0 gives index 2 and cell 2 gives index 0. Cell 3 gives -1 and cell
    // -1 gives 3, both out of range, so the result is null.
    const int index = static_cast<int>(List.size()) - 1 - dataIndex;
    if (index < 0 || index >= static_cast<int>(List.size())) return nullptr;
    return List[static_cast<size_t>(index)];
}

float ContentListRow::CellSize(const Velmoro::Engine::Ver_2::Entity& entity, bool phone) {
    // The kind is tested before the cast, because CoverSize exists only on a Content. A landscape
    // content on a phone comes to 2048, any other non-collection to 1024.
    const bool wide = entity.CachedType() == EntityKind::Collection ||
                      (entity.CachedType() == EntityKind::Content &&
                       static_cast<const Content&>(entity).CoverSize == Content::CoverSizeType::Landscape);
    return (wide ? 1024.0f : 512.0f) * (phone ? 2 : 1);
}

// ---- list ----

void ContentListView::Describe(platform::TypeBuilder<ContentListView>& t) {
    t.Field("FavEmptyState", &ContentListView::FavEmptyState)
        .Field("DownloadedEmptyState", &ContentListView::DownloadedEmptyState)
        .Method("UpdateScrollPositions", &ContentListView::UpdateScrollPositions);
}

void ContentListView::Awake() {
    // The positions are static: the first view to wake sets both to 1, and a later view keeps what
    // is stored.
    if (!ParentsLayoutScrollPosition) ParentsLayoutScrollPosition = std::array<float, 2>{1.0f, 1.0f};
    if (ParentsLayout[0] || ParentsLayout[1]) return;
    // Rows after the second are ignored. With fewer than two, a handle stays empty, which is why
    // every use of a row tests it first.
    const std::vector<ContentListRow*> rows = GetComponentsInChildren<ContentListRow>(true);
    for (size_t i = 0; i < rows.size() && i < ParentsLayout.size(); ++i)
        ParentsLayout[i] = platform::Handle<ContentListRow>(rows[i]);
}

void ContentListView::OnEnable() {
    auto* home = platform::FindObjectOfType<ContinousContentListView>();
    if (!home) return;
    // The filter menu's buttons filter the home list; while the rows are shown they follow it.
    platform::Handle<ContentListView> self(this);
    // The home list is remembered so that OnDisable can take the listener off the same object. The
    // listener itself holds a handle, so a call after this view is gone does nothing.
    homeList_ = platform::Handle<ContinousContentListView>(home);
    listener_ = home->OnUpdateFilter.AddListener([self](FilterPtr filter) {
        if (ContentListView* view = self.Get()) view->Filter(std::move(filter));
    });
    // This has to come before Filter, as ForceFilter returns while AllContent is unset. If the
    // home list is not ready yet, the next enabling tries again. The entities are copied, so later
    // changes to the home list's contents are not seen here.
    if (!AllContent && home->IsReady())
        Init(std::vector<EntityPtr>(home->CleanedContent.begin(), home->CleanedContent.end()));
    Filter(MainPageFilterFlag::filter);
}

void ContentListView::OnDisable() {
    if (ContinousContentListView* home = homeList_.Get(); home && listener_ >= 0)
        home->OnUpdateFilter.RemoveListener(listener_);
    // -1 marks that no listener is held, so a second disabling does not remove anything.
    listener_ = -1;
}

// Keeps two views of the same data: entities_ holds everything in the given order, collections
// included, and AllContent holds the contents that filters run on. With no contents AllContent is
// still set, to an empty vector, which counts as initialised.
void ContentListView::Init(std::vector<EntityPtr> entities) {
    entities_ = std::move(entities);
    std::vector<ContentPtr> contents;
    for (const EntityPtr& e : entities_)
        if (e && e->CachedType() == EntityKind::Content) contents.push_back(std::static_pointer_cast<const Content>(e));
    AllContent = std::move(contents);
    for (auto& row : ParentsLayout)
        if (ContentListRow* r = row.Get()) r->Init();
    platform::NotificationCenter::PostNotification(
        this, Velmoro::Engine::Ver15::DownloadModule::DownloadsNotifications::UpdateTrashIconState);
    LoadingBar::Hide();
}

// Filters are compared by pointer, so an equal filter in a new object runs again. The first row
// alone tells whether something is shown, because Add starts with it; after an empty result the
// same filter is therefore run once more.
void ContentListView::Filter(FilterPtr filter) {
    ContentListRow* first = ParentsLayout[0].Get();
    if (filter != MainPageFilterFlag::filter || !first || first->List.empty()) ForceFilter(std::move(filter));
}

void ContentListView::UpdateScrollPositions() {
    if (!ParentsLayoutScrollPosition) ParentsLayoutScrollPosition = std::array<float, 2>{1.0f, 1.0f};
    for (size_t i = 0; i < ParentsLayout.size(); ++i)
        if (ContentListRow* row = ParentsLayout[i].Get()) (*ParentsLayoutScrollPosition)[i] = row->Position();
}

void ContentListView::ForceFilter(FilterPtr filter) {
    if (!filter || !AllContent) return;
    // Stored before Show, which reads the page filter back to choose the empty state.
    MainPageFilterFlag::filter = filter;
    UpdateScrollPositions();
    bool showCollections = false, forced = false;
    // UpdateScrollPositions has just made sure that the optional holds a value. The flags and this
    // copy are starting values for the filter call and are read back after it.
    FilterMaster::Positions positions = *ParentsLayoutScrollPosition;
    const std::vector<ContentPtr> result =
        FilterMaster::Filter(filter, *AllContent, showCollections, forced, positions);
    ParentsLayoutScrollPosition = positions;
    Show(result, showCollections, forced);
}

// Deals entities in turn: the first goes to row 0, the second to row 1, the third to row 0 again.
void ContentListView::Add(EntityPtr entity) {
    if (ContentListRow* row = ParentsLayout[nextRow_].Get()) row->List.push_back(std::move(entity));
    nextRow_ = (nextRow_ + 1) % ParentsLayout.size();
}

void ContentListView::Show(const std::vector<ContentPtr>& result, bool showCollections, bool forced) {
    for (auto& row : ParentsLayout)
        if (ContentListRow* r = row.Get()) r->List.clear();
    // Dealing restarts at row 0, which the emptiness test in Filter relies on.
    nextRow_ = 0;
    auto shown = [](const platform::Handle<platform::Object>& o, bool on) {
        if (platform::Object* object = o.Get()) object->SetActive(on);
    };
    if (!result.empty()) {
        shown(FavEmptyState, false);
        shown(DownloadedEmptyState, false);
        // A forced result is shown in its own order and without collections. Otherwise the result
        // only decides which contents pass, matched by ID, and the order comes from entities_.
        if (forced) {
            for (const ContentPtr& c : result) Add(c);
        } else {
            // For collection A and contents 1 and 2, with a result of just 2 and collections
            // shown, A goes to row 0 and content 2 to row 1. Each content scans the result, so the
            // cost grows with the product of both sizes.
            for (const EntityPtr& e : entities_) {
                if (!e) continue;
                const bool isContent = e->CachedType() == EntityKind::Content;
                const bool passes = isContent && std::any_of(result.begin(), result.end(),
                                                             [&](const ContentPtr& c) { return c && c->ID == e->ID; });
                if (passes || (e->CachedType() == EntityKind::Collection && showCollections)) Add(e);
            }
        }
        for (size_t i = 0; i < ParentsLayout.size(); ++i)
            if (ContentListRow* r = ParentsLayout[i].Get()) r->ReloadData((*ParentsLayoutScrollPosition)[i]);
        return;
    }
    // An empty result shows at most one of the two empty states, chosen by the filter's type. For
    // other filters both are hidden.
    const auto* downloaded =
        dynamic_cast<const Velmoro::Engine::Filter::FilterDownloaded*>(MainPageFilterFlag::filter.get());
    if (downloaded && downloaded->IncludeDownloading()) {
        shown(DownloadedEmptyState, true);
        shown(FavEmptyState, false);
    } else {
        shown(FavEmptyState, dynamic_cast<const Velmoro::Engine::Filter::Favorite*>(MainPageFilterFlag::filter.get()));
        shown(DownloadedEmptyState, false);
    }
    // The lists were cleared above, so this reload empties the cells and puts both rows back to
    // position 1.
    for (auto& row : ParentsLayout)
        if (ContentListRow* r = row.Get()) r->ReloadData(1);
}

void ContentListView::OnDestroy() {
    // Besides taking the rows' positions, this call guarantees that the optional dereferenced next
    // is set.
    UpdateScrollPositions();
    FilterMaster::internalLastScrollPostions = *ParentsLayoutScrollPosition;
}

void BackToMainList::OnClick() {
    auto* list = platform::FindObjectOfType<ContentListView>();
    if (!list) return;
    // PreviousFiler does not keep its filter alive. Once that filter is gone, lock gives null and
    // the list stays as it is.
    list->Filter(FilterMaster::PreviousFiler.lock());
}

// ---- cover packer ----

int ContentListLayout::Slots(Content::CoverSizeType size) {
    switch (size) {
    case Content::CoverSizeType::Square: return 1;
    case Content::CoverSizeType::Landscape: return 2;
    case Content::CoverSizeType::Portrait: break;
    }
    // Portrait ends here with 0, which AddNewCover takes as a cover that needs no row.
    return 0;
}

// With edge 512 and space 50, a portrait is 768 by 1024, a landscape 1024 by 462 and a square 487
// by 462. Two squares and the row's spacing of 50 fill 1024, the same width as a landscape.
platform::Vector2 ContentListLayout::CoverSize(Content::CoverSizeType size, int edge, int space, bool phone) {
    const float e = static_cast<float>(edge), s = static_cast<float>(space);
    platform::Vector2 v;
    switch (size) {
    case Content::CoverSizeType::Portrait: v = {1.5f * e, 2 * e}; break;
    case Content::CoverSizeType::Landscape: v = {2 * e, e - s}; break;
    case Content::CoverSizeType::Square: v = {static_cast<float>(edge - space / 2), e - s}; break;
    }
    return phone ? v * 2.0f : v;
}

// Takes the earliest row with enough free slots, so a later cover can fill an earlier gap: for
// square, landscape, square, the second square joins the first. Expects 1 or 2 slots.
platform::Object* ContentListLayout::ParentFor(int slots) {
    for (Space& row : rows)
        if (row.spaces >= slots && row.Row) {
            row.spaces -= slots;
            return row.Row.Get();
        }
    platform::Object* group = nullptr;
    // Rows are made in pairs, so an odd count means the last group has one row and takes the new
    // one too. An even count starts a new group.
    if (rows.size() % 2 == 1 && rows.back().Row) group = rows.back().Row->parent();
    const float e = static_cast<float>(EdgeLength);
    if (!group) {
        group = platform::Object::Create("Group", &object(), true);
        group->rectTransform()->sizeDelta = {2 * e, 2 * e};
        auto* layout = group->AddComponent<platform::ui::VerticalLayoutGroup>();
        layout->childAlignment = platform::ui::TextAnchor::UpperLeft;
        layout->childControlHeight = false;
        layout->spacing = 50;
    }
    platform::Object* row = platform::Object::Create("row", group, true);
    row->transform().SetLocalScale({1, 1, 1});
    row->rectTransform()->sizeDelta = {2 * e, e - static_cast<float>(InbetweenSpace)};
    auto* layout = row->AddComponent<platform::ui::HorizontalLayoutGroup>();
    // With child control off, the size AddNewCover gives each cover stands.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->spacing = 50;
    rows.push_back(Space{2 - slots, platform::Handle<platform::Object>(row)});
    return row;
}

platform::Object* ContentListLayout::AddNewCover(Content::CoverSizeType size) {
    const bool phone = IsPhone();
    const int slots = Slots(size);
    // Phones and covers of 0 slots bypass the rows, so they neither use up nor create a Space.
    platform::Object* parent = phone || slots == 0 ? &object() : ParentFor(slots);
    auto prefab = platform::Prefab::FromResources(ContentCoverTemplate);
    platform::Object* cover = prefab ? prefab->Instantiate(parent) : nullptr;
    if (!cover) {
        // Without its template the packer still reserves the place, so the rows stay as counted.
        platform::Log::Warning("Cover template missing: " + ContentCoverTemplate);
        cover = platform::Object::Create("Cover", parent, true);
    }
    if (platform::RectTransform* rect = cover->rectTransform())
        rect->sizeDelta = CoverSize(size, EdgeLength, InbetweenSpace, phone);
    return cover;
}
