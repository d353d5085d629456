#pragma once
// The account of the parent logged in on this device. The server's token lives only in the
// platform's secure credential storage; the id, e-mail and name are plain preference values (a
// stored format shared with earlier installs), the active flag a VelmoroPrefs bool. Logged in means
// both the token and the id are stored.
#include "app/accounts/AccountSession.h"
#include "app/accounts/User.h"
#include "app/foundation/base/Singleton.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>
#include <vector>

class InternalAuthunticationMaster : public Singleton<InternalAuthunticationMaster>, public AccountSession {
public:
    static constexpr const char* USER_TOKEN_KEY = "user::token";
    static constexpr const char* USER_ID_KEY = "user::id";
    static constexpr const char* USER_EMAIL_KEY = "user::email";
    static constexpr const char* USER_NAME_KEY = "user::name";
    static constexpr const char* USER_AGE_KEY = "user::age";
    static constexpr const char* USER_IS_ACTIVE_KEY = "user::is_active";

    using SuccessAction = std::function<void()>;
    using FailureAction = std::function<void(const std::vector<std::string>&)>;

    // The cached user, rebuilt from the stored values when there is none.
    User& Current_User();
    // True when both the token and the id are stored; otherwise whatever half is stored is cleared.
    bool IsLoggedIn() override;
    std::string Token() override { return Current_User().token; }

    // Each starts its routine on the store and returns at once; either action may be empty.
    void Login(const std::string& email, const std::string& password, SuccessAction onSuccess, FailureAction onFailure);
    void Register(const std::string& email, const std::string& password, SuccessAction onSuccess,
                  FailureAction onFailure);
    // `user` is built from the social profile; `token` is the social network's user id.
    void RegisterFacebook(UserPtr user, const std::string& token, SuccessAction onSuccess, FailureAction onFailure);

    void Logout();
    void UpdateAge(int newAge);
    void SetActiveStatus(bool status);

private:
    platform::Routine LoginRoutine(std::string email, std::string password, SuccessAction onSuccess,
                                   FailureAction onFailure);
    platform::Routine RegisterRoutine(std::string email, std::string password, SuccessAction onSuccess,
                                      FailureAction onFailure);
    platform::Routine RegisterFacebookRoutine(UserPtr user, std::string token, SuccessAction onSuccess,
                                              FailureAction onFailure);
    void ProcessUser(const User& user, const SuccessAction& onSuccess);
    void ClearUserData();
    // The stored token; one left in the plain store by an older install moves to the secure one.
    static std::string StoredToken();

    UserPtr current_user;
};
