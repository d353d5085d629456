#pragma once
// The reveal drivers of the newer story pages: at every fixed step while its class-wide flag is
// set, a driver writes its value to one float parameter of its renderer's own material and moves
// the value by its step, until the value passes its end; the flag is then cleared. The page
// reactions set the flags. The three single-edge drivers are one engine over a table of settings;
// `Splashes` fills four child splashes one after another and can be replayed.
#include "platform/core/Types.h"
#include "platform/render/Material.h"

namespace app::players::story::reveal {

// The material a driver writes to: the object's sprite renderer's own copy, else its interface
// graphic's own copy; none without either.
platform::Material* OwnMaterial(platform::Object& object);

// One edge moved in single precision, its stop tested in double precision, as the pages were timed.
struct RevealEdge {
    bool* flag;
    const char* parameter;
    float step;
    bool (*stops)(double value);
    float end;
};

class RevealDriver : public platform::Component {
public:
    void Start() override { *Edge().flag = false; }
    void FixedUpdate() override;

protected:
    virtual const RevealEdge& Edge() const = 0;
    virtual float& Value() = 0;
};

} // namespace app::players::story::reveal

class EightClip : public app::players::story::reveal::RevealDriver {
public:
    static inline bool colorEight = false;
    float ShaderFloat = 1;
    static void Describe(platform::TypeBuilder<EightClip>& t) { t.Field("ShaderFloat", &EightClip::ShaderFloat); }

protected:
    const app::players::story::reveal::RevealEdge& Edge() const override;
    float& Value() override { return ShaderFloat; }
};

class ZeroClip : public app::players::story::reveal::RevealDriver {
public:
    static inline bool colorZero = false;
    float ShaderFloat = 1;
    static void Describe(platform::TypeBuilder<ZeroClip>& t) { t.Field("ShaderFloat", &ZeroClip::ShaderFloat); }

protected:
    const app::players::story::reveal::RevealEdge& Edge() const override;
    float& Value() override { return ShaderFloat; }
};

class OneClip : public app::players::story::reveal::RevealDriver {
public:
    static inline bool colorOne = false;
    float ShaderFloat = 0;
    static void Describe(platform::TypeBuilder<OneClip>& t) { t.Field("ShaderFloat", &OneClip::ShaderFloat); }

protected:
    const app::players::story::reveal::RevealEdge& Edge() const override;
    float& Value() override { return ShaderFloat; }
};

class Splashes : public platform::Component {
public:
    static inline bool paint = false;
    float ShaderFloat = 0;
    int rounds = 0;
    void FixedUpdate() override;
    static void Describe(platform::TypeBuilder<Splashes>& t) {
        t.Field("ShaderFloat", &Splashes::ShaderFloat).Field("rounds", &Splashes::rounds);
    }
};
