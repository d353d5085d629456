#pragma once
// The one setter of the app's texts: shaped and direction-fixed for the label on its object, a
// plain label or a rich-text label.
#include "platform/core/Types.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"

#include <optional>
#include <string>

class ArabicText : public platform::Component {
public:
    // Plain label: the mixed-direction fix; rich label: the tag-keeping fix (its right-to-left
    // flag untouched); neither: nothing.
    void SetText(const std::string& text);
    // Plain label: the mixed-direction fix of the translation's text (which must be given); rich
    // label: aligned and flagged for the translation's language.
    void SetText(const std::optional<platform::text::Translation>& translation, bool keepAlignment);

    // The label of an object that is not a rich one, and the rich one.
    static platform::ui::Label* PlainLabelOf(const platform::Object& object);
    static platform::ui::RichLabel* RichLabelOf(const platform::Object& object);

    static void Describe(platform::TypeBuilder<ArabicText>& t) {
        t.Method("SetText", static_cast<void (ArabicText::*)(const std::string&)>(&ArabicText::SetText));
    }
};
