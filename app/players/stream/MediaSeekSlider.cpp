#include "app/players/stream/MediaSeekSlider.h"

platform::ui::Slider* MediaSeekSlider::Slider() {
    if (!slider) slider = GetComponent<platform::ui::Slider>();
    return slider.Get();
}

void MediaSeekSlider::Update() {
    if (!Player || dragging || !Slider()) return;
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
