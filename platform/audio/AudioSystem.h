#pragma once
// The audio facility's part of the frame: it owns the SDL2_mixer device and its channels, plays the
// voices of audio sources, advances their time on the runtime's unscaled clock, moves mixer
// transitions, and sets each channel's volume from its source and mixer group after the late update.
// Headless runtimes use SDL's "dummy" driver; with no device at all, voices still keep time.
#include "platform/audio/AudioClip.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Runtime.h"

#include <memory>
#include <vector>

namespace platform {

class AudioSource;

class AudioSystem : public System {
public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    // The current runtime's audio system, or none (core-only runtimes).
    static AudioSystem* Current();

    bool HasDevice() const;
    int DeviceRate() const;
    int DeviceChannels() const;
    // Which opening of the device a clip's conversion belongs to (0: none).
    int DeviceId() const;

    // Converts a clip to the device's format now, so that its first play does not pay for it
    // (objects prepared ahead of the frame that starts them). Nothing without a device.
    void Prepare(const AudioClip& clip) const;
    // The same on the loading worker, for a long clip (a piece of music takes tens of milliseconds
    // to convert); done at once without a device or when the clip is ready. Nothing may change the
    // clip's samples meanwhile.
    std::shared_ptr<AsyncOperation> PrepareAsync(const std::shared_ptr<AudioClip>& clip) const;

    // Voices. Ids are never reused; an ended voice reads as inactive.
    int StartVoice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool oneShot,
                   double offsetSeconds);
    void StopVoice(int id);
    void SetVoicePaused(int id, bool paused);
    void SetVoiceTime(int id, double seconds);
    bool VoiceActive(int id) const;
    bool VoicePaused(int id) const;
    double VoiceTime(int id) const;
    void StopVoicesOf(const AudioSource& owner);
    int OneShotsOf(const AudioSource& owner) const;
    // The ids of a source's active voices, oldest first (its main voice among them).
    std::vector<int> VoicesOf(const AudioSource& owner) const;

    // What the device is told: the voice's gain (0..1) and its channel's volume (0..128; -1 without
    // a device or channel).
    float VoiceGain(int id) const;
    int VoiceChannel(int id) const;
    int VoiceChannelVolume(int id) const;
    int ActiveVoices() const;
    // The latest samples of one channel (0 left, 1 right) of the final mix, oldest first, up to 2048.
    void GetOutputData(std::vector<float>& out, int channel) const;

    void PostLateUpdate() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
