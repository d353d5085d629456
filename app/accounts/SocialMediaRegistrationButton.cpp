#include "app/accounts/SocialMediaRegistrationButton.h"

#include "app/accounts/AuthunticationMaster.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/services/SocialClient.h"
#include "platform/services/SocialSignIn.h"
#include "platform/ui/Widgets.h"

#include <nlohmann/json.hpp>

#include <vector>

using Velmoro::Engine::Authuntication::AuthunticationMaster;
namespace services = platform::services;

namespace {

// Text and numbers both end as text: "42" and 42 give "42", 1.5 gives "1.5". A member that is
// absent, null or of another type gives an empty text, so callers test for empty, not for
// presence.
std::string TextMember(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number_integer()) return std::to_string(found->get<long long>());
    if (found->is_number()) return found->dump();
    return {};
}

void LogSecondNetworkError(const services::SecondNetworkError& error) {
    platform::Log::Warning("code=" + std::to_string(error.code) + " msg=" + error.message);
}

} // namespace

std::optional<SocialProfileData> SocialProfileData::Read(const std::string& text) {
    const nlohmann::json answer = platform::ParseJson(text);
    if (!answer.is_object()) return std::nullopt;
    SocialProfileData profile;
    profile.email = TextMember(answer, "email");
    profile.id = TextMember(answer, "id");
    profile.name = TextMember(answer, "name");
    if (const auto location = answer.find("location"); location != answer.end() && location->is_object()) {
        profile.location.id = TextMember(*location, "id");
        profile.location.name = TextMember(*location, "name");
    }
    return profile;
}

void SocialMediaRegistrationButton::Start() {
    auto& social = services::SocialClient::Current();
    if (!social.IsInitialized()) social.Init([] {});
    auto* button = GetComponent<platform::ui::Button>();
    if (!button) return;
    platform::Handle<SocialMediaRegistrationButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void SocialMediaRegistrationButton::OnClick() {
    switch (SocialChannel) {
    case SocialMedia::Facebook: SignInWithFacebook(); break;
    case SocialMedia::Twitter: SignInWithTwitter(); break;
    case SocialMedia::Google: break;
    }
}

void SocialMediaRegistrationButton::SignInWithFacebook() {
    platform::Handle<SocialMediaRegistrationButton> self(this);
    const std::vector<std::string> permissions(std::begin(kReadPermissions), std::end(kReadPermissions));
    services::SocialSignIn::Current().LogInWithReadPermissions(
        permissions, [self](const services::SocialSignInResult&) {
            auto& signIn = services::SocialSignIn::Current();
            // The result passed in is not used. The sign-in state is asked instead, so any attempt
            // that leaves nobody signed in ends here, before the overlay is up.
            if (!signIn.IsSignedIn()) {
                platform::Log::Info("User cancelled login");
                return;
            }
            LoadingBar::Show();
            signIn.Get(kProfileQuery, [self](const services::SocialAnswer& answer) {
                const std::optional<SocialProfileData> profile =
                    answer.ok ? SocialProfileData::Read(answer.text) : std::nullopt;
                // Without the network's id the account server cannot be asked: a failure, told now, so
                // the overlay does not stay up.
                if (!profile || profile->id.empty()) {
                    platform::Log::Warning("The social profile could not be read" +
                                           (answer.ok ? std::string() : ": " + answer.error));
                    LoadingBar::Hide();
                    return;
                }
                // The e-mail may be empty here, but the id is not, and LoginFacebook needs it: for
                // an empty id it calls neither action and the overlay would stay.
                auto user = std::make_shared<User>();
                user->name = profile->name;
                user->email = profile->email;
                user->country = profile->location.name;
                AuthunticationMaster::Instance()->LoginFacebook(
                    user, profile->id,
                    [self](UserPtr) {
                        // Done outside the handle's test, so the overlay comes down even when the
                        // button was destroyed while waiting.
                        LoadingBar::Hide();
                        if (self) self->OnLoginSuccess.Invoke();
                    },
                    [] { LoadingBar::Hide(); });
            });
        });
}

void SocialMediaRegistrationButton::SignInWithTwitter() {
    // Captures nothing, so it does not depend on the button still existing. It runs at once when
    // the network already has a user name, or else as the callback given to LogIn.
    auto withUser = [] {
        auto& network = services::SecondSocialSignIn::Current();
        network.RequestEmail(
            [](const std::string& email) {
                auto user = std::make_shared<User>();
                user->name = services::SecondSocialSignIn::Current().CurrentUserName();
                user->email = email;
                AuthunticationMaster::Instance()->LoginTwitter(user, std::string(), nullptr);
            },
            LogSecondNetworkError);
    };
    auto& network = services::SecondSocialSignIn::Current();
    if (!network.CurrentUserName().empty()) withUser();
    else network.LogIn(withUser, LogSecondNetworkError);
}
