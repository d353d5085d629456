#include "app/foundation/settings/DebugModeSecretButton.h"

#include "app/foundation/startup/ScenesMaster.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Widgets.h"

using platform::storage::Preferences;
using Velmoro::Engine::ScenesMaster;

void DebugModeSecretButton::Awake() {
    auto* button = GetComponent<platform::ui::Button>();
    if (!button) {
        platform::Log::Warning("The secret button has no button to listen to: " + object().Path());
        return;
    }
    // The listener is held by the button, so it checks a handle instead of relying on a bare
    // pointer to this component.
    platform::Handle<DebugModeSecretButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void DebugModeSecretButton::OnClick() {
    // Only the click that takes the count from 9 to 10 acts; later ones only count.
    if (++counter != CLICKS_TO_SWITCH) return;
    // A missing key or 0 switches the mode on; any other value, 2 for example, counts as on and is
    // switched to 0.
    const bool on = Preferences::GetInt(DEBUG_MODE_KEY, 0) == 0;
    // Stored before the scene load, so the restarted app finds the new mode.
    Preferences::SetInt(DEBUG_MODE_KEY, on ? 1 : 0);
    platform::Log::Info(std::string("Debug mode ") + (on ? "on" : "off") + "; starting over");
    ScenesMaster::Instance()->LoadScene(ScenesMaster::VelmoroScenes::Splash);
}
