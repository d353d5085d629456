/*
 * Routes a text to the label on the same object and picks the fix that suits its kind. A plain
 * label is looked for first, so the rich label is used only when there is no plain one.
 */
#include "app/foundation/text/ArabicText.h"

#include "app/foundation/text/BidirectionalSupport.h"
#include "app/foundation/text/LocalizedArabicRichText.h"
#include "platform/core/Log.h"

using platform::ui::Label;
using platform::ui::RichLabel;

Label* ArabicText::PlainLabelOf(const platform::Object& object) {
    // The list can hold rich labels too, so the cast filters them out.
    for (Label* label : object.GetComponents<Label>())
        if (!dynamic_cast<RichLabel*>(label)) return label;
    return nullptr;
}

RichLabel* ArabicText::RichLabelOf(const platform::Object& object) { return object.GetComponent<RichLabel>(); }

void ArabicText::SetText(const std::string& text) {
    if (Label* plain = PlainLabelOf(gameObject())) plain->SetText(BidirectionalSupport::Fix(text));
    else if (RichLabel* rich = RichLabelOf(gameObject())) rich->SetText(LocalizedArabicRichText::FixText(text));
}

void ArabicText::SetText(const std::optional<platform::text::Translation>& translation, bool keepAlignment) {
    if (Label* plain = PlainLabelOf(gameObject())) {
        // Only the plain branch stops here, keeping its old text; a rich label given no
        // translation is emptied by SetTextToMeshPro.
        if (!translation) {
            platform::Log::Error("ArabicText.SetText was given no translation for the label of " + gameObject().Path());
            return;
        }
        plain->SetText(BidirectionalSupport::Fix(translation->Text));
    } else if (RichLabel* rich = RichLabelOf(gameObject())) {
        LocalizedArabicRichText::SetTextToMeshPro(translation, *rich, keepAlignment);
    }
}
