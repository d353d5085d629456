/*
 * Puts particle emitters into the camera's sorted drawing. Registration gives the render system a
 * collector, which returns one drawable per visible emitter; its callback later draws the
 * particles as billboards, with a picture from a cache shared by all emitters.
 */
#include "platform/anim/ParticleDrawing.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <map>
#include <string>

namespace platform {
namespace {

void CollectEmitters(std::vector<WorldDrawable>& out) {
    // Avoids the object search when no emitter exists.
    if (!LiveCount<ParticleEmitter>::Any()) return;
    for (ParticleEmitter* e : FindObjectsOfType<ParticleEmitter>()) {
        // An interface element's particles belong to its canvas's drawing.
        if (!e->isActiveAndEnabled() || e->particleCount() == 0 || e->object().rectTransform()) continue;
        // Drawing happens after collection, so the callback keeps a handle instead of the raw
        // pointer and draws nothing if the emitter is gone by then.
        Handle<ParticleEmitter> h(e);
        out.push_back({SortingLayers::ValueOf(e->sortingLayerName),
                       e->sortingOrder,
                       e->transform().position().z,
                       0,
                       [h](RenderSystem& system, const Camera& camera) {
                           const ParticleEmitter* emitter = h.Get();
                           if (!emitter) return;
                           const std::shared_ptr<Sprite> sprite = ParticleSprite(*emitter);
                           for (const Particle& p : emitter->Particles())
                               system.DrawBillboard(sprite.get(), p.position, p.size, p.color, camera);
                       },
                       {}});
    }
}

} // namespace

void RegisterParticleDrawing() { RenderSystem::RegisterWorldDrawables(0, CollectEmitters); }

std::shared_ptr<Sprite> ParticleSprite(const ParticleEmitter& emitter) {
    static std::map<std::string, std::shared_ptr<Sprite>> known;
    const std::string address = emitter.sprite.empty() ? std::string() : emitter.sprite;
    // A hit may be a null picture: failed addresses are cached as well, so each one is tried and
    // warned about once, not on each draw.
    if (auto it = known.find(address); it != known.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    if (address.empty()) sprite = BuiltinSprite("Circle");
    else {
        std::string error;
        sprite = std::dynamic_pointer_cast<Sprite>(Assets::Resolve(address, typeid(Sprite), error));
        if (!sprite) Log::Warning("particle picture " + address + " does not load: " + error);
    }
    // Stored even when null, which is what stops the repeated attempts.
    known[address] = sprite;
    return sprite;
}

} // namespace platform
