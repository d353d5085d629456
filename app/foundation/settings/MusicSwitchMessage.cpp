#include "app/foundation/settings/MusicSwitchMessage.h"

#include "app/foundation/dialogs/Toast.h"
#include "platform/ui/Widgets.h"

void MusicSwitchMessage::Start() {
    auto* toggle = GetComponent<platform::ui::Toggle>();
    if (!toggle) return;
    platform::Handle<MusicSwitchMessage> self(this);
    toggle->onValueChanged.AddListener([self](bool on) {
        if (self) self->Say(on);
    });
}

void MusicSwitchMessage::Say(bool on) {
    if (on) Toast::Show("MusicOn", "Music on");
    else Toast::Show("MusicOff", "Music off");
}
