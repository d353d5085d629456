/*
 * Shows and flips the stored music mute setting on a story's landing page. The setting under
 * MUTE_SETTING_KEY is the only state: OnClick writes it, and ShowState reads it back to choose the
 * picture and fade the mixer.
 */
#include "app/library/landing/StoryMuteMusicView.h"

#include "app/foundation/dialogs/Toast.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/sounds/MenuBGMMaster.h"
#include "app/library/landing/LandingPageMaster.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Widgets.h"

namespace Velmoro::Engine {

void StoryMuteMusicView::Start() {
    // Leaves before the click listener is added, so for other content the switch is hidden and
    // inert.
    if (!LandingPageMaster::content || LandingPageMaster::content->Category != Ver_2::Category::CategoryType::Story) {
        if (Label) Label->SetActive(false);
        object().SetActive(false);
        return;
    }
    ShowState();
    if (auto* button = object().GetComponent<platform::ui::Button>()) {
        platform::Handle<StoryMuteMusicView> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void StoryMuteMusicView::OnClick() {
    // Written before ShowState, which reads the setting again.
    VelmoroPrefs::SetBool(MenuBGMMaster::MUTE_SETTING_KEY, !VelmoroPrefs::GetBool(MenuBGMMaster::MUTE_SETTING_KEY));
    ShowState();
    if (VelmoroPrefs::GetBool(MenuBGMMaster::MUTE_SETTING_KEY)) Toast::Show("MusicOff", "Music off");
    else Toast::Show("MusicOn", "Music on");
}

void StoryMuteMusicView::ShowState() {
    const bool muted = VelmoroPrefs::GetBool(MenuBGMMaster::MUTE_SETTING_KEY);
    // A switch given no pictures keeps the one its button has.
    const auto& sprite = muted ? OnSprite : OffSprite;
    if (auto* image = object().GetComponent<platform::ui::Image>(); image && sprite) image->sprite = sprite;
    if (!MusicMixer) return;
    float from = 0;
    MusicMixer->GetFloat("MusicVolume", from);
    std::weak_ptr<platform::AudioMixer> mixer = MusicMixer;
    // Fades over 0.1 seconds from the mixer's present level to -80 dB, practically silence, or to
    // 0 dB, unchanged volume. The weak pointer keeps the tween from prolonging the mixer's life.
    platform::Tweens::To(from, muted ? -80.0f : 0.0f, 0.1f, [mixer](float db) {
        if (auto m = mixer.lock()) m->SetFloat("MusicVolume", db);
    }).SetOwner(*this);
}

} // namespace Velmoro::Engine
