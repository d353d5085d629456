#pragma once
// The streamed video's seek slider: follows the media player's position, pauses it while pressed
// and, on release, moves it to the slider's place and plays. It fills from the reading side.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/video/MediaPlayer.h"

class MediaSeekSlider : public platform::Component,
                        public platform::ui::IPointerDownHandler,
                        public platform::ui::IPointerUpHandler {
public:
    platform::Handle<platform::MediaPlayer> Player;
    bool dragging = false;

    void Start() override;
    void Update() override;
    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;

    static void Describe(platform::TypeBuilder<MediaSeekSlider>& t) { t.Field("Player", &MediaSeekSlider::Player); }

private:
    platform::ui::Slider* Slider();
    platform::Handle<platform::ui::Slider> slider;
};
