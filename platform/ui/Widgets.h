#pragma once
// Interactive widgets: buttons, toggles and toggle groups, sliders and input fields.
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

#include <string>
#include <vector>

namespace platform::ui {

// Shared by every widget: whether it takes input, and its colour tint on the target graphic.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, enabled, and not switched off by a canvas group above it.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    static void Describe(TypeBuilder<Selectable>& t);

protected:
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    // Listeners run in the order they were added, after the persistent calls of the scene.
    Event<> onClick;
    // A click, as a tap would make it: nothing when the button is not interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override { Press(); }
    static void Describe(TypeBuilder<Button>& t);
};

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    static void Describe(TypeBuilder<ToggleGroup>& t);

private:
    std::vector<Handle<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Handle<Graphic> graphic;    // shown while on
    Handle<Graphic> offGraphic; // optional: shown while off (a play button that reads "pause" while on)
    // Optional: a switch's knob, kept at the right end of its parent while on and at the left end
    // while off (the horizontal distance from that end is the absolute anchoredPosition.x).
    Handle<Graphic> knob;
    Handle<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetGroup(ToggleGroup* g);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
    static void Describe(TypeBuilder<Toggle>& t);

    bool isOnField = false; // the serialised state

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowState();
    bool isOn_ = false;
    bool started_ = false;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<Object> fillRect;
    Handle<Object> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    static void Describe(TypeBuilder<Slider>& t);

    float valueField = 0;

private:
    void Set(float v, bool notify);
    void FromPointer(Vector2 screen);
    void UpdateVisuals();
    float value_ = 0;
};

enum class InputContentType { Standard, Password, EmailAddress, IntegerNumber };

// A one-line (or multi-line) text field. Tapping it focuses it and starts SDL's text input; typed
// text (any script, Arabic included) arrives through Input::inputString, backspace removes the
// last character, return ends the edit of a one-line field. The label shows Arabic shaped, and a
// blinking caret (a thin bar in the label's colour, made on first focus) marks where typing goes.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Handle<Label> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0; // 0: none
    InputContentType contentType = InputContentType::Standard;
    bool multiLine = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    // The caret's bar while the field is focused and the bar is in its visible half of a blink.
    const Object* caret() const { return caret_.Get(); }
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override { ActivateInputField(); }
    static void Describe(TypeBuilder<InputField>& t);

    std::string textField;

private:
    void Apply(const std::string& value, bool notify);
    void ShowText();
    void PlaceCaret();
    std::string text_;
    bool focused_ = false;
    Handle<Object> caret_;
    double focusedAt_ = 0;
};

} // namespace platform::ui

PLATFORM_ENUM_NAMES(platform::ui::SliderDirection, {"LeftToRight", platform::ui::SliderDirection::LeftToRight},
                    {"RightToLeft", platform::ui::SliderDirection::RightToLeft},
                    {"BottomToTop", platform::ui::SliderDirection::BottomToTop},
                    {"TopToBottom", platform::ui::SliderDirection::TopToBottom})
PLATFORM_ENUM_NAMES(platform::ui::InputContentType, {"Standard", platform::ui::InputContentType::Standard},
                    {"Password", platform::ui::InputContentType::Password},
                    {"EmailAddress", platform::ui::InputContentType::EmailAddress},
                    {"IntegerNumber", platform::ui::InputContentType::IntegerNumber})
