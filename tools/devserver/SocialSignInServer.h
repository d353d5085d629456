#pragma once
// The social network's stand-in on the devserver, for the desktop sign-in client
// (platform/services/SocialSignIn.h): a sign-in that a pretend parent accepts with a set profile
// (or declines), the profile query by bearer token, and the sign-out. Tokens are random, live in
// memory only and are never logged.
//
//   POST /social/signin   (form: scope)  -> {"access_token", "user_id"} or {"error": "access_denied"}
//   GET  /social/me       (fields=...; "Authorization: Bearer T")  -> the profile's asked fields; 401
//   POST /social/signout  ("Authorization: Bearer T")
//   POST /__control/social (form: decline=1|0, id, name, email, location) sets the pretend parent
#include "tools/devserver/DevServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

class SocialSignInServer {
public:
    struct Profile {
        std::string id = "10001";
        std::string name = "Demo Parent";
        std::string email = "demo.parent@example.org";
        std::string location = "Amman, Jordan";
    };

    // Adds the routes to `server`, which must not be started yet.
    explicit SocialSignInServer(DevServer& server);

    // Whom the next sign-ins sign in, and whether the parent declines instead.
    void SetProfile(const Profile& profile);
    void SetDeclining(bool declining);
    // Sessions signed in and not signed out.
    size_t LiveSessions() const;
    // The permissions each sign-in asked for, in order.
    std::vector<std::string> Scopes() const;
    size_t SignOuts() const;

private:
    void AddRoutes(DevServer& server);
    // The session's profile of the request's bearer token, when it is live.
    bool SessionOf(const httplib::Request& req, Profile& out, std::string& scope, std::string& token) const;

    struct Session {
        Profile profile;
        std::string scope;
    };
    mutable std::mutex mutex_;
    Profile profile_;
    bool declining_ = false;
    std::map<std::string, Session> sessions_;
    std::vector<std::string> scopes_;
    size_t signOuts_ = 0;
};

} // namespace devserver
