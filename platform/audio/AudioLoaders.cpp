/*
 * Registers two asset loaders with the engine's storage, one for sound clips and one for audio
 * mixers. A clip takes two steps: prepare decodes the bytes into a bare AudioData, and load then
 * wraps that in an AudioClip. A mixer has no prepare step, so its JSON is parsed and its groups
 * are built in load.
 */
#include "platform/audio/AudioLoaders.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Json.h"
#include "platform/storage/AssetContainer.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/Codecs.h"

namespace platform {

void RegisterAudioLoaders() {
    storage::AssetLoader clip;
    clip.produces = &typeid(AudioClip);
    clip.extensions = {".ogg", ".wav", ".mp3"};
    // The result travels to load as an untyped pointer, so both lambdas must agree that it holds
    // an AudioData.
    clip.prepare = [](const storage::AssetSource& source, std::string& error) -> std::shared_ptr<void> {
        auto data = std::make_shared<AudioData>();
        if (!storage::AudioCodec::Decode(source.bytes, *data, error)) return nullptr;
        return data;
    };
    clip.load = [](const storage::AssetSource& source, std::shared_ptr<void> prepared, storage::AssetContainer&,
                   std::string& error) -> std::shared_ptr<Asset> {
        if (!prepared) {
            // A message the decoder left is kept, and the general one only fills an empty error.
            if (error.empty()) error = "the sound could not be decoded";
            return nullptr;
        }
        // The samples are moved, not copied, so the prepared data is spent after this one load.
        return AudioClip::FromData(source.record.name, std::move(*std::static_pointer_cast<AudioData>(prepared)));
    };
    storage::AssetLoaders::Register("audioclip", std::move(clip));

    storage::AssetLoader mixer;
    mixer.produces = &typeid(AudioMixer);
    mixer.extensions = {".mixer.json"};
    mixer.load = [](const storage::AssetSource& source, std::shared_ptr<void>, storage::AssetContainer& container,
                    std::string& error) -> std::shared_ptr<Asset> {
        auto j = ParseJson(AsText(source.bytes), &error);
        if (j.is_discarded()) {
            error = "the audio mixer is not a JSON text: " + error;
            return nullptr;
        }
        auto m = AudioMixer::FromJson(j, source.record.name, error);
        if (!m) return nullptr;
        // With scheme "res" and name "Audio/MenuMixer" the address becomes "res:Audio/MenuMixer",
        // the form that scene and prefab fields use.
        m->address = container.Scheme() + ":" + source.record.name;
        // Groups and parameter values live for the whole run: a source routed once never points
        // at a group that died with a scene, and a muted parameter stays muted across scenes.
        AudioMixer::KeepForRun(m);
        return m;
    };
    storage::AssetLoaders::Register("audiomixer", std::move(mixer));
}

} // namespace platform
