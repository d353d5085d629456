/*
 * Draws the particles of the emitter on the same object as quads centred on their positions, or as
 * plain filled rectangles when there is no usable texture. Offsets from the element and particle
 * sizes are multiplied by the element's x scale.
 */
#include "platform/ui/ParticleGraphic.h"

#include "platform/anim/ParticleDrawing.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace platform::ui {

void ParticleGraphic::Draw(UIDrawContext& ctx) {
    const ParticleEmitter* emitter = GetComponent<ParticleEmitter>();
    if (!emitter || !emitter->isActiveAndEnabled() || emitter->particleCount() == 0) return;
    const std::shared_ptr<Sprite> sprite = ParticleSprite(*emitter);
    const Vector3 origin = transform().position();
    const float scale = std::fabs(transform().lossyScale().x);
    const Vector2 centre = ctx.canvas.WorldToScreen(origin);
    const float targetH = static_cast<float>(ctx.system.TargetHeight());
    const Color tint = DrawColor(ctx);
    for (const Particle& p : emitter->Particles()) {
        const float x = centre.x + (p.position.x - origin.x) * scale;
        const float y = centre.y + (p.position.y - origin.y) * scale;
        const float h = p.size * scale;
        Color c = p.color * tint;
        if (h <= 0 || c.a <= 0) continue;
        float w = h;
        DrawQuad q;
        if (sprite && sprite->texture() && !sprite->texture()->IsDestroyed()) {
            const Rect sr = sprite->rect();
            // The particle's size is its height; the width follows the sprite's shape, so a 64 by
            // 32 sprite at height 10 is 20 wide.
            if (sr.height > 0) w = h * sr.width / sr.height;
            q.texture = sprite->texture()->Native(ctx.system.Renderer());
            // Sprite rectangles count y from the bottom, the quad's source from the top: in a
            // texture 256 high, a sprite with yMax 64 starts at 192.
            q.source = Rect(sr.x, sprite->texture()->height() - sr.yMax(), sr.width, sr.height);
        }
        q.destination = Rect(x - w / 2, targetH - y - h / 2, w, h);
        q.color = c;
        if (q.texture) ctx.system.Draw(q);
        else ctx.system.FillRect(q.destination, c);
    }
}

} // namespace platform::ui
