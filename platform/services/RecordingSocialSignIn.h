#pragma once
// Test stand-in for the social sign-in. While a RecordingSocialSignIn lives it is in use in place
// of the desktop client: every call lands in a list, in call order, and the test says what the
// next sign-in and the profile query answer. Answers come at once, on the calling thread.
#include "platform/services/SocialSignIn.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::services {

class RecordingSocialSignIn {
public:
    struct Call {
        std::string operation; // "LogInWithReadPermissions", "Get", "LogOut"
        std::vector<std::string> permissions;
        std::string path;
    };
    enum class SignInOutcome { SignedIn, Cancelled, Failed };

    RecordingSocialSignIn();
    ~RecordingSocialSignIn();
    RecordingSocialSignIn(const RecordingSocialSignIn&) = delete;
    RecordingSocialSignIn& operator=(const RecordingSocialSignIn&) = delete;

    const std::vector<Call>& Calls() const;
    std::vector<std::string> Operations() const;

    // What the next sign-ins do (signed in, by default).
    void AnswerSignIn(SignInOutcome outcome);
    // What the profile query answers (by default a failure "no profile set").
    void AnswerGet(SocialAnswer answer);
    void SetSignedIn(bool signedIn);
    bool IsSignedIn() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace platform::services
