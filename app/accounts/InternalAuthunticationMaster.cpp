#include "app/accounts/InternalAuthunticationMaster.h"

#include "app/accounts/APIMaster.h"
#include "app/foundation/analytics/AnalyticsEvent.h"
#include "app/foundation/analytics/AnalyticsMaster.h"
#include "app/foundation/base/RoutineWithResult.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "platform/core/Log.h"
#include "platform/storage/Credentials.h"
#include "platform/storage/PreferenceStore.h"

#include <utility>

using platform::storage::Credentials;
using platform::storage::Preferences;

namespace {

const char* const kLoginFailed = "خطأ في البريد المستخدم او كلمة المرور";
const char* const kRegisterFailed = "عفو لا يمكنك استخدام البريد او كلمة المرور للتسجيل!";

void Fail(const InternalAuthunticationMaster::FailureAction& onFailure, const char* text) {
    if (onFailure) onFailure({text});
}

} // namespace

AccountSession& AccountSession::Current() { return *InternalAuthunticationMaster::Instance(); }

std::string InternalAuthunticationMaster::StoredToken() {
    if (Preferences::HasKey(USER_TOKEN_KEY)) {
        // A non-empty plain token replaces the secure one; an empty one is just deleted, so it
        // cannot overwrite the secure token with nothing. The copy is written before the plain
        // value is deleted, and later calls skip this block.
        const std::string plain = Preferences::GetString(USER_TOKEN_KEY);
        if (!plain.empty()) Credentials::Set(USER_TOKEN_KEY, plain);
        Preferences::DeleteKey(USER_TOKEN_KEY);
    }
    return Credentials::Get(USER_TOKEN_KEY);
}

bool InternalAuthunticationMaster::IsLoggedIn() {
    if (!StoredToken().empty() && Preferences::HasKey(USER_ID_KEY)) return true;
    // A half-stored account never survives the test.
    ClearUserData();
    return false;
}

User& InternalAuthunticationMaster::Current_User() {
    if (!current_user) {
        auto user = std::make_shared<User>();
        if (IsLoggedIn()) {
            user->token = StoredToken();
            user->id = Preferences::GetString(USER_ID_KEY);
            user->email = Preferences::GetString(USER_EMAIL_KEY);
            user->name = Preferences::GetString(USER_NAME_KEY);
            user->isActive = VelmoroPrefs::GetBool(USER_IS_ACTIVE_KEY);
        } else {
            // Logged out, the user is blank but active. It is cached too, so a later login must
            // reset the cache, as ProcessUser does.
            user->isActive = true;
        }
        current_user = std::move(user);
    }
    return *current_user;
}

void InternalAuthunticationMaster::Login(const std::string& email, const std::string& password, SuccessAction onSuccess,
                                         FailureAction onFailure) {
    StartRoutine(LoginRoutine(email, password, std::move(onSuccess), std::move(onFailure)));
}

void InternalAuthunticationMaster::Register(const std::string& email, const std::string& password,
                                            SuccessAction onSuccess, FailureAction onFailure) {
    StartRoutine(RegisterRoutine(email, password, std::move(onSuccess), std::move(onFailure)));
}

void InternalAuthunticationMaster::RegisterFacebook(UserPtr user, const std::string& token, SuccessAction onSuccess,
                                                    FailureAction onFailure) {
    StartRoutine(RegisterFacebookRoutine(std::move(user), token, std::move(onSuccess), std::move(onFailure)));
}

platform::Routine InternalAuthunticationMaster::LoginRoutine(std::string email, std::string password,
                                                             SuccessAction onSuccess, FailureAction onFailure) {
    RoutineWithResult<UserPtr> answer(*this, APIMaster::Instance()->LoginUser(email, password));
    co_yield answer.Routine();
    const UserPtr user = answer.result;
    // An answer without a token would log nobody in: it is a failed login, not a success.
    if (!user || user->token.empty()) {
        platform::Log::Warning("_Login Failed ----- User == null");
        Fail(onFailure, kLoginFailed);
        co_return;
    }
    AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("Login").Add("new_user", false));
    ProcessUser(*user, onSuccess);
}

platform::Routine InternalAuthunticationMaster::RegisterRoutine(std::string email, std::string password,
                                                                SuccessAction onSuccess, FailureAction onFailure) {
    RoutineWithResult<UserPtr> answer(*this, APIMaster::Instance()->CreateUser(email, password));
    co_yield answer.Routine();
    const UserPtr user = answer.result;
    // An answer without a token logs nobody in: the registration fails as a login does, rather
    // than end the first run as if the parent were signed in.
    if (!user || user->token.empty()) {
        platform::Log::Warning("_Register Failed ----- User == null");
        Fail(onFailure, kRegisterFailed);
        co_return;
    }
    AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("Register"));
    AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("Login").Add("new_user", true));
    ProcessUser(*user, onSuccess);
}

platform::Routine InternalAuthunticationMaster::RegisterFacebookRoutine(UserPtr user, std::string token,
                                                                        SuccessAction onSuccess,
                                                                        FailureAction onFailure) {
    if (!user) user = std::make_shared<User>();
    RoutineWithResult<UserPtr> answer(*this, APIMaster::Instance()->CreateUserFacebook(user->email, token));
    co_yield answer.Routine();
    const UserPtr accepted = answer.result;
    // Stricter than RegisterRoutine: a missing token is a failure here, as in LoginRoutine,
    // because without one ProcessUser would leave nobody logged in.
    if (!accepted || accepted->token.empty()) {
        platform::Log::Warning("_Register Failed ----- User == null");
        Fail(onFailure, kRegisterFailed);
        co_return;
    }
    // The server's id, token and e-mail win; the profile's name and country stay.
    user->Override(*accepted);
    AnalyticsMaster::Instance()->TrackEvent(AnalyticsEvent("Login").Add("provider", "facebook"));
    ProcessUser(*user, onSuccess);
}

// Everything old goes first, so the previous account's values cannot mix with the new ones:
// without a new token, the old token is gone rather than paired with the new id. `user` must not
// be the cached object itself, since the cache is reset before its fields are read.
void InternalAuthunticationMaster::ProcessUser(const User& user, const SuccessAction& onSuccess) {
    ClearUserData();
    current_user.reset();
    if (!user.token.empty()) Credentials::Set(USER_TOKEN_KEY, user.token);
    Preferences::SetString(USER_ID_KEY, user.id);
    Preferences::SetString(USER_EMAIL_KEY, user.email);
    Preferences::SetString(USER_NAME_KEY, user.name);
    VelmoroPrefs::SetBool(USER_IS_ACTIVE_KEY, user.isActive);
    // Rebuilds the cache before onSuccess, which may ask for the current user. For a registration
    // answered without a token, this call finds a half-stored account, clears the values just
    // written and caches a blank user; onSuccess still runs.
    Current_User();
    if (onSuccess) onSuccess();
}

void InternalAuthunticationMaster::ClearUserData() {
    Preferences::DeleteKey(USER_ID_KEY);
    Credentials::Remove(USER_TOKEN_KEY);
    // An old plain token must go as well, or the next StoredToken call would move it to the secure
    // store and bring it back.
    Preferences::DeleteKey(USER_TOKEN_KEY);
    Preferences::DeleteKey(USER_EMAIL_KEY);
    Preferences::DeleteKey(USER_NAME_KEY);
    Preferences::DeleteKey(VelmoroPrefs::BoolKey(USER_IS_ACTIVE_KEY));
}

void InternalAuthunticationMaster::Logout() {
    // The age is deleted only here, so it survives a new login that is not preceded by a logout.
    Preferences::DeleteKey(USER_AGE_KEY);
    ClearUserData();
    current_user.reset();
}

void InternalAuthunticationMaster::UpdateAge(int newAge) {
    Preferences::SetInt(USER_AGE_KEY, newAge);
    Current_User().age = newAge;
}

void InternalAuthunticationMaster::SetActiveStatus(bool status) {
    // Storage is written first, then the cache gets the same value, because a filled cache is not
    // read from storage again.
    VelmoroPrefs::SetBool(USER_IS_ACTIVE_KEY, status);
    Current_User().isActive = status;
}
