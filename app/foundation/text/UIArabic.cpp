/*
 * Fixes Arabic text to the width of the component's own rectangle and puts it on the plain label;
 * a missing rectangle counts as width 0.
 */
#include "app/foundation/text/UIArabic.h"

#include "app/foundation/text/ArabicFix.h"
#include "app/foundation/text/ArabicText.h"

void UIArabic::Start() { SetText(arabicText); }

void UIArabic::SetText(const std::string& text) {
    if (platform::ui::Label* label = ArabicText::PlainLabelOf(gameObject())) label->SetText(SetTextRet(text));
}

std::string UIArabic::SetTextRet(const std::string& text) const {
    const platform::RectTransform* rect = rectTransform();
    return ArabicFix::Fix(text, rect ? rect->rect().width : 0.0f);
}
