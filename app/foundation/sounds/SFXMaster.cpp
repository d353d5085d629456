/*
 * Plays clips by resource path, loading each through one cache on first use. Most sounds share the
 * source made in Awake; the celebration gets its own at the camera.
 */
#include "app/foundation/sounds/SFXMaster.h"

#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"

void SFXMaster::Awake() {
    auto* own = gameObject().AddComponent<platform::AudioSource>();
    own->playOnAwake = false;
    own->volume = volume;
    source.Reset(own);
}

std::shared_ptr<platform::AudioClip> SFXMaster::Clip(const std::string& path) {
    auto found = clips_.find(path);
    if (found != clips_.end()) return found->second;
    auto clip = platform::storage::Resources::Load<platform::AudioClip>(path, "audioclip");
    clips_[path] = clip;
    return clip;
}

void SFXMaster::PlayOnSource(const std::string& path) {
    auto clip = Clip(path);
    if (!clip || !source) return;
    // The scale is read at each play, while Awake copied the field to the source once, so changing
    // it later alters only this factor.
    source->PlayOneShot(clip, volume);
}

void SFXMaster::ArrowSFX() {
    if (source) PlayOnSource("SFX/Arrow");
}

void SFXMaster::CelebrationSFX() {
    auto clip = Clip("SFX/Celebration");
    if (!clip) return;
    platform::Camera* camera = platform::Camera::main();
    const platform::Vector3 at = camera ? camera->transform().position() : platform::Vector3{};
    platform::AudioSource::PlayClipAtPoint(clip, at, volume);
}
