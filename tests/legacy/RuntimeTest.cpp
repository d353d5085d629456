// The older stories' runtime: the audio service, the floating word picture, the tap-to-sound
// component, the particle self-destruct family, the bounded re-pick, and the labels' silence
// until the narration has ended inside the story player's audio routing.
#include "LegacyTestSupport.h"

#include "app/players/legacy/LegacyRuntime.h"
#include "app/players/legacy/TapEngine.h"
#include "app/players/story/StoryAudioMaster.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace legacytest;
using platform::Object;

namespace {
// Every test reaches the service through Instance() at the moment of use. When the instance is
// first made matters in the last test, where the story player is built before the service is asked
// for.
class Runtime : public LegacyTest {
protected:
    Legacy::SoundManager& Sound() { return *Legacy::SoundManager::Instance(); }
};
} // namespace

TEST_F(Runtime, TheServiceMakesItsSourcesAndPlaysWordsAndEffectsApart) {
    auto& sound = Sound();
    ASSERT_TRUE(sound.TalkingSource && sound.SfxSource && sound.UISource);
    // Two separate sources let a word and an effect sound at once; with a shared one, the second
    // call would replace the first clip.
    EXPECT_NE(sound.TalkingSource.Get(), sound.SfxSource.Get());
    EXPECT_FALSE(sound.TalkingSource->playOnAwake);
    // Outside the story player there is no labels group: the default output.
    EXPECT_EQ(sound.TalkingSource->outputAudioMixerGroup, nullptr);

    sound.PlayTalkingSound(Clip("a_one"), Legacy::AudioType::word);
    sound.PlaySfx(Clip("b_one"), Legacy::AudioType::song);
    rt.Step(1.0f / 60);
    EXPECT_TRUE(sound.TalkingSource->isPlaying());
    EXPECT_TRUE(sound.SfxSource->isPlaying());
    // A second word takes over the talking source at once, while the effect started earlier keeps
    // its clip on the other source.
    sound.PlayTalkingSound(Clip("a_two"), Legacy::AudioType::word);
    EXPECT_EQ(sound.TalkingSource->clip, Clip("a_two"));
    EXPECT_EQ(sound.SfxSource->clip, Clip("b_one"));

    // An empty clip does nothing and says nothing.
    platform::LogCapture log;
    // A null clip must return before the source is touched: the last word stays assigned and goes
    // on playing, and neither a warning nor an error is logged.
    sound.PlayTalkingSound(nullptr, Legacy::AudioType::word);
    sound.PlaySfx(nullptr, Legacy::AudioType::word);
    EXPECT_EQ(sound.TalkingSource->clip, Clip("a_two"));
    EXPECT_TRUE(sound.TalkingSource->isPlaying());
    EXPECT_EQ(log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning), 0);
}

TEST_F(Runtime, WordPicturesStandAtDepthZeroAndTheLargerCopyIsOnePointSevenTimes) {
    auto word = SpriteNamed("w_cat");
    // The depths passed in, -10 and 4, are dropped: both pictures land at z 0, while x and y are
    // kept.
    Object* plain = Legacy::CreateText::New({1, 2, -10}, word, WordTemplate());
    Object* large = Legacy::ViRereza::CreateText::New({-1, 0, 4}, word, WordTemplate());
    ASSERT_TRUE(plain && large);
    EXPECT_EQ(plain->parent(), nullptr);
    const auto p = plain->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_FLOAT_EQ(large->transform().position().z, 0);
    const auto ps = plain->transform().localScale(), ls = large->transform().localScale();
    EXPECT_FLOAT_EQ(ps.x, 1);
    EXPECT_FLOAT_EQ(ls.x, 1.7f);
    EXPECT_FLOAT_EQ(ls.y, 1.7f);
    // Only x and y are enlarged by 1.7; the z scale stays 1.
    EXPECT_FLOAT_EQ(ls.z, 1);
    EXPECT_EQ(plain->Find("Word")->GetComponent<platform::SpriteRenderer>()->sprite, word);
    // Without a template there is nothing to copy, so the call returns null and callers have to
    // allow for that.
    EXPECT_EQ(Legacy::CreateText::New({0, 0, 0}, word, nullptr), nullptr);
}

TEST_F(Runtime, ATapOnAnEffectObjectPlaysItsEffectAndOneBesideItNothing) {
    Object* drum = Build({{{"name", "Drum"},
                           {"components",
                            {{{"type", "platform.BoxCollider2D"}, {"fields", {{"size", {2, 2}}}}},
                             {{"type", "Legacy.SFX"}, {"fields", {{"SFXFile", AssetRef("b_drum")}}}}}}}});
    ASSERT_TRUE(drum);
    Frames(2);
    // The collider spans -1 to 1 around the origin, so x = 1.5 misses it by half a unit.
    Tap({1.5f, 0, 0}); // just beside the drum's 2 x 2 collider
    Frames(1);
    EXPECT_EQ(Sound().SfxSource->clip, nullptr);
    Tap({0, 0, 0});
    Frames(1);
    EXPECT_EQ(Sound().SfxSource->clip, Clip("b_drum"));
    EXPECT_EQ(Sound().TalkingSource->clip, nullptr);
}

TEST_F(Runtime, ParticleCountdownsRestartOnShowOnlyForTheViRerezaKind) {
    // Builds an emitter that stops emitting after 0.4 s and whose last particle dies 0.2 s later,
    // so the effect is over at about 0.6 s. onlyDeactivate reaches only the ViRereza component;
    // for the other kind the argument has no effect. The returned handle turns false once the
    // object is destroyed, which a raw pointer could not show.
    auto particles = [&](const std::string& type, bool onlyDeactivate) {
        Object* o = Object::Create(type);
        auto* emitter = o->AddComponent<platform::ParticleEmitter>();
        emitter->duration = 0.4f;
        emitter->looping = false;
        emitter->startLifetime = 0.2f;
        o->AddComponent(type);
        if (auto* v = o->GetComponent<Legacy::ViRereza::AutoDestructShuriken>()) v->OnlyDeactivate = onlyDeactivate;
        return platform::Handle<Object>(o);
    };
    auto zorizaz = particles("Legacy.Zorizaz.AutoDestructShuriken", false);
    auto viRereza = particles("Legacy.ViRereza.AutoDestructShuriken", true);
    Frames(60); // 1 s
    EXPECT_TRUE(zorizaz);
    auto* emitter = zorizaz->GetComponent<platform::ParticleEmitter>();
    // The Zorizaz kind ignores the emitter's own 0.6 s: it still has its emission rate after 1 s
    // and loses it somewhere before 100 frames, about 1.67 s.
    EXPECT_NE(emitter->rateOverTime, 0);
    Frames(40);
    EXPECT_EQ(emitter->rateOverTime, 0);
    // The ViRereza one hid its object once the effect died out; shown again, it counts again.
    EXPECT_FALSE(viRereza->activeSelf());
    viRereza->SetActive(true);
    viRereza->GetComponent<platform::ParticleEmitter>()->Play();
    // Ten frames are about 0.17 s, less than the 0.6 s effect, so the object must still be
    // visible; 80 more take it well past the end.
    Frames(10);
    EXPECT_TRUE(viRereza->activeSelf());
    Frames(80);
    EXPECT_FALSE(viRereza->activeSelf());
    // Hidden during its countdown, the Zorizaz one never destroys its object.
    zorizaz->SetActive(false);
    Frames(1);
    zorizaz->SetActive(true);
    // With the 101 frames before it this makes 501 frames, about 8.3 s since creation. An
    // undisturbed countdown has destroyed its object by 460 frames, as the next test shows, so
    // survival here means that hiding ended the countdown for good.
    Frames(400);
    EXPECT_TRUE(zorizaz);
}

TEST_F(Runtime, TheZorizazCountdownDestroysItsObject) {
    Object* o = Object::Create("Sparks");
    o->AddComponent<platform::ParticleEmitter>();
    o->AddComponent<::AutoDestructShuriken>();
    platform::Handle<Object> h(o);
    // The two checks bracket the moment of destruction: the object is still there after 360 frames
    // (6 s) and gone after 460 (about 7.7 s).
    Frames(6 * 60);
    EXPECT_TRUE(h);
    Frames(60 + 40);
    EXPECT_FALSE(h);
}

TEST_F(Runtime, ARePickAmongSpritesWithoutAnotherEnds) {
    Object* o = Object::Create("Card");
    auto* renderer = o->AddComponent<platform::SpriteRenderer>();
    auto a = SpriteNamed("A"), b = SpriteNamed("B");
    // The fixed seed keeps the draws the same on each run. With two sprites, an unlucky row of
    // equal draws could otherwise reach the cap and fail the loop below.
    platform::Random random(3);
    renderer->sprite = a;
    // The result is the number of draws made. Both entries equal the sprite already shown, so no
    // draw can succeed and the cap ends the search, leaving the sprite as it was.
    EXPECT_EQ(Legacy::RepickSprite(*renderer, {a, a}, -1, random), Legacy::kMaxRepickDraws);
    EXPECT_EQ(renderer->sprite, a);
    // An empty list makes no draw at all and returns 0.
    EXPECT_EQ(Legacy::RepickSprite(*renderer, {}, -1, random), 0);
    for (int i = 0; i < 20; ++i) {
        const auto before = renderer->sprite;
        EXPECT_LT(Legacy::RepickSprite(*renderer, {a, b}, 2, random), Legacy::kMaxRepickDraws);
        EXPECT_NE(renderer->sprite, before);
    }
}

TEST_F(Runtime, WordsGoToTheStoryLabelsWhichStaySilentUntilTheNarrationEnds) {
    Object* player =
        Build({{{"name", "StoryPlayer"},
                {"components",
                 {{{"type", "Velmoro.Engine.Contents.Story.StoryAudioMaster"},
                   {"fields", {{"LabelsMixer", {{"mixer", "res:Audio/StoryMixer"}, {"group", "Labels"}}}}}}}}}});
    ASSERT_TRUE(player);
    auto* router = player->GetComponent<Velmoro::Engine::Contents::Story::StoryAudioMaster>();
    ASSERT_TRUE(router->LabelsMixer);
    auto mixer = router->LabelsMixer->audioMixer();
    ASSERT_TRUE(mixer);
    // -80 dB is a linear gain of 0.0001, which is why the check below uses 0.001 as its limit for
    // silence.
    mixer->SetFloat("LabelsVolume", -80); // a page change
    auto& sound = Sound();
    EXPECT_EQ(sound.TalkingSource->outputAudioMixerGroup, router->LabelsMixer);
    EXPECT_EQ(sound.SfxSource->outputAudioMixerGroup, router->LabelsMixer);
    // The UI source stays outside the labels group, so the labels' volume does not reach it.
    EXPECT_EQ(sound.UISource->outputAudioMixerGroup, nullptr);
    // A tap before the narration's end: the clip is replaced, but nothing is heard.
    sound.PlayTalkingSound(Clip("a_early"), Legacy::AudioType::word);
    rt.Step(1.0f / 60);
    EXPECT_EQ(sound.TalkingSource->clip, Clip("a_early"));
    EXPECT_LT(router->LabelsMixer->EffectiveGain(), 0.001f);
    // Called directly here in place of a narration that ends. It opens the group, not the source:
    // no clip is played again, yet the gain is back near 1 after one step.
    router->AllowLabelsSound();
    rt.Step(1.0f / 60);
    EXPECT_GT(router->LabelsMixer->EffectiveGain(), 0.99f);
}
