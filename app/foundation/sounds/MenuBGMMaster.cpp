/*
 * Keeps one stored mute flag as the inverse of the toggle: Awake shows it, Start applies it to the
 * mixer, and later changes go through SetMute.
 */
#include "app/foundation/sounds/MenuBGMMaster.h"

#include "app/foundation/prefs/VelmoroPrefs.h"
#include "platform/ui/Widgets.h"

bool MenuBGMMaster::IsMuted() { return VelmoroPrefs::GetBool(MUTE_SETTING_KEY); }

void MenuBGMMaster::Awake() {
    // Without notifying, because showing the stored state is not a new choice.
    if (auto* toggle = GetComponent<platform::ui::Toggle>()) toggle->SetIsOnWithoutNotify(!IsMuted());
}

void MenuBGMMaster::Start() {
    SetMute(IsMuted());
    if (auto* toggle = GetComponent<platform::ui::Toggle>())
        toggle->onValueChanged.AddListener([this](bool on) { SetMute(!on); });
}

void MenuBGMMaster::SetMute(bool mute) {
    VelmoroPrefs::SetBool(MUTE_SETTING_KEY, mute);
    const auto& snapshot = mute ? MuteSnapShot : NormalSnapShot;
    if (snapshot) snapshot->TransitionTo(0.3f);
}
