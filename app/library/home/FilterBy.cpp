/*
 * Turns a click on a filter button into a filter for the home list. On waking, a button first
 * builds its own filter in Init, if it has one, and then hooks its click to Filter. Filter asks
 * GetFilter, keeps the first answer, passes it to the list and lastly fires OnFilter. The
 * collection and tag buttons build nothing and answer with whatever their Data or Tag field holds,
 * so that field has to be set before the first click.
 */
#include "app/library/home/FilterBy.h"

#include "app/foundation/sounds/SFXMaster.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/DeleteControls.h"
#include "app/library/home/FilterMenu.h"
#include "app/library/home/HomeChrome.h"
#include "platform/ui/Widgets.h"

void FilterBy::Describe(platform::TypeBuilder<FilterBy>& t) {
    t.Field("listView", &FilterBy::listView).Field("OnFilter", &FilterBy::OnFilter).Method("Filter", &FilterBy::Filter);
}

void FilterBy::Awake() {
    Init();
    if (auto* button = GetComponent<platform::ui::Button>()) {
        // The listener holds a handle and not the bare pointer, so a click that comes after the
        // button is gone finds nothing and does nothing.
        platform::Handle<FilterBy> self(this);
        button->onClick.AddListener([self] {
            if (FilterBy* b = self.Get()) b->Filter();
        });
    }
}

ContinousContentListView* FilterBy::ListView() {
    // The scene may leave listView unset; the list is then searched for on first use and kept. The
    // result can still be null, which callers check.
    if (!listView) listView.Reset(platform::FindObjectOfType<ContinousContentListView>());
    return listView.Get();
}

void FilterBy::Filter() {
    // Asked on every click, so the button's sound plays each time; the first answer is kept.
    FilterPtr next = GetFilter();
    // A null answer is not kept, so the next click asks again; once a filter is held, a later
    // change of Data or Tag no longer reaches the list.
    if (!filter) filter = std::move(next);
    if (auto* panel = platform::FindObjectOfType<MainPagePanel>()) panel->HideBackToFilterNull();
    if (ContinousContentListView* list = ListView()) list->Filter(filter);
    // Fired after the list has been given the filter: the downloaded button's listener walks the
    // objects under the list and must find them as that call left them.
    if (OnFilter.ListenerCount() > 0 || OnFilter.GetPersistentEventCount() > 0) OnFilter.Invoke();
}

void FilterBy::SetSelectionMenuOff() {
    if (auto* menu = platform::FindObjectOfType<FilterMenu>()) menu->DeselectAll();
    if (auto* panel = platform::FindObjectOfType<MainPagePanel>()) panel->ShowBackToFilterNull();
}

void FilterBy::Tap2() { SFXMaster::Instance()->Tap2SFX(); }

// ---- the buttons ----

void FilterByAge::Describe(platform::TypeBuilder<FilterByAge>& t) {
    t.Inherit<FilterBy>().Field("Age", &FilterByAge::Age);
}
// Age is read here once, so changing it after Awake does not change the filter.
void FilterByAge::Init() { own_ = std::make_shared<Velmoro::Engine::Filter::FilterAge>(Age); }

void FilterByCategory::Describe(platform::TypeBuilder<FilterByCategory>& t) {
    t.Inherit<FilterBy>().Field("Category", &FilterByCategory::Category);
}
void FilterByCategory::Init() { own_ = std::make_shared<Velmoro::Engine::Ver_2::Category>(Category); }
FilterBy::FilterPtr FilterByCategory::GetFilter() {
    // The sound sits in GetFilter, so it also plays when the filter is fetched through
    // PublicGetFilter without a click.
    Tap2();
    return own_;
}

void FilterByCollection::Describe(platform::TypeBuilder<FilterByCollection>& t) { t.Inherit<FilterBy>(); }

void FilterByDownloaded::Describe(platform::TypeBuilder<FilterByDownloaded>& t) {
    t.Inherit<FilterBy>()
        .Field("ShowDeleteButton", &FilterByDownloaded::ShowDeleteButton)
        .Field("IncludeDownloading", &FilterByDownloaded::IncludeDownloading)
        .Method("HideDeleteBrn", &FilterByDownloaded::HideDeleteBrn);
}
void FilterByDownloaded::Init() {
    own_ = std::make_shared<Velmoro::Engine::Filter::FilterDownloaded>(IncludeDownloading);
    // ShowDeleteButton counts only at this moment; switching it later neither adds nor removes the
    // listener.
    if (ShowDeleteButton) {
        platform::Handle<FilterByDownloaded> self(this);
        OnFilter.AddListener([self] {
            if (FilterByDownloaded* b = self.Get()) b->ShowDeleteBtn();
        });
    }
}
FilterBy::FilterPtr FilterByDownloaded::GetFilter() {
    Tap2();
    return own_;
}
void FilterByDownloaded::SwitchDeleteControls(ContinousContentListView* list, bool shown) {
    // The flag is static, one for all the buttons, and is set even when there is no list to
    // switch.
    DeleteButtonIsShown = shown;
    if (list) ContentViewDeleteBtn::SetShown(list->object(), shown);
}
void FilterByDownloaded::ShowDeleteBtn() { SwitchDeleteControls(ListView(), true); }
void FilterByDownloaded::HideDeleteBrn() { SwitchDeleteControls(ListView(), false); }

void FilterByFavorite::Describe(platform::TypeBuilder<FilterByFavorite>& t) { t.Inherit<FilterBy>(); }
FilterBy::FilterPtr FilterByFavorite::GetFilter() {
    Tap2();
    return own_;
}

void FilterByHomeListing::Describe(platform::TypeBuilder<FilterByHomeListing>& t) { t.Inherit<FilterBy>(); }
FilterBy::FilterPtr FilterByHomeListing::GetFilter() {
    Tap2();
    return own_;
}

void FilterByNull::Describe(platform::TypeBuilder<FilterByNull>& t) { t.Inherit<FilterBy>(); }
FilterBy::FilterPtr FilterByNull::GetFilter() {
    Tap2();
    return own_;
}

void FilterByTag::Describe(platform::TypeBuilder<FilterByTag>& t) { t.Inherit<FilterBy>(); }
