#pragma once
// A component that plays clips through the device's channels. Its main voice plays `clip` (Play,
// Pause, Stop, time); PlayOneShot adds voices that overlap whatever is already sounding and end by
// themselves. Every voice sounds at volume x (one-shot scale) x the gain of `outputAudioMixerGroup`
// and its ancestors, and not at all while muted. Playback time follows the runtime's unscaled frame
// clock, so a clip of 1 s reports isPlaying false exactly 1 s of frames after it started, with or
// without a real device.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Types.h"

#include <memory>

namespace platform {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup; // none: straight to the output

    ~AudioSource() override;

    // From the start (or from a time set while stopped); a playing source restarts. No clip: nothing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once beside anything already playing on this source, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // A temporary object at `position` with a source playing the clip once; removed when it ends.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1);

    // The main voice is playing (not paused, not ended). One-shots do not count.
    bool isPlaying() const;
    // Seconds into the main voice's clip.
    float time() const;
    void SetTime(float seconds);
    // The one-shot voices still sounding.
    int ActiveOneShots() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("loop", &AudioSource::loop)
            .Field("mute", &AudioSource::mute)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
            .Method("Play", &AudioSource::Play)
            .Method("Stop", &AudioSource::Stop)
            .Method("Pause", &AudioSource::Pause)
            .Method("UnPause", &AudioSource::UnPause);
    }

private:
    friend class AudioSystem;
    int mainVoice_ = 0;      // 0: none
    double pendingTime_ = 0; // where the next Play starts (set while stopped)
};

} // namespace platform
