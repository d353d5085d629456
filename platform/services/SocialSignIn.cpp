/*
 * Signs in, reads profile data and signs out through HTTP endpoints under one configured origin,
 * with a cap on the size of each answer. The token lives in a State shared with the sign-in
 * callback: a sign-in clears it, a matching answer fills it, and Get and LogOut send it as a
 * bearer header. A generation counter in the same State decides whether a sign-in answer still
 * counts. The second network has no session here, so its sign-in calls only report a failure.
 */
#include "platform/services/SocialSignIn.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"

#include <nlohmann/json.hpp>

namespace platform::services {

namespace {

// Each interface type T gets its own static slot, so replacing one network's client leaves the
// other's alone.
template <typename T> std::shared_ptr<T>& SlotOf() {
    static std::shared_ptr<T> slot;
    return slot;
}

// The sign-in endpoints' origin without a trailing "/"; empty (with one warning a run) when unset.
std::string Origin() {
    std::string origin = Settings::GetString("socialSignInOrigin");
    while (!origin.empty() && origin.back() == '/') origin.pop_back();
    static bool warned = false;
    if (origin.empty() && !warned) {
        warned = true;
        Log::Warning("Social sign-in is off: the setting socialSignInOrigin is empty");
    }
    return origin;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) out += (out.empty() ? "" : ",") + text;
    return out;
}

std::shared_ptr<net::WebRequest> Capped(std::shared_ptr<net::WebRequest> request) {
    request->SetMaxBytes(DesktopSocialSignIn::kMaxAnswerBytes);
    return request;
}

} // namespace

SocialSignIn& SocialSignIn::Current() {
    auto& slot = SlotOf<SocialSignIn>();
    if (!slot) slot = std::make_shared<DesktopSocialSignIn>();
    return *slot;
}

void SocialSignIn::Use(std::shared_ptr<SocialSignIn> client) { SlotOf<SocialSignIn>() = std::move(client); }

void DesktopSocialSignIn::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                   ResultCallback onResult) {
    // A new sign-in replaces the session, whatever it answers.
    state_->token.clear();
    // Each sign-in takes a new number. If this one is 1 and LogOut raises the counter to 2 before
    // the answer arrives, 1 != 2 and the late token is not stored.
    const unsigned generation = ++state_->generation;
    const std::string origin = Origin();
    if (origin.empty()) {
        if (onResult) onResult({false, "no sign-in endpoint is set"});
        return;
    }
    auto request = Capped(net::WebRequest::Post(origin + "/social/signin", {{"scope", Joined(permissions)}}));
    // The callback holds the State itself rather than the client, so the state it reads and writes
    // outlives a client that was replaced meanwhile.
    request->OnDone([state = state_, generation, onResult](net::WebRequest& done) {
        SocialSignInResult result;
        if (generation != state->generation) {
            result.error = "a newer sign-in or a sign-out came first";
        } else if (!done.Succeeded()) {
            result.error = "the sign-in was not answered: " + done.Error();
        } else {
            const nlohmann::json answer = ParseJson(done.Text());
            // value() throws on JSON that is not an object, so both branches check this first.
            const bool isObject = answer.is_object();
            if (isObject && answer.value("error", std::string()) == "access_denied") {
                // A refusal leaves error empty, so it reaches the caller without a warning in the
                // log.
                result.cancelled = true;
            } else if (isObject && answer.contains("access_token") && answer["access_token"].is_string() &&
                       !answer["access_token"].get<std::string>().empty()) {
                state->token = answer["access_token"].get<std::string>();
            } else {
                result.error = "the sign-in answer carries no access token";
            }
        }
        if (!result.error.empty()) Log::Warning("Social sign-in failed: " + result.error);
        if (onResult) onResult(result);
    });
    request->Send();
}

void DesktopSocialSignIn::Get(const std::string& path, AnswerCallback onAnswer) {
    const std::string origin = IsSignedIn() ? Origin() : std::string();
    if (origin.empty()) {
        if (onAnswer) onAnswer({false, {}, "nobody is signed in"});
        return;
    }
    auto request = Capped(net::WebRequest::Get(origin + "/social" + path));
    request->SetHeader("Authorization", "Bearer " + state_->token);
    request->OnDone([onAnswer](net::WebRequest& done) {
        SocialAnswer answer;
        if (done.Succeeded()) {
            answer.ok = true;
            answer.text = done.Text();
        } else {
            // The status code stands in when the request has no error text, for instance "status
            // 404".
            answer.error = done.Error().empty() ? "status " + std::to_string(done.StatusCode()) : done.Error();
        }
        if (onAnswer) onAnswer(answer);
    });
    request->Send();
}

void DesktopSocialSignIn::LogOut() {
    // Raised even without a token, so that a sign-in still waiting for its answer becomes stale
    // too.
    ++state_->generation;
    if (state_->token.empty()) return;
    const std::string token = std::move(state_->token);
    // A moved-from string has an unspecified value; clearing it makes IsSignedIn() false for
    // certain.
    state_->token.clear();
    const std::string origin = Origin();
    if (origin.empty()) return;
    // The session ends here at once; telling the network is fire-and-forget.
    auto request = Capped(net::WebRequest::Post(origin + "/social/signout", {}));
    request->SetHeader("Authorization", "Bearer " + token);
    request->Send();
}

SecondSocialSignIn& SecondSocialSignIn::Current() {
    auto& slot = SlotOf<SecondSocialSignIn>();
    if (!slot) slot = std::make_shared<DesktopSecondSocialSignIn>();
    return *slot;
}

void SecondSocialSignIn::Use(std::shared_ptr<SecondSocialSignIn> client) {
    SlotOf<SecondSocialSignIn>() = std::move(client);
}

namespace {
const SecondNetworkError kNoSecondNetwork{0, "the second social network has no sign-in on this desktop"};
}

void DesktopSecondSocialSignIn::LogIn(std::function<void()>, std::function<void(const SecondNetworkError&)> onFailure) {
    if (onFailure) onFailure(kNoSecondNetwork);
}

void DesktopSecondSocialSignIn::RequestEmail(std::function<void(const std::string&)>,
                                             std::function<void(const SecondNetworkError&)> onFailure) {
    if (onFailure) onFailure(kNoSecondNetwork);
}

} // namespace platform::services
