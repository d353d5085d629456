#include "app/accounts/ForgotPassword.h"

#include "app/accounts/APIMaster.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/dialogs/Toast.h"
#include "app/foundation/text/LocalizationManager.h"
#include "platform/core/Log.h"

ForgotPasswordPopupDialog* ForgotPasswordPopupDialog::ShowDialog(const std::string& email) {
    platform::Object* instance = CreateFromTemplate(TEMPLATE);
    if (!instance) return nullptr;
    auto* dialog = instance->GetComponent<ForgotPasswordPopupDialog>();
    if (!dialog) {
        platform::Log::Error(std::string("The template '") + TEMPLATE + "' holds no forgot-password dialog");
        platform::Object::Destroy(instance);
        return nullptr;
    }
    dialog->SetText("");
    if (dialog->EmailInputField) {
        if (!email.empty()) dialog->EmailInputField->SetText(email);
        dialog->EmailInputField->ActivateInputField();
    }
    return dialog;
}

void ForgotPasswordPopupDialog::CreationSetup() {
    platform::Handle<ForgotPasswordPopupDialog> self(this);
    auto close = [self] {
        if (self) self->Close();
    };
    if (CloseBtn) CloseBtn->onClick.AddListener(close);
    if (RightBtn) RightBtn->onClick.AddListener(close);
    // The send button does not close by itself: the dialog closes once the request has ended.
    SetFirstButton(LocalizationManager::Phrase("Send", SEND_LABEL), [self] {
        if (self) self->Send();
    });
    SetSecondButton(LocalizationManager::Phrase("Close", CLOSE_LABEL), nullptr);
}

void ForgotPasswordPopupDialog::Send() {
    const std::string email = EmailInputField ? EmailInputField->text() : std::string();
    StartRoutine(SendRoutine(email));
}

platform::Routine ForgotPasswordPopupDialog::SendRoutine(std::string email) {
    sending_ = true;
    LoadingBar::Show();
    co_yield APIMaster::SendForgetPasswordEmail(email);
    sending_ = false;
    LoadingBar::Hide();
    // The server does not say whether the address has an account, and neither does the message.
    Toast::Show("PasswordResetSent", "If an account has this e-mail, a link to set a new password is on its way");
    Close();
}

void ForgotPasswordPopupDialog::OnDestroy() {
    // Closed (by the back key, say) before the request ended: the routine stops with the dialog,
    // so the overlay it showed is taken down here.
    if (sending_) {
        sending_ = false;
        LoadingBar::Hide();
    }
}

void ForgotPasswordButton::ShowDialog() {
    ForgotPasswordPopupDialog::ShowDialog(EmailInputField ? EmailInputField->text() : std::string());
}
