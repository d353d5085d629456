#pragma once
// The account page's parts: the panel that shows either its login-or-register part or its
// account-details part, the details labels, and the id label.
#include "app/foundation/text/ArabicText.h"
#include "platform/core/Types.h"

#include <string>

namespace Velmoro::Engine::Authuntication {

class UserAccountPanel : public platform::Component {
public:
    platform::Handle<platform::Object> LoginResiterGO;
    platform::Handle<platform::Object> UserDetailsGO;

    void Awake() override;
    void OnEnable() override { Validate(); }
    // Logged in: the details part; logged out: the login-or-register part.
    void Validate();
    // After a logout: every field of the login and register forms empty, no error shown, so the
    // next parent finds nothing of the last one.
    void ClearForms();

    static void Describe(platform::TypeBuilder<UserAccountPanel>& t) {
        t.Field("LoginResiterGO", &UserAccountPanel::LoginResiterGO)
            .Field("UserDetailsGO", &UserAccountPanel::UserDetailsGO)
            .Method("Validate", &UserAccountPanel::Validate)
            .Method("ClearForms", &UserAccountPanel::ClearForms);
    }
};

} // namespace Velmoro::Engine::Authuntication

// The logged-in parent's name (its line hidden when there is none) and e-mail.
class UserDetails : public platform::Component {
public:
    platform::Handle<ArabicText> Name;
    platform::Handle<ArabicText> Email;
    platform::Handle<ArabicText> Phone;
    platform::Handle<ArabicText> Country;

    void OnEnable() override;

    static void Describe(platform::TypeBuilder<UserDetails>& t) {
        t.Field("Name", &UserDetails::Name)
            .Field("Email", &UserDetails::Email)
            .Field("Phone", &UserDetails::Phone)
            .Field("Country", &UserDetails::Country);
    }
};

// The account id, with " - " and the e-mail when one is stored; logged out, the scene's text.
// Read again each time it shows, so another parent signed in since finds their own.
class EmailID : public platform::Component {
public:
    void Awake() override;
    void OnEnable() override;
    static void Describe(platform::TypeBuilder<EmailID>&) {}

private:
    std::string sceneText_;
};
