#pragma once
// Screen text: a label placed at a point of the screen given as a viewport fraction (0..1 from
// the bottom-left) plus an offset in pixels, with the point of the text that stands there (its
// anchor: the middle of its right edge, say). The text's box is its own measured size, known as
// soon as the text is set, so callers can line words up without waiting for a frame.
//
// Screen texts live under a screen container (MakeScreenContainer): an overlay canvas of one
// interface unit per pixel.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/ui/Label.h"

#include <string>

namespace platform::ui {

class ScreenText : public Component {
public:
    Vector2 viewportPosition{0.5f, 0.5f};
    Vector2 pixelOffset;
    text::TextAlignment anchor = text::TextAlignment::MiddleCenter;

    // A new screen text named `name` under `container` (made a screen container when it is not
    // under one).
    static ScreenText* Create(const std::string& name, Object& container);
    // Gives `object` an overlay canvas at one unit per pixel (once).
    static void MakeScreenContainer(Object& object);

    Label& label();
    void SetText(const std::string& text);
    // The text's size on screen in pixels, measured now.
    Vector2 MeasuredSize();
    float Width() { return MeasuredSize().x; }
    // Puts the box where the fields say (setting a field and reading the rectangle at once).
    void Place();

    void Awake() override;
    void LateUpdate() override { Place(); }
    static void Describe(TypeBuilder<ScreenText>& t);

private:
    Label* label_ = nullptr;
    // The last measure and what it was taken of: placing every frame measures only on a change.
    std::string measuredKey_;
    Vector2 measured_;
};

} // namespace platform::ui
