#pragma once
// Small helpers of the audio tests: generated clips and a headless runtime with the audio system.
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>

namespace audiotest {

// A sine tone of `seconds` (stereo, 44.1 kHz, amplitude 0.5).
inline std::shared_ptr<platform::AudioClip> Tone(const std::string& name, double seconds, double hz = 440) {
    platform::AudioData data;
    data.sampleRate = 44100;
    data.channels = 2;
    const size_t frames = static_cast<size_t>(seconds * data.sampleRate + 0.5);
    data.samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const float s = 0.5f * static_cast<float>(std::sin(2 * 3.14159265358979 * hz * double(i) / data.sampleRate));
        data.samples[i * 2] = data.samples[i * 2 + 1] = s;
    }
    return platform::AudioClip::FromData(name, std::move(data));
}

} // namespace audiotest
