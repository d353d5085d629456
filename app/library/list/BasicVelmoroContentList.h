#pragma once
// The adapter between a list of catalogue entities (contents, collections, dividers) and the
// recycling list: it picks each row's template by the entity's kind, fills reused rows, and
// reports which category group the rows in view belong to.
#include "app/library/list/ListItemTemplates.h"
#include "app/model/Category.h"
#include "app/model/Content.h"
#include "platform/ui/RecyclingListView.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

class EntityViewHolder;

class BasicVelmoroContentList : public platform::ui::RecyclingListView {
public:
    using EntityPtr = std::shared_ptr<const Velmoro::Engine::Ver_2::Entity>;
    using CategoryType = Velmoro::Engine::Ver_2::Category::CategoryType;

    ListItemTemplates Parameters;
    bool ActiveCategoryDetector = false;
    platform::Event<CategoryType> OnCategoryTypeChange;
    platform::Event<> OnInit;
    std::vector<EntityPtr> Data;

    void Init();
    void SetItems(std::vector<EntityPtr> items);
    void SetItems(const std::vector<Velmoro::Engine::Ver_2::ContentPtr>& items);
    void AddItemAt(int index, EntityPtr item);
    void AddItemsAt(int index, const std::vector<EntityPtr>& items);
    void RemoveItemsFrom(int index, int count);
    const std::vector<EntityPtr>& GetItems() const { return Data; }
    EntityViewHolder* HolderAtVisible(int visibleIndex) const;
    EntityViewHolder* HolderOfItemIfVisible(int itemIndex) const;

    // The category detector's decision for a row leaving the view: the category now in view, or
    // none when nothing changes (several categories in view, too few rows, the same category).
    static std::optional<CategoryType> DetectCategory(const std::vector<EntityPtr>& visible, const EntityPtr& leaving);

    void Start() override;
    static void Describe(platform::TypeBuilder<BasicVelmoroContentList>& t);

protected:
    std::unique_ptr<platform::ui::ListViewHolder> CreateViewsHolder(int itemIndex, platform::Object& content) override;
    void UpdateViewsHolder(platform::ui::ListViewHolder& holder) override;
    float MeasureViewsHolder(platform::ui::ListViewHolder& holder) override;
    bool IsRecyclable(platform::ui::ListViewHolder& holder, int forItemIndex) override;
    void OnBeforeRecycleOrDisableViewsHolder(platform::ui::ListViewHolder& holder, int newItemIndex) override;

private:
    bool initialised_ = false;
    std::set<const Velmoro::Engine::Ver_2::Entity*> reported_;
};
