/*
 * Listens for page changes on the page list beside it and answers each with a timed routine that
 * asks for the following page first, then the preceding one.
 */
#include "app/players/story/PagesPreLoader.h"

#include "app/players/story/PagesList.h"

namespace Velmoro::Engine::Contents::Story {

void PagesPreLoader::Awake() {
    pagesList = platform::Handle<PagesList>(object().GetComponent<PagesList>());
    PagesList* list = pagesList.Get();
    if (!list) return;
    platform::Handle<PagesPreLoader> self(this);
    // Each change has its own routine: changes in quick succession pre-load side by side.
    list->OnPageChanged.AddListener([self](int index) {
        if (self) self->StartRoutine(self->PreLoad(index));
    });
}

platform::Routine PagesPreLoader::PreLoad(int index) {
    co_yield platform::WaitForSecondsRealtime{0.1f};
    // The list is fetched again after each wait, as it may be gone. Of 5 pages, index 0 loads just
    // page 1 and index 4 just page 3.
    if (PagesList* list = pagesList.Get(); list && index < list->PageCount() - 1) list->LoadPage(index + 1);
    co_yield platform::WaitForSecondsRealtime{0.1f};
    if (PagesList* list = pagesList.Get(); list && index > 0) list->LoadPage(index - 1);
}

} // namespace Velmoro::Engine::Contents::Story
