#pragma once
// The filter buttons of the home scene. Each makes its filter once and keeps it for its own life,
// so the home list and the scroll memory see the same filter object on every click.
#include "app/foundation/settings/FilterAge.h"
#include "app/library/filters/Favorite.h"
#include "app/library/filters/FilterDownloaded.h"
#include "app/library/filters/FilterNull.h"
#include "app/model/Category.h"
#include "app/model/Collection.h"
#include "app/model/Tag.h"
#include "platform/core/Types.h"

#include <memory>

class ContinousContentListView;

class FilterBy : public platform::Component {
public:
    using FilterPtr = std::shared_ptr<const Velmoro::Engine::Filter::IFilter>;

    platform::Handle<ContinousContentListView> listView;
    FilterPtr filter; // none until the first click
    platform::Event<> OnFilter;

    // The click: the button's filter (its sound plays each time) handed to the home list.
    void Filter();
    FilterPtr PublicGetFilter() { return GetFilter(); }
    // Every button of the scene's filter menu deselected, and the home chrome's back-to-all shown.
    static void SetSelectionMenuOff();

    void Awake() override;
    static void Describe(platform::TypeBuilder<FilterBy>& t);

protected:
    // Makes the button's own filter (when it has one of its own).
    virtual void Init() {}
    virtual FilterPtr GetFilter() = 0;
    static void Tap2();
    ContinousContentListView* ListView();
};

class FilterByAge : public FilterBy {
public:
    Velmoro::Engine::Filter::FilterAge::AgeGroup Age = Velmoro::Engine::Filter::FilterAge::AgeGroup::All;
    static void Describe(platform::TypeBuilder<FilterByAge>& t);

protected:
    void Init() override;
    FilterPtr GetFilter() override { return own_; }
    FilterPtr own_;
};

class FilterByCategory : public FilterBy {
public:
    Velmoro::Engine::Ver_2::Category::CategoryType Category = Velmoro::Engine::Ver_2::Category::CategoryType::Story;
    static void Describe(platform::TypeBuilder<FilterByCategory>& t);

protected:
    void Init() override;
    FilterPtr GetFilter() override;
    FilterPtr own_;
};

class FilterByCollection : public FilterBy {
public:
    Velmoro::Engine::Ver_2::CollectionPtr Data;
    static void Describe(platform::TypeBuilder<FilterByCollection>& t);

protected:
    FilterPtr GetFilter() override { return Data; }
};

class FilterByDownloaded : public FilterBy {
public:
    bool ShowDeleteButton = true;
    bool IncludeDownloading = false;
    static inline bool DeleteButtonIsShown = false;

    void HideDeleteBrn();
    // Sets DeleteButtonIsShown and switches every delete control under the home list to match.
    static void SwitchDeleteControls(ContinousContentListView* list, bool shown);
    static void Describe(platform::TypeBuilder<FilterByDownloaded>& t);

protected:
    void Init() override;
    FilterPtr GetFilter() override;
    FilterPtr own_;

private:
    void ShowDeleteBtn();
};

class FilterByFavorite : public FilterBy {
public:
    static void Describe(platform::TypeBuilder<FilterByFavorite>& t);

protected:
    void Init() override { own_ = std::make_shared<Velmoro::Engine::Filter::Favorite>(); }
    FilterPtr GetFilter() override;
    FilterPtr own_;
};

class FilterByHomeListing : public FilterBy {
public:
    static void Describe(platform::TypeBuilder<FilterByHomeListing>& t);

protected:
    void Init() override { own_ = std::make_shared<Velmoro::Engine::Filter::FilterHomeListing>(); }
    FilterPtr GetFilter() override;
    FilterPtr own_;
};

class FilterByNull : public FilterBy {
public:
    static void Describe(platform::TypeBuilder<FilterByNull>& t);

protected:
    void Init() override { own_ = std::make_shared<Velmoro::Engine::Filter::FilterNull>(); }
    FilterPtr GetFilter() override;
    FilterPtr own_;
};

class FilterByTag : public FilterBy {
public:
    Velmoro::Engine::Tags::TagPtr Tag;
    static void Describe(platform::TypeBuilder<FilterByTag>& t);

protected:
    FilterPtr GetFilter() override { return Tag; }
};
