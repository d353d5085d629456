#pragma once
// The story's sound: every tagged audio source of a page plays through its group of the story
// mixer (narration, music, effects, word labels), so that each can be muted apart; the word
// labels stay silent on each new page until the page's narration has finished.
#include "app/foundation/sounds/AudioTag.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <memory>

namespace Velmoro::Engine::Contents::Story {

class StoryAudioMaster : public platform::Component {
public:
    std::shared_ptr<platform::AudioMixerGroup> VOMixer, BGMMixer, SFXMixer, LabelsMixer, MasterMixer;
    // For actions wired in the scene; this component's own operations do not use them.
    std::shared_ptr<platform::AudioMixerSnapshot> MuteSnapeShot, NormalSnapshot, MasterMuste;

    void Awake() override;
    void OnDestroy() override;

    void SetMute(bool value);
    void AllowLabelsSound();
    // A tag on an object without an audio source is skipped.
    void AdjustAudioSource(AudioTag& tag);
    void MasterMute();

    static void Describe(platform::TypeBuilder<StoryAudioMaster>& t) {
        t.Field("VOMixer", &StoryAudioMaster::VOMixer)
            .Field("BGMMixer", &StoryAudioMaster::BGMMixer)
            .Field("SFXMixer", &StoryAudioMaster::SFXMixer)
            .Field("LabelsMixer", &StoryAudioMaster::LabelsMixer)
            .Field("MasterMixer", &StoryAudioMaster::MasterMixer)
            .Field("MuteSnapeShot", &StoryAudioMaster::MuteSnapeShot)
            .Field("NormalSnapshot", &StoryAudioMaster::NormalSnapshot)
            .Field("MasterMuste", &StoryAudioMaster::MasterMuste)
            .Method("SetMute", &StoryAudioMaster::SetMute)
            .Method("AllowLabelsSound", &StoryAudioMaster::AllowLabelsSound)
            .Method("MasterMute", &StoryAudioMaster::MasterMute);
    }

private:
    std::shared_ptr<platform::AudioMixer> Mixer() const;
    void OnPageLoaded(platform::Object& page);
};

} // namespace Velmoro::Engine::Contents::Story
