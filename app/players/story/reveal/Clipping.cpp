/*
 * Swaps materials on the object's renderer or image and feeds them the component's settings.
 * OnEnable puts on either a fresh material or the private copy of the forced one; CallUpdate then
 * follows later changes of ForceMaterial and writes the values to whatever material is in use.
 * ScrollIntro is independent of this and moves its element in a routine.
 */
#include "app/players/story/reveal/Clipping.h"

#include "platform/render/SpriteRenderer.h"

void Clipping::Awake() { CanvasImage(); }

platform::ui::Graphic* Clipping::CanvasImage() {
    if (!canvasImage_) canvasImage_.Reset(GetComponent<platform::ui::Graphic>());
    return canvasImage_.Get();
}

void Clipping::Put(const std::shared_ptr<platform::Material>& material) {
    if (auto* renderer = GetComponent<platform::SpriteRenderer>()) renderer->SetSharedMaterial(material);
    else if (platform::ui::Graphic* image = CanvasImage()) image->material = material;
}

// Looks for the renderer before the image, the same order as Put, so values go to the material
// that Put assigned.
platform::Material* Clipping::MaterialInUse() const {
    if (auto* renderer = GetComponent<platform::SpriteRenderer>()) return renderer->sharedMaterial().get();
    if (auto* image = GetComponent<platform::ui::Graphic>()) return image->material.get();
    return nullptr;
}

void Clipping::MakeMaterial() {
    tempMaterial_ = platform::Material::Create(ClippingShader);
    Put(tempMaterial_);
}

void Clipping::UseForced() {
    tempMaterial_.reset();
    // The copy is made again only when a different material is forced, so enabling repeatedly
    // reuses it.
    if (forcedFrom_ != ForceMaterial || !forcedCopy_) {
        forcedCopy_ = ForceMaterial->Copy();
        forcedFrom_ = ForceMaterial;
    }
    forcedCopy_->SetShaderName(ClippingShader);
    Put(forcedCopy_);
}

void Clipping::OnEnable() {
    if (!defaultMaterial_) defaultMaterial_ = platform::Material::Create("Sprites/Default");
    if (!ForceMaterial) {
        ActiveChange = true;
        MakeMaterial();
    } else {
        UseForced();
    }
}

void Clipping::CallUpdate() {
    // ShaderChange remembers which kind is on: 0 for the component's own material, 1 for the
    // forced copy. Each swap therefore happens once per change, not every frame.
    if (ShaderChange == 0 && ForceMaterial) {
        ShaderChange = 1;
        UseForced();
    } else if (!ForceMaterial && ShaderChange == 1) {
        MakeMaterial();
        ShaderChange = 0;
    }
    if (!ActiveChange) return;
    platform::Material* m = MaterialInUse();
    if (!m) return;
    // Settings are written inverted: a _ClipLeft of 0.25 reaches the shader as 0.75, and the
    // default _Alpha of 1 as 0.
    m->SetFloat("_Alpha", 1 - _Alpha);
    m->SetFloat("_ClipLeft", 1 - _ClipLeft);
    m->SetFloat("_ClipRight", 1 - _ClipRight);
    m->SetFloat("_ClipUp", 1 - _ClipUp);
    m->SetFloat("_ClipDown", 1 - _ClipDown);
}

void Clipping::OnDisable() {
    // Switched off itself, or with a parent such as its page: the picture draws plainly again.
    // When the object itself is switched off, its clipping material stays.
    if (object().activeSelf() && defaultMaterial_) Put(defaultMaterial_);
}

void ScrollIntro::Start() { StartRoutine(Slide()); }

platform::Routine ScrollIntro::Slide() {
    // A speed of 0 or less would never bring the element home: it stays where it is.
    if (speed <= 0) co_return;
    platform::RectTransform* rt = object().rectTransform();
    // Both axes step until both conditions hold: from (-100, 100) at speed 5 that takes 20 frames.
    // An axis that is not switched on still counts here but keeps its anchored position.
    while (!(offset.x >= 0 && offset.y <= 0)) {
        offset.x += static_cast<float>(speed);
        offset.y -= static_cast<float>(speed);
        if (rt)
            rt->anchoredPosition = {Horizontal ? offset.x : rt->anchoredPosition.x,
                                    Vertical ? offset.y : rt->anchoredPosition.y};
        co_yield platform::WaitForEndOfFrame{};
    }
}
