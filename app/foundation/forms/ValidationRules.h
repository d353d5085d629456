#pragma once
// The form rules a scene puts on a field's object. Their error texts are shown as they stand.
#include "app/foundation/forms/SmartInputField.h"

// Passes when Min <= the text's length in characters <= Max.
class Rule_Length : public ValidationRule {
public:
    int Min = 0;
    int Max = 0;
    std::optional<ValidationError> IsValid(SmartInputField& field) override;
    static void Describe(platform::TypeBuilder<Rule_Length>& t) {
        t.Field("Min", &Rule_Length::Min).Field("Max", &Rule_Length::Max);
    }
};

// Passes when the text is not empty.
class Rule_Mandatory : public ValidationRule {
public:
    std::optional<ValidationError> IsValid(SmartInputField& field) override;
    static void Describe(platform::TypeBuilder<Rule_Mandatory>&) {}
};

// Passes when the text equals the other field's text exactly (a repeated password).
class Rule_MatchOtherField : public ValidationRule {
public:
    platform::Handle<SmartInputField> OtherField;
    std::optional<ValidationError> IsValid(SmartInputField& field) override;
    static void Describe(platform::TypeBuilder<Rule_MatchOtherField>& t) {
        t.Field("OtherField", &Rule_MatchOtherField::OtherField);
    }
};
