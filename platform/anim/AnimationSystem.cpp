/*
 * Steps animators, clip players, tweens and particle emitters once per frame, in that order, so
 * each stage sees what the earlier ones changed.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/anim/Tween.h"

#include <vector>

namespace platform {
namespace {

// Takes a snapshot as handles. Advancing one component can run event handlers that destroy or
// disable others, so PostLateUpdate checks each handle again before using it.
template <typename T> std::vector<Handle<T>> Live() {
    std::vector<Handle<T>> out;
    // Saves the object search when no such component exists.
    if (!LiveCount<T>::Any()) return out;
    for (T* c : FindObjectsOfType<T>())
        if (c->isActiveAndEnabled()) out.emplace_back(c);
    return out;
}

} // namespace

// Tweens outlive no runtime: their setters point into its objects.
AnimationSystem::~AnimationSystem() { Tweens::KillAll(); }

void AnimationSystem::PostLateUpdate() {
    const float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
    for (auto& h : Live<Animator>())
        if (Animator* a = h.Get(); a && a->isActiveAndEnabled())
            a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? udt : dt);
    for (auto& h : Live<Animation>())
        if (Animation* a = h.Get(); a && a->isActiveAndEnabled()) a->Advance(dt);
    Tweens::Update(Time::frameCount(), dt, udt);
    for (auto& h : Live<ParticleEmitter>())
        if (ParticleEmitter* e = h.Get(); e && e->isActiveAndEnabled()) e->Advance(dt);
}

} // namespace platform
