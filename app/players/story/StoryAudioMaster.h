#pragma once
// Routes a story's tagged audio sources to the story mixer's groups.
#include "app/foundation/sounds/AudioTag.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <map>
#include <memory>

namespace Velmoro::Engine::Contents::Story {

class StoryAudioMaster : public platform::Component {
public:
    // The group of each tag; a tag without a group plays straight to the output.
    std::map<AudioTag::Tag, std::shared_ptr<platform::AudioMixerGroup>> Groups;

    // A tag on an object without an audio source is skipped.
    void AdjustAudioSource(AudioTag& tag);

    static void Describe(platform::TypeBuilder<StoryAudioMaster>&) {}
};

} // namespace Velmoro::Engine::Contents::Story
