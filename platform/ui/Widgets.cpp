/*
 * Turns pointer, submit and keyboard input into widget state, and shows that state through
 * graphics, anchors and labels. The widgets build on Selectable, which decides whether input
 * counts and tints the target graphic. Toggle, Slider and InputField each funnel changes through
 * one private method that drops a change to the same value, stores the new one in both the live
 * and the serialised field, refreshes the display and then calls listeners if asked. Toggles in a
 * group also call each other through the group, so the order of steps there matters.
 */
#include "platform/ui/Widgets.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

// ---- Selectable ----

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

// Walks from the widget's own object up to the root. The first enabled group that is not
// interactable blocks the widget, and a group that ignores its parents ends the walk with true. So
// a blocked panel still allows a button inside an inner group that is interactable and ignores its
// parents.
bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Object* o = &object(); o; o = o->parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

// The tint is worked out afresh on each call, so a change to interactable or to a group above
// needs no notification. Being disabled wins over being pressed.
void Selectable::LateUpdate() {
    if (Graphic* g = targetGraphic.Get())
        g->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

// A press does not outlive disabling, and the graphic goes back to white, not to disabledColor.
void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get()) g->stateTint = Color::White();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}
// Released without asking IsInteractable, so a widget switched off in the middle of a press does
// not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

// ---- Button ----

void Button::Describe(TypeBuilder<Button>& t) {
    t.Inherit<Selectable>()
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press)
        .Method("OnSubmit", &Button::OnSubmit);
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// ---- ToggleGroup ----

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff).Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

// A toggle already in the list is not added twice, so OnEnable and SetGroup can both register it.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (auto& h : toggles_)
        if (h.Get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

// Also clears out handles whose toggle no longer exists.
void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return !h || h.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Works on a copy because Set can run listeners, and those may register or unregister toggles
    // while the loop is running. The handles are checked one by one for the same reason.
    auto list = toggles_;
    for (auto& h : list)
        if (Toggle* t = h.Get(); t && t != &toggle && t->isOn()) t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff;
    // Without this, Set would refuse to switch off the last toggle that is on. The group's own
    // setting is put back after the loop.
    allowSwitchOff = true;
    auto list = toggles_;
    for (auto& h : list)
        if (Toggle* t = h.Get()) t->Set(false, sendCallback);
    allowSwitchOff = keep;
}

// ---- Toggle ----

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    // The name isOn is bound to the serialised isOnField, not to the live isOn_; OnEnable copies
    // the one into the other.
    t.Inherit<Selectable>()
        .Field("isOn", &Toggle::isOnField)
        .Field("graphic", &Toggle::graphic)
        .Field("offGraphic", &Toggle::offGraphic)
        .Field("knob", &Toggle::knob)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::OnEnable() {
    // The serialised state counts only until Start or Set has run. After that, disabling and
    // enabling the toggle keeps its live state.
    if (!started_) isOn_ = isOnField;
    if (ToggleGroup* g = group.Get()) g->RegisterToggle(*this);
    ShowState();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(*this);
}

void Toggle::Start() {
    started_ = true;
    // Settles a group silently when several toggles are serialised as on. If A and B are both on
    // and registered when A starts, B is switched off, and B's own Start then finds isOn_ false
    // and does nothing.
    if (ToggleGroup* g = group.Get(); g && isOn_) g->NotifyToggleOn(*this, false);
}

// Leaves the old group before joining the new one; null just leaves. A toggle that arrives
// switched on turns the others in the new group off, with their callbacks.
void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(*this);
    group.Reset(g);
    if (g) {
        g->RegisterToggle(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool notify) {
    started_ = true; // a state set in code wins over the serialised one
    // No change means no callback. It also ends the calls between a group and its toggles.
    if (value == isOn_) return;
    ToggleGroup* g = group.Get();
    if (!value && g && g->isActiveAndEnabled() && !g->allowSwitchOff) {
        // The last toggle of a group that must keep one on stays on.
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles()) othersOn = othersOn || t != this;
        if (!othersOn) return;
    }
    // Stored before the group is told. The others are switched off through this same method, which
    // lets them go only if ActiveToggles finds another toggle on, and that is this one. Their
    // callbacks therefore run before this toggle's own.
    isOn_ = value;
    isOnField = value;
    if (value && g) g->NotifyToggleOn(*this, notify);
    ShowState();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.Get()) g->stateAlpha = isOn_ ? 1.0f : 0.0f;
    if (Graphic* g = offGraphic.Get()) g->stateAlpha = isOn_ ? 0.0f : 1.0f;
    // Every change of state comes through here, notified or not, so the knob never shows a stale side.
    if (Graphic* k = knob.Get())
        if (RectTransform* r = k->object().rectTransform()) {
            const float end = isOn_ ? 1.0f : 0.0f;
            r->anchorMin.x = r->anchorMax.x = r->pivot.x = end;
            // The anchor and pivot sit at the chosen end, so the offset must point inwards: a
            // distance of 4 becomes -4 from the right end while on and 4 from the left end while
            // off. Taking the absolute value keeps the distance the same however often this runs.
            r->anchoredPosition.x = (isOn_ ? -1.0f : 1.0f) * std::abs(r->anchoredPosition.x);
        }
}

void Toggle::OnPointerClick(PointerEventData&) { OnSubmit(); }

void Toggle::OnSubmit() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

// ---- Slider ----

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Inherit<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::valueField)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

void Slider::Start() {
    Set(valueField, false);
    UpdateVisuals();
}

// An empty range gives 0 instead of a division by zero. A range that runs downwards works too:
// from 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // The value is the same, but the range or direction may have changed since the last
        // refresh, so the rects are still updated. Listeners are not called.
        UpdateVisuals();
        return;
    }
    value_ = v;
    valueField = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (Object* f = fillRect.Get(); f && f->rectTransform()) {
        RectTransform* rt = f->rectTransform();
        // The fill starts as the whole parent and one edge is moved along the slider's axis. At n
        // = 0.3, left to right spans 0 to 0.3, and right to left spans 0.7 to 1.
        Vector2 mn(0, 0), mx(1, 1);
        float& lo = vertical ? mn.y : mn.x;
        float& hi = vertical ? mx.y : mx.x;
        if (reversed) lo = 1 - n;
        else hi = n;
        rt->anchorMin = mn;
        rt->anchorMax = mx;
    }
    if (Object* h = handleRect.Get(); h && h->rectTransform()) {
        RectTransform* rt = h->rectTransform();
        // The handle's two anchors meet at p along the axis and stretch across the other one. Top
        // to bottom at n = 0.25 puts it at 0.75, measured from the bottom.
        float p = reversed ? 1 - n : n;
        if (vertical) rt->anchorMin = Vector2(0, p), rt->anchorMax = Vector2(1, p);
        else rt->anchorMin = Vector2(p, 0), rt->anchorMax = Vector2(p, 1);
    }
}

// The value is left alone if the slider has no rect, is not interactable or the point cannot be
// converted. Otherwise the position becomes a fraction of the rect: with r.x = -100 and width 200,
// a local x of 50 gives 0.75, or 0.25 when reversed. A drag past either end holds at that end.
void Slider::FromPointer(Vector2 screen) {
    RectTransform* rt = object().rectTransform();
    if (!rt || !IsInteractable()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screen, nullptr, local)) return;
    Rect r = rt->rect();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float n =
        vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    n = std::clamp(n, 0.0f, 1.0f);
    if (reversed) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) { FromPointer(e.position); }

// ---- InputField ----

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.Inherit<Selectable>()
        .Field("text", &InputField::textField)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("multiLine", &InputField::multiLine)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Method("SetText", &InputField::SetText)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::Start() {
    // A non-empty text set before Start is kept over the serialised one.
    if (text_.empty() && !textField.empty()) text_ = textField;
    ShowText();
}

void InputField::SetText(const std::string& value) { Apply(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Apply(value, false); }

// The limit counts code points, not bytes, so an accented letter stored in two bytes counts once
// and is never cut in half. Typing into a full field gives back the same text, which ends at the
// comparison below without a callback.
void InputField::Apply(const std::string& value, bool notify) {
    std::string v = value;
    if (characterLimit > 0) {
        std::u32string cps = text::DecodeUtf8(v);
        if (static_cast<int>(cps.size()) > characterLimit) v = text::EncodeUtf8(cps.substr(0, characterLimit));
    }
    if (v == text_) return;
    text_ = v;
    textField = v;
    ShowText();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
    if (Label* label = textComponent.Get()) {
        if (contentType == InputContentType::Password) {
            label->SetText(std::string(text::DecodeUtf8(text_).size(), '*'));
        } else {
            bool arabic = false;
            for (char32_t c : text::DecodeUtf8(text_)) arabic = arabic || text::IsArabic(c);
            // Only the label gets the shaped form. text_ keeps the text as typed, so later typing
            // and backspace work on the original characters.
            label->SetText(arabic ? text::ArabicShaper::Shape(text_, true, false) : text_);
        }
    }
    if (Graphic* p = placeholder.Get()) p->stateAlpha = text_.empty() ? 1.0f : 0.0f;
}

// A second call while focused does nothing, so the blink does not start over. The focus flag and
// time are set before PlaceCaret, which reads both.
void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    focusedAt_ = Time::unscaledTimeAsDouble();
    EventSystem::SetSelectedGameObject(&object());
    Input::StartTextInput();
    PlaceCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    // Focus that moved on to another field keeps the text input that field has started.
    Object* selected = EventSystem::currentSelectedGameObject();
    InputField* next = selected && selected != &object() ? selected->GetComponent<InputField>() : nullptr;
    if (!next || !next->isFocused()) Input::StopTextInput();
    if (Object* bar = caret_.Get()) bar->SetActive(false);
    // Comes last, so a listener finds the field already unfocused and its caret hidden.
    onEndEdit.Invoke(text_);
}

void InputField::PlaceCaret() {
    Label* label = textComponent.Get();
    RectTransform* area = label ? label->object().rectTransform() : nullptr;
    if (!area) return;
    Object* bar = caret_.Get();
    if (!bar) {
        bar = Object::Create("Caret", &label->object(), true);
        auto* image = bar->AddComponent<Image>();
        // The bar lies over the field's label and must not take taps meant for the field.
        image->raycastTarget = false;
        caret_.Reset(bar);
    }
    // On for the first half of every second of focus, so it shows at once after a tap.
    const double since = Time::unscaledTimeAsDouble() - focusedAt_;
    const bool on = focused_ && std::fmod(since, 1.0) < 0.5;
    if (bar->activeSelf() != on) bar->SetActive(on);
    if (!on) return;
    if (auto* image = bar->GetComponent<Image>()) image->color = label->color;
    const Rect box = area->rect();
    // Capped at the box, so the caret of an overlong text stays by the edge instead of running off
    // with it.
    const float width = text_.empty() ? 0 : std::min(label->PreferredWidth(), box.width);
    const float height = std::min(box.height, label->fontSize * 1.2f);
    // Where the drawn text starts, by the label's horizontal alignment.
    const int column = static_cast<int>(label->alignment) % 3;
    const float left = column == 0   ? box.xMin()
                       : column == 1 ? box.xMin() + (box.width - width) / 2
                                     : box.xMax() - width;
    // Typing goes at the logical end: the left of a right-to-left line, the right of any other.
    bool arabic = false;
    for (char32_t c : text::DecodeUtf8(text_)) arabic = arabic || text::IsArabic(c);
    // In a box from -100 to 100, centred text 80 wide starts at -40, so the caret goes to 42, or
    // to -44 for Arabic.
    const float x = arabic ? left - 4 : left + width + 2;
    RectTransform* rt = bar->rectTransform();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {3, height};
    const int row = static_cast<int>(label->alignment) / 3;
    const float y = row == 0 ? (box.height - height) / 2 : row == 2 ? -(box.height - height) / 2 : 0;
    // The anchors are at the middle of the area, so the box centre is taken off x.
    rt->anchoredPosition = {x - (box.xMin() + box.width / 2), y};
}

// Disabling a focused field ends its edit, so onEndEdit runs here too.
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
    if (!focused_) return;
    // Selection that moved elsewhere ends the edit before any of this frame's typing is read.
    if (EventSystem::currentSelectedGameObject() != &object()) {
        DeactivateInputField();
        return;
    }
    PlaceCaret();
    std::string typed = Input::inputString();
    if (contentType == InputContentType::IntegerNumber) {
        std::string digits;
        for (char c : typed)
            if ((c >= '0' && c <= '9') || (c == '-' && text_.empty() && digits.empty())) digits += c;
        typed = digits;
    }
    if (!typed.empty()) Apply(text_ + typed, true);
    // Handled after typed text, so it removes the last character of the updated text. Decoding
    // first takes away a whole code point, not one byte of it.
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        std::u32string cps = text::DecodeUtf8(text_);
        cps.pop_back();
        Apply(text::EncodeUtf8(cps), true);
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        if (multiLine) Apply(text_ + "\n", true);
        else DeactivateInputField();
    }
}

} // namespace platform::ui
