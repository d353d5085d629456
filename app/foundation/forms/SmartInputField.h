#pragma once
// One field of a form: checks itself with the ValidationRule components on its object, in
// component order, and shows only the first error it finds (tinted background, error label).
// Typing into a field that shows an error clears the error display; it does not check again.
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"

#include <optional>
#include <string>
#include <vector>

class SmartInputField;

struct ValidationError {
    std::string Error;
};

// A check on one field; the scene puts the rules it wants on the field's object.
class ValidationRule : public platform::Component {
public:
    virtual std::optional<ValidationError> IsValid(SmartInputField& field) = 0;
};

class SmartInputField : public platform::Component {
public:
    platform::Handle<platform::ui::Label> ErrorText;
    platform::Handle<platform::ui::Image> BackgorundImage;
    platform::Color BGOriginalColor = platform::Color::White();

    // The colour a field with an error is tinted with.
    static constexpr platform::Color ErrorColor{1, 0.5f, 0.5f, 1};

    void Awake() override;

    // The text input on this object, else the first among the children; looked up once.
    platform::ui::InputField* Input();
    // The typed text, empty without an input.
    std::string Text();

    bool HasError() const { return hasError; }
    bool Validate();
    void SetErrorText(const std::string& text);
    void ClearErrorText();
    void Clear();
    void SetLabel(const std::string&) {}

    const std::vector<platform::Handle<ValidationRule>>& ValidationRules() const { return rules_; }

    static void Describe(platform::TypeBuilder<SmartInputField>& t) {
        t.Field("ErrorText", &SmartInputField::ErrorText)
            .Field("BackgorundImage", &SmartInputField::BackgorundImage)
            .Method("Validate", &SmartInputField::Validate)
            .Method("ClearErrorText", &SmartInputField::ClearErrorText)
            .Method("Clear", &SmartInputField::Clear)
            .Method("SetErrorText", &SmartInputField::SetErrorText)
            .Method("SetLabel", &SmartInputField::SetLabel);
    }

private:
    bool hasError = false;
    bool inputLooked_ = false;
    platform::Handle<platform::ui::InputField> input_;
    std::vector<platform::Handle<ValidationRule>> rules_;
};
