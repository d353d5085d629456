#pragma once
// What the account screens call: each account operation of the current-user store behind the busy
// overlay, with the error dialog on failure, and the contact record sent after a registration or a
// social sign-in. It keeps a small copy of the current user (its e-mail only) for the account panel.
#include "app/accounts/User.h"
#include "app/foundation/base/Singleton.h"

#include <functional>
#include <string>

namespace Velmoro::Engine::Authuntication {

class AuthunticationMaster : public Singleton<AuthunticationMaster> {
public:
    using UserAction = std::function<void(UserPtr)>;
    using Action = std::function<void()>;

    // The copy shown by the account panel: the current user's e-mail only.
    UserPtr CachedUser;

    bool IsCurrentUser();

    // At start-up: the copy of the stored user, and a clean logout when nobody is logged in.
    void Init();
    // Nothing when nobody is logged in. Else `action` gets the previous copy first (when there is
    // one), then the fresh one.
    void InitCurrentUserData(const UserAction& action);

    // Registration with the e-mail check first; a refused address opens the e-mail dialog, whose
    // suggestion (when there is one) goes to `fixEmail`.
    void Register(UserPtr user, const std::string& password, UserAction successAction, Action completeAction,
                  std::function<void(const std::string&)> fixEmail);
    // The registration itself: `user` carries the form's name, e-mail, phone and country.
    void RegisterLogic(UserPtr user, const std::string& password, UserAction successAction, Action completeAction);
    // `action` gets a user holding the typed e-mail, or nothing on failure (after the dialog opened).
    void Login(const std::string& email, const std::string& password, UserAction action);
    // The profile user with the social network's user id. The contact record goes out at once,
    // whatever the answer.
    void LoginFacebook(UserPtr user, const std::string& uuid, UserAction action, Action onFailed);
    // The second social network: nothing is settled for it yet, so it signs nobody in.
    void LoginTwitter(UserPtr user, const std::string& token, UserAction action);
    // Forgets the copy, signs out of the social network when it has a parent signed in, then logs out.
    void Logout();

    static constexpr const char* ERROR_DIALOG = "PopupDialog_Error";
    static constexpr const char* EMAIL_ERROR_DIALOG = "PopupDialog_Error_Email";
};

} // namespace Velmoro::Engine::Authuntication
