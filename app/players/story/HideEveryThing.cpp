#include "app/players/story/HideEveryThing.h"

#include "app/foundation/settings/DialectTag.h"
#include "app/players/story/PagesList.h"
#include "platform/ui/Label.h"

namespace Velmoro::Engine::Contents::Story {

void HideEveryThing::Awake() {
    if (!isActive) return;
    PagesList* list = object().GetComponent<PagesList>();
    if (!list) return;
    list->OnPageLoaded.AddListener([](platform::Object* page) {
        if (page) Strip(*page);
    });
}

void HideEveryThing::Strip(platform::Object& page) {
    // Switched off as well, since the page may be shown before the end of this frame.
    auto remove = [](platform::Object& o) {
        o.SetActive(false);
        platform::Object::Destroy(&o);
    };
    for (DialectTag* tag : page.GetComponentsInChildren<DialectTag>(true)) remove(tag->object());
    // A label inside a tagged object may be found here again, since destroyed objects stay until
    // the frame ends.
    for (platform::ui::Label* label : page.GetComponentsInChildren<platform::ui::Label>(true)) remove(label->object());
}

} // namespace Velmoro::Engine::Contents::Story
