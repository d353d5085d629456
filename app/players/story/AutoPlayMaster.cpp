/*
 * Turns story pages automatically when their narration ends. Awake subscribes to the PagesList on
 * the same object and, through it, to each loaded page's finish event. The finish is remembered in
 * isCurrentPageFinished and Validate acts on it, so it counts whether auto mode was on at that
 * moment or is switched on later.
 */
#include "app/players/story/AutoPlayMaster.h"

#include "app/players/story/Page.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/StoryMenu.h"

namespace Velmoro::Engine::Contents::Story {

void AutoPlayMaster::Describe(platform::TypeBuilder<AutoPlayMaster>& t) {
    t.Field("Menu", &AutoPlayMaster::Menu)
        .Field("HideOnAutoPlay", &AutoPlayMaster::HideOnAutoPlay)
        .Field("OnStoryFinished", &AutoPlayMaster::OnStoryFinished)
        .Method("SetAutoPlay", &AutoPlayMaster::SetAutoPlay)
        .Method("CurrentPageFinished", &AutoPlayMaster::CurrentPageFinished);
}

void AutoPlayMaster::Awake() {
    pagesList = platform::Handle<PagesList>(object().GetComponent<PagesList>());
    PagesList* list = pagesList.Get();
    if (!list) return;
    // The listeners hold a handle and test it, so an event arriving after this component is gone
    // does nothing.
    platform::Handle<AutoPlayMaster> self(this);
    list->OnPageChanged.AddListener([self](int) {
        // Cleared on each page change; otherwise the next Validate would skip the new page before
        // its narration ended.
        if (self) self->isCurrentPageFinished = false;
    });
    list->OnPageLoaded.AddListener([self](platform::Object* page) {
        Page* p = page ? page->GetComponent<Page>() : nullptr;
        if (!p) return;
        p->OnPageFinished.AddListener([self] {
            if (self) self->CurrentPageFinished();
        });
    });
}

void AutoPlayMaster::SetAutoPlayProperty(bool value) {
    autoPlay = value;
    if (!autoPlay) ShowHidden();
    Validate();
}

void AutoPlayMaster::OnDisable() { ShowHidden(); }

void AutoPlayMaster::ShowHidden() {
    // Only what auto mode switched off: an object the scene keeps off stays off.
    for (const auto& o : hidden_)
        if (platform::Object* object = o.Get()) object->SetActive(true);
    hidden_.clear();
}

void AutoPlayMaster::SetAutoPlay(bool value) {
    SetAutoPlayProperty(value);
    if (StoryMenu* menu = Menu.Get()) menu->ShowNavButtons();
}

void AutoPlayMaster::Validate() {
    if (!autoPlay) return;
    for (const auto& hidden : HideOnAutoPlay)
        if (platform::Object* o = hidden.Get(); o && o->activeSelf()) {
            // Only objects that are still active are recorded, so repeated Validate calls do not
            // list one twice.
            o->SetActive(false);
            hidden_.push_back(hidden);
        }
    if (isCurrentPageFinished)
        if (PagesList* list = pagesList.Get()) list->Next();
}

void AutoPlayMaster::CurrentPageFinished() {
    isCurrentPageFinished = true;
    Validate();
    PagesList* list = pagesList.Get();
    // The index is read after Validate, which may have turned the page. With five pages in auto
    // mode, finishing index 3 moves to 4, and 4 + 1 == 5 invokes the event on arrival.
    if (list && list->CurrentPageIndex() + 1 == list->PageCount()) OnStoryFinished.Invoke();
}

} // namespace Velmoro::Engine::Contents::Story
