#pragma once
// The account screens' buttons: e-mail login, registration and logout. Each adds its OnClick to
// the press listeners of the button on its own object, and announces results through event lists
// that the scene wires (the first-run landing among them).
#include "app/foundation/forms/SmartForm.h"
#include "platform/core/Types.h"

class LoginBtn : public platform::Component {
public:
    platform::Handle<SmartInputField> EmailField;
    platform::Handle<SmartInputField> PasswordField;
    platform::Event<> OnLogin;
    platform::Event<> OnProcessComplete;

    void Awake() override;
    // Nothing when either text is empty or a login of this button still runs; else the facade's
    // login, whose failure it has shown.
    void OnClick();
    bool IsRequesting() const { return requesting_; }

    static void Describe(platform::TypeBuilder<LoginBtn>& t) {
        t.Field("EmailField", &LoginBtn::EmailField)
            .Field("PasswordField", &LoginBtn::PasswordField)
            .Field("OnLogin", &LoginBtn::OnLogin)
            .Field("OnProcessComplete", &LoginBtn::OnProcessComplete)
            .Method("OnClick", &LoginBtn::OnClick);
    }

private:
    bool requesting_ = false;
};

class RegisterBtn : public platform::Component {
public:
    platform::Handle<SmartForm> Form;
    platform::Handle<SmartInputField> EmailField;
    platform::Handle<SmartInputField> NameField;
    platform::Handle<SmartInputField> PhoneField;
    platform::Handle<SmartInputField> CountryField;
    platform::Handle<SmartInputField> PasswordField;
    platform::Event<> OnRegister;

    void Awake() override;
    // One registration at a time: a press while one runs is ignored until the facade reports
    // completion, after a success and after a failure alike.
    void OnClick();
    bool IsClicked() const { return isClicked; }

    static void Describe(platform::TypeBuilder<RegisterBtn>& t) {
        t.Field("Form", &RegisterBtn::Form)
            .Field("EmailField", &RegisterBtn::EmailField)
            .Field("NameField", &RegisterBtn::NameField)
            .Field("PhoneField", &RegisterBtn::PhoneField)
            .Field("CountryField", &RegisterBtn::CountryField)
            .Field("PasswordField", &RegisterBtn::PasswordField)
            .Field("OnRegister", &RegisterBtn::OnRegister)
            .Method("OnClick", &RegisterBtn::OnClick);
    }

private:
    bool isClicked = false;
};

class LogoutBtn : public platform::Component {
public:
    void Awake() override;
    // The facade's logout, then the account panel of the loaded scenes shows its login part.
    void OnClick();
    static void Describe(platform::TypeBuilder<LogoutBtn>& t) { t.Method("OnClick", &LogoutBtn::OnClick); }
};
