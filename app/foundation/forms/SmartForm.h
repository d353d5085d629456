#pragma once
// A form: validates every field under it, all of them even after a failure, so that each field
// shows its own first error at once.
#include "app/foundation/forms/SmartInputField.h"

class SmartForm : public platform::Component {
public:
    // The fields among the active children, collected each time the form is enabled.
    std::vector<platform::Handle<SmartInputField>> inputs;

    void OnEnable() override;
    bool Validate();

    static void Describe(platform::TypeBuilder<SmartForm>& t) { t.Method("Validate", &SmartForm::Validate); }
};
