/*
 * Start tags the word picture and routes its sound; ShowWord relies on that tag to find the
 * pictures it must make transparent before showing its own.
 */
#include "app/players/story/WordsManager.h"

#include "app/players/story/StoryAudioMaster.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"

namespace Velmoro::Engine::Contents::Story {

void WordsManager::Start() {
    platform::Object* word = Word.Get();
    if (!word) return;
    word->tag = WordsTag;
    auto* source = word->GetComponent<platform::AudioSource>();
    StoryAudioMaster* audio = platform::FindObjectOfType<StoryAudioMaster>();
    if (source && audio) source->outputAudioMixerGroup = audio->LabelsMixer;
}

void WordsManager::ShowWord() {
    // Channels of 255 are full intensity: the renderer clamps them when it draws.
    for (platform::Object* o : platform::AllObjects(false))
        if (o->CompareTag(WordsTag))
            if (auto* sprite = o->GetComponent<platform::SpriteRenderer>()) sprite->color = {255, 255, 255, 0};
    // This has to follow the sweep above, which clears this label's own picture too.
    if (platform::Object* word = Word.Get()) {
        if (auto* sprite = word->GetComponent<platform::SpriteRenderer>()) sprite->color = {255, 255, 255, 255};
        if (auto* source = word->GetComponent<platform::AudioSource>()) source->Play();
    }
    // Destroys this component and not its object, so the word just shown stays visible and goes on
    // sounding.
    if (ShowOnce) platform::Object::Destroy(this);
}

} // namespace Velmoro::Engine::Contents::Story
