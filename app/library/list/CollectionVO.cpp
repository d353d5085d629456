/*
 * Start makes sure of an audio source and publishes this player through a static handle, which
 * lets PlayAudio work without the caller holding a player.
 */
#include "app/library/list/CollectionVO.h"

void CollectionVO::Start() {
    if (!source) source.Reset(GetComponent<platform::AudioSource>());
    if (!source) source.Reset(object().AddComponent<platform::AudioSource>());
    if (auto* s = source.Get()) s->playOnAwake = false;
    Instance.Reset(this);
}

void CollectionVO::PlayAudio(const std::shared_ptr<platform::AudioClip>& clip) {
    CollectionVO* vo = Instance.Get();
    if (!vo || !clip) return;
    if (auto* s = vo->source.Get()) s->PlayOneShot(clip);
}
