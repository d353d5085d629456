/*
 * Keeps the fixed list of shaders and the materials that refer to them, and turns a material's
 * parameters into plain numbers for drawing. A material holds a pointer into the list, the name it
 * was asked for, and just the floats set on it; GetFloat falls back to the shader's default for
 * the rest. CutOf and TintOf read a material without changing it and accept null, which leaves the
 * draw as it is.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <set>

namespace platform {
namespace {
const std::vector<Shader>& AllShaders() {
    // Built once and not changed afterwards, so pointers to its elements stay valid while
    // materials hold them. Default returns the first element, so Sprites/Default has to stay in
    // front.
    static const std::vector<Shader> shaders{
        Shader("Sprites/Default", {}, false),
        Shader("Sprites/Clipping",
               {{"_MinX", 0.0f},
                {"_MaxX", 1.0f},
                {"_ClipLeft", 1.0f},
                {"_ClipRight", 1.0f},
                {"_ClipUp", 1.0f},
                {"_ClipDown", 1.0f},
                {"_Alpha", 0.0f}},
               true),
        Shader("Sprites/Greyscale", {}, false, true),
    };
    return shaders;
}
} // namespace

const Shader* Shader::Find(const std::string& name) {
    for (const Shader& s : AllShaders())
        if (s.name() == name) return &s;
    return nullptr;
}

const Shader& Shader::Default() { return AllShaders().front(); }

bool Shader::HasProperty(const std::string& property) const { return properties_.count(property) > 0; }

float Shader::DefaultValue(const std::string& property) const {
    auto it = properties_.find(property);
    return it == properties_.end() ? 0.0f : it->second;
}

Material::Material(const Shader* shader)
    : shader_(shader ? shader : &Shader::Default()), shaderName_(this->shader().name()) {}

std::shared_ptr<Material> Material::Create(const std::string& shaderName) {
    auto m = std::make_shared<Material>();
    m->SetShaderName(shaderName);
    return m;
}

std::shared_ptr<Material> Material::Copy() const {
    auto m = std::make_shared<Material>(shader_);
    // The constructor took the name from the shader itself. Copying it again keeps a requested
    // name that matched no shader.
    m->shaderName_ = shaderName_;
    m->floats_ = floats_;
    m->color = color;
    m->mainTexture = mainTexture;
    m->name = name;
    return m;
}

void Material::SetShader(const Shader* shader) {
    shader_ = shader ? shader : &Shader::Default();
    shaderName_ = shader_->name();
}

void Material::SetShaderName(const std::string& name) {
    const Shader* s = Shader::Find(name);
    shaderName_ = name;
    shader_ = s ? s : &Shader::Default();
    if (!s) {
        static std::set<std::string> warned;
        // The set is shared by all materials, so a name is reported once however many materials
        // ask for it.
        if (warned.insert(name).second) Log::Warning("Unknown shader '" + name + "', drawing with Sprites/Default");
    }
}

void Material::SetFloat(const std::string& name, float value) {
    // The check is against the current shader, so the shader has to be set before its floats.
    // Changing the shader later does not remove floats already stored.
    if (!shader().HasProperty(name)) return;
    floats_[name] = value;
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : shader().DefaultValue(name);
}

Color TintOf(const Material* material, Color tint) {
    if (!material || !material->shader().isGreyscale()) return tint;
    // Weights the channels by perceived brightness: pure red (1, 0, 0) becomes a grey of 0.299.
    const float luma = 0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b;
    return {luma, luma, luma, tint.a};
}

MaterialCut CutOf(const Material* material) {
    MaterialCut cut;
    if (!material || !material->shader().isClipping()) return cut;
    auto f = [&](const char* n) { return material->GetFloat(n); };
    // Where two parameters limit the same side, the tighter one wins: _MaxX 0.8 with _ClipRight
    // 0.6 keeps up to 0.6. If the limits cross, the far edge ends up at or before the near one,
    // which MaterialCut::Empty reports as nothing to draw.
    cut.u0 = std::clamp(std::max(f("_MinX"), 1.0f - f("_ClipLeft")), 0.0f, 1.0f);
    cut.u1 = std::clamp(std::min(f("_MaxX"), f("_ClipRight")), 0.0f, 1.0f);
    cut.v0 = std::clamp(1.0f - f("_ClipDown"), 0.0f, 1.0f);
    cut.v1 = std::clamp(f("_ClipUp"), 0.0f, 1.0f);
    cut.alpha = std::clamp(1.0f - f("_Alpha"), 0.0f, 1.0f);
    return cut;
}

} // namespace platform
