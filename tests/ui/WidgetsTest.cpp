// Toggles, input fields, sliders and layout groups driven by injected input.
#include "tests/ui/UiTestSupport.h"

#include "platform/text/Utf8.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

class WidgetsTest : public uitest::UiScene {};

TEST_F(WidgetsTest, TogglesOfAGroupSwitchEachOtherOffWithEvents) {
    auto* canvas = MakeCanvas("Canvas", 0);
    auto* group = canvas->object().AddComponent<ToggleGroup>();
    std::vector<std::string> events;
    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        // The toggles lie side by side, at x 0 to 200 and 200 to 400, so a tap at (300, 50) hits
        // toggle 1.
        auto* o = MakeElement(i == 0 ? "Arabic" : "English", &canvas->object(), Rect(i * 200.0f, 0, 200, 100));
        toggles[i] = o->AddComponent<Toggle>();
        toggles[i]->SetGroup(group);
        toggles[i]->onValueChanged.AddListener(
            [&events, i](bool on) { events.push_back(std::to_string(i) + (on ? " on" : " off")); });
    }
    // Toggle 0 starts on without an event, so the first events recorded come from the tap.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(events.empty());
    Frames(1);
    Input::Tap({300, 50});
    Frames(3);
    // The order is part of the check: the toggle that loses reports before the one that was
    // tapped.
    EXPECT_EQ(events, (std::vector<std::string>{"0 off", "1 on"}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The only toggle on in a group that must keep one stays on.
    Input::Tap({300, 50});
    Frames(3);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(events.size(), 2u);
    group->allowSwitchOff = true;
    Input::Tap({300, 50});
    Frames(3);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(events.back(), "1 off");
    // Without notification nothing is told, and the group still follows.
    toggles[0]->SetIsOnWithoutNotify(true);
    toggles[1]->SetIsOnWithoutNotify(true);
    // The later call wins: toggle 1 going on switches toggle 0 off. The event count stays at
    // three, two from the first tap and one from the switch-off.
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(WidgetsTest, ASwitchKnobSitsAtTheRightEndWhileOnAndTheLeftWhileOff) {
    auto* canvas = MakeCanvas("Canvas", 0);
    auto* o = MakeElement("Switch", &canvas->object(), Rect(100, 100, 200, 100));
    auto* toggle = o->AddComponent<Toggle>();
    auto* knobObject = MakeElement("Knob", o, Rect(0, 0, 80, 80));
    RectTransform* knob = knobObject->rectTransform();
    knob->anchorMin = knob->anchorMax = {0.5f, 0.5f};
    // This offset of 10 from the centre becomes the inset from whichever end the knob goes to: -10
    // from the right end while on, +10 from the left end while off.
    knob->anchoredPosition = {10, 0};
    toggle->knob.Reset(knobObject->GetComponent<ui::Image>());
    // Switching moves the knob along x, so the y anchor has to survive unchanged.
    const float y = knob->anchorMin.y;
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(knob->anchorMin.x, 1.0f);
    EXPECT_EQ(knob->anchorMax.x, 1.0f);
    EXPECT_EQ(knob->pivot.x, 1.0f);
    EXPECT_EQ(knob->anchoredPosition.x, -10.0f);
    EXPECT_EQ(knob->anchorMin.y, y);
    Frames(1);
    // The switch covers x 100 to 300 and y 100 to 200, so this taps its centre.
    Input::Tap({200, 150});
    Frames(3);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(knob->anchorMin.x, 0.0f);
    EXPECT_EQ(knob->pivot.x, 0.0f);
    EXPECT_EQ(knob->anchoredPosition.x, 10.0f);
}

TEST_F(WidgetsTest, InputFieldTakesTypedArabicBackspaceAndReturn) {
    auto* canvas = MakeCanvas("Canvas", 0);
    auto* o = MakeElement("Name", &canvas->object(), Rect(50, 150, 300, 60));
    auto* field = o->AddComponent<InputField>();
    auto* textObject = Object::Create("Text", o, true);
    textObject->rectTransform()->StretchToParent();
    field->textComponent.Reset(textObject->AddComponent<Label>());
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    Frames(1);

    Input::TypeText("x"); // not focused: ignored
    Frames(2);
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(Input::TapObject(*o));
    Frames(3);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    Input::TypeText("سلام");
    Frames(2);
    EXPECT_EQ(field->text(), "سلام");
    // Four letters typed in one call arrive as a single change, not one per letter.
    ASSERT_EQ(changes.size(), 1u);
    // The label shows joined presentation forms.
    std::u32string shown = text::DecodeUtf8(field->textComponent->text());
    ASSERT_FALSE(shown.empty());
    // Arabic presentation forms start at U+FB50, while the plain letters that text() returns lie
    // far below it. A label given unshaped text would fail here.
    for (char32_t c : shown) EXPECT_GE(c, 0xFB50u);
    Input::PressKey(KeyCode::Backspace);
    Frames(2);
    // Backspace takes off one whole letter, which is two bytes in UTF-8.
    EXPECT_EQ(field->text(), "سلا");
    Input::PressKey(KeyCode::Return);
    Frames(2);
    EXPECT_FALSE(field->isFocused());
    // Return ends the edit once and hands over the final text, without adding a line break to it.
    EXPECT_EQ(ends, (std::vector<std::string>{"سلا"}));
    EXPECT_EQ(changes.back(), "سلا");
    // The limit also holds for text set from code: six characters are cut to the first two.
    field->characterLimit = 2;
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(WidgetsTest, SliderFollowsThePointer) {
    auto* canvas = MakeCanvas("Canvas", 0);
    auto* slider = MakeElement("Volume", &canvas->object(), Rect(100, 100, 200, 40))->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    Frames(1);
    // The slider spans x 100 to 300. The drag starts at 50 of 200 pixels, or 2.5 of 10, which
    // rounds to 3, and ends at 150 of 200, or 7.5, which rounds to 8.
    Input::Drag({150, 120}, {250, 120}, 2);
    Frames(5);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.front(), 3); // 50 of 200 pixels, rounded
    EXPECT_FLOAT_EQ(slider->value(), 8);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
    // A value beyond maxValue is clamped to it, not refused.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(WidgetsTest, LayoutGroupsPlaceChildrenAndFitterSizesThem) {
    auto* canvas = MakeCanvas("Canvas", 0);
    // The height of 10 is a placeholder that the fitter has to replace.
    auto* column = MakeElement("Column", &canvas->object(), Rect(0, 0, 200, 10));
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding.top = 5;
    group->padding.left = 5;
    auto* fitter = column->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    Object* rows[3];
    for (int i = 0; i < 3; ++i) rows[i] = MakeElement("Row", column, Rect(0, 0, 100, 30.0f + 10 * i));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    // Top padding 5, rows of 30, 40 and 50, and two gaps of 10 give 145.
    EXPECT_FLOAT_EQ(column->rectTransform()->size().y, 5 + 30 + 40 + 50 + 20);
    Rect top = canvas->ScreenRectOf(*rows[0]->rectTransform());
    Rect second = canvas->ScreenRectOf(*rows[1]->rectTransform());
    Rect columnRect = canvas->ScreenRectOf(*column->rectTransform());
    // Screen y grows upwards, so the first row hangs from the column's top edge and the second
    // lies below it.
    EXPECT_FLOAT_EQ(top.yMax(), columnRect.yMax() - 5);
    EXPECT_FLOAT_EQ(top.x, columnRect.x + 5);
    EXPECT_FLOAT_EQ(second.yMax(), top.y - 10);

    auto* gridObject = MakeElement("Grid", &canvas->object(), Rect(0, 200, 250, 200));
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2(100, 50);
    Object* cells[3];
    // The children start at 10 by 10, so the width of 100 checked below can come from cellSize
    // alone.
    for (auto& c : cells) c = MakeElement("Cell", gridObject, Rect(0, 0, 10, 10));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*gridObject);
    Rect third = canvas->ScreenRectOf(*cells[2]->rectTransform());
    EXPECT_FLOAT_EQ(third.width, 100);
    EXPECT_FLOAT_EQ(third.x, 0); // two columns fit in 250: the third cell starts row two
    // The grid's top is at 200 + 200 = 400, and one row of 50 above the third cell leaves 350.
    EXPECT_FLOAT_EQ(third.yMax(), 350);
}

TEST_F(WidgetsTest, ScaledCanvasMapsReferencePixelsToTheScreen) {
    auto* canvas = MakeCanvas("Canvas", 0);
    auto* scaler = canvas->object().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(800, 800);
    // MakeCanvas updated the root before the scaler existed, and no frame runs here, so the scale
    // is worked out again by hand: 400 / 800 = 0.5.
    canvas->UpdateRoot();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    auto* box = MakeElement("Box", &canvas->object(), Rect(400, 400, 200, 200));
    Rect r = canvas->ScreenRectOf(*box->rectTransform());
    // 400 reference pixels times 0.5 is 200 on the screen, and the width of 200 becomes 100.
    EXPECT_FLOAT_EQ(r.x, 200);
    EXPECT_FLOAT_EQ(r.width, 100);
}

} // namespace
