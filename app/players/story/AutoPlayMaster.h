#pragma once
// Auto mode: the story turns its own pages as each page reports the end of its narration, and
// says when the last page has been reached.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <vector>

namespace Velmoro::Engine::Contents::Story {

class PagesList;
class StoryMenu;

class AutoPlayMaster : public platform::Component {
public:
    platform::Handle<StoryMenu> Menu;
    // Switched off while auto mode is on; they stay off when it is switched off again.
    std::vector<platform::Handle<platform::Object>> HideOnAutoPlay;
    bool isCurrentPageFinished = false;
    platform::Event<> OnStoryFinished;

    bool AutoPlay() const { return autoPlay; }
    void SetAutoPlayProperty(bool value);
    // The auto-mode control: also brings the menu's arrows up to date at once.
    void SetAutoPlay(bool value);
    void CurrentPageFinished();

    void Awake() override;

    static void Describe(platform::TypeBuilder<AutoPlayMaster>& t);

private:
    void Validate();

    platform::Handle<PagesList> pagesList;
    bool autoPlay = false;
};

} // namespace Velmoro::Engine::Contents::Story
