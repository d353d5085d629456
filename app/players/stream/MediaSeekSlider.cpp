/*
 * Keeps a slider and a media player in step: each frame the player's position is mapped onto the
 * slider's range, until a press sets `dragging` and stops that, so the dragged value is still
 * there when the release seeks to it and resumes play.
 */
#include "app/players/stream/MediaSeekSlider.h"

#include "app/model/InterfaceLanguage.h"

platform::ui::Slider* MediaSeekSlider::Slider() {
    if (!slider) slider = GetComponent<platform::ui::Slider>();
    return slider.Get();
}

void MediaSeekSlider::Start() {
    // The timeline runs the reading way: from the right in Arabic, from the left in English.
    if (Slider())
        slider->direction = CurrentInterfaceLanguage() == InterfaceLanguage::Arabic
                                ? platform::ui::SliderDirection::RightToLeft
                                : platform::ui::SliderDirection::LeftToRight;
}

void MediaSeekSlider::Update() {
    if (!Player || dragging || !Slider()) return;
    // With a range of 0 to 200, a position of 0.25 puts the slider at 50.
    slider->SetValueWithoutNotify(slider->minValue + (slider->maxValue - slider->minValue) * Player->position());
}

void MediaSeekSlider::OnPointerDown(platform::ui::PointerEventData&) {
    dragging = true;
    if (Player) Player->Pause();
}

void MediaSeekSlider::OnPointerUp(platform::ui::PointerEventData&) {
    if (Player && Slider()) Player->SetPosition(slider->normalizedValue());
    dragging = false;
    if (Player) Player->Play();
}
