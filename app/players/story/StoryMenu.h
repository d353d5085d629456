#pragma once
// The story's menu: the buttons a story may do without, and the side overlay sized to the story.
// The story player's paging and mode controls join it; the loader needs only these.
#include "app/players/story/SiderOverlayController.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Story {

class StoryMenu : public platform::Component {
public:
    platform::Handle<platform::Object> AutoModeBtn;
    platform::Handle<platform::Object> MuteBtn;
    platform::Handle<platform::Object> ReplayFrameBtn;
    platform::Handle<SiderOverlayController> SiderOverlay;

    void HideAutoModeBtn() { Hide(AutoModeBtn); }
    void HideMuteBtn() { Hide(MuteBtn); }
    void HideReplayFrameBtn() { Hide(ReplayFrameBtn); }

    static void Describe(platform::TypeBuilder<StoryMenu>& t) {
        t.Field("AutoModeBtn", &StoryMenu::AutoModeBtn)
            .Field("MuteBtn", &StoryMenu::MuteBtn)
            .Field("ReplayFrameBtn", &StoryMenu::ReplayFrameBtn)
            .Field("SiderOverlay", &StoryMenu::SiderOverlay)
            .Method("HideAutoModeBtn", &StoryMenu::HideAutoModeBtn)
            .Method("HideMuteBtn", &StoryMenu::HideMuteBtn)
            .Method("HideReplayFrameBtn", &StoryMenu::HideReplayFrameBtn);
    }

private:
    static void Hide(const platform::Handle<platform::Object>& button) {
        if (platform::Object* o = button.Get()) o->SetActive(false);
    }
};

} // namespace Velmoro::Engine::Contents::Story
