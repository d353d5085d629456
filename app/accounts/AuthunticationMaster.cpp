#include "app/accounts/AuthunticationMaster.h"

#include "app/accounts/APIMaster.h"
#include "app/accounts/EmailValidator.h"
#include "app/accounts/InternalAuthunticationMaster.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "platform/services/SocialSignIn.h"

#include <utility>
#include <vector>

namespace Velmoro::Engine::Authuntication {
namespace {

// Empty texts at the start add no separator, because it is written only once there is output: "",
// "a", "b" gives "a، b".
std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) {
        if (!out.empty()) out += "، ";
        out += text;
    }
    return out;
}

UserPtr WithEmailOnly(const std::string& email) {
    auto user = std::make_shared<User>();
    user->email = email;
    return user;
}

} // namespace

bool AuthunticationMaster::IsCurrentUser() { return InternalAuthunticationMaster::Instance()->IsLoggedIn(); }

void AuthunticationMaster::Init() {
    // A null action still refreshes CachedUser. The login state is asked again afterwards so that,
    // with nobody logged in, Logout also ends a social session left open without an account.
    InitCurrentUserData(nullptr);
    if (!IsCurrentUser()) Logout();
}

void AuthunticationMaster::InitCurrentUserData(const UserAction& action) {
    if (!IsCurrentUser()) return;
    // A caller sees two calls once a copy exists and one before that. The copy handed out first is
    // left unchanged, since the next line makes a new object.
    if (action && CachedUser) action(CachedUser);
    CachedUser = WithEmailOnly(InternalAuthunticationMaster::Instance()->Current_User().email);
    if (action) action(CachedUser);
}

void AuthunticationMaster::Register(UserPtr user, const std::string& password, UserAction successAction,
                                    Action completeAction, std::function<void(const std::string&)> fixEmail) {
    LoadingBar::Show();
    if (!user) user = std::make_shared<User>();
    platform::Handle<AuthunticationMaster> self(this);
    StartRoutine(
        EmailValidator::ValidateEmail(user->email, [self, user, password, successAction, completeAction, fixEmail](
                                                       bool valid, std::optional<std::string> suggestion) {
            if (!self) return;
            if (valid) {
                self->RegisterLogic(user, password, successAction, completeAction);
                return;
            }
            PopupDialog& dialog = PopupDialog::ShowDialog(user->email, EMAIL_ERROR_DIALOG);
            // The address is copied into the button's callback because the button is pressed after
            // this callback, and its suggestion, are gone.
            if (suggestion && !suggestion->empty())
                dialog.SetSecondButton(*suggestion, [fixEmail, address = *suggestion] {
                    if (fixEmail) fixEmail(address);
                });
            LoadingBar::Hide();
            if (completeAction) completeAction();
        }));
}

void AuthunticationMaster::RegisterLogic(UserPtr user, const std::string& password, UserAction successAction,
                                         Action completeAction) {
    LoadingBar::Show();
    if (!user) user = std::make_shared<User>();
    platform::Handle<AuthunticationMaster> self(this);
    InternalAuthunticationMaster::Instance()->Register(
        user->email, password,
        [self, user, successAction, completeAction] {
            // Logged in by now, so the record is signed with the token and carries the header.
            if (self) self->StartRoutine(APIMaster::Instance()->RegisterEmail(user, "email"));
            // Both actions run while the overlay is still up, and successAction comes first.
            // completeAction also runs on failure, so it suits work that must happen either way.
            if (successAction) successAction(user);
            if (completeAction) completeAction();
            LoadingBar::Hide();
        },
        [completeAction](const std::vector<std::string>& texts) {
            PopupDialog::ShowDialog(Joined(texts), ERROR_DIALOG);
            if (completeAction) completeAction();
            LoadingBar::Hide();
        });
}

void AuthunticationMaster::Login(const std::string& email, const std::string& password, UserAction action) {
    LoadingBar::Show();
    InternalAuthunticationMaster::Instance()->Login(
        email, password,
        [email, action] {
            if (action) action(WithEmailOnly(email));
            LoadingBar::Hide();
        },
        [action](const std::vector<std::string>& texts) {
            PopupDialog::ShowDialog(Joined(texts), ERROR_DIALOG);
            if (action) action(nullptr);
            LoadingBar::Hide();
        });
}

void AuthunticationMaster::LoginFacebook(UserPtr user, const std::string& uuid, UserAction action, Action onFailed) {
    if (!user) user = std::make_shared<User>();
    if (uuid.empty()) return;
    platform::Handle<AuthunticationMaster> self(this);
    InternalAuthunticationMaster::Instance()->RegisterFacebook(
        user, uuid,
        [self, user, action] {
            // The contact record belongs to the account just signed in: sent only now, signed
            // with its token (it sends nothing when the profile has no e-mail).
            if (self) self->StartRoutine(APIMaster::Instance()->RegisterEmail(user, "facebook"));
            if (action) action(user);
        },
        [onFailed](const std::vector<std::string>&) {
            if (onFailed) onFailed();
        });
}

void AuthunticationMaster::LoginTwitter(UserPtr, const std::string&, UserAction) {}

void AuthunticationMaster::Logout() {
    CachedUser.reset();
    auto& social = platform::services::SocialSignIn::Current();
    if (social.IsSignedIn()) social.LogOut();
    InternalAuthunticationMaster::Instance()->Logout();
}

} // namespace Velmoro::Engine::Authuntication
