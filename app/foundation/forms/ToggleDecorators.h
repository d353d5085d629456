/*
 * The checkbox and the label colour are driven by a platform toggle and redraw through Show, while
 * the switch keeps its own currentState and is told by its callers when to change. Its
 * two-argument Set chooses SetOn or SetOff, and the shorter forms only fix whether the knob
 * slides.
 */
#pragma once
// Plain-toggle decorators: each shows the state of the platform toggle on its object, as a sprite,
// as a label colour, or as a sliding knob on a coloured background.
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"

#include <memory>

class ToggleCheckbox : public platform::Component {
public:
    std::shared_ptr<platform::Sprite> OnSprite;
    std::shared_ptr<platform::Sprite> OffSprite;
    // Left empty, it is filled in Start with the image on the same object.
    platform::Handle<platform::ui::Image> image;
    void Start() override;
    void Show(bool isOn);
    static void Describe(platform::TypeBuilder<ToggleCheckbox>& t) {
        t.Field("OnSprite", &ToggleCheckbox::OnSprite)
            .Field("OffSprite", &ToggleCheckbox::OffSprite)
            .Field("image", &ToggleCheckbox::image);
    }
};

class ToggleGroupLabelColor : public platform::Component {
public:
    // Both colours start white, so the label shows no difference until they are set.
    platform::Color isOnColor = platform::Color::White();
    platform::Color isOffColor = platform::Color::White();
    void Awake() override;
    void Show(bool isOn);
    static void Describe(platform::TypeBuilder<ToggleGroupLabelColor>& t) {
        t.Field("isOnColor", &ToggleGroupLabelColor::isOnColor).Field("isOffColor", &ToggleGroupLabelColor::isOffColor);
    }
};

class ToggleSwitch : public platform::Component {
public:
    platform::Color BGOnColor = platform::Color::White();
    platform::Color BGOffColor = platform::Color::White();
    platform::Handle<platform::ui::Image> Background;
    platform::Handle<platform::ui::Image> Switch;
    // Recorded by SetOn and SetOff before the knob moves, so during a slide it already holds the
    // new state. Writing it directly redraws nothing.
    bool currentState = false;
    // True while Animate is sliding the knob; a change made then snaps to the end.
    bool isAnimating = false;

    void Set(bool isOn) { Set(isOn, false); }
    void SetAnimated(bool isOn) { Set(isOn, true); }
    void Set(bool isOn, bool isAniamted);
    void Toggle(bool animate);
    void SetOn(bool animate);
    void SetOff(bool animate);

    // The knob at v (0 left, 1 right): pivot and both anchors at (v, 0.5).
    void PutKnob(float v);

    // The cast picks the one-argument Set, since the name alone is ambiguous between the two
    // overloads.
    static void Describe(platform::TypeBuilder<ToggleSwitch>& t) {
        t.Field("BGOnColor", &ToggleSwitch::BGOnColor)
            .Field("BGOffColor", &ToggleSwitch::BGOffColor)
            .Field("Background", &ToggleSwitch::Background)
            .Field("Switch", &ToggleSwitch::Switch)
            .Field("currentState", &ToggleSwitch::currentState)
            .Method("Set", static_cast<void (ToggleSwitch::*)(bool)>(&ToggleSwitch::Set))
            .Method("SetAnimated", &ToggleSwitch::SetAnimated)
            .Method("Toggle", &ToggleSwitch::Toggle)
            .Method("SetOn", &ToggleSwitch::SetOn)
            .Method("SetOff", &ToggleSwitch::SetOff);
    }

private:
    void Switched(bool on, bool animate);
    platform::Routine Animate(float from, float to);
    platform::RoutineHandle animation_;
};
