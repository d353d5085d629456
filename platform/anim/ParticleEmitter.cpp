/*
 * Simulates particles on the CPU. Play, Stop and Emit set flags or add particles, and Advance does
 * the work of each step: it ages and moves the living, removes the dead, then emits new ones.
 * Emitting and playing are separate states, since an emitter that has stopped emitting still plays
 * until its last particle dies.
 */
#include "platform/anim/ParticleEmitter.h"

#include "platform/core/Object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

void ParticleEmitter::Play(bool withChildren) {
    // Seeded once per emitter, so a replay continues the random sequence and later changes to
    // randomSeed have no effect.
    if (!seeded_) {
        rng_.seed(static_cast<unsigned>(randomSeed == 0 ? 1 : randomSeed));
        seeded_ = true;
    }
    playing_ = emitting_ = true;
    burstDue_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    // Movement made before this moment must not be added to particles in the next step.
    lastPosition_ = transform().position();
    // The search already covers deeper levels, so children are called with false to avoid
    // restarting them repeatedly.
    if (withChildren)
        for (ParticleEmitter* e : GetComponentsInChildren<ParticleEmitter>(true))
            if (e != this) e->Play(false);
}

void ParticleEmitter::Stop(bool withChildren, bool clear) {
    emitting_ = false;
    burstDue_ = false;
    if (clear) particles_.clear();
    if (particles_.empty()) playing_ = false;
    if (withChildren)
        for (ParticleEmitter* e : GetComponentsInChildren<ParticleEmitter>(true))
            if (e != this) e->Stop(false, clear);
}

void ParticleEmitter::Clear(bool withChildren) {
    particles_.clear();
    if (!emitting_) playing_ = false;
    if (withChildren)
        for (ParticleEmitter* e : GetComponentsInChildren<ParticleEmitter>(true))
            if (e != this) e->Clear(false);
}

bool ParticleEmitter::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (withChildren)
        for (ParticleEmitter* e : GetComponentsInChildren<ParticleEmitter>(true))
            if (e != this && e->IsAlive(false)) return true;
    return false;
}

void ParticleEmitter::OnEnable() {
    lastPosition_ = transform().position();
    if (playOnAwake) Play(false);
}

void ParticleEmitter::OnDisable() {
    particles_.clear();
    playing_ = emitting_ = false;
}

void ParticleEmitter::Spawn() {
    // A full emitter drops the particle silently; a negative limit counts as zero.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    if (!seeded_) {
        rng_.seed(static_cast<unsigned>(randomSeed == 0 ? 1 : randomSeed));
        seeded_ = true;
    }
    std::uniform_real_distribution<float> spread(-0.5f, 0.5f);
    // Adding 90 turns the angle from right to up. Unrotated with a spreadAngle of 30, directions
    // fall between 75 and 105 degrees.
    const float degrees = transform().rotation() + 90 + spreadAngle * spread(rng_);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    Particle p;
    p.position = transform().position();
    p.velocity = Vector2{std::cos(radians), std::sin(radians)} * startSpeed;
    // Kept above zero because Advance divides by it.
    p.lifetime = std::max(0.0001f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
    if (count > 0) playing_ = true;
}

void ParticleEmitter::Advance(float seconds) {
    const float dt = std::max(0.0f, seconds);
    // Live particles first, so that new ones start their lives at the emitter this frame.
    const Vector3 here = transform().position();
    const Vector3 moved = here - lastPosition_;
    lastPosition_ = here;
    const float g = -9.81f * gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += g * dt;
        p.position += Vector3{p.velocity.x * dt, p.velocity.y * dt, 0};
        if (!simulateInWorldSpace) p.position += moved;
        const float f = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = startSize + (endSize - startSize) * f;
        p.color = Color::Lerp(startColor, endColor, f);
    }
    // Removal comes before emission, so the dead free their places under maxParticles in the same
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        if (burstDue_) {
            burstDue_ = false;
            for (int i = 0; i < burstCount; ++i) Spawn();
        }
        double span = dt;
        const double cycle = std::max(0.0001f, duration);
        // The last step of a one-shot cycle emits only for the time left: at 4.9 of 5 seconds, a
        // step of 0.3 counts as 0.1.
        if (!looping && cycleTime_ + span > cycle) span = std::max(0.0, cycle - cycleTime_);
        // Fractions carry over between frames. At rate 10 and steps of 0.016 each adds 0.16, so
        // the seventh reaches 1.12, spawns one and keeps 0.12.
        emitCarry_ += std::max(0.0f, rateOverTime) * span;
        // The small addition stops a sum that rounding left just under a whole number from losing
        // a particle for a frame.
        const int n = static_cast<int>(std::floor(emitCarry_ + 1e-9));
        emitCarry_ -= n;
        for (int i = 0; i < n; ++i) Spawn();
        cycleTime_ += dt;
        if (cycleTime_ >= cycle) {
            if (looping) {
                // A long step may pass several cycles, 12 seconds wrapping to 2 in a cycle of 5,
                // yet it leaves a single burst, released by the next step.
                cycleTime_ = std::fmod(cycleTime_, cycle);
                burstDue_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

} // namespace platform
