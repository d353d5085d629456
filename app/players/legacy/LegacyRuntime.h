#pragma once
// The small runtime the older interactive stories share inside the story player: their audio
// service (spoken words and tap effects, routed to the story's word-label group so they stay
// silent until a page's narration has ended), the floating word picture, the tap-to-sound
// component, the fruits story's animation-event targets and the particle self-destruct family.
#include "app/foundation/base/Singleton.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>
#include <vector>

namespace Legacy {

// Carried by every play request; the audio service does not look at it.
enum class AudioType { word = 0, song = 1 };

// One tappable object's data in the per-object scene scripts: its word picture, spoken word and
// effect sound, each of which may be empty.
struct TappingData {
    std::shared_ptr<platform::Sprite> sprite;
    std::shared_ptr<platform::AudioClip> audioClip;
    std::shared_ptr<platform::AudioClip> sfx;
    static void Describe(platform::TypeBuilder<TappingData>& t) {
        t.Field("sprite", &TappingData::sprite)
            .Field("audioClip", &TappingData::audioClip)
            .Field("sfx", &TappingData::sfx);
    }
};

// A scene's own data: its opening effect, its word-picture template and its narrations.
struct CurrentShootData {
    std::shared_ptr<platform::AudioClip> sfx;
    std::shared_ptr<platform::Prefab> TextTemplate;
    std::vector<std::shared_ptr<platform::AudioClip>> Dialects;
    static void Describe(platform::TypeBuilder<CurrentShootData>& t) {
        t.Field("sfx", &CurrentShootData::sfx)
            .Field("TextTemplate", &CurrentShootData::TextTemplate)
            .Field("Dialects", &CurrentShootData::Dialects);
    }
};

class SoundManager : public Singleton<SoundManager> {
public:
    platform::Handle<platform::AudioSource> TalkingSource, SfxSource, UISource;

    void Awake() override;
    // Plays `clip` from its start on the talking source, cutting off the word before. An empty
    // clip does nothing (the source keeps what it had).
    void PlayTalkingSound(const std::shared_ptr<platform::AudioClip>& clip, AudioType mode);
    void PlaySfx(const std::shared_ptr<platform::AudioClip>& clip, AudioType mode);

    static void Describe(platform::TypeBuilder<SoundManager>& t) {
        t.Field("TalkingSource", &SoundManager::TalkingSource)
            .Field("SfxSource", &SoundManager::SfxSource)
            .Field("UISource", &SoundManager::UISource);
    }

private:
    static void PlayOn(platform::AudioSource* source, const std::shared_ptr<platform::AudioClip>& clip);
    bool started_ = false;
};

class TextFading : public platform::Component {
public:
    platform::Handle<platform::SpriteRenderer> textSprite;
    void Init(const std::shared_ptr<platform::Sprite>& TEXT);
    // The last event of the word picture's animation.
    void DestroyME();
    static void Describe(platform::TypeBuilder<TextFading>& t) {
        t.Field("textSprite", &TextFading::textSprite).Method("DestroyME", &TextFading::DestroyME);
    }
};

// The floating word picture: a parentless copy of the scene's template at the tap, at depth 0.
class CreateText {
public:
    static platform::Object* New(platform::Vector3 pos, const std::shared_ptr<platform::Sprite>& sprite,
                                 const std::shared_ptr<platform::Prefab>& TextTemplate);

protected:
    static platform::Object* Make(platform::Vector3 pos, const std::shared_ptr<platform::Sprite>& sprite,
                                  const std::shared_ptr<platform::Prefab>& TextTemplate, platform::Vector3 scale);
};

namespace ViRereza {
// The ViRereza stories' word pictures are drawn 1.7 times larger.
class CreateText : public Legacy::CreateText {
public:
    static platform::Object* New(platform::Vector3 pos, const std::shared_ptr<platform::Sprite>& sprite,
                                 const std::shared_ptr<platform::Prefab>& TextTemplate);
};
} // namespace ViRereza

// Plays its effect when a press that began on its collider is released over it.
class SFX : public platform::Component, public platform::ColliderPointerHandler {
public:
    std::shared_ptr<platform::AudioClip> SFXFile;
    void OnColliderPointerTap(const platform::ColliderPointerEvent&) override;
    static void Describe(platform::TypeBuilder<SFX>& t) { t.Field("SFXFile", &SFX::SFXFile); }
};

namespace FruitsStory {
// Targets of the fruits story's animation events.
class NewScript : public platform::Component {
public:
    std::vector<platform::Handle<platform::Object>> obj;
    void playsound(const std::shared_ptr<platform::AudioClip>& mySound);
    void playsound1(const std::shared_ptr<platform::AudioClip>& mySound);
    void ActiveObjects();
    static void Describe(platform::TypeBuilder<NewScript>& t);
};
} // namespace FruitsStory

namespace Zorizaz {
// Once per object: after 1.5 s the emission stops, 5 s later the object goes.
class AutoDestructShuriken : public platform::Component {
public:
    bool OnlyDeactivate = false; // not read by this one
    void Start() override;
    static void Describe(platform::TypeBuilder<AutoDestructShuriken>& t) {
        t.Field("OnlyDeactivate", &AutoDestructShuriken::OnlyDeactivate);
    }

private:
    platform::Routine Countdown();
};
} // namespace Zorizaz

namespace ViRereza {
// On every enabling: every 0.5 s, once the effect (children included) has died out, hide or
// destroy the object.
class AutoDestructShuriken : public platform::Component {
public:
    bool OnlyDeactivate = false;
    void OnEnable() override;
    static void Describe(platform::TypeBuilder<AutoDestructShuriken>& t) {
        t.Field("OnlyDeactivate", &AutoDestructShuriken::OnlyDeactivate);
    }

private:
    platform::Routine CheckIfAlive();
};
} // namespace ViRereza

} // namespace Legacy

// The global variant behaves as the Zorizaz one.
class AutoDestructShuriken : public Legacy::Zorizaz::AutoDestructShuriken {
public:
    static void Describe(platform::TypeBuilder<AutoDestructShuriken>& t) {
        t.Inherit<Legacy::Zorizaz::AutoDestructShuriken>();
    }
};

PLATFORM_ENUM_NAMES(Legacy::AudioType, {"word", Legacy::AudioType::word}, {"song", Legacy::AudioType::song})
