// Registration of the story scene's components that live in headers only.
#include "app/players/story/PagesList.h"
#include "app/players/story/StoryAudioMaster.h"
#include "app/players/story/StoryDialectMaster.h"
#include "app/players/story/StoryMenu.h"
#include "platform/audio/AudioSource.h"

PLATFORM_COMPONENT(Velmoro::Engine::Contents::Story::PagesList)
PLATFORM_COMPONENT(Velmoro::Engine::Contents::Story::StoryMenu)
PLATFORM_COMPONENT(Velmoro::Engine::Contents::Story::StoryDialectMaster)
PLATFORM_COMPONENT(Velmoro::Engine::Contents::Story::StoryAudioMaster)

namespace Velmoro::Engine::Contents::Story {

void StoryAudioMaster::AdjustAudioSource(AudioTag& tag) {
    auto* source = tag.object().GetComponent<platform::AudioSource>();
    if (!source) return;
    // A tag type that has no entry leaves the source's mixer group as it was.
    if (auto it = Groups.find(tag.TagType); it != Groups.end()) source->outputAudioMixerGroup = it->second;
}

} // namespace Velmoro::Engine::Contents::Story
