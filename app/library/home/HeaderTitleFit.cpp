/*
 * Fits the header title between the buttons beside it, every frame after the normal updates. Start
 * records the title's own font size and the buttons to watch. LateUpdate then finds the free span
 * in screen coordinates, converts it to layout units, moves and sizes the title's rectangle, and
 * picks a font size that fits.
 */
#include "app/library/home/HeaderTitleFit.h"

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

void HeaderTitleFit::Start() {
    if (auto* label = GetComponent<platform::ui::Label>()) designSize_ = label->fontSize;
    // Hidden buttons are gathered too, as they may show up later; buttons created after Start are
    // not seen. Those under the title itself are left out, or the title would be bounded by its
    // own children.
    for (platform::ui::Button* button : platform::FindObjectsOfType<platform::ui::Button>(true))
        if (!button->object().IsChildOf(&object())) buttons_.emplace_back(button);
}

void HeaderTitleFit::LateUpdate() {
    auto* label = GetComponent<platform::ui::Label>();
    platform::RectTransform* rect = object().rectTransform();
    platform::Object* bar = object().parent();
    platform::ui::Canvas* canvas = platform::ui::CanvasOf(object());
    if (!label || !rect || !bar || !bar->rectTransform() || !canvas || designSize_ <= 0) return;
    const float scale = canvas->scaleFactor();
    if (scale <= 0) return;
    const platform::Rect barRect = canvas->ScreenRectOf(*bar->rectTransform());
    const platform::Rect own = canvas->ScreenRectOf(*rect);

    // The room: from the nearest shown button left of the bar's middle to the nearest right of it,
    // among those level with the title.
    float left = barRect.x, right = barRect.xMax();
    const float middle = barRect.center().x;
    for (const auto& handle : buttons_) {
        platform::ui::Button* button = handle.Get();
        if (!button || !button->object().activeInHierarchy() || !button->object().rectTransform()) continue;
        // A button may stand on another canvas, so its rectangle is taken through its own canvas
        // to be comparable on screen.
        platform::ui::Canvas* theirs = platform::ui::CanvasOf(button->object());
        if (!theirs) continue;
        const platform::Rect r = theirs->ScreenRectOf(*button->object().rectTransform());
        const bool level = r.y < own.yMax() && r.yMax() > own.y;
        if (!level || r.width <= 0) continue;
        // A button centred exactly on the middle counts as right of it.
        if (r.center().x < middle) left = std::max(left, r.xMax());
        else right = std::min(right, r.x);
    }
    // With scale 2, margin 16 and a span from 160 to 1000, the room is 840 / 2 - 32 = 388. If the
    // bar's middle is at 540, the title moves by (580 - 540) / 2 = 20.
    const float room = (right - left) / scale - 2 * margin;
    // Without room the title keeps its last layout.
    if (room <= 0) return;
    rect->anchorMin.x = rect->anchorMax.x = 0.5f;
    rect->pivot.x = 0.5f;
    rect->anchoredPosition.x = ((left + right) / 2 - middle) / scale;
    rect->sizeDelta.x = room;

    // The text's width at the title's own size, measured again only when the text changes.
    if (label->text() != measuredText_) {
        measuredText_ = label->text();
        const int shown = label->fontSize;
        // Measured at the design size, as a width taken at the shrunken size would make the next
        // result depend on the last one.
        label->fontSize = designSize_;
        designWidth_ = label->PreferredWidth();
        label->fontSize = shown;
    }
    int size = designSize_;
    // Rounded down so the text does not outgrow the room: size 40, width 500 and room 388 give
    // 31.04, so 31.
    if (designWidth_ > room) size = std::max(1, static_cast<int>(std::floor(designSize_ * room / designWidth_)));
    if (label->fontSize != size) label->fontSize = size;
}
