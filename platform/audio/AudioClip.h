#pragma once
// A sound held in memory: decoded samples and what the mixer device needs to play them. Clips come
// from the resources and archives ("audioclip" assets), from decoded bytes, or are made in code.
// <cstddef> first: Image.h uses size_t without including it.
#include <cstddef>

#include "platform/core/Asset.h"
#include "platform/core/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The clip converted to one device's format; shared by every voice that plays it so that the bytes
// outlive the channels that read them.
struct DevicePcm {
    int deviceId = 0;
    std::vector<std::uint8_t> bytes;
    int frameBytes = 8; // bytes per sample frame in the device's format
    int rate = 44100;
};

class AudioClip : public Asset {
public:
    static std::shared_ptr<AudioClip> FromData(std::string name, AudioData data);
    // A clip of `lengthSamples` frames of silence (fill it with SetData).
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

    // Length in seconds.
    float length() const { return static_cast<float>(data_.Length()); }
    double lengthAsDouble() const { return data_.Length(); }
    // Length in sample frames.
    int samples() const { return static_cast<int>(data_.Frames()); }
    int channels() const { return data_.channels; }
    int frequency() const { return data_.sampleRate; }
    const AudioData& data() const { return data_; }
    // Replaces the samples from frame `offsetSamples` on (interleaved, as the clip's channels).
    bool SetData(const std::vector<float>& interleaved, int offsetSamples);

    // The samples in the device's format (made on first use for each device).
    std::shared_ptr<const DevicePcm> PcmFor(int deviceId, int deviceRate, int deviceChannels) const;
    // The conversion PcmFor makes, on its own: any thread may run it over samples nobody changes.
    static std::shared_ptr<DevicePcm> Convert(const AudioData& data, const std::string& name, int deviceId,
                                              int deviceRate, int deviceChannels);
    bool HasPcmFor(int deviceId) const { return pcm_ && pcm_->deviceId == deviceId; }
    // Takes a conversion made elsewhere (main thread), unless one for that device is there.
    void AdoptPcm(std::shared_ptr<DevicePcm> pcm) const;

private:
    AudioData data_;
    mutable std::shared_ptr<DevicePcm> pcm_;
};

} // namespace platform
