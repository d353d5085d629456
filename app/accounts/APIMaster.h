#pragma once
// The app's only client of the account server. Each operation builds one signed request of the
// account API and returns it as a routine: nothing goes out until the routine runs. The routines
// that read a user yield it (a UserPtr, empty for "no user") for a RoutineWithResult<UserPtr> of the
// caller; the contact record and the password-reset request yield nothing and read no answer.
//
// The server's origin and the signing string are settings ("accountServerBaseUrl",
// "requestSigningString"); the signing string is a secret shared with the server, so it has no
// built-in value and never reaches a log.
#include "app/accounts/User.h"
#include "app/foundation/base/Singleton.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::net {
class WebRequest;
}

class APIMaster : public Singleton<APIMaster> {
public:
    static constexpr const char* APIBaseVersion = "/api/";
    static constexpr const char* API_AUTHORIZATION_KEY = "DUVIDARADER";

    // The "user" object of an answer, every member read as text.
    struct UserJson {
        std::string email;
        std::string full_name;
        std::string date_of_birth;
        std::string age;
        std::string gender;
        std::string token;
        std::string id;
        std::string status;

        // False when `json` is not an object or a member is neither text, a number nor null.
        static bool FromJson(std::string_view json, UserJson& out);
        UserPtr Convert() const;
    };

    // The account server's origin, without a trailing "/".
    static std::string APIBaseURL();

    // The request signature of a signed path ("/api/..."): 40 lowercase hexadecimal digits.
    static std::string GenerateSecret(const std::string& uri);

    platform::Routine CreateUser(std::string email, std::string password);
    // `uuid` is the social network's user id; `email` may be empty.
    platform::Routine CreateUserFacebook(std::string email, std::string uuid);
    platform::Routine LoginUser(std::string email, std::string password);
    // Reads the account of `user.id` with the current user's token.
    platform::Routine GetUserData(User user);
    // The contact record of `user`; `provider` is "email" or "facebook". Sends nothing when the user
    // has no e-mail.
    platform::Routine RegisterEmail(UserPtr user, std::string provider);
    static platform::Routine SendForgetPasswordEmail(std::string email);

    // The URL as it may appear in a log: the values of "token" and "secret" are masked.
    static std::string LogSafeUrl(const std::string& url);

private:
    static std::string Hash(const std::string& input);
    static std::string SigningString();
    // Builds, sends and reads a request that yields a user.
    platform::Routine SendForUser(std::function<std::shared_ptr<platform::net::WebRequest>()> build);
    // _ProcessSession: reads a finished request and yields the user of a successful answer.
    platform::Routine ProcessSession(std::shared_ptr<platform::net::WebRequest> request);
};
