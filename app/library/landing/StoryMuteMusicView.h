#pragma once
// The story's music switch on the landing page: it flips the menu music's mute flag, which the story
// player's music follows too, and shows the state on its own button, saying it in a message. Label,
// the switch's caption beside it, shows only while the switch does (stories only).
#include "platform/audio/AudioMixer.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace Velmoro::Engine {

class StoryMuteMusicView : public platform::Component {
public:
    std::shared_ptr<platform::Sprite> OnSprite;
    std::shared_ptr<platform::Sprite> OffSprite;
    // The mixer whose exposed "MusicVolume" follows the switch.
    std::shared_ptr<platform::AudioMixer> MusicMixer;
    platform::Handle<platform::Object> Label;

    void Start() override;
    void OnClick();

    static void Describe(platform::TypeBuilder<StoryMuteMusicView>& t) {
        t.Field("OnSprite", &StoryMuteMusicView::OnSprite)
            .Field("OffSprite", &StoryMuteMusicView::OffSprite)
            .Field("MusicMixer", &StoryMuteMusicView::MusicMixer)
            .Field("Label", &StoryMuteMusicView::Label)
            .Method("OnClick", &StoryMuteMusicView::OnClick);
    }

private:
    void ShowState();
};

} // namespace Velmoro::Engine
