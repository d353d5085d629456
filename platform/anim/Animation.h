#pragma once
// The clip player: a list of named clips with a default one, playing one clip at a time on its
// object tree. Advanced once per frame after LateUpdate by the animation system.
//
// Rules content relies on:
//  - playing a clip that is already playing does not rewind it; Stop then Play restarts it;
//  - a clip that does not loop stops at its end (its last frame stays written), except with
//    ClampForever, which keeps playing on its last frame;
//  - switching the object (or the player) off stops and rewinds; switching it on again plays the
//    default clip from its start when playAutomatically is set.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipMixer.h"
#include "platform/core/LiveCount.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Animation : public Component {
public:
    std::shared_ptr<AnimationClip> clip;               // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips; // named clips (the default one counts too)
    bool playAutomatically = true;

    bool Play();
    bool Play(const std::string& clipName);
    void Stop();
    void Stop(const std::string& clipName);
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& clipName) const;
    // The default clip's length (0 without one).
    float length() const { return clip ? clip->length : 0.0f; }
    AnimationClip* GetClip(const std::string& clipName) const;
    // Seconds into the playing clip (0 when stopped).
    float time() const { return playing_ ? static_cast<float>(time_) : 0.0f; }
    void SetTime(float seconds);
    // Adds a clip under its name, replacing one of the same name.
    void AddClip(std::shared_ptr<AnimationClip> c);

    // One step of `seconds`: the animation system calls it every frame.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Animation>& t) {
        t.Field("clip", &Animation::clip)
            .Field("clips", &Animation::clips)
            .Field("playAutomatically", &Animation::playAutomatically)
            .Method("Play", &Animation::PlayNamed)
            .Method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
    }

private:
    LiveCount<Animation> live_;
    // By name; an empty name plays the default clip.
    void PlayNamed(const std::string& clipName) {
        if (clipName.empty()) Play();
        else Play(clipName);
    }
    bool StartClip(AnimationClip* c);

    AnimationClip* playing_ = nullptr;
    std::shared_ptr<AnimationClip> hold_; // keeps the playing clip alive if the lists change
    double time_ = 0;
    bool fresh_ = false;
    ClipMixer mixer_;
};

} // namespace platform
