#include "app/foundation/forms/SmartInputField.h"

#include "app/foundation/text/BidirectionalSupport.h"
#include "app/foundation/text/LocalizationManager.h"

platform::ui::InputField* SmartInputField::Input() {
    if (!inputLooked_) {
        // Set before the search, so a field without an input is not searched again on later calls.
        inputLooked_ = true;
        auto* input = GetComponent<platform::ui::InputField>();
        if (!input) input = GetComponentInChildren<platform::ui::InputField>(true);
        input_ = platform::Handle<platform::ui::InputField>(input);
    }
    return input_.Get();
}

std::string SmartInputField::Text() {
    auto* input = Input();
    return input ? input->text() : std::string();
}

void SmartInputField::Awake() {
    if (BackgorundImage) BGOriginalColor = BackgorundImage->color;
    // The colour kept is the one of the image on the input's own object (see ClearErrorText).
    if (auto* input = Input())
        if (auto* image = input->GetComponent<platform::ui::Image>()) BGOriginalColor = image->color;
    // Must follow the colour being kept, because it paints the background with BGOriginalColor.
    ClearErrorText();
    for (ValidationRule* rule : GetComponents<ValidationRule>()) rules_.emplace_back(rule);
    if (auto* input = Input()) {
        // The input may outlive this component, so the listener holds a handle and checks it.
        platform::Handle<SmartInputField> self(this);
        input->onValueChanged.AddListener([self](const std::string&) {
            if (self && self->hasError) self->ClearErrorText();
        });
    }
}

bool SmartInputField::Validate() {
    for (const auto& rule : rules_) {
        if (!rule) continue;
        if (auto error = rule->IsValid(*this)) {
            SetErrorText(error->Error);
            return false;
        }
    }
    // A pass clears an error still shown: a field whose rule now holds (the other password
    // corrected) must not keep it on screen while the form submits.
    if (hasError) ClearErrorText();
    return true;
}

void SmartInputField::SetErrorText(const std::string& text) {
    hasError = true;
    if (BackgorundImage) BackgorundImage->color = ErrorColor;
    // A rule's text is the key of its message in the phrase table ("Unqiue": the field is empty).
    if (ErrorText) ErrorText->SetText(BidirectionalSupport::Fix(LocalizationManager::Phrase(text, text)));
}

void SmartInputField::ClearErrorText() {
    hasError = false;
    if (BackgorundImage) BackgorundImage->color = BGOriginalColor;
    if (ErrorText) ErrorText->SetText("");
}

void SmartInputField::Clear() {
    if (auto* input = Input()) input->SetText("");
    ClearErrorText();
}
