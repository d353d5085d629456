/*
 * Forwards a click to the shared SFXMaster, choosing the sound by SFX2Play at the moment of the
 * click, not when the listener is added.
 */
#include "app/foundation/sounds/PlaySFX.h"

#include "app/foundation/sounds/SFXMaster.h"
#include "platform/ui/Widgets.h"

void PlaySFX::Start() {
    if (auto* button = GetComponent<platform::ui::Button>()) button->onClick.AddListener([this] { PlaySFXAction(); });
}

void PlaySFX::PlaySFXAction() {
    switch (SFX2Play) {
    case SFX::Celebration: SFXMaster::Instance()->CelebrationSFX(); break;
    case SFX::Close: SFXMaster::Instance()->CloseSFX(); break;
    default: break;
    }
}
