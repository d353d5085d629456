/*
 * Adds the audio source component type to the registry it is given, hooks up the asset loaders,
 * and registers a factory that builds an AudioSystem for each runtime passed in.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioLoaders.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/Types.h"

#include <memory>

namespace platform::audio {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<platform::AudioSource>("platform::AudioSource");
    RegisterAudioLoaders();
    Runtime::RegisterSystem(SystemOrder::Audio,
                            [](Runtime& runtime) { return std::make_unique<AudioSystem>(runtime); });
}

} // namespace platform::audio
