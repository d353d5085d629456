/*
 * Looks up the story's audio master at each call; if there is none, nothing happens.
 */
#include "app/players/story/Page.h"

#include "app/players/story/StoryAudioMaster.h"

namespace Velmoro::Engine::Contents::Story {

void Page::AllowPageLabels() {
    if (StoryAudioMaster* audio = platform::FindObjectOfType<StoryAudioMaster>()) audio->AllowLabelsSound();
}

} // namespace Velmoro::Engine::Contents::Story
