#include "app/accounts/AccountsTypes.h"

#include "app/accounts/APIMaster.h"
#include "app/accounts/AccountButtons.h"
#include "app/accounts/AccountPanel.h"
#include "app/accounts/AuthunticationMaster.h"
#include "app/accounts/EmailValidator.h"
#include "app/accounts/ForgotPassword.h"
#include "app/accounts/InternalAuthunticationMaster.h"
#include "app/accounts/SocialMediaRegistrationButton.h"
#include "platform/core/Types.h"

namespace app::accounts {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<APIMaster>("APIMaster");
    registry.Register<LoginBtn>("LoginBtn");
    registry.Register<RegisterBtn>("RegisterBtn");
    registry.Register<LogoutBtn>("LogoutBtn");
    registry.Register<Velmoro::Engine::Authuntication::UserAccountPanel>(
        "Velmoro::Engine::Authuntication::UserAccountPanel");
    registry.Register<UserDetails>("UserDetails");
    registry.Register<EmailID>("EmailID");
    registry.Register<Velmoro::Engine::Authuntication::AuthunticationMaster>(
        "Velmoro::Engine::Authuntication::AuthunticationMaster");
    registry.Register<EmailValidator>("EmailValidator");
    registry.Register<ForgotPasswordPopupDialog>("ForgotPasswordPopupDialog");
    registry.Register<ForgotPasswordButton>("ForgotPasswordButton");
    registry.Register<InternalAuthunticationMaster>("InternalAuthunticationMaster");
    registry.Register<SocialMediaRegistrationButton>("SocialMediaRegistrationButton");
}

} // namespace app::accounts
