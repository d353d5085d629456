/*
 * Turns a translation into text, direction and alignment on a rich label. The base class looks up
 * the name PhraseName gives and passes the result to OnTranslation, which applies it and then
 * tells the callback.
 */
#include "app/foundation/text/LocalizedArabicRichText.h"

#include "platform/core/Runtime.h"

using platform::text::TextAlignment;

void LocalizedArabicRichText::SetTextToMeshPro(const std::optional<platform::text::Translation>& translation,
                                               platform::ui::RichLabel& label, bool keepAlignment) {
    // A missing translation clears the label and its right-to-left flag; the alignment stays.
    if (!translation) {
        label.rightToLeft = false;
        label.SetText("");
        return;
    }
    const bool arabic = translation->Language == "Arabic";
    if (!keepAlignment) label.alignment = arabic ? TextAlignment::UpperRight : TextAlignment::UpperLeft;
    label.rightToLeft = arabic;
    label.SetText(arabic ? FixText(translation->Text) : translation->Text);
}

std::string LocalizedArabicRichText::PhraseName() const {
    const std::string platformName = platform::Application::platformName();
    // With the flag set, Term "Share" is looked up as "Share_ios" on iOS and as plain "Share"
    // elsewhere.
    if (specialForIos && platformName == "iOS") return Term + "_ios";
    if (specialForAndroid && platformName == "Android") return Term + "_android";
    return Term;
}

void LocalizedArabicRichText::OnTranslation(const std::optional<platform::text::Translation>& translation) {
    if (auto* label = GetComponent<platform::ui::RichLabel>()) SetTextToMeshPro(translation, *label, keepAlignment);
    // Runs even when there is no rich label or no translation.
    if (OnUpdateTranslation) OnUpdateTranslation(translation);
}
