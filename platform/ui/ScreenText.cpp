/*
 * Pins a label to a point of the screen and keeps its rectangle as large as the text itself.
 * Setting the text and each LateUpdate lead to Place, which takes the pixel size from MeasuredSize
 * and divides it by the canvas scale. The label is found or added on first use, and its size is
 * cached under a key built from what was measured.
 */
#include "platform/ui/ScreenText.h"

#include "platform/text/TextLayout.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {
namespace {

Vector2 PivotOf(text::TextAlignment a) {
    using A = text::TextAlignment;
    switch (a) {
    case A::UpperLeft: return {0, 1};
    case A::UpperCenter: return {0.5f, 1};
    case A::UpperRight: return {1, 1};
    case A::MiddleLeft: return {0, 0.5f};
    case A::MiddleCenter: return {0.5f, 0.5f};
    case A::MiddleRight: return {1, 0.5f};
    case A::LowerLeft: return {0, 0};
    case A::LowerCenter: return {0.5f, 0};
    case A::LowerRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

} // namespace

// An object that already has a canvas is left as it is, whatever its render mode, so a second call
// changes nothing.
void ScreenText::MakeScreenContainer(Object& object) {
    if (object.GetComponent<Canvas>()) return;
    object.UseRectTransform(true);
    auto* canvas = object.AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->UpdateRoot();
}

ScreenText* ScreenText::Create(const std::string& name, Object& container) {
    if (!CanvasOf(container)) MakeScreenContainer(container);
    Object* o = Object::Create(name, &container, true);
    auto* text = o->AddComponent<ScreenText>();
    text->Place();
    return text;
}

void ScreenText::Awake() { label(); }

Label& ScreenText::label() {
    if (!label_) {
        object().UseRectTransform(true);
        label_ = object().GetComponent<Label>();
        if (!label_) label_ = object().AddComponent<Label>();
        label_->overflow = text::TextOverflow::Overflow;
        label_->raycastTarget = false;
    }
    return *label_;
}

void ScreenText::SetText(const std::string& value) {
    label().SetText(value);
    Place();
}

Vector2 ScreenText::MeasuredSize() {
    Label& l = label();
    std::string key = l.font;
    key += '\n' + std::to_string(l.fontSize) + (l.bold ? "b" : "") + (l.richText ? "r" : "") + '\n' + l.text();
    // Any further label setting that alters the measured size has to join the key, or a change to
    // it would return the old size.
    if (key != measuredKey_) {
        text::TextSettings s = l.Settings(1);
        s.width = 0;
        s.height = 0;
        measured_ = text::MeasureText(l.text(), s);
        measuredKey_ = std::move(key);
    }
    return measured_;
}

void ScreenText::Place() {
    RectTransform* rt = object().rectTransform();
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = viewportPosition;
    rt->pivot = PivotOf(anchor);
    // The container's canvas draws one unit per pixel unless a scaler says otherwise.
    float scale = 1;
    if (Canvas* canvas = CanvasOf(object())) scale = canvas->scaleFactor();
    // The negated test replaces NaN as well as zero and negative scales, which would spoil the
    // divisions below. With a scale of 2, an offset of 30 pixels becomes 15 units.
    if (!(scale > 0)) scale = 1;
    rt->anchoredPosition = Vector2(pixelOffset.x / scale, pixelOffset.y / scale);
    const Vector2 size = MeasuredSize();
    rt->sizeDelta = Vector2(size.x / scale, size.y / scale);
}

void ScreenText::Describe(TypeBuilder<ScreenText>& t) {
    t.Field("viewportPosition", &ScreenText::viewportPosition)
        .Field("pixelOffset", &ScreenText::pixelOffset)
        .Field("anchor", &ScreenText::anchor);
}

} // namespace platform::ui
