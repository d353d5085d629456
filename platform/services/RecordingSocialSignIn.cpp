/*
 * Puts a fake in place of the current social sign-in, so that calls made through it are recorded
 * and answered from values set beforehand. The recorder and the fake own one Shared state
 * together: a value set on the recorder counts from the fake's next call, and the calls the fake
 * receives can be read back from the recorder.
 */
#include "platform/services/RecordingSocialSignIn.h"

namespace platform::services {

struct RecordingSocialSignIn::Shared {
    std::vector<Call> calls;
    SignInOutcome next = SignInOutcome::SignedIn;
    SocialAnswer get{false, {}, "no profile set"};
    bool signedIn = false;
};

namespace {

class FakeSignIn : public SocialSignIn {
public:
    explicit FakeSignIn(std::shared_ptr<RecordingSocialSignIn::Shared> s) : s_(std::move(s)) {}
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, ResultCallback onResult) override {
        s_->calls.push_back({"LogInWithReadPermissions", permissions, {}});
        SocialSignInResult result;
        // A cancelled or failed outcome also ends a session set earlier, just as the desktop
        // client drops its token first. The flag changes before the callback runs, so IsSignedIn()
        // is already right inside it.
        s_->signedIn = s_->next == RecordingSocialSignIn::SignInOutcome::SignedIn;
        result.cancelled = s_->next == RecordingSocialSignIn::SignInOutcome::Cancelled;
        if (s_->next == RecordingSocialSignIn::SignInOutcome::Failed) result.error = "sign-in failed";
        if (onResult) onResult(result);
    }
    bool IsSignedIn() const override { return s_->signedIn; }
    void Get(const std::string& path, AnswerCallback onAnswer) override {
        s_->calls.push_back({"Get", {}, path});
        // A copy, so a callback that calls AnswerGet does not change the answer it is reading.
        const SocialAnswer answer = s_->signedIn ? s_->get : SocialAnswer{false, {}, "nobody is signed in"};
        if (onAnswer) onAnswer(answer);
    }
    void LogOut() override {
        s_->calls.push_back({"LogOut", {}, {}});
        s_->signedIn = false;
    }

private:
    std::shared_ptr<RecordingSocialSignIn::Shared> s_;
};

} // namespace

RecordingSocialSignIn::RecordingSocialSignIn() : shared_(std::make_shared<Shared>()) {
    SocialSignIn::Use(std::make_shared<FakeSignIn>(shared_));
}

// Empties the slot rather than restoring what it held before: the next Current() builds a new
// desktop client with no session.
RecordingSocialSignIn::~RecordingSocialSignIn() { SocialSignIn::Use(nullptr); }

// The list is live: a later recorded call may move its elements, so do not keep references to
// them.
const std::vector<RecordingSocialSignIn::Call>& RecordingSocialSignIn::Calls() const { return shared_->calls; }

std::vector<std::string> RecordingSocialSignIn::Operations() const {
    std::vector<std::string> out;
    for (const Call& call : shared_->calls) out.push_back(call.operation);
    return out;
}

void RecordingSocialSignIn::AnswerSignIn(SignInOutcome outcome) { shared_->next = outcome; }
void RecordingSocialSignIn::AnswerGet(SocialAnswer answer) { shared_->get = std::move(answer); }
void RecordingSocialSignIn::SetSignedIn(bool signedIn) { shared_->signedIn = signedIn; }
bool RecordingSocialSignIn::IsSignedIn() const { return shared_->signedIn; }

} // namespace platform::services
