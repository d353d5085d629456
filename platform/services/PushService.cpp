/*
 * Keeps the push client's state in one process-wide record and moves it through initialisation:
 * StartInit stores the id and handler, EndInit makes the client ready, and only then do opened
 * notifications reach the handler. An empty id leads to a disabled state that EndInit accepts
 * quietly. The permission prompt works apart from that state and can be asked at any point.
 */
#include "platform/services/PushService.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <stdexcept>

namespace platform::services {

namespace {

enum class InitState { None, Started, Initialized, Disabled };

struct PushState {
    InitState state = InitState::None;
    std::string applicationId;
    PushService::OpenedHandler onOpened;
    PushInFocusDisplay display = PushInFocusDisplay::InAppAlert;
    PushService::PromptDialog dialog;
};

PushState& State() {
    static PushState state;
    return state;
}

bool IsHeadless() {
    // The command-line setting is checked first because there may be no runtime yet to ask.
    if (Settings::Command().headless) return true;
    const Runtime* runtime = Runtime::CurrentOrNull();
    return runtime && runtime->Options().headless;
}

// The desktop's own question box; a headless run has nobody to ask.
bool AskWithMessageBox() {
    if (IsHeadless()) return false;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Don't Allow"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Allow"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = "Velmoro";
    data.message = "Velmoro would like to send you notifications.";
    data.numbuttons = 2;
    data.buttons = buttons;
    // Stays or becomes -1 when the box is closed without a button, which then counts as declined.
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        Log::Warning(std::string("The notification permission dialog could not be shown: ") + SDL_GetError());
        return false;
    }
    return pressed == 1;
}

} // namespace

bool PushService::IsCanonicalUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Dashes split the 36 characters into groups of 8, 4, 4, 4 and 12 hex digits, either case.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters: isxdigit is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

void PushService::StartInit(const std::string& applicationId, OpenedHandler onOpened) {
    PushState& s = State();
    if (applicationId.empty()) {
        s.state = InitState::Disabled;
        Log::Warning("Push notifications are off: the setting pushApplicationId is empty");
        return;
    }
    // Thrown before anything is stored, so a malformed id leaves the previous state, id and
    // handler as they were.
    if (!IsCanonicalUuid(applicationId))
        throw std::invalid_argument("The push application id is not a UUID: '" + applicationId + "'");
    s.applicationId = applicationId;
    s.onOpened = std::move(onOpened);
    // A repeated start also lands here, so an initialised client ignores opened notifications
    // until EndInit runs again.
    s.state = InitState::Started;
}

void PushService::EndInit() {
    PushState& s = State();
    if (s.state == InitState::Disabled) return;
    if (s.state == InitState::None)
        throw std::logic_error("The push service was not started before finishing its initialisation");
    s.state = InitState::Initialized;
    Log::Info("Push service registered");
}

void PushService::SetInFocusDisplaying(PushInFocusDisplay display) { State().display = display; }

bool PushService::IsInitialized() { return State().state == InitState::Initialized; }
// True before StartInit too: only an empty id turns this off.
bool PushService::IsEnabled() { return State().state != InitState::Disabled; }
std::string PushService::ApplicationId() { return State().applicationId; }
PushInFocusDisplay PushService::InFocusDisplaying() { return State().display; }

void PushService::PromptForPushNotificationsWithUserResponse(const PromptAnswer& answer) {
    PushState& s = State();
    const bool accepted = s.dialog ? s.dialog() : AskWithMessageBox();
    Log::Info(std::string("Push permission ") + (accepted ? "accepted" : "declined"));
    if (answer) answer(accepted);
}

void PushService::SetPromptDialog(PromptDialog dialog) { State().dialog = std::move(dialog); }

void PushService::NotificationOpened(const PushNotification& notification) {
    PushState& s = State();
    // A notification that comes too early is dropped, not kept for after EndInit.
    if (s.state != InitState::Initialized || !s.onOpened) return;
    s.onOpened(notification);
}

// Also removes a replaced prompt dialog, so tests must set theirs again afterwards.
void PushService::Reset() { State() = PushState{}; }

} // namespace platform::services
