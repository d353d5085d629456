#pragma once
// Materials: a shader (by name) with float parameters, a colour and an optional texture. The app
// has two shaders: "Sprites/Default" and the clipping shader "Sprites/Clipping", which cuts what it
// draws to a part of the sprite:
//   _MinX, _MaxX           the kept horizontal span, as fractions of the sprite's width from its
//                          left edge (0 and 1: nothing cut);
//   _ClipLeft, _ClipRight  the kept span from the other side, as 1 - the fraction cut from the
//   _ClipUp, _ClipDown     named side (1: nothing cut), so _ClipLeft 0.75 hides the left quarter;
//   _Alpha                 transparency, 0 opaque .. 1 invisible.
// and the greyscale shader "Sprites/Greyscale", which draws the sprite's pixels as their grey
// (luma), keeping their transparency and the draw's tint.
// A parameter the shader does not have is ignored.
#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Shader {
public:
    // None when the app carries no shader of that name.
    static const Shader* Find(const std::string& name);
    static const Shader& Default();
    const std::string& name() const { return name_; }
    bool HasProperty(const std::string& property) const;
    float DefaultValue(const std::string& property) const;
    bool isClipping() const { return clipping_; }
    bool isGreyscale() const { return greyscale_; }

    Shader(std::string name, std::map<std::string, float> properties, bool clipping, bool greyscale = false)
        : name_(std::move(name)), properties_(std::move(properties)), clipping_(clipping), greyscale_(greyscale) {}

private:
    std::string name_;
    std::map<std::string, float> properties_;
    bool clipping_ = false;
    bool greyscale_ = false;
};

class Material : public Asset {
public:
    explicit Material(const Shader* shader = nullptr);
    // A shader name the app does not have keeps the name (it can be read back) and draws as the
    // default shader, with one warning.
    static std::shared_ptr<Material> Create(const std::string& shaderName);
    std::shared_ptr<Material> Copy() const;

    const Shader& shader() const { return shader_ ? *shader_ : Shader::Default(); }
    const std::string& shaderName() const { return shaderName_; }
    void SetShader(const Shader* shader);
    void SetShaderName(const std::string& name);

    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;

    bool HasProperty(const std::string& name) const { return shader().HasProperty(name); }
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    const std::map<std::string, float>& Floats() const { return floats_; }

private:
    const Shader* shader_ = nullptr;
    std::string shaderName_;
    std::map<std::string, float> floats_;
};

// What a material does to a sprite's draw: the kept fraction of its rectangle (u and v from the
// bottom-left corner) and the alpha factor.
struct MaterialCut {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    float alpha = 1;
    bool Empty() const { return u1 <= u0 || v1 <= v0 || alpha <= 0; }
};
MaterialCut CutOf(const Material* material);
// The draw's tint as the material draws it: its grey (luma, alpha kept) for the greyscale shader,
// so that a tinted sprite turns grey too; as it is for every other.
Color TintOf(const Material* material, Color tint);

} // namespace platform
