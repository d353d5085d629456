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
    // Switched off while auto mode is on; those it switched off come back when auto mode ends or
    // the player goes (the story is left).
    std::vector<platform::Handle<platform::Object>> HideOnAutoPlay;
    bool isCurrentPageFinished = false;
    platform::Event<> OnStoryFinished;

    bool AutoPlay() const { return autoPlay; }
    void SetAutoPlayProperty(bool value);
    // The auto-mode control: also brings the menu's arrows up to date at once.
    void SetAutoPlay(bool value);
    void CurrentPageFinished();

    void Awake() override;
    void OnDisable() override;

    static void Describe(platform::TypeBuilder<AutoPlayMaster>& t);

private:
    void Validate();
    void ShowHidden();

    platform::Handle<PagesList> pagesList;
    bool autoPlay = false;
    std::vector<platform::Handle<platform::Object>> hidden_; // switched off by auto mode
};

} // namespace Velmoro::Engine::Contents::Story
