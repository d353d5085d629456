#include "app/foundation/sounds/RandomAudioLoop.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

void RandomAudioLoop::Start() {
    source_.Reset(GetComponent<platform::AudioSource>());
    if (!source_) {
        platform::Log::Warning("Background music without an audio source on " + gameObject().Path());
        return;
    }
    StartRoutine(Loop());
}

platform::Routine RandomAudioLoop::Loop() {
    for (;;) {
        if (source_) source_->Stop();
        if (clips.empty()) {
            platform::Log::Warning("Background music has no clip names on " + gameObject().Path());
            co_yield platform::WaitForSeconds{1};
            continue;
        }
        std::uniform_int_distribution<size_t> pick(0, clips.size() - 1);
        const std::string path = "Audio/BGM/" + clips[pick(random_)];
        auto load = platform::storage::Resources::LoadAsync(path, "audioclip");
        co_yield load;
        auto clip = load->Get<platform::AudioClip>();
        // A name with no clip, or a silent one, would otherwise be drawn again in every frame.
        if (!clip || clip->length() <= 0) {
            platform::Log::Warning("No music to play at " + path + "; the next draw comes in a second");
            co_yield platform::WaitForSeconds{1};
            continue;
        }
        // Converting a piece of music for the device takes tens of milliseconds: not in a frame.
        if (auto* audio = platform::AudioSystem::Current()) co_yield audio->PrepareAsync(clip);
        if (!source_) co_return;
        source_->clip = clip;
        source_->Play();
        co_yield platform::WaitForSeconds{clip->length()};
    }
}
