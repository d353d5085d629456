#include "platform/render/SpriteLayer.h"

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>

namespace platform {
namespace {

// One renderer as the frame would draw it: its source block (texture pixels, origin top-left),
// the world rectangle it covers and its tint.
struct Placement {
    const Image* image = nullptr;
    float srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    float left = 0, right = 0, bottom = 0, top = 0;
    bool flipX = false, flipY = false;
    Color tint;
};

bool Place(const SpriteRenderer& r, Placement& p) {
    const Sprite& sprite = *r.sprite;
    const auto& texture = sprite.texture();
    if (!texture || texture->IsDestroyed() || texture->image().Empty()) return false;
    const Transform& t = r.transform();
    if (t.rotation() != 0) return false;
    const MaterialCut cut = CutOf(r.sharedMaterial().get());
    const Vector3 scale = t.lossyScale();
    if (cut.Empty() || scale.x == 0 || scale.y == 0) return false;
    const Rect sr = sprite.rect();
    const Vector2 size = sprite.worldSize(), pivot = sprite.pivot();
    const Vector3 pos = t.position();
    // As the renderer draws it: the material's cut of the sprite, mirrored by flips and negative scales.
    p.flipX = r.flipX != (scale.x < 0);
    p.flipY = r.flipY != (scale.y < 0);
    float x0 = (cut.u0 - pivot.x) * size.x, x1 = (cut.u1 - pivot.x) * size.x;
    float y0 = (cut.v0 - pivot.y) * size.y, y1 = (cut.v1 - pivot.y) * size.y;
    if (p.flipX) std::swap(x0, x1), x0 = -x0, x1 = -x1;
    if (p.flipY) std::swap(y0, y1), y0 = -y0, y1 = -y1;
    p.image = &texture->image();
    p.srcX = sr.x + cut.u0 * sr.width;
    p.srcY = static_cast<float>(texture->height()) - (sr.y + cut.v1 * sr.height);
    p.srcW = (cut.u1 - cut.u0) * sr.width;
    p.srcH = (cut.v1 - cut.v0) * sr.height;
    p.left = pos.x + x0 * std::fabs(scale.x);
    p.right = pos.x + x1 * std::fabs(scale.x);
    p.bottom = pos.y + y0 * std::fabs(scale.y);
    p.top = pos.y + y1 * std::fabs(scale.y);
    Color c = r.color;
    if (r.sharedMaterial()) c = c * r.sharedMaterial()->color;
    c.a *= cut.alpha;
    p.tint = {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
              std::clamp(c.a, 0.0f, 1.0f)};
    return p.srcW > 0 && p.srcH > 0 && p.right > p.left && p.top > p.bottom;
}

// For each target pixel along one axis, the offsets of the two source pixels a bilinear sample
// mixes and the second one's weight (0..256); the span covers the target pixels whose centres
// fall inside the quad.
struct Axis {
    int first = 0, last = -1;
    std::vector<int> a, b, w;
};

// lo/hi: the quad's edges in target pixels; source block [src, src + len) of a picture side long;
// step: how far apart neighbouring source pixels lie in memory.
Axis MapAxis(float lo, float hi, bool flip, float src, float len, int side, int targetSide, int step) {
    Axis axis;
    axis.first = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
    axis.last = std::min(targetSide - 1, static_cast<int>(std::ceil(hi - 0.5f)) - 1);
    const size_t n = static_cast<size_t>(std::max(0, axis.last - axis.first + 1));
    axis.a.reserve(n), axis.b.reserve(n), axis.w.reserve(n);
    for (int i = axis.first; i <= axis.last; ++i) {
        float f = (static_cast<float>(i) + 0.5f - lo) / (hi - lo);
        if (flip) f = 1 - f;
        const float s = src + f * len - 0.5f;
        const float s0 = std::floor(s);
        const int i0 = static_cast<int>(s0);
        axis.a.push_back(std::clamp(i0, 0, side - 1) * step);
        axis.b.push_back(std::clamp(i0 + 1, 0, side - 1) * step);
        axis.w.push_back(static_cast<int>(std::lround((s - s0) * 256)));
    }
    return axis;
}

// x / 255, rounded, for x up to 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Blends one placement over the rows [from, to) of the picture, which holds colours
// premultiplied by their alpha. Fixed point in 32 bits: a composed thousand-piece puzzle is tens
// of millions of samples.
void Over(Image& target, const Placement& p, float originX, float originY, float texelsPerUnit, int from, int to) {
    const Image& src = *p.image;
    const Axis xs = MapAxis((p.left - originX) * texelsPerUnit, (p.right - originX) * texelsPerUnit, p.flipX, p.srcX,
                            p.srcW, src.width, target.width, 4);
    Axis ys = MapAxis((originY - p.top) * texelsPerUnit, (originY - p.bottom) * texelsPerUnit, p.flipY, p.srcY, p.srcH,
                      src.height, target.height, src.width * 4);
    // The tint in 0..256.
    const std::uint32_t tint[4] = {static_cast<std::uint32_t>(std::lround(p.tint.r * 256)),
                                   static_cast<std::uint32_t>(std::lround(p.tint.g * 256)),
                                   static_cast<std::uint32_t>(std::lround(p.tint.b * 256)),
                                   static_cast<std::uint32_t>(std::lround(p.tint.a * 256))};
    const std::uint8_t* base = src.rgba.data();
    for (int j = std::max(ys.first, from); j <= std::min(ys.last, to - 1); ++j) {
        const size_t k = static_cast<size_t>(j - ys.first);
        const std::uint8_t* row0 = base + ys.a[k];
        const std::uint8_t* row1 = base + ys.b[k];
        const std::uint32_t wy = static_cast<std::uint32_t>(ys.w[k]) >> 1, vy = 128 - wy;
        std::uint8_t* out = target.Pixel(xs.first, j);
        for (size_t n = 0; n < xs.a.size(); ++n, out += 4) {
            const std::uint8_t* p00 = row0 + xs.a[n];
            const std::uint8_t* p01 = row0 + xs.b[n];
            const std::uint8_t* p10 = row1 + xs.a[n];
            const std::uint8_t* p11 = row1 + xs.b[n];
            if ((p00[3] | p01[3] | p10[3] | p11[3]) == 0) continue;
            const std::uint32_t wx = static_cast<std::uint32_t>(xs.w[n]) >> 1, vx = 128 - wx;
            // A channel mixed and tinted, 0..255: the mix is the channel times 2^14, the tint 2^8.
            auto lit = [&](int c) {
                const std::uint32_t mix = (p00[c] * vx + p01[c] * wx) * vy + (p10[c] * vx + p11[c] * wx) * wy;
                return (mix * tint[c]) >> 22;
            };
            const std::uint32_t a = lit(3);
            if (a == 0) continue;
            const std::uint32_t keep = 255 - a;
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, Div255(lit(c) * a + out[c] * keep)));
            out[3] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, a + Div255(out[3] * keep)));
        }
    }
}

} // namespace

SpriteLayer* SpriteLayer::Compose(const std::string& name, Object* parent,
                                  const std::vector<SpriteRenderer*>& renderers, float texelsPerUnit, int maxSize) {
    // In the frame's order, so that the picture blends them as the frame would.
    std::vector<SpriteRenderer*> order;
    for (SpriteRenderer* r : SpriteRenderer::InDrawOrder())
        if (std::find(renderers.begin(), renderers.end(), r) != renderers.end()) order.push_back(r);
    for (SpriteRenderer* r : renderers)
        if (r && r->sprite && std::find(order.begin(), order.end(), r) == order.end()) return nullptr;
    std::vector<Placement> placed(order.size());
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t i = 0; i < order.size(); ++i) {
        if (!Place(*order[i], placed[i])) return nullptr;
        x0 = std::min(x0, placed[i].left), x1 = std::max(x1, placed[i].right);
        y0 = std::min(y0, placed[i].bottom), y1 = std::max(y1, placed[i].top);
    }
    if (order.empty() || texelsPerUnit <= 0) return nullptr;
    // The picture is placed in world units under the parent: a turned or scaled parent would
    // turn or scale it again.
    if (parent) {
        const Vector3 s = parent->transform().lossyScale();
        if (parent->transform().rotation() != 0 || s.x != 1 || s.y != 1) return nullptr;
    }
    const float longest = std::max(x1 - x0, y1 - y0);
    texelsPerUnit = std::min(texelsPerUnit, static_cast<float>(std::max(1, maxSize)) / longest);
    const int width = std::max(1, static_cast<int>(std::ceil((x1 - x0) * texelsPerUnit)));
    const int height = std::max(1, static_cast<int>(std::ceil((y1 - y0) * texelsPerUnit)));
    Image picture(width, height);
    // Bands of rows on a few threads: each pixel still sees every placement in order.
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    auto band = [&](int b) {
        const int from = height * b / bands, to = height * (b + 1) / bands;
        for (const Placement& p : placed) Over(picture, p, x0, y1, texelsPerUnit, from, to);
    };
    std::vector<std::thread> helpers;
    for (int b = 1; b < bands; ++b) helpers.emplace_back(band, b);
    band(0);
    for (auto& t : helpers) t.join();
    // Back to plain colours, as textures hold them.
    std::uint32_t inverse[256] = {};
    for (std::uint32_t a = 1; a < 256; ++a) inverse[a] = (255u * 65536u + a / 2) / a;
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        std::uint8_t* px = &picture.rgba[i];
        const std::uint32_t a = px[3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c)
            px[c] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (px[c] * inverse[a] + 32768) >> 16));
    }
    auto texture = std::make_shared<Texture>(std::move(picture));
    texture->name = name;

    SpriteRenderer* top = order.back();
    Object* holder = Object::Create(name, parent);
    holder->transform().SetPosition({x0, y1, top->transform().position().z});
    auto* shown = holder->AddComponent<SpriteRenderer>();
    shown->sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), {0, 1},
                                   texelsPerUnit);
    shown->sprite->name = name;
    shown->sortingLayerName = top->sortingLayerName;
    shown->sortingOrder = top->sortingOrder;
    SpriteLayer* layer = holder->AddComponent<SpriteLayer>();
    layer->renderer_.Reset(shown);
    for (SpriteRenderer* r : order) {
        r->drawnBy_.Reset(layer);
        layer->members_.emplace_back(r);
    }
    return layer;
}

void SpriteLayer::Release() {
    std::vector<Handle<SpriteRenderer>> members;
    members.swap(members_);
    for (auto& m : members)
        if (SpriteRenderer* r = m.Get()) r->drawnBy_.Reset();
    SpriteRenderer* shown = renderer_.Get();
    renderer_.Reset();
    if (shown && !shown->IsDestroyed() && shown->enabled()) shown->SetEnabled(false);
}

} // namespace platform
