#include "app/accounts/AccountButtons.h"

#include "app/accounts/AccountPanel.h"
#include "app/accounts/AuthunticationMaster.h"
#include "platform/ui/Widgets.h"

using Velmoro::Engine::Authuntication::AuthunticationMaster;
using Velmoro::Engine::Authuntication::UserAccountPanel;

namespace {

// Without a button on the same object nothing is attached, and OnClick can still be called
// directly.
template <typename T> void ListenToOwnButton(T& component) {
    auto* button = component.template GetComponent<platform::ui::Button>();
    if (!button) return;
    platform::Handle<T> self(&component);
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

// A field that is not wired reads as empty text, which LoginBtn treats like a field left blank.
std::string TextOf(const platform::Handle<SmartInputField>& field) { return field ? field->Text() : std::string(); }

} // namespace

void LoginBtn::Awake() { ListenToOwnButton(*this); }

void LoginBtn::OnClick() {
    const std::string email = TextOf(EmailField);
    const std::string password = TextOf(PasswordField);
    if (email.empty() || password.empty() || requesting_) return;
    requesting_ = true;
    platform::Handle<LoginBtn> self(this);
    AuthunticationMaster::Instance()->Login(email, password, [self](UserPtr user) {
        if (self) self->requesting_ = false;
        if (!user || !self) return;
        self->OnLogin.Invoke();
        if (self) self->OnProcessComplete.Invoke();
    });
}

void RegisterBtn::Awake() {
    // A form wired in the scene wins; otherwise the one found among the parents is used.
    if (!Form) Form = platform::Handle<SmartForm>(GetComponentInParent<SmartForm>());
    ListenToOwnButton(*this);
}

void RegisterBtn::OnClick() {
    if (!Form || !Form->Validate() || isClicked) return;
    // Set before the call, so that a callback arriving during Register can clear it and is not
    // overwritten afterwards.
    isClicked = true;
    auto user = std::make_shared<User>();
    user->name = TextOf(NameField);
    user->email = TextOf(EmailField);
    user->phone = TextOf(PhoneField);
    user->country = TextOf(CountryField);
    platform::Handle<RegisterBtn> self(this);
    // The first callback announces the registration, the second lifts the block on presses, and
    // the third lifts it too and puts the address it receives into the e-mail field.
    AuthunticationMaster::Instance()->Register(
        user, TextOf(PasswordField),
        [self](UserPtr) {
            if (self) self->OnRegister.Invoke();
        },
        [self] {
            if (self) self->isClicked = false;
        },
        [self](const std::string& address) {
            if (!self) return;
            self->isClicked = false;
            if (self->EmailField)
                if (auto* input = self->EmailField->Input()) input->SetText(address);
        });
}

void LogoutBtn::Awake() { ListenToOwnButton(*this); }

void LogoutBtn::OnClick() {
    AuthunticationMaster::Instance()->Logout();
    if (auto* panel = platform::FindObjectOfType<UserAccountPanel>()) {
        panel->ClearForms();
        panel->Validate();
    }
}
