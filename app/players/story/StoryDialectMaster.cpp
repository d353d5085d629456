#include "app/players/story/StoryDialectMaster.h"

#include "app/foundation/settings/DialectTag.h"
#include "app/players/story/PagesList.h"

namespace Velmoro::Engine::Contents::Story {

void StoryDialectMaster::Awake() {
    PagesList* list = object().GetComponent<PagesList>();
    if (!list) return;
    platform::Handle<StoryDialectMaster> self(this);
    list->OnPageLoaded.AddListener([self](platform::Object* page) {
        if (self && page) self->OnPageLoaded(*page);
    });
}

void StoryDialectMaster::OnPageLoaded(platform::Object& page) const {
    // An object of the chosen dialect that the template left switched off is switched on.
    for (DialectTag* tag : page.GetComponentsInChildren<DialectTag>(true))
        tag->object().SetActive(tag->Dialect == CurrentDialect && !HideEveryThing);
}

} // namespace Velmoro::Engine::Contents::Story
