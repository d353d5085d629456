#pragma once
// Keeps a clipping material on the object's sprite renderer (or interface image) and copies its
// own alpha and four clip settings to that material every frame, so that a page's animations can
// drive the clipping through this component's settings. A forced material is used through a copy
// of its own: the archive's material, which other pages may share, keeps its shader and values.
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string>

class Clipping : public platform::Component {
public:
    std::shared_ptr<platform::Material> ForceMaterial;
    std::string ClippingShader = "Sprites/Clipping";
    bool ActiveChange = true;
    float _Alpha = 1;
    float _ClipLeft = 0;
    float _ClipRight = 0;
    float _ClipUp = 0;
    float _ClipDown = 0;
    int ShaderChange = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override { ShaderChange = 0; }
    void Update() override { CallUpdate(); }
    void OnDisable() override;
    void CallUpdate();

    // The material drawn with now (none without a renderer or image).
    platform::Material* MaterialInUse() const;

    static void Describe(platform::TypeBuilder<Clipping>& t) {
        t.Field("ForceMaterial", &Clipping::ForceMaterial)
            .Field("ClippingShader", &Clipping::ClippingShader)
            .Field("ActiveChange", &Clipping::ActiveChange)
            .Field("_Alpha", &Clipping::_Alpha)
            .Field("_ClipLeft", &Clipping::_ClipLeft)
            .Field("_ClipRight", &Clipping::_ClipRight)
            .Field("_ClipUp", &Clipping::_ClipUp)
            .Field("_ClipDown", &Clipping::_ClipDown)
            .Field("ShaderChange", &Clipping::ShaderChange)
            .Method("CallUpdate", &Clipping::CallUpdate);
    }

private:
    void Put(const std::shared_ptr<platform::Material>& material);
    void MakeMaterial();
    void UseForced();
    platform::ui::Graphic* CanvasImage();

    std::shared_ptr<platform::Material> tempMaterial_;
    std::shared_ptr<platform::Material> defaultMaterial_;
    std::shared_ptr<platform::Material> forcedCopy_;
    std::shared_ptr<platform::Material> forcedFrom_; // the forced material the copy was made of
    platform::Handle<platform::ui::Graphic> canvasImage_;
};

// Slides an interface element into place from its offset when it starts, a step of `speed` per
// frame on each axis until x has reached 0 and y has come down to 0.
class ScrollIntro : public platform::Component {
public:
    platform::Vector2 offset{-100, -100};
    int speed = 5;
    bool Horizontal = false;
    bool Vertical = false;

    void Start() override;

    static void Describe(platform::TypeBuilder<ScrollIntro>& t) {
        t.Field("offset", &ScrollIntro::offset)
            .Field("speed", &ScrollIntro::speed)
            .Field("Horizontal", &ScrollIntro::Horizontal)
            .Field("Vertical", &ScrollIntro::Vertical);
    }

private:
    platform::Routine Slide();
};
