/*
 * Installs three fakes in place of the social client and the analytics services, all writing to
 * one shared record that tests read back. Event calls go through Record, which can throw on
 * demand, while Init and ActivateApp are only noted. Init can be held open and finished later,
 * which lets a test look at the state in between. The fakes share ownership of the record, so it
 * lives as long as any of them does.
 */
#include "platform/services/RecordingAnalytics.h"

#include <functional>
#include <stdexcept>

namespace platform::services {

struct RecordingAnalytics::Shared {
    std::vector<Call> calls;
    std::map<Receiver, std::string> failures;
    bool initialized = true;
    bool autoCompleteInit = true;
    std::function<void()> pendingInit;
    bool initPending = false;

    // Stores the call before throwing, so a failed event still shows up in the list. The receiver
    // is copied first because the call is moved away.
    void Record(Call call) {
        Receiver r = call.receiver;
        calls.push_back(std::move(call));
        if (auto f = failures.find(r); f != failures.end()) throw std::runtime_error(f->second);
    }
};

namespace {

class FakeSocial : public SocialClient {
public:
    explicit FakeSocial(std::shared_ptr<RecordingAnalytics::Shared> s) : s_(std::move(s)) {}
    bool IsInitialized() const override { return s_->initialized; }
    void Init(std::function<void()> onInitialized) override {
        s_->calls.push_back({RecordingAnalytics::Receiver::Social, "Init", "", {}, {}, {}, {}});
        // A second Init before completion replaces the waiting callback; the earlier one never
        // runs.
        s_->pendingInit = std::move(onInitialized);
        s_->initPending = true;
        // With auto-completion the callback runs inside Init, before it returns.
        if (s_->autoCompleteInit) Complete(*s_);
    }
    void ActivateApp() override {
        s_->calls.push_back({RecordingAnalytics::Receiver::Social, "ActivateApp", "", {}, {}, {}, {}});
    }
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const std::optional<std::vector<AppEventParameter>>& parameters) override {
        s_->Record({RecordingAnalytics::Receiver::Social, "LogAppEvent", name, valueToSum, parameters, {}, {}});
    }
    // Flags are updated before the callback runs, so it already sees an initialised client. The
    // callback is moved to a local first, which lets it call Init again without overwriting the
    // function being executed.
    static void Complete(RecordingAnalytics::Shared& s) {
        s.initPending = false;
        s.initialized = true;
        auto callback = std::move(s.pendingInit);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        s.pendingInit = nullptr;
        if (callback) callback();
    }

private:
    std::shared_ptr<RecordingAnalytics::Shared> s_;
};

class FakeProperty : public PropertyAnalytics {
public:
    explicit FakeProperty(std::shared_ptr<RecordingAnalytics::Shared> s) : s_(std::move(s)) {}
    void Track(const std::string& title) override {
        s_->Record({RecordingAnalytics::Receiver::Property, "Track", title, {}, {}, {}, {}});
    }
    void Track(const std::string& title, const std::vector<Property>& properties) override {
        s_->Record({RecordingAnalytics::Receiver::Property, "Track", title, {}, {}, properties, {}});
    }

private:
    std::shared_ptr<RecordingAnalytics::Shared> s_;
};

class FakeParameter : public ParameterAnalytics {
public:
    explicit FakeParameter(std::shared_ptr<RecordingAnalytics::Shared> s) : s_(std::move(s)) {}
    void LogEvent(const std::string& title) override {
        s_->Record({RecordingAnalytics::Receiver::Parameter, "LogEvent", title, {}, {}, {}, {}});
    }
    void LogEvent(const std::string& title, const std::vector<Parameter>& parameters) override {
        s_->Record({RecordingAnalytics::Receiver::Parameter, "LogEvent", title, {}, {}, {}, parameters});
    }

private:
    std::shared_ptr<RecordingAnalytics::Shared> s_;
};

} // namespace

RecordingAnalytics::RecordingAnalytics(bool initialized, bool autoCompleteInit) : shared_(std::make_shared<Shared>()) {
    shared_->initialized = initialized;
    shared_->autoCompleteInit = autoCompleteInit;
    SocialClient::Use(std::make_shared<FakeSocial>(shared_));
    PropertyAnalytics::Use(std::make_shared<FakeProperty>(shared_));
    ParameterAnalytics::Use(std::make_shared<FakeParameter>(shared_));
}

// Clears the slots without restoring what was installed before, so with overlapping recorders the
// first one destroyed also unplugs the other's fakes.
RecordingAnalytics::~RecordingAnalytics() {
    SocialClient::Use(nullptr);
    PropertyAnalytics::Use(nullptr);
    ParameterAnalytics::Use(nullptr);
}

// A live view: later calls and Clear change it, and can invalidate references to its elements.
const std::vector<RecordingAnalytics::Call>& RecordingAnalytics::Calls() const { return shared_->calls; }

std::vector<RecordingAnalytics::Call> RecordingAnalytics::CallsOf(Receiver receiver) const {
    std::vector<Call> out;
    // Init and ActivateApp are skipped, so counts for the social receiver cover events only.
    for (const Call& c : shared_->calls)
        if (c.receiver == receiver && c.operation != "Init" && c.operation != "ActivateApp") out.push_back(c);
    return out;
}

// Leaves configured failures and a pending Init untouched.
void RecordingAnalytics::Clear() { shared_->calls.clear(); }

void RecordingAnalytics::Fail(Receiver receiver, const std::string& message) { shared_->failures[receiver] = message; }

void RecordingAnalytics::StopFailing() { shared_->failures.clear(); }

// Changes only the flag; a waiting Init stays pending and its callback does not run.
void RecordingAnalytics::SetInitialized(bool initialized) { shared_->initialized = initialized; }

bool RecordingAnalytics::IsInitialized() const { return shared_->initialized; }

void RecordingAnalytics::CompleteInit() {
    // Does nothing when no Init waits. After RecordingAnalytics(false, false) and one Init, this
    // call turns IsInitialized from false to true and InitPending from true to false.
    if (shared_->initPending) FakeSocial::Complete(*shared_);
}

bool RecordingAnalytics::InitPending() const { return shared_->initPending; }

const char* ReceiverName(RecordingAnalytics::Receiver receiver) {
    switch (receiver) {
    case RecordingAnalytics::Receiver::Social: return "social";
    case RecordingAnalytics::Receiver::Property: return "property";
    case RecordingAnalytics::Receiver::Parameter: return "typed";
    }
    // Reached only by a value outside the enumerators, as from a cast.
    return "?";
}

} // namespace platform::services
