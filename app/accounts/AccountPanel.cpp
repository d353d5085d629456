#include "app/accounts/AccountPanel.h"

#include "app/accounts/AuthunticationMaster.h"
#include "app/accounts/InternalAuthunticationMaster.h"
#include "app/foundation/forms/SmartInputField.h"
#include "platform/services/SocialClient.h"
#include "platform/ui/Label.h"

namespace Velmoro::Engine::Authuntication {

void UserAccountPanel::Awake() {
    auto& social = platform::services::SocialClient::Current();
    if (!social.IsInitialized()) social.Init([] {});
    AuthunticationMaster::Instance()->Init();
}

void UserAccountPanel::Validate() {
    const bool loggedIn = AuthunticationMaster::Instance()->IsCurrentUser();
    if (LoginResiterGO) LoginResiterGO->SetActive(!loggedIn);
    if (UserDetailsGO) UserDetailsGO->SetActive(loggedIn);
}

void UserAccountPanel::ClearForms() {
    if (platform::Object* forms = LoginResiterGO.Get())
        for (SmartInputField* field : forms->GetComponentsInChildren<SmartInputField>(true)) field->Clear();
}

} // namespace Velmoro::Engine::Authuntication

using Velmoro::Engine::Authuntication::AuthunticationMaster;

void UserDetails::OnEnable() {
    platform::Handle<UserDetails> self(this);
    // The callback may run twice within this call, with the earlier copy and then the fresh one,
    // so it only overwrites text. It does not run at all when nobody is logged in.
    AuthunticationMaster::Instance()->InitCurrentUserData([self](UserPtr user) {
        if (!self || !user) return;
        if (self->Name) {
            if (platform::Object* line = self->Name->gameObject().parent()) line->SetActive(!user->name.empty());
            if (!user->name.empty()) self->Name->SetText(user->name);
        }
        if (self->Email) self->Email->SetText(user->email);
    });
}

void EmailID::Awake() {
    if (auto* label = GetComponent<platform::ui::Label>()) sceneText_ = label->text();
}

void EmailID::OnEnable() {
    auto* label = GetComponent<platform::ui::Label>();
    if (!label) return;
    auto* store = InternalAuthunticationMaster::Instance();
    if (!store->IsLoggedIn()) {
        label->SetText(sceneText_);
        return;
    }
    const User& user = store->Current_User();
    std::string text = user.id;
    if (!user.email.empty()) text += " - " + user.email;
    label->SetText(text);
}
