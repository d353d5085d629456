/*
 * Builds clips in memory and converts their samples with SDL to the format of an output device.
 * The converted bytes are cached for one device at a time, and a request for another device
 * replaces them. The cache has no lock, so reading, adopting and resetting it belong on one
 * thread, while Convert touches no clip and can run elsewhere.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

std::shared_ptr<AudioClip> AudioClip::FromData(std::string name, AudioData data) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Without a channel or a sample rate the samples have no meaning, so they are dropped.
    if (data.channels < 1 || data.sampleRate < 1) data = AudioData{};
    clip->data_ = std::move(data);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    AudioData data;
    data.channels = std::max(1, channels);
    data.sampleRate = std::max(1, frequency);
    // Widened before multiplying, so the product is not computed in int. A negative length gives
    // an empty clip.
    data.samples.assign(static_cast<size_t>(std::max(0, lengthSamples)) * data.channels, 0.0f);
    return FromData(std::move(name), std::move(data));
}

// All or nothing, and the clip never grows: with 100 stereo frames, offset 90 takes at most 20
// floats.
bool AudioClip::SetData(const std::vector<float>& interleaved, int offsetSamples) {
    if (offsetSamples < 0) return false;
    const size_t start = static_cast<size_t>(offsetSamples) * data_.channels;
    if (start + interleaved.size() > data_.samples.size()) return false;
    std::copy(interleaved.begin(), interleaved.end(), data_.samples.begin() + static_cast<std::ptrdiff_t>(start));
    pcm_.reset(); // voices already playing keep the old bytes alive
    return true;
}

std::shared_ptr<DevicePcm> AudioClip::Convert(const AudioData& data, const std::string& name, int deviceId,
                                              int deviceRate, int deviceChannels) {
    auto pcm = std::make_shared<DevicePcm>();
    pcm->deviceId = deviceId;
    pcm->rate = deviceRate;
    pcm->frameBytes = static_cast<int>(sizeof(float)) * deviceChannels;
    // An empty clip or a failed stream gives a result without bytes, not null, so PcmFor caches it
    // and does not retry.
    if (data.samples.empty()) return pcm;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(data.channels), data.sampleRate,
                                                 AUDIO_F32SYS, static_cast<Uint8>(deviceChannels), deviceRate);
    if (!stream) {
        Log::Error("Audio clip " + name + " cannot be converted: " + SDL_GetError());
        return pcm;
    }
    SDL_AudioStreamPut(stream, data.samples.data(), static_cast<int>(data.samples.size() * sizeof(float)));
    // Pushes out the tail that the stream holds back for resampling; without it the end of the
    // sound would be missing.
    SDL_AudioStreamFlush(stream);
    pcm->bytes.resize(static_cast<size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
    int got =
        pcm->bytes.empty() ? 0 : SDL_AudioStreamGet(stream, pcm->bytes.data(), static_cast<int>(pcm->bytes.size()));
    // Keeps whole frames only: with 8-byte frames, 8003 bytes become 8000.
    pcm->bytes.resize(static_cast<size_t>(std::max(0, got)) / pcm->frameBytes * pcm->frameBytes);
    SDL_FreeAudioStream(stream);
    return pcm;
}

std::shared_ptr<const DevicePcm> AudioClip::PcmFor(int deviceId, int deviceRate, int deviceChannels) const {
    if (!pcm_ || pcm_->deviceId != deviceId) pcm_ = Convert(data_, name, deviceId, deviceRate, deviceChannels);
    return pcm_;
}

void AudioClip::AdoptPcm(std::shared_ptr<DevicePcm> pcm) const {
    if (pcm && (!pcm_ || pcm_->deviceId != pcm->deviceId)) pcm_ = std::move(pcm);
}

} // namespace platform
