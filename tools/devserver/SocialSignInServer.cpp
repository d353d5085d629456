/*
 * Issues random bearer tokens at sign-in, answers profile queries that present one, and forgets
 * the token at sign-out. The constructor registers the handlers, which capture this object, so it
 * must outlive request handling on the server. Handlers and public methods share the members and
 * hold the one mutex for their whole run. A sign-in copies the current profile and the asked scope
 * into its session, so later profile changes reach only later sign-ins.
 */
#include "tools/devserver/SocialSignInServer.h"

#include <openssl/rand.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace devserver {

namespace {

// Each byte becomes two hex digits, high half first (0xA7 gives "a7"), so 24 bytes make 48
// characters. An empty result means the random source failed; sign-in answers that with 500 and
// stores no session.
std::string RandomToken() {
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return "";
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Compares whole comma-separated items, so "email" is not found in "user_email". Spaces count too:
// in "name, email" the second item is " email" and does not match.
bool Contains(const std::string& list, const std::string& item) {
    std::stringstream items(list);
    std::string one;
    while (std::getline(items, one, ','))
        if (one == item) return true;
    return false;
}

} // namespace

SocialSignInServer::SocialSignInServer(DevServer& server) { AddRoutes(server); }

void SocialSignInServer::SetProfile(const Profile& profile) {
    std::lock_guard lock(mutex_);
    profile_ = profile;
}

void SocialSignInServer::SetDeclining(bool declining) {
    std::lock_guard lock(mutex_);
    declining_ = declining;
}

size_t SocialSignInServer::LiveSessions() const {
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

std::vector<std::string> SocialSignInServer::Scopes() const {
    std::lock_guard lock(mutex_);
    return scopes_;
}

size_t SocialSignInServer::SignOuts() const {
    std::lock_guard lock(mutex_);
    return signOuts_;
}

// Takes no lock itself: the caller must already hold mutex_, which is not recursive. Use the
// outputs only when this returns true, since token is filled before the lookup can fail.
bool SocialSignInServer::SessionOf(const httplib::Request& req, Profile& out, std::string& scope,
                                   std::string& token) const {
    const std::string header = req.get_header_value("Authorization");
    static const std::string bearer = "Bearer ";
    // Searching backwards from position 0 can match only at the start, which makes this a
    // case-sensitive prefix test.
    if (header.rfind(bearer, 0) != 0) return false;
    token = header.substr(bearer.size());
    const auto found = sessions_.find(token);
    if (found == sessions_.end()) return false;
    out = found->second.profile;
    scope = found->second.scope;
    return true;
}

void SocialSignInServer::AddRoutes(DevServer& server) {
    server.Http().Post("/social/signin", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        const std::string scope = req.get_param_value("scope");
        // Recorded before the decline check, so Scopes() also lists the sign-ins that were
        // declined.
        scopes_.push_back(scope);
        // A refusal still has status 200; the client tells it from a success by the "error" key.
        if (declining_) return Answer(res, 200, {{"error", "access_denied"}});
        const std::string token = RandomToken();
        if (token.empty()) return Answer(res, 500, {{"error", "no token could be made"}});
        sessions_[token] = {profile_, scope};
        Answer(res, 200, {{"access_token", token}, {"user_id", profile_.id}});
    });
    server.Http().Get("/social/me", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        Profile profile;
        std::string scope, token;
        if (!SessionOf(req, profile, scope, token)) return Answer(res, 401, {{"error", "invalid token"}});
        const std::string fields = req.get_param_value("fields");
        nlohmann::json answer = {{"id", profile.id}};
        if (Contains(fields, "name")) answer["name"] = profile.name;
        // The e-mail only with the permission that grants it, and only when the parent has one.
        if (Contains(fields, "email") && Contains(scope, "email") && !profile.email.empty())
            answer["email"] = profile.email;
        // The place id is the profile id with "1" put before it: "10001" gives "110001".
        if (Contains(fields, "location") && !profile.location.empty())
            answer["location"] = {{"id", "1" + profile.id}, {"name", profile.location}};
        Answer(res, 200, answer);
    });
    server.Http().Post("/social/signout", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        Profile profile;
        std::string scope, token;
        if (!SessionOf(req, profile, scope, token)) return Answer(res, 401, {{"error", "invalid token"}});
        // Once erased, the same token gets 401, so repeating a sign-out does not raise signOuts_
        // again.
        sessions_.erase(token);
        ++signOuts_;
        Answer(res, 200, nlohmann::json::object());
    });
    server.Http().Post("/__control/social", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        // Parameters left out keep their old values, while one sent empty clears its field; an
        // empty email then drops out of /social/me. Any decline value other than "1" turns
        // declining off.
        if (req.has_param("decline")) declining_ = req.get_param_value("decline") == "1";
        if (req.has_param("id")) profile_.id = req.get_param_value("id");
        if (req.has_param("name")) profile_.name = req.get_param_value("name");
        if (req.has_param("email")) profile_.email = req.get_param_value("email");
        if (req.has_param("location")) profile_.location = req.get_param_value("location");
        Answer(res, 200, {{"declining", declining_}, {"id", profile_.id}});
    });
}

} // namespace devserver
