/*
 * Keeps the page arrows in step with the page list. A page change hides both at once and starts a
 * routine, which after its wait calls ShowNavButtons to work out afresh which of them belong on
 * screen. The menu must have its page list wired before Awake, or it never subscribes.
 */
#include "app/players/story/StoryMenu.h"

#include "app/players/story/AutoPlayMaster.h"
#include "app/players/story/PagesList.h"

namespace Velmoro::Engine::Contents::Story {

void StoryMenu::Describe(platform::TypeBuilder<StoryMenu>& t) {
    t.Field("LeftBtn", &StoryMenu::LeftBtn)
        .Field("RightBtn", &StoryMenu::RightBtn)
        .Field("AutoModeBtn", &StoryMenu::AutoModeBtn)
        .Field("MuteBtn", &StoryMenu::MuteBtn)
        .Field("ReplayFrameBtn", &StoryMenu::ReplayFrameBtn)
        .Field("pagesList", &StoryMenu::pagesList)
        .Field("SiderOverlayController", &StoryMenu::SiderOverlay)
        .Field("AutoPlay", &StoryMenu::AutoPlay)
        .Method("ShowNavButtons", &StoryMenu::ShowNavButtons)
        .Method("HideNavButtons", &StoryMenu::HideNavButtons)
        .Method("HideAutoModeBtn", &StoryMenu::HideAutoModeBtn)
        .Method("HideMuteBtn", &StoryMenu::HideMuteBtn)
        .Method("HideReplayFrameBtn", &StoryMenu::HideReplayFrameBtn);
}

void StoryMenu::Awake() {
    PagesList* list = pagesList.Get();
    if (!list) return;
    platform::Handle<StoryMenu> self(this);
    list->OnPageChanged.AddListener([self](int) {
        if (!self) return;
        // The arrows come back a second after the change, for whichever page is shown then.
        self->HideNavButtons();
        self->StartRoutine(self->ShowNavButtonsLater());
    });
}

platform::Routine StoryMenu::ShowNavButtonsLater() {
    co_yield platform::WaitForSeconds{1.0f};
    ShowNavButtons();
}

void StoryMenu::ShowNavButtons() {
    PagesList* list = pagesList.Get();
    if (!list) return;
    const int index = list->CurrentPageIndex();
    // A menu without an AutoPlay component counts as manual; while auto play is on, neither arrow
    // is shown.
    const bool manual = !(AutoPlay && AutoPlay->AutoPlay());
    const bool preceding = index != 0 && manual;
    // Of 5 pages, index 0 offers just the following page and index 4 just the preceding one. In an
    // Arabic story the following page is on the left button.
    const bool following = index + 1 != list->PageCount() && manual;
    const bool arabic = PagesList::ArabicStory();
    Show(LeftBtn, arabic ? following : preceding);
    Show(RightBtn, arabic ? preceding : following);
}

void StoryMenu::HideNavButtons() {
    Hide(LeftBtn);
    Hide(RightBtn);
}

} // namespace Velmoro::Engine::Contents::Story
