#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::ui {

Rect FitInside(Rect box, float width, float height) {
    if (width <= 0 || height <= 0 || box.width <= 0 || box.height <= 0) return box;
    const float aspect = width / height;
    if (box.width / box.height > aspect) {
        const float w = box.height * aspect;
        box.x += (box.width - w) / 2, box.width = w;
    } else {
        const float h = box.width / aspect;
        box.y += (box.height - h) / 2, box.height = h;
    }
    return box;
}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material);
}

Canvas* Graphic::canvas() const { return CanvasOf(object()); }

Rect Graphic::ScreenRect() const {
    Canvas* c = canvas();
    RectTransform* rt = object().rectTransform();
    if (!c || !rt) return Rect();
    return c->ScreenRectOf(*rt);
}

bool Graphic::Raycast(Vector2 screen) const { return ScreenRect().Contains(screen); }

Rect Graphic::TargetRect(UIDrawContext& ctx) const {
    RectTransform* rt = object().rectTransform();
    if (!rt) return Rect();
    Rect s = ctx.canvas.ScreenRectOf(*rt);
    return Rect(s.x, static_cast<float>(ctx.system.TargetHeight()) - s.yMax(), s.width, s.height);
}

Color Graphic::DrawColor(UIDrawContext& ctx) const {
    Color c = color * stateTint;
    if (material) c = c * material->color;
    c.r = std::clamp(c.r, 0.0f, 1.0f), c.g = std::clamp(c.g, 0.0f, 1.0f), c.b = std::clamp(c.b, 0.0f, 1.0f);
    c.a = std::clamp(c.a, 0.0f, 1.0f) * ctx.alpha * stateAlpha;
    return c;
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Field("fillCenter", &Image::fillCenter)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

Material& Graphic::InstanceMaterial() {
    if (!material || material != instance_.lock()) {
        material = material ? material->Copy() : std::make_shared<Material>();
        instance_ = material;
    }
    return *material;
}

void Image::SetNativeSize() {
    RectTransform* rt = object().rectTransform();
    if (!rt || !sprite) return;
    rt->SetSizeWithCurrentAnchors(true, sprite->rect().width);
    rt->SetSizeWithCurrentAnchors(false, sprite->rect().height);
}

void Image::Draw(UIDrawContext& ctx) {
    Rect dst = TargetRect(ctx);
    Color c = TintOf(material.get(), DrawColor(ctx));
    if (dst.width <= 0 || dst.height <= 0 || c.a <= 0) return;
    MaterialCut cut = CutOf(material.get());
    if (type == ImageType::Filled) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 0) cut.v1 = std::min(cut.v1, f);
            else cut.v0 = std::max(cut.v0, 1 - f);
        } else {
            if (fillOrigin == 0) cut.u1 = std::min(cut.u1, f);
            else cut.u0 = std::max(cut.u0, 1 - f);
        }
    }
    if (cut.Empty()) return;
    c.a *= cut.alpha;
    if (!sprite) {
        ctx.system.FillRect(Rect(dst.x + cut.u0 * dst.width, dst.y + (1 - cut.v1) * dst.height,
                                 (cut.u1 - cut.u0) * dst.width, (cut.v1 - cut.v0) * dst.height),
                            c);
        return;
    }
    const auto& tex = sprite->texture();
    if (!tex || tex->IsDestroyed() || tex->width() == 0) return;
    if (type == ImageType::Sliced && !sprite->border().IsZero()) {
        DrawSliced(ctx, dst, c, cut);
        return;
    }
    if (preserveAspect) dst = FitInside(dst, sprite->rect().width, sprite->rect().height);
    Rect sr = sprite->rect();
    DrawQuad q;
    q.texture = tex->NativeFor(ctx.system.Renderer(), material.get());
    q.source = Rect(sr.x + cut.u0 * sr.width, tex->height() - (sr.y + cut.v1 * sr.height), (cut.u1 - cut.u0) * sr.width,
                    (cut.v1 - cut.v0) * sr.height);
    q.destination = Rect(dst.x + cut.u0 * dst.width, dst.y + (1 - cut.v1) * dst.height, (cut.u1 - cut.u0) * dst.width,
                         (cut.v1 - cut.v0) * dst.height);
    q.color = c;
    ctx.system.Draw(q);
}

void Image::DrawSliced(UIDrawContext& ctx, Rect dst, Color c, const MaterialCut& cut) {
    const Texture& tex = *sprite->texture();
    const Rect sr = sprite->rect();
    const SpriteBorder b = sprite->border();
    // Target pixels per interface unit, from the element's own mapping: the canvas's scale and
    // any scale of the element or its parents count, as they do for its rectangle.
    const Rect local = object().rectTransform()->rect();
    const float sx = local.width != 0 ? dst.width / std::fabs(local.width) : 0;
    const float sy = local.height != 0 ? dst.height / std::fabs(local.height) : 0;
    const float unitsPerPixel = 1 / std::max(pixelsPerUnitMultiplier, 1e-4f);
    // Every slice edge falls on a whole pixel: the software renderer truncates the position and
    // the size of a float rectangle separately, which would leave a gap or a doubled line between
    // slices, and a corner then draws the same pixels whatever the element's size.
    const float x0 = std::round(dst.x), x3 = std::max(x0, std::round(dst.xMax()));
    const float y0 = std::round(dst.y), y3 = std::max(y0, std::round(dst.yMax()));
    float left = b.left * unitsPerPixel * sx, right = b.right * unitsPerPixel * sx;
    float top = b.top * unitsPerPixel * sy, bottom = b.bottom * unitsPerPixel * sy;
    // A rectangle smaller than its corners gets smaller corners: all four sides by one factor, so
    // a round corner stays round (a disc sprite gives a pill, not an ellipse, on a long rectangle).
    float shrink = 1;
    if (left + right > x3 - x0) shrink = std::min(shrink, (x3 - x0) / (left + right));
    if (top + bottom > y3 - y0) shrink = std::min(shrink, (y3 - y0) / (top + bottom));
    left *= shrink, right *= shrink, top *= shrink, bottom *= shrink;
    auto seam = [](float edge, float lo, float hi) { return std::clamp(std::round(edge), lo, hi); };
    const float x1 = seam(x0 + left, x0, x3), x2 = std::max(x1, seam(x3 - right, x0, x3));
    const float y1 = seam(y0 + top, y0, y3), y2 = std::max(y1, seam(y3 - bottom, y0, y3));
    const float xs[4] = {x0, x1, x2, x3}, ys[4] = {y0, y1, y2, y3};

    // Texture pixels, origin top-left. When the border takes the whole sprite (a disc cut in four)
    // the stretched parts repeat the one texel row or column where the corners meet.
    const float texH = static_cast<float>(tex.height());
    auto middle = [](float lo, float hi, float min, float max) {
        if (hi - lo >= 1) return std::pair{lo, hi};
        const float start = std::clamp(std::floor((lo + hi) / 2 - 0.5f), min, std::max(min, max - 1));
        return std::pair{start, start + 1};
    };
    const auto [u1, u2] = middle(sr.x + b.left, sr.xMax() - b.right, sr.x, sr.xMax());
    const float us[3][2] = {{sr.x, sr.x + b.left}, {u1, u2}, {sr.xMax() - b.right, sr.xMax()}};
    const float vTop = texH - sr.yMax(), vBottom = texH - sr.y;
    const auto [v1, v2] = middle(vTop + b.top, vBottom - b.bottom, vTop, vBottom);
    const float vs[3][2] = {{vTop, vTop + b.top}, {v1, v2}, {vBottom - b.bottom, vBottom}};

    // The material's cut, as a window over the whole element (its u from the left, v from the bottom).
    const float cx0 = x0 + cut.u0 * (x3 - x0), cx1 = x0 + cut.u1 * (x3 - x0);
    const float cy0 = y0 + (1 - cut.v1) * (y3 - y0), cy1 = y0 + (1 - cut.v0) * (y3 - y0);

    // Nine quads of one texture and one colour, one after the other: the renderer's batching keeps
    // them in one run, as it does any neighbouring quads of the same texture.
    DrawQuad q;
    q.texture = tex.NativeFor(ctx.system.Renderer(), material.get());
    q.color = c;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            float dx0 = xs[col], dx1 = xs[col + 1], dy0 = ys[row], dy1 = ys[row + 1];
            if (dx1 <= dx0 || dy1 <= dy0) continue;
            float su0 = us[col][0], su1 = us[col][1], sv0 = vs[row][0], sv1 = vs[row][1];
            // Clip to the cut window, taking the same share off the source.
            const float kx = (su1 - su0) / (dx1 - dx0), ky = (sv1 - sv0) / (dy1 - dy0);
            if (dx0 < cx0) su0 += (cx0 - dx0) * kx, dx0 = cx0;
            if (dx1 > cx1) su1 -= (dx1 - cx1) * kx, dx1 = cx1;
            if (dy0 < cy0) sv0 += (cy0 - dy0) * ky, dy0 = cy0;
            if (dy1 > cy1) sv1 -= (dy1 - cy1) * ky, dy1 = cy1;
            if (dx1 <= dx0 || dy1 <= dy0) continue;
            q.source = Rect(su0, sv0, su1 - su0, sv1 - sv0);
            q.destination = Rect(dx0, dy0, dx1 - dx0, dy1 - dy0);
            // A rim's hollow middle draws nothing; a card's filled middle needs no blending.
            const int bx = static_cast<int>(std::floor(su0)), by = static_cast<int>(std::floor(sv0));
            const auto coverage =
                tex.BlockCoverage(bx, by, static_cast<int>(std::ceil(su1)) - bx, static_cast<int>(std::ceil(sv1)) - by);
            if (coverage == Texture::Coverage::Clear) continue;
            q.opaqueSource = coverage == Texture::Coverage::Opaque;
            ctx.system.Draw(q);
        }
}

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Inherit<Graphic>()
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect)
        .Field("preserveAspect", &RawImage::preserveAspect);
}

void RawImage::Draw(UIDrawContext& ctx) {
    Rect dst = TargetRect(ctx);
    Color c = DrawColor(ctx);
    if (dst.width <= 0 || dst.height <= 0 || c.a <= 0) return;
    if (renderTexture) {
        const float w = static_cast<float>(renderTexture->width()), h = static_cast<float>(renderTexture->height());
        DrawQuad q;
        q.texture = renderTexture->Native(ctx.system.Renderer());
        if (!q.texture) return;
        q.source = Rect(uvRect.x * w, (1 - uvRect.yMax()) * h, uvRect.width * w, uvRect.height * h);
        q.destination = preserveAspect ? FitInside(dst, q.source.width, q.source.height) : dst;
        q.color = c;
        ctx.system.Draw(q);
        return;
    }
    if (!texture) {
        ctx.system.FillRect(dst, c);
        return;
    }
    if (texture->IsDestroyed() || texture->width() == 0) return;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    DrawQuad q;
    q.texture = texture->Native(ctx.system.Renderer());
    q.source = Rect(uvRect.x * w, (1 - uvRect.yMax()) * h, uvRect.width * w, uvRect.height * h);
    q.destination = preserveAspect ? FitInside(dst, q.source.width, q.source.height) : dst;
    q.color = c;
    ctx.system.Draw(q);
}

void Mask::Describe(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

} // namespace platform::ui
