/*
 * Keeps a table of voices, addressed by id, and moves each one along on the runtime's unscaled
 * frame clock while SDL_mixer makes the sound. The frame clock decides when a voice ends or wraps
 * and the channel follows, so voices run and end in the same way without a device. Each frame
 * PostLateUpdate advances the mixers, then the positions, then sets the channel volumes. The voice
 * table has no lock and belongs to one thread; the ring of recent output is shared with the audio
 * thread under tapMutex.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/storage/AssetContainer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace platform {
namespace {

constexpr int kTapFrames = 2048;
// Incremented before use, so real ids start at 1 and 0 can mean no device. Each opened device gets
// a fresh id, which keeps a clip from reusing bytes converted for an earlier one.
int gNextDeviceId = 0;

// The sound library prints every step of its failed search for a card straight to stderr, hundreds
// of lines a run on a machine without one; whether a device opened is what matters, and that is
// said once below. SDL and VLC load the same library, so this one handler quiets both.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

struct AudioSystem::Impl {
    struct Voice {
        Handle<AudioSource> owner;
        std::shared_ptr<AudioClip> clip;
        // Shared with the clip, so the bytes stay alive for this voice even if the clip drops its
        // conversion. Null when no device is open.
        std::shared_ptr<const DevicePcm> pcm;
        std::unique_ptr<Mix_Chunk> chunk; // points into pcm->bytes, from the start offset
        float scale = 1;
        bool oneShot = false;
        bool paused = false;
        bool loopingOnChannel = false; // the channel repeats by itself (started at 0 with loops)
        double position = 0;
        long startFrame = 0;
        // -1 while the voice has no channel; it is still active and its time still runs.
        int channel = -1;
    };

    Runtime& runtime;
    bool device = false;
    int deviceId = 0;
    int rate = 44100;
    int channels = 2;
    int nextVoice = 1;
    std::map<int, Voice> voices;
    std::vector<int> channelOwner; // voice id per mixer channel, 0 when free

    mutable std::mutex tapMutex;
    std::vector<float> tap = std::vector<float>(static_cast<size_t>(kTapFrames) * 2, 0.0f);
    size_t tapWrite = 0; // next frame index to write (ring)

    explicit Impl(Runtime& rt) : runtime(rt) {}

    // SDL_mixer calls this on its audio thread with the final mix, so it touches only the ring,
    // under the lock, and the channel count, which is set before the hook is installed. The tap
    // holds two values per frame: extra channels are dropped and a mono sample is written twice. A
    // stereo block of 8192 bytes is 8192 / 4 / 2 = 1024 frames, half the ring.
    static void PostMix(void* udata, Uint8* stream, int len) {
        auto* self = static_cast<Impl*>(udata);
        const int chans = self->channels;
        const float* samples = reinterpret_cast<const float*>(stream);
        const int frames = len / static_cast<int>(sizeof(float)) / std::max(1, chans);
        std::lock_guard lock(self->tapMutex);
        for (int f = 0; f < frames; ++f) {
            self->tap[self->tapWrite * 2] = samples[f * chans];
            self->tap[self->tapWrite * 2 + 1] = chans > 1 ? samples[f * chans + 1] : samples[f * chans];
            self->tapWrite = (self->tapWrite + 1) % kTapFrames;
        }
    }

    // Returns the lowest free channel, or grows the pool when all are taken: with 16 in use it
    // allocates 32 and returns 16, the first new one. The caller must write its voice id into
    // channelOwner, or the channel still counts as free.
    int FreeChannel() {
        for (size_t i = 0; i < channelOwner.size(); ++i)
            if (channelOwner[i] == 0) return static_cast<int>(i);
        const size_t grown = std::max<size_t>(16, channelOwner.size() * 2);
        Mix_AllocateChannels(static_cast<int>(grown));
        const int first = static_cast<int>(channelOwner.size());
        channelOwner.resize(grown, 0);
        return first;
    }

    // Computed afresh from the owner, so changes to volume, mute or group reach voices already
    // sounding. Negative factors count as 0 and the product is capped at 1. Volume 0.5, scale 1
    // and a group gain of 0.5 give 0.25, which ApplyVolume turns into 32 of SDL_mixer's 128 steps.
    float GainOf(const Voice& v) const {
        const AudioSource* src = v.owner.Get();
        if (!src || src->mute) return 0.0f;
        float gain = std::max(0.0f, src->volume) * std::max(0.0f, v.scale);
        if (src->outputAudioMixerGroup) gain *= src->outputAudioMixerGroup->EffectiveGain();
        return std::clamp(gain, 0.0f, 1.0f);
    }

    void ApplyVolume(const Voice& v) {
        if (v.channel >= 0) Mix_Volume(v.channel, static_cast<int>(std::lround(GainOf(v) * MIX_MAX_VOLUME)));
    }

    // Starts the voice's sound on a channel at its position; loops on the channel when it starts at
    // the clip's beginning.
    void StartOnChannel(int id, Voice& v) {
        if (!device || !v.pcm || v.pcm->bytes.empty()) return;
        if (v.channel < 0) {
            v.channel = FreeChannel();
            channelOwner[static_cast<size_t>(v.channel)] = id;
        } else {
            // The channel must stop before the chunk it reads is pointed elsewhere below.
            Mix_HaltChannel(v.channel);
        }
        const size_t frameBytes = static_cast<size_t>(v.pcm->frameBytes);
        // The cast cuts to whole frames before the multiplication, so the offset never lands
        // inside a frame. At 44100 Hz and 8 bytes per frame, 0.5 s gives 22050 * 8 = 176400.
        size_t offset = static_cast<size_t>(std::max(0.0, v.position) * v.pcm->rate) * frameBytes;
        // A position at the very end falls back to the last frame, so the chunk is never empty.
        if (offset >= v.pcm->bytes.size()) offset = v.pcm->bytes.size() - frameBytes;
        if (!v.chunk) v.chunk = std::make_unique<Mix_Chunk>();
        // Marks the buffer as not owned by the chunk; the bytes belong to pcm.
        v.chunk->allocated = 0;
        v.chunk->abuf = const_cast<Uint8*>(v.pcm->bytes.data()) + offset;
        v.chunk->alen = static_cast<Uint32>(v.pcm->bytes.size() - offset);
        v.chunk->volume = MIX_MAX_VOLUME;
        const AudioSource* src = v.owner.Get();
        const bool loop = !v.oneShot && src && src->loop;
        // A channel repeats its whole chunk, so it can loop by itself only if the chunk begins at
        // the clip's start. From a later offset it would repeat just the tail; there it plays once
        // and PostLateUpdate restarts it at the wrap.
        v.loopingOnChannel = loop && offset == 0;
        ApplyVolume(v);
        if (Mix_PlayChannel(v.channel, v.chunk.get(), v.loopingOnChannel ? -1 : 0) < 0)
            Log::Warning(std::string("Audio channel could not start: ") + Mix_GetError());
        // Playing a channel starts it unpaused, so a paused voice that was moved has to be paused
        // again.
        if (v.paused) Mix_Pause(v.channel);
    }

    // Halts before giving the channel up, so the chunk is no longer read when Remove erases the
    // voice.
    void ReleaseChannel(Voice& v) {
        if (v.channel < 0) return;
        Mix_HaltChannel(v.channel);
        channelOwner[static_cast<size_t>(v.channel)] = 0;
        v.channel = -1;
    }

    void Remove(std::map<int, Voice>::iterator it) {
        ReleaseChannel(it->second);
        voices.erase(it);
    }
};

AudioSystem::AudioSystem(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {
    // Headless runs (tests, CI) must never depend on a sound card.
    if (runtime.Options().headless && !SDL_getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Installed before SDL starts, because the search for a card happens during its
    // initialisation.
    snd_lib_error_set_handler(&QuietAlsaError);
    const auto silent = [](const char* reason) {
        Log::Warning(std::string("No sound device (") + reason + "): Velmoro runs silent, sounds keep their time");
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silent(SDL_GetError());
        // Leaves device false: voices are still created and timed, but get no samples and no
        // channel.
        return;
    }
    if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        silent(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    // Rate and channel count are read back before the hook goes in, since PostMix and every clip
    // conversion depend on them.
    Mix_QuerySpec(&impl_->rate, &format, &impl_->channels);
    impl_->device = true;
    impl_->deviceId = ++gNextDeviceId;
    impl_->channelOwner.assign(16, 0);
    Mix_AllocateChannels(16);
    Mix_SetPostMix(&Impl::PostMix, impl_.get());
}

// The order matters: the hook holds a pointer to impl_ and goes first, then all channels halt, and
// only then are the voices freed with the chunks the channels were reading.
AudioSystem::~AudioSystem() {
    if (!impl_->device) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    impl_->voices.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem* AudioSystem::Current() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->GetSystem<AudioSystem>() : nullptr;
}

bool AudioSystem::HasDevice() const { return impl_->device; }
// Without a device, the rate and channel count stay at their defaults of 44100 and 2.
int AudioSystem::DeviceRate() const { return impl_->rate; }
int AudioSystem::DeviceChannels() const { return impl_->channels; }
int AudioSystem::DeviceId() const { return impl_->device ? impl_->deviceId : 0; }

// Returns the new voice's id, or 0 for a missing or empty clip. Ids start at 1, so callers can
// store 0 for no voice.
int AudioSystem::StartVoice(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool oneShot,
                            double offsetSeconds) {
    if (!clip || clip->samples() == 0) return 0;
    const int id = impl_->nextVoice++;
    Impl::Voice& v = impl_->voices[id];
    v.owner.Reset(&owner);
    v.clip = clip;
    v.scale = volumeScale;
    v.oneShot = oneShot;
    v.position = std::clamp(offsetSeconds, 0.0, clip->lengthAsDouble());
    // Remembered so that PostLateUpdate of this same frame does not already add the frame's time.
    v.startFrame = impl_->runtime.Clock().frameCount;
    if (impl_->device) {
        v.pcm = clip->PcmFor(impl_->deviceId, impl_->rate, impl_->channels);
        impl_->StartOnChannel(id, v);
    }
    return id;
}

// Converts the clip now, on the calling thread, so that a later StartVoice finds the samples
// ready.
void AudioSystem::Prepare(const AudioClip& clip) const {
    if (impl_->device && clip.samples() > 0) clip.PcmFor(impl_->deviceId, impl_->rate, impl_->channels);
}

std::shared_ptr<AsyncOperation> AudioSystem::PrepareAsync(const std::shared_ptr<AudioClip>& clip) const {
    auto op = std::make_shared<ManualOperation>();
    // Nothing to convert: the operation is returned already completed, so callers can wait on it
    // in every case.
    if (!impl_->device || !clip || clip->samples() <= 0 || clip->HasPcmFor(impl_->deviceId)) {
        op->Complete();
        return op;
    }
    std::weak_ptr<ManualOperation> weak = op;
    const int id = impl_->deviceId, rate = impl_->rate, channels = impl_->channels;
    // The job holds the clip strongly, so its samples outlive the conversion, but the operation
    // weakly: if all holders let go before the job begins, the work is skipped. The samples must
    // not be changed meanwhile. The returned function hands over the result, a step that belongs
    // on the main thread.
    storage::AssetWorker::Post([weak, clip, id, rate, channels]() -> std::function<void()> {
        if (weak.expired()) return nullptr;
        auto pcm = AudioClip::Convert(clip->data(), clip->name, id, rate, channels);
        return [weak, clip, pcm]() mutable {
            clip->AdoptPcm(std::move(pcm));
            if (auto op = weak.lock()) op->Complete();
        };
    });
    return op;
}

void AudioSystem::StopVoice(int id) {
    if (auto it = impl_->voices.find(id); it != impl_->voices.end()) impl_->Remove(it);
}

void AudioSystem::SetVoicePaused(int id, bool paused) {
    auto it = impl_->voices.find(id);
    // A voice already in the wanted state is left alone, as is an unknown id.
    if (it == impl_->voices.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    if (it->second.channel >= 0) {
        if (paused) Mix_Pause(it->second.channel);
        else Mix_Resume(it->second.channel);
    }
}

void AudioSystem::SetVoiceTime(int id, double seconds) {
    auto it = impl_->voices.find(id);
    if (it == impl_->voices.end()) return;
    Impl::Voice& v = it->second;
    v.position = std::clamp(seconds, 0.0, v.clip->lengthAsDouble());
    // A channel cannot seek here, so the sound is started again from the new offset.
    impl_->StartOnChannel(id, v);
}

bool AudioSystem::VoiceActive(int id) const { return impl_->voices.count(id) > 0; }

bool AudioSystem::VoicePaused(int id) const {
    auto it = impl_->voices.find(id);
    return it != impl_->voices.end() && it->second.paused;
}

double AudioSystem::VoiceTime(int id) const {
    auto it = impl_->voices.find(id);
    return it == impl_->voices.end() ? 0.0 : it->second.position;
}

void AudioSystem::StopVoicesOf(const AudioSource& owner) {
    for (auto it = impl_->voices.begin(); it != impl_->voices.end();) {
        // Taken before Remove, which invalidates only the erased iterator. Voices whose owner is
        // gone are swept out in the same pass.
        auto next = std::next(it);
        if (it->second.owner.Get() == &owner || !it->second.owner) impl_->Remove(it);
        it = next;
    }
}

int AudioSystem::OneShotsOf(const AudioSource& owner) const {
    int n = 0;
    for (const auto& [id, v] : impl_->voices)
        if (v.oneShot && v.owner.Get() == &owner) ++n;
    return n;
}

std::vector<int> AudioSystem::VoicesOf(const AudioSource& owner) const {
    std::vector<int> out;
    for (const auto& [id, v] : impl_->voices)
        if (v.owner.Get() == &owner) out.push_back(id);
    return out;
}

float AudioSystem::VoiceGain(int id) const {
    auto it = impl_->voices.find(id);
    return it == impl_->voices.end() ? 0.0f : impl_->GainOf(it->second);
}

int AudioSystem::VoiceChannel(int id) const {
    auto it = impl_->voices.find(id);
    return it == impl_->voices.end() ? -1 : it->second.channel;
}

int AudioSystem::VoiceChannelVolume(int id) const {
    const int ch = VoiceChannel(id);
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

int AudioSystem::ActiveVoices() const { return static_cast<int>(impl_->voices.size()); }

// Copies the newest frames of one side, oldest first, to the end of `out`. Channel 1 is the right
// side and any other number the left. If `out` is longer than the 2048 frames kept, its front is
// left as it was.
void AudioSystem::GetOutputData(std::vector<float>& out, int channel) const {
    std::lock_guard lock(impl_->tapMutex);
    const size_t n = std::min<size_t>(out.size(), kTapFrames);
    const size_t ch = channel == 1 ? 1 : 0;
    for (size_t i = 0; i < n; ++i) {
        // Steps back n frames from the write position; adding the ring size first keeps the
        // unsigned value from going below 0. With tapWrite 100 and n 512, reading starts at 1636
        // and wraps to end at 99.
        const size_t frame = (impl_->tapWrite + kTapFrames - n + i) % kTapFrames;
        out[out.size() - n + i] = impl_->tap[frame * 2 + ch];
    }
}

void AudioSystem::PostLateUpdate() {
    const auto& clock = impl_->runtime.Clock();
    const double dt = clock.unscaledDeltaTime;
    // Mixers move first, so the volumes applied below use this frame's group values.
    for (auto& mixer : AudioMixer::Live()) mixer->Advance(dt);

    for (auto it = impl_->voices.begin(); it != impl_->voices.end();) {
        auto next = std::next(it);
        Impl::Voice& v = it->second;
        const AudioSource* src = v.owner.Get();
        if (!src) {
            impl_->Remove(it);
            it = next;
            continue;
        }
        // A voice started during this frame has played nothing yet: its time starts with the next frame.
        if (!v.paused && v.startFrame != clock.frameCount) {
            v.position += dt;
            const double length = v.clip->lengthAsDouble();
            // The margin absorbs rounding: ten steps of 0.1 add up to just under 1 in doubles, and
            // a 1 s clip should still end on the tenth.
            if (v.position + 1e-9 >= length) {
                // The loop flag is read at each end, so switching it off lets the current pass
                // finish, and switching it on works even if the channel was started without
                // repeats.
                if (!v.oneShot && src->loop && length > 0) {
                    // Keeps the overshoot: in a 2 s clip, 2.011 becomes 0.011. A channel that
                    // repeats by itself is left running; any other is started again there.
                    v.position = std::fmod(v.position, length);
                    if (!v.loopingOnChannel) impl_->StartOnChannel(it->first, v);
                } else {
                    impl_->Remove(it);
                    it = next;
                    continue;
                }
            }
        }
        impl_->ApplyVolume(v);
        it = next;
    }
}

} // namespace platform
