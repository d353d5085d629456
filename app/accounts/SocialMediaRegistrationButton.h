#pragma once
// The social sign-in button: signs the parent in with the social network, reads their profile
// and hands it to the account facade; OnLoginSuccess is raised once the account server has
// accepted the sign-in. Which network is the scene's choice (SocialChannel).
#include "app/accounts/User.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Types.h"

#include <optional>
#include <string>

enum class SocialMedia { Facebook = 0, Twitter = 1, Google = 2 };

PLATFORM_ENUM_NAMES(SocialMedia, {"Facebook", SocialMedia::Facebook}, {"Twitter", SocialMedia::Twitter},
                    {"Google", SocialMedia::Google})

// The profile answer, read by member name; texts also accept numbers.
struct SocialProfileData {
    struct Location {
        std::string id;
        std::string name;
    };
    std::string email;
    std::string id;
    std::string name;
    Location location;

    // Nothing when the text is not a JSON object.
    static std::optional<SocialProfileData> Read(const std::string& text);
};

class SocialMediaRegistrationButton : public platform::Component {
public:
    SocialMedia SocialChannel = SocialMedia::Facebook;
    platform::Event<> OnLoginSuccess;

    // Starts the social client when nothing has yet, and listens to the button on its own object.
    void Start() override;
    void OnClick();

    // Only the profile and the e-mail: nothing of this app reads the parent's friends.
    static constexpr const char* kReadPermissions[] = {"public_profile", "email"};
    static constexpr const char* kProfileQuery = "/me?fields=email,name,location";

    static void Describe(platform::TypeBuilder<SocialMediaRegistrationButton>& t) {
        t.Field("SocialChannel", &SocialMediaRegistrationButton::SocialChannel)
            .Field("OnLoginSuccess", &SocialMediaRegistrationButton::OnLoginSuccess)
            .Method("OnClick", &SocialMediaRegistrationButton::OnClick);
    }

private:
    void SignInWithFacebook();
    void SignInWithTwitter();
};
