#pragma once
// The story's menu: the two page-turn arrows (their meaning mirrored for Arabic stories), the
// narration mute, auto-mode and replay buttons that a story may do without, and the side overlay
// sized to the story.
#include "app/players/story/SiderOverlayController.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Story {

class PagesList;
class AutoPlayMaster;

class StoryMenu : public platform::Component {
public:
    platform::Handle<platform::Object> LeftBtn;
    platform::Handle<platform::Object> RightBtn;
    platform::Handle<platform::Object> AutoModeBtn;
    platform::Handle<platform::Object> MuteBtn;
    platform::Handle<platform::Object> ReplayFrameBtn;
    platform::Handle<PagesList> pagesList;
    // The scene's "SiderOverlayController" field.
    platform::Handle<SiderOverlayController> SiderOverlay;
    platform::Handle<AutoPlayMaster> AutoPlay;

    void Awake() override;

    void ShowNavButtons();
    void HideNavButtons();
    void HideAutoModeBtn() { Hide(AutoModeBtn); }
    void HideMuteBtn() { Hide(MuteBtn); }
    void HideReplayFrameBtn() { Hide(ReplayFrameBtn); }

    static void Describe(platform::TypeBuilder<StoryMenu>& t);

private:
    platform::Routine ShowNavButtonsLater();
    static void Hide(const platform::Handle<platform::Object>& button) { Show(button, false); }
    static void Show(const platform::Handle<platform::Object>& button, bool shown) {
        if (platform::Object* o = button.Get()) o->SetActive(shown);
    }
};

} // namespace Velmoro::Engine::Contents::Story
