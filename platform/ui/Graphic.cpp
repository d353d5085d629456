#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"

#include <algorithm>

PLATFORM_COMPONENT(platform::ui::Graphic)
PLATFORM_COMPONENT(platform::ui::Image)
PLATFORM_COMPONENT(platform::ui::RawImage)
PLATFORM_COMPONENT(platform::ui::Mask)
PLATFORM_COMPONENT(platform::ui::RectMask2D)

namespace platform::ui {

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
        .Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetNativeSize() {
    RectTransform* rt = object().rectTransform();
    if (!rt || !sprite) return;
    rt->SetSizeWithCurrentAnchors(true, sprite->rect().width);
    rt->SetSizeWithCurrentAnchors(false, sprite->rect().height);
}

void Image::Draw(UIDrawContext& ctx) {
    Rect dst = TargetRect(ctx);
    Color c = DrawColor(ctx);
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
    if (preserveAspect && sprite->rect().height > 0 && dst.height > 0) {
        float aspect = sprite->rect().width / sprite->rect().height;
        if (dst.width / dst.height > aspect) {
            float w = dst.height * aspect;
            dst.x += (dst.width - w) / 2, dst.width = w;
        } else {
            float h = dst.width / aspect;
            dst.y += (dst.height - h) / 2, dst.height = h;
        }
    }
    Rect sr = sprite->rect();
    DrawQuad q;
    q.texture = tex->Native(ctx.system.Renderer());
    q.source = Rect(sr.x + cut.u0 * sr.width, tex->height() - (sr.y + cut.v1 * sr.height), (cut.u1 - cut.u0) * sr.width,
                    (cut.v1 - cut.v0) * sr.height);
    q.destination = Rect(dst.x + cut.u0 * dst.width, dst.y + (1 - cut.v1) * dst.height, (cut.u1 - cut.u0) * dst.width,
                         (cut.v1 - cut.v0) * dst.height);
    q.color = c;
    ctx.system.Draw(q);
}

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Inherit<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

void RawImage::Draw(UIDrawContext& ctx) {
    Rect dst = TargetRect(ctx);
    Color c = DrawColor(ctx);
    if (dst.width <= 0 || dst.height <= 0 || c.a <= 0) return;
    if (!texture) {
        ctx.system.FillRect(dst, c);
        return;
    }
    if (texture->IsDestroyed() || texture->width() == 0) return;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    DrawQuad q;
    q.texture = texture->Native(ctx.system.Renderer());
    q.source = Rect(uvRect.x * w, (1 - uvRect.yMax()) * h, uvRect.width * w, uvRect.height * h);
    q.destination = dst;
    q.color = c;
    ctx.system.Draw(q);
}

void Mask::Describe(TypeBuilder<Mask>& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

} // namespace platform::ui
