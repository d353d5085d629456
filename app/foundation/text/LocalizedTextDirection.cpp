/*
 * Turns the phrase's direction into a label alignment, setting it outright, so repeated
 * translations do no harm.
 */
#include "app/foundation/text/LocalizedTextDirection.h"

#include "app/foundation/text/ArabicText.h"

using platform::text::TextAlignment;

void LocalizedTextDirection::Awake() {
    if (FallbackText.empty()) FallbackText = "LTR";
}

void LocalizedTextDirection::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    platform::ui::Label* label = ArabicText::PlainLabelOf(gameObject());
    if (!label) return;
    // Only the exact text "RTL" counts; "rtl" or an empty translation aligns left.
    const bool rtl = (translation ? translation->Text : FallbackText) == "RTL";
    if (AlignTop) label->alignment = rtl ? TextAlignment::UpperRight : TextAlignment::UpperLeft;
    else label->alignment = rtl ? TextAlignment::MiddleRight : TextAlignment::MiddleLeft;
}
