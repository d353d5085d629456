/*
 * Turns a component's playback calls into voices of the current AudioSystem, which keeps their
 * time and sound. The source holds just the id of its main voice and the start time for the next
 * Play; one-shots are found through their owner. The id is not cleared when a clip runs out, so
 * queries ask the system whether the voice still exists.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

AudioSystem* RequireSystem() {
    AudioSystem* s = AudioSystem::Current();
    static bool warned = false;
    if (!s && !warned) {
        warned = true;
        Log::Warning("Audio source used in a runtime without the audio system; it stays silent");
    }
    return s;
}

} // namespace

// Asks Current and not RequireSystem, so a source that outlives the audio system goes without a
// warning.
AudioSource::~AudioSource() {
    if (AudioSystem* s = AudioSystem::Current()) s->StopVoicesOf(*this);
}

void AudioSource::Play() {
    AudioSystem* s = RequireSystem();
    if (!s) return;
    // Replaces the main voice alone; one-shots of this source go on sounding.
    if (mainVoice_) s->StopVoice(mainVoice_);
    mainVoice_ = 0;
    if (!clip || clip->samples() == 0) return; // an empty clip plays nothing, silently
    mainVoice_ = s->StartVoice(*this, clip, 1.0f, false, pendingTime_);
    // The stored start time serves one Play, so the next one begins at 0 again.
    pendingTime_ = 0;
}

void AudioSource::Stop() {
    pendingTime_ = 0;
    if (AudioSystem* s = AudioSystem::Current()) {
        // Ends the one-shots as well as the main voice, unlike the restart in Play.
        s->StopVoicesOf(*this);
    }
    mainVoice_ = 0;
}

void AudioSource::Pause() {
    // Reaches the main voice only. With none, the id is 0, which no voice ever has, and the call
    // does nothing.
    if (AudioSystem* s = AudioSystem::Current()) s->SetVoicePaused(mainVoice_, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* s = AudioSystem::Current()) s->SetVoicePaused(mainVoice_, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || oneShot->samples() == 0) return;
    if (AudioSystem* s = RequireSystem()) s->StartVoice(*this, oneShot, volumeScale, true, 0);
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume) {
    if (!clip || clip->samples() == 0) return;
    Object* holder = Object::Create("One shot audio");
    holder->transform().SetPosition(position);
    auto* source = holder->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->volume = volume;
    source->Play();
    Object::Destroy(holder, clip->length());
}

bool AudioSource::isPlaying() const {
    AudioSystem* s = AudioSystem::Current();
    // The id may belong to a voice that already ended; ids count upwards, so it does not come to
    // mean a newer voice.
    return s && mainVoice_ && s->VoiceActive(mainVoice_) && !s->VoicePaused(mainVoice_);
}

float AudioSource::time() const {
    AudioSystem* s = AudioSystem::Current();
    if (s && mainVoice_ && s->VoiceActive(mainVoice_)) return static_cast<float>(s->VoiceTime(mainVoice_));
    return static_cast<float>(pendingTime_);
}

void AudioSource::SetTime(float seconds) {
    const double t = seconds < 0 ? 0.0 : seconds;
    AudioSystem* s = AudioSystem::Current();
    // A sounding or paused voice is moved at once. Otherwise the time waits for Play, cut to the
    // clip: 5 s on a 3 s clip is stored as 3, and without a clip it is 0.
    if (s && mainVoice_ && s->VoiceActive(mainVoice_)) s->SetVoiceTime(mainVoice_, t);
    else pendingTime_ = clip ? std::min(t, clip->lengthAsDouble()) : 0.0;
}

int AudioSource::ActiveOneShots() const {
    AudioSystem* s = AudioSystem::Current();
    return s ? s->OneShotsOf(*this) : 0;
}

void AudioSource::OnEnable() {
    // Since OnDisable stops the source, enabling it again starts the clip anew and does not resume
    // it.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

} // namespace platform
