/*
 * Gives the older stories their sounds, their floating word pictures and the clean-up of finished
 * particle effects. Tap handlers and animation events pass a clip to the sound service, which puts
 * it on either the talking or the effect source and starts it, so a word and an effect can overlap
 * while two of the same kind replace each other. Word pictures are copies of a template that
 * remove themselves through an animation event. The two particle clean-ups run as routines, one on
 * a fixed timetable and one by polling the effect.
 */
#include "app/players/legacy/LegacyRuntime.h"

#include "app/players/story/StoryAudioMaster.h"
#include "platform/core/Log.h"

namespace Legacy {

using platform::AudioSource;
using platform::Object;

// The flag lets a repeated call pass without adding or rerouting sources. Sources already assigned
// are kept, and only empty fields get a new one on this object.
void SoundManager::Awake() {
    if (started_) return;
    started_ = true;
    for (auto* field : {&TalkingSource, &SfxSource, &UISource})
        if (!*field) field->Reset(object().AddComponent<AudioSource>());
    TalkingSource->playOnAwake = false;
    // Spoken words and tap effects are word labels of the story: the story's router mutes that
    // group until a page's narration has ended. Outside the story player there is no router and
    // the sources keep the default output.
    using Velmoro::Engine::Contents::Story::StoryAudioMaster;
    if (auto* router = platform::FindObjectOfType<StoryAudioMaster>(); router && router->LabelsMixer) {
        // UISource is left out, so the label group does not govern it.
        TalkingSource->outputAudioMixerGroup = router->LabelsMixer;
        SfxSource->outputAudioMixerGroup = router->LabelsMixer;
    }
}

void SoundManager::PlayOn(AudioSource* source, const std::shared_ptr<platform::AudioClip>& clip) {
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
}

void SoundManager::PlayTalkingSound(const std::shared_ptr<platform::AudioClip>& clip, AudioType) {
    PlayOn(TalkingSource.Get(), clip);
}

void SoundManager::PlaySfx(const std::shared_ptr<platform::AudioClip>& clip, AudioType) {
    PlayOn(SfxSource.Get(), clip);
}

void TextFading::Init(const std::shared_ptr<platform::Sprite>& TEXT) {
    if (textSprite) textSprite->sprite = TEXT;
}

void TextFading::DestroyME() { Object::Destroy(&object()); }

// Depth, rotation and scale of the template are overridden, so only its look and animation carry
// over. Returns null when there is no template or no copy could be made, so callers must test the
// result.
Object* CreateText::Make(platform::Vector3 pos, const std::shared_ptr<platform::Sprite>& sprite,
                         const std::shared_ptr<platform::Prefab>& TextTemplate, platform::Vector3 scale) {
    if (!TextTemplate) return nullptr;
    Object* copy = TextTemplate->Instantiate(nullptr, true);
    if (!copy) return nullptr;
    copy->transform().SetPosition({pos.x, pos.y, 0});
    copy->transform().SetRotation(0);
    copy->transform().SetLocalScale(scale);
    if (auto* fading = copy->GetComponent<TextFading>()) fading->Init(sprite);
    return copy;
}

Object* CreateText::New(platform::Vector3 pos, const std::shared_ptr<platform::Sprite>& sprite,
                        const std::shared_ptr<platform::Prefab>& TextTemplate) {
    return Make(pos, sprite, TextTemplate, {1, 1, 1});
}

Object* ViRereza::CreateText::New(platform::Vector3 pos, const std::shared_ptr<platform::Sprite>& sprite,
                                  const std::shared_ptr<platform::Prefab>& TextTemplate) {
    return Make(pos, sprite, TextTemplate, {1.7f, 1.7f, 1});
}

void SFX::OnColliderPointerTap(const platform::ColliderPointerEvent&) {
    if (SFXFile) SoundManager::Instance()->PlaySfx(SFXFile, AudioType::word);
}

void FruitsStory::NewScript::playsound(const std::shared_ptr<platform::AudioClip>& mySound) {
    SoundManager::Instance()->PlaySfx(mySound, AudioType::word);
}

// Uses the talking source, so it cuts off a spoken word, where playsound cuts off an effect.
void FruitsStory::NewScript::playsound1(const std::shared_ptr<platform::AudioClip>& mySound) {
    SoundManager::Instance()->PlayTalkingSound(mySound, AudioType::song);
}

void FruitsStory::NewScript::ActiveObjects() {
    for (auto& o : obj)
        if (o) o->SetActive(true);
}

void FruitsStory::NewScript::Describe(platform::TypeBuilder<NewScript>& t) {
    t.Field("obj", &NewScript::obj)
        .AssetMethod<platform::AudioClip>(
            "playsound", [](NewScript& s, std::shared_ptr<platform::AudioClip> clip) { s.playsound(clip); })
        .AssetMethod<platform::AudioClip>(
            "playsound1", [](NewScript& s, std::shared_ptr<platform::AudioClip> clip) { s.playsound1(clip); })
        .Method("ActiveObjects", &NewScript::ActiveObjects);
}

void Zorizaz::AutoDestructShuriken::Start() { StartRoutine(Countdown()); }

platform::Routine Zorizaz::AutoDestructShuriken::Countdown() {
    co_yield platform::WaitForSeconds{1.5f};
    // Particles already out get the next 5 s to fade, so the object goes 6.5 s after the start,
    // with or without an emitter.
    if (auto* emitter = object().GetComponent<platform::ParticleEmitter>()) emitter->rateOverTime = 0;
    co_yield platform::WaitForSeconds{5.0f};
    Object::Destroy(&object());
}

void ViRereza::AutoDestructShuriken::OnEnable() { StartRoutine(CheckIfAlive()); }

platform::Routine ViRereza::AutoDestructShuriken::CheckIfAlive() {
    while (true) {
        // Waiting before the first check gives the effect time to begin. An effect that dies at
        // 1.2 s is removed at the 1.5 s check, and an object without an emitter goes at the first
        // one.
        co_yield platform::WaitForSeconds{0.5f};
        auto* emitter = object().GetComponent<platform::ParticleEmitter>();
        if (emitter && emitter->IsAlive(true)) continue;
        if (OnlyDeactivate) object().SetActive(false);
        else Object::Destroy(&object());
        co_return;
    }
}

} // namespace Legacy
