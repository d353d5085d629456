#include "app/players/story/WordsManager.h"

#include "app/players/story/StoryAudioMaster.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

PLATFORM_COMPONENT(Velmoro::Engine::Contents::Story::WordsManager)

namespace Velmoro::Engine::Contents::Story {

void WordsManager::Start() {
    platform::Object* word = Word.Get();
    if (!word) return;
    word->tag = WordsTag;
    auto* source = word->GetComponent<platform::AudioSource>();
    StoryAudioMaster* audio = platform::FindObjectOfType<StoryAudioMaster>();
    if (source && audio) source->outputAudioMixerGroup = audio->LabelsMixer;
}

bool WordsManager::Under(platform::Vector2 screen) const {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return false;
    const platform::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const platform::Collider2D* hit = platform::Physics2D::OverlapPoint({world.x, world.y});
    return hit && &hit->object() == &object();
}

void WordsManager::Update() {
    // Touches reach the labels as the mouse they simulate.
    if (platform::Input::GetMouseButtonDown(0)) pressed_ = Under(platform::Input::mousePosition());
    if (!platform::Input::GetMouseButtonUp(0)) return;
    const bool tap = pressed_ && Under(platform::Input::mousePosition());
    pressed_ = false;
    if (tap) ShowWord();
}

void WordsManager::ShowWord() {
    // Channels of 255 are full intensity: the renderer clamps them when it draws.
    for (platform::Object* o : platform::AllObjects(false))
        if (o->CompareTag(WordsTag))
            if (auto* sprite = o->GetComponent<platform::SpriteRenderer>()) sprite->color = {255, 255, 255, 0};
    if (platform::Object* word = Word.Get()) {
        if (auto* sprite = word->GetComponent<platform::SpriteRenderer>()) sprite->color = {255, 255, 255, 255};
        if (auto* source = word->GetComponent<platform::AudioSource>()) source->Play();
    }
    if (ShowOnce) platform::Object::Destroy(this);
}

} // namespace Velmoro::Engine::Contents::Story
