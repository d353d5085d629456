/*
 * Each LateUpdate, the label's font size is worked out afresh from the size read in Awake, so
 * repeated shrinking does not add up.
 */
#include "app/library/home/LabelFitsItsBox.h"

#include "platform/core/Object.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

void LabelFitsItsBox::Awake() {
    if (auto* label = GetComponent<platform::ui::Label>()) designSize_ = label->fontSize;
}

void LabelFitsItsBox::LateUpdate() {
    auto* label = GetComponent<platform::ui::Label>();
    const platform::RectTransform* rect = object().rectTransform();
    if (!label || !rect || designSize_ <= 0) return;
    const float width = rect->rect().width;
    // Measured again only when the text or the box changes.
    if (label->text() == fittedText_ && std::abs(width - fittedWidth_) < 0.5f) return;
    fittedText_ = label->text();
    fittedWidth_ = width;
    // PreferredWidth is measured at the design size. At size 40, a natural width of 200 and room
    // for 150 give 30.
    label->fontSize = designSize_;
    const float natural = label->PreferredWidth();
    const float room = width - 2 * margin;
    if (natural > room && room > 0)
        label->fontSize = std::max(1, static_cast<int>(std::floor(designSize_ * room / natural)));
}
