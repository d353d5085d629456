/*
 * Compares the translation's language with LanguageToHighlight to pick the colour; without a
 * translation the label keeps its colour.
 */
#include "app/foundation/text/LocalizedTextColor.h"

#include "app/foundation/text/ArabicText.h"

void LocalizedTextColor::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    if (!translation) return;
    if (platform::ui::Label* label = ArabicText::PlainLabelOf(gameObject()))
        label->color = translation->Language == LanguageToHighlight ? OnSelectedColor : DefaultColor;
}
