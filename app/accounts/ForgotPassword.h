#pragma once
// The forgot-password button and its dialog. The dialog sends the reset request for the typed
// address and closes with a message that the link is on its way (whether the address has an
// account is not told).
#include "app/foundation/dialogs/PopupDialog.h"
#include "platform/core/Routine.h"
#include "platform/ui/Widgets.h"

class ForgotPasswordPopupDialog : public PopupDialog {
public:
    platform::Handle<platform::ui::InputField> EmailInputField;

    static constexpr const char* TEMPLATE = "PopupDialog_ForgotPassword";
    static constexpr const char* SEND_LABEL = "ارسال";
    static constexpr const char* CLOSE_LABEL = "إغلاق";

    // Opens the dialog with `email` in its input (left empty for an empty text), focused.
    // None (logged) when the template cannot be made.
    static ForgotPasswordPopupDialog* ShowDialog(const std::string& email);

    void Send();
    bool IsSending() const { return sending_; }
    void OnDestroy() override;

    static void Describe(platform::TypeBuilder<ForgotPasswordPopupDialog>& t) {
        t.Inherit<PopupDialog>()
            .Field("EmailInputField", &ForgotPasswordPopupDialog::EmailInputField)
            .Method("Send", &ForgotPasswordPopupDialog::Send);
    }

protected:
    void CreationSetup() override;

private:
    platform::Routine SendRoutine(std::string email);
    bool sending_ = false;
};

class ForgotPasswordButton : public platform::Component {
public:
    // The login form's e-mail input; may be unset.
    platform::Handle<platform::ui::InputField> EmailInputField;
    void ShowDialog();
    static void Describe(platform::TypeBuilder<ForgotPasswordButton>& t) {
        t.Field("EmailInputField", &ForgotPasswordButton::EmailInputField)
            .Method("ShowDialog", &ForgotPasswordButton::ShowDialog);
    }
};
