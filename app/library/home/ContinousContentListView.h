#pragma once
// The home library list: the catalogue's collections grouped by category, collapsed (one cover per
// collection, dividers between the category groups) or expanded (each collection's contents before
// its cover), or the flat result of a filter. It is fed by the catalogue loader on its object,
// cleans the lists by the content-language setting, and keeps its view state in class-wide fields
// so that the next visit to the home scene finds the list as the child left it.
#include "app/library/home/ListingMode.h"
#include "app/model/Category.h"
#include "app/model/Collection.h"
#include "app/model/Content.h"
#include "app/model/IFilter.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <vector>

class BasicVelmoroContentList;
class CollectionCoverView;

class ContinousContentListView : public platform::Component {
public:
    using EntityPtr = std::shared_ptr<const Velmoro::Engine::Ver_2::Entity>;
    using EntityList = std::vector<EntityPtr>;
    using ContentList = std::vector<Velmoro::Engine::Ver_2::ContentPtr>;
    using FilterPtr = std::shared_ptr<const Velmoro::Engine::Filter::IFilter>;
    using CategoryType = Velmoro::Engine::Ver_2::Category::CategoryType;

    // ---- view state kept across scene loads ----
    static inline bool IsCollabsed = true;
    static inline double ScrollPosition = 1.0;
    static inline EntityList CleanedEntities;
    static inline CategoryType CurrentCategoryType = CategoryType::Story;
    static inline bool ShouldUpdateLanguauge = false;
    static inline ListingMode CurrentListingMode = ListingMode::Velmoro;

    // ---- scene fields ----
    platform::Handle<platform::Object> FavEmptyState;
    platform::Handle<platform::Object> DownloadedEmptyState;
    platform::Event<FilterPtr> OnUpdateFilter;

    // ---- per visit ----
    ContentList AllContent;
    EntityList AllCollections;
    ContentList CleanedContent;
    EntityList CleanedCollections;

    static void Reset();
    void Filter(FilterPtr filter);
    void ToggleCollection(CollectionCoverView& cover);
    // Also run by the list each time it is shown again; a data load clears the mark as well.
    void CheckUpdateLang();
    // The catalogue loader's OnDataLoaded.
    void OnDataLoaded(EntityList collections, ContentList contents);

    // The language rule for one content under a setting.
    static bool IsKeptForLanguage(const Velmoro::Engine::Ver_2::Content& content,
                                  Velmoro::Engine::Ver_2::Entity::Language setting);
    // The collections regrouped: activities, songs, stories, each in reversed catalogue order.
    static EntityList Regroup(const EntityList& collections);
    // The collapsed list with its dividers inserted at each group start after the first.
    static void InsertDividers(EntityList& collapsed, const std::vector<size_t>& groupStarts);

    bool IsReady() const { return isReady; }
    bool IsScrolling() const { return isScrolling; }
    BasicVelmoroContentList* Adapter() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    static void Describe(platform::TypeBuilder<ContinousContentListView>& t);

private:
    // A tap on a collection cover: toggled here when this is the list that holds the cover.
    void CollectionToggled(const platform::Notification& notification);
    void CleanDataBaseOnContentLanguage();
    void OnCategoryTypeChanged(CategoryType type);
    void SetListingMode(ListingMode mode, size_t count);
    void ScrollToCategory(CategoryType type);
    void ApplyPending();
    void ShowEntities(const EntityList& items);
    static void FaceReadingStart(BasicVelmoroContentList& adapter);
    platform::Routine ExpandRoutine(Velmoro::Engine::Ver_2::CollectionPtr collection, int index);
    platform::Routine CollapseRoutine(Velmoro::Engine::Ver_2::CollectionPtr collection, int index);

    bool isReady = false;
    bool isScrolling = false;
    FilterPtr ShouldGoTo;
    bool categoryHandlerAdded_ = false;
};
