/*
 * Recolours the object's plain label on a translation: OnSelectedColor when its language equals
 * LanguageToHighlight, DefaultColor otherwise. Without a translation nothing changes.
 */
#include "app/foundation/LocalizedTextColor.h"

#include "app/foundation/ArabicText.h"

PLATFORM_COMPONENT(LocalizedTextColor)

void LocalizedTextColor::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    if (!translation) return;
    if (platform::ui::Label* label = ArabicText::PlainLabelOf(gameObject()))
        label->color = translation->Language == LanguageToHighlight ? OnSelectedColor : DefaultColor;
}
