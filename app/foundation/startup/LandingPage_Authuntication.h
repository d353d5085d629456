#pragma once
// The first-run screen's handlers: however the new user leaves (login, registration, social
// sign-in or skip), the journey is done and the home scene opens.
#include "platform/core/Types.h"

class LandingPage_Authuntication : public platform::Component {
public:
    void OnRegister();
    void OnLogin();
    void OnSocialMediaLogin();
    void Skip();

    static void Describe(platform::TypeBuilder<LandingPage_Authuntication>& t) {
        t.Method("OnRegister", &LandingPage_Authuntication::OnRegister)
            .Method("OnLogin", &LandingPage_Authuntication::OnLogin)
            .Method("OnSocialMediaLogin", &LandingPage_Authuntication::OnSocialMediaLogin)
            .Method("Skip", &LandingPage_Authuntication::Skip);
    }
};
