/*
 * Shows one timed message at a time, tracked by a single shared handle. Show builds the text,
 * removes the toast before it, creates the new one and registers it. Update counts its time on
 * screen, and OnDestroy clears the handle.
 */
#include "app/foundation/dialogs/Toast.h"

#include "app/foundation/text/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"

namespace {
platform::Handle<Toast>& Showing() {
    static platform::Handle<Toast> showing;
    return showing;
}
} // namespace

Toast* Toast::Show(const std::string& phrase, const std::string& fallback, const std::string& detail) {
    std::string message = LocalizationManager::Phrase(phrase, fallback);
    // Only the first "{0}" is replaced. With detail "3", "Saved {0}" becomes "Saved 3"; with no
    // detail the marker is just removed.
    if (const auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, detail);
    platform::Log::Info("Toast: " + message);
    if (Toast* old = Showing().Get()) platform::Object::Destroy(&old->gameObject());
    std::shared_ptr<platform::Prefab> prefab = platform::Prefab::FromResources(TEMPLATE_NAME);
    platform::Object* instance = prefab ? prefab->Instantiate(nullptr, true) : nullptr;
    Toast* toast = instance ? instance->GetComponent<Toast>() : nullptr;
    if (!toast) {
        platform::Log::Error(std::string("The message template '") + TEMPLATE_NAME + "' could not be made");
        if (instance) platform::Object::Destroy(instance);
        return nullptr;
    }
    toast->message_ = message;
    if (toast->Text) toast->Text->SetText(message);
    Showing().Reset(toast);
    return toast;
}

Toast* Toast::Current() { return Showing().Get(); }

void Toast::Update() {
    // Real time: a paused game still shows its message for as long.
    shown_ += platform::Time::unscaledDeltaTime();
    if (shown_ >= Seconds) platform::Object::Destroy(&gameObject());
}

void Toast::OnDestroy() {
    // The replaced toast can be destroyed after its successor has registered, so it clears the
    // handle only while that still points to itself.
    if (Showing().Get() == this) Showing().Reset();
}
