#pragma once
// The menus' music switch, on a toggle: on means the music plays. The choice is stored, and the
// mixer moves to its mute or normal snapshot.
#include "platform/audio/AudioMixer.h"
#include "platform/core/Types.h"

#include <memory>

class MenuBGMMaster : public platform::Component {
public:
    static constexpr const char* MUTE_SETTING_KEY = "main::menu::mute::toggle";

    std::shared_ptr<platform::AudioMixerSnapshot> MuteSnapShot;
    std::shared_ptr<platform::AudioMixerSnapshot> NormalSnapShot;

    // Whether the stored switch says the music is muted.
    static bool IsMuted();

    void Awake() override;
    void Start() override;
    // Stores the choice and moves the mixer to the matching snapshot in 0.3 s.
    void SetMute(bool mute);

    static void Describe(platform::TypeBuilder<MenuBGMMaster>& t) {
        t.Field("MuteSnapShot", &MenuBGMMaster::MuteSnapShot)
            .Field("NormalSnapShot", &MenuBGMMaster::NormalSnapShot)
            .Method("SetMute", &MenuBGMMaster::SetMute);
    }
};
