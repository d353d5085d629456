/*
 * Passes a button's dialect on to LandingPageMaster's app-wide choice, through the toggle's
 * listener or directly from SwitchOn.
 */
#include "app/library/landing/DialectBtn.h"

#include "app/library/landing/LandingPageMaster.h"
#include "platform/ui/Widgets.h"

namespace Velmoro::Engine {

void DialectBtn::Awake() {
    if (auto* toggle = object().GetComponent<platform::ui::Toggle>()) {
        platform::Handle<DialectBtn> self(this);
        toggle->onValueChanged.AddListener([self](bool on) {
            // Switching off chooses nothing: the group's other button that goes on does.
            if (on && self) LandingPageMaster::SetDialect(self->DialectType);
        });
    }
}

void DialectBtn::SwitchOn() {
    if (auto* toggle = object().GetComponent<platform::ui::Toggle>()) {
        // A toggle already on has no change to report, so the dialect is set here; otherwise the
        // listener from Awake sets it.
        if (toggle->isOn()) LandingPageMaster::SetDialect(DialectType);
        else toggle->SetIsOn(true);
    } else {
        LandingPageMaster::SetDialect(DialectType);
    }
}

} // namespace Velmoro::Engine
