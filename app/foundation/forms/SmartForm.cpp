/*
 * Collects the fields on enable and validates those still alive; a form with no fields counts as
 * valid.
 */
#include "app/foundation/forms/SmartForm.h"

void SmartForm::OnEnable() {
    inputs.clear();
    for (SmartInputField* field : GetComponentsInChildren<SmartInputField>()) inputs.emplace_back(field);
}

bool SmartForm::Validate() {
    bool valid = true;
    for (const auto& field : inputs)
        if (field && !field->Validate()) valid = false;
    return valid;
}
