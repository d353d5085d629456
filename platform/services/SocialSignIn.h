#pragma once
// Signing a parent in with the social network, and reading their profile from it. The client's
// initialisation is the social client's (SocialClient.h); this is the sign-in side. The app reaches
// it through Current(); tests put a stand-in in its place with Use().
//
// The desktop client has no social network's own sign-in screen to open: it signs in through the
// configured sign-in endpoints (the setting socialSignInOrigin; the devserver provides them):
//   POST <origin>/social/signin   form "scope" = the read permissions joined by ","
//        -> {"access_token": ..., "user_id": ...}, or {"error": "access_denied"} when the parent
//           declined
//   GET  <origin>/social<path>    with "Authorization: Bearer <token>" -> the answer text
//   POST <origin>/social/signout  with the same header
// The access token is kept in memory for the run only and is never logged or written anywhere.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

struct SocialSignInResult {
    bool cancelled = false; // the parent declined (or closed the sign-in)
    std::string error;      // what went wrong when neither signed in nor cancelled
};

struct SocialAnswer {
    bool ok = false;
    std::string text;  // the answer text when ok
    std::string error; // what went wrong otherwise
};

class SocialSignIn {
public:
    using ResultCallback = std::function<void(const SocialSignInResult&)>;
    using AnswerCallback = std::function<void(const SocialAnswer&)>;

    virtual ~SocialSignIn() = default;
    // Signs in asking for these read permissions. onResult runs once, on the main thread; whether a
    // parent is signed in afterwards is IsSignedIn().
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback onResult) = 0;
    virtual bool IsSignedIn() const = 0;
    // A GET of the signed-in parent's data by path ("/me?fields=..."); onAnswer runs once, on the
    // main thread. Not signed in, it fails at once.
    virtual void Get(const std::string& path, AnswerCallback onAnswer) = 0;
    virtual void LogOut() = 0;

    static SocialSignIn& Current();
    // nullptr puts the desktop client back.
    static void Use(std::shared_ptr<SocialSignIn> client);
};

class DesktopSocialSignIn : public SocialSignIn {
public:
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback onResult) override;
    bool IsSignedIn() const override { return !state_->token.empty(); }
    void Get(const std::string& path, AnswerCallback onAnswer) override;
    void LogOut() override;

    // The longest answer taken from the sign-in endpoints.
    static constexpr unsigned kMaxAnswerBytes = 64 * 1024;

    struct State {
        std::string token;
        unsigned generation = 0; // a sign-out or a newer sign-in makes older answers stale
    };

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The second social network. Nothing here signs in with it: the desktop stand-in has no session
// and every sign-in fails with a code and a message.
struct SecondNetworkError {
    int code = 0;
    std::string message;
};

class SecondSocialSignIn {
public:
    virtual ~SecondSocialSignIn() = default;
    // The signed-in user's name; empty when nobody is signed in.
    virtual std::string CurrentUserName() const = 0;
    virtual void LogIn(std::function<void()> onSuccess, std::function<void(const SecondNetworkError&)> onFailure) = 0;
    virtual void RequestEmail(std::function<void(const std::string&)> onEmail,
                              std::function<void(const SecondNetworkError&)> onFailure) = 0;

    static SecondSocialSignIn& Current();
    static void Use(std::shared_ptr<SecondSocialSignIn> client);
};

class DesktopSecondSocialSignIn : public SecondSocialSignIn {
public:
    std::string CurrentUserName() const override { return {}; }
    void LogIn(std::function<void()> onSuccess, std::function<void(const SecondNetworkError&)> onFailure) override;
    void RequestEmail(std::function<void(const std::string&)> onEmail,
                      std::function<void(const SecondNetworkError&)> onFailure) override;
};

} // namespace platform::services
