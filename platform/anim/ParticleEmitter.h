#pragma once
// A simple particle emitter: particles born at the emitter's position at a rate over time (and in
// a burst at the start of each cycle), flying along its up direction within a spread, pulled by
// gravity, growing or shrinking and changing colour over their life. Simulated once per frame
// after LateUpdate by the animation system, on game time.
//
// Drawing is the render facility's: it reads Particles() (world positions, sizes, colours),
// `sprite` (an asset address of the particle picture), `sharedMaterial` (set in code, compared
// by identity) and the sorting fields. Nothing here draws.
#include "platform/core/Asset.h"
#include "platform/core/LiveCount.h"
#include "platform/core/Types.h"

#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct Particle {
    Vector3 position; // world space
    Vector2 velocity;
    float age = 0, lifetime = 1;
    float size = 1;
    Color color;
};

class ParticleEmitter : public Component {
public:
    float duration = 5; // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true; // play when created or switched on
    float rateOverTime = 10; // particles per second; a change applies from the next frame
    int burstCount = 0;      // particles at the start of each cycle
    float startLifetime = 1;
    float startSpeed = 1;
    float spreadAngle = 0; // degrees, centred on the emitter's up direction
    float startSize = 1, endSize = 1;
    Color startColor, endColor;
    float gravityModifier = 0;        // times 9.81 units/s² downwards
    bool simulateInWorldSpace = true; // false: particles move with the emitter
    int maxParticles = 1000;
    int randomSeed = 1;
    std::string sprite; // asset address of the particle picture, for the renderer
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Asset> sharedMaterial; // the renderer's; not serialised

    // Plays (restarting a cycle) this emitter and the emitters below it.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool withChildren = true, bool clear = false);
    void StopEmitting() { Stop(true, false); }
    void Clear(bool withChildren = true);
    // Emits n particles at once.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing or with live particles, here or (withChildren) in an emitter below.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> Particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(cycleTime_); }

    // One simulation step: the animation system calls it every frame.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<ParticleEmitter>& t) {
        t.Field("duration", &ParticleEmitter::duration)
            .Field("looping", &ParticleEmitter::looping)
            .Field("playOnAwake", &ParticleEmitter::playOnAwake)
            .Field("rateOverTime", &ParticleEmitter::rateOverTime)
            .Field("burstCount", &ParticleEmitter::burstCount)
            .Field("startLifetime", &ParticleEmitter::startLifetime)
            .Field("startSpeed", &ParticleEmitter::startSpeed)
            .Field("spreadAngle", &ParticleEmitter::spreadAngle)
            .Field("startSize", &ParticleEmitter::startSize)
            .Field("endSize", &ParticleEmitter::endSize)
            .Field("startColor", &ParticleEmitter::startColor)
            .Field("endColor", &ParticleEmitter::endColor)
            .Field("gravityModifier", &ParticleEmitter::gravityModifier)
            .Field("simulateInWorldSpace", &ParticleEmitter::simulateInWorldSpace)
            .Field("maxParticles", &ParticleEmitter::maxParticles)
            .Field("randomSeed", &ParticleEmitter::randomSeed)
            .Field("sprite", &ParticleEmitter::sprite)
            .Field("sortingLayerName", &ParticleEmitter::sortingLayerName)
            .Field("sortingOrder", &ParticleEmitter::sortingOrder)
            .Method("Play", &ParticleEmitter::PlayAll)
            .Method("Stop", &ParticleEmitter::StopEmitting)
            .Method("Clear", &ParticleEmitter::ClearAll)
            .Method("Emit", &ParticleEmitter::Emit);
    }

private:
    LiveCount<ParticleEmitter> live_;
    void PlayAll() { Play(true); }
    void ClearAll() { Clear(true); }
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false, burstDue_ = false;
    double cycleTime_ = 0, emitCarry_ = 0;
    Vector3 lastPosition_;
    bool seeded_ = false;
    std::minstd_rand rng_;
};

} // namespace platform
