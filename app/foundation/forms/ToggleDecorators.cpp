/*
 * Keeps the look of toggles in step with their state. The checkbox and label colour listen to a
 * Toggle on their own object, while the switch holds its state itself and slides a knob with a
 * routine. Its public setters all pass through Switched, which updates the state and background
 * before the knob moves.
 */
#include "app/foundation/forms/ToggleDecorators.h"

#include "platform/core/Runtime.h"

#include <algorithm>

void ToggleCheckbox::Start() {
    if (!image) image = platform::Handle<platform::ui::Image>(GetComponent<platform::ui::Image>());
    auto* toggle = GetComponent<platform::ui::Toggle>();
    if (!toggle) return;
    platform::Handle<ToggleCheckbox> self(this);
    toggle->onValueChanged.AddListener([self](bool on) {
        if (self) self->Show(on);
    });
    // The listener reports later changes only, so the starting state is drawn here.
    Show(toggle->isOn());
}

void ToggleCheckbox::Show(bool isOn) {
    if (image) image->sprite = isOn ? OnSprite : OffSprite;
}

void ToggleGroupLabelColor::Awake() {
    auto* toggle = GetComponent<platform::ui::Toggle>();
    if (!toggle) return;
    platform::Handle<ToggleGroupLabelColor> self(this);
    toggle->onValueChanged.AddListener([self](bool on) {
        if (self) self->Show(on);
    });
    Show(toggle->isOn());
}

void ToggleGroupLabelColor::Show(bool isOn) {
    if (auto* label = GetComponentInChildren<platform::ui::Label>()) label->color = isOn ? isOnColor : isOffColor;
}

void ToggleSwitch::Set(bool isOn, bool isAniamted) {
    if (isOn) SetOn(isAniamted);
    else SetOff(isAniamted);
}

void ToggleSwitch::Toggle(bool animate) {
    if (currentState) SetOff(animate);
    else SetOn(animate);
}

void ToggleSwitch::SetOn(bool animate) { Switched(true, animate); }
void ToggleSwitch::SetOff(bool animate) { Switched(false, animate); }

void ToggleSwitch::Switched(bool on, bool animate) {
    currentState = on;
    if (Background) Background->color = on ? BGOnColor : BGOffColor;
    const float end = on ? 1.0f : 0.0f;
    if (isAnimating) {
        // A change while the knob moves ends at the new state at once, without moving back.
        StopRoutine(animation_);
        // The stopped routine never reaches its own last line, so the knob's end position and the
        // flag are both settled here.
        PutKnob(end);
        isAnimating = false;
        return;
    }
    if (!animate) {
        PutKnob(end);
        return;
    }
    // The start is taken as the opposite end: switching on runs from 0 to 1, switching off from 1
    // to 0.
    animation_ = StartRoutine(Animate(1.0f - end, end));
}

void ToggleSwitch::PutKnob(float v) {
    if (!Switch) return;
    // Pivot and anchors move together, so a knob with no offset lies flush with the left edge at 0
    // and the right edge at 1, whatever its width.
    if (auto* rect = Switch->object().rectTransform()) rect->pivot = rect->anchorMin = rect->anchorMax = {v, 0.5f};
}

platform::Routine ToggleSwitch::Animate(float from, float to) {
    isAnimating = true;
    float t = 0;
    while (true) {
        // The slide takes about 0.1 seconds: a frame of 0.025 s adds 0.25, so four frames complete
        // it.
        t += 10 * platform::Time::deltaTime();
        const float v = from + (to - from) * std::min(t, 1.0f);
        PutKnob(v);
        co_yield platform::WaitForEndOfFrame{};
        // The exact comparison holds because t is capped at 1, which makes v land precisely on 0
        // or 1.
        if (v == to) break;
    }
    isAnimating = false;
}
