/*
 * Loads a mixer from JSON and follows its levels from exposed parameters and snapshots, through
 * the group tree, to the gain of playing voices. A group's effective gain is its own multiplied by
 * those of its parents, and a parameter set by hand wins over a snapshot until it is cleared. Most
 * tests step a Runtime and read levels back; one listens to the mixed output of the audio device
 * in real time. The last test loads a clip and a mixer from files.
 */
#include "AudioFixtures.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/storage/Codecs.h"
#include "platform/storage/Resources.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using audiotest::Tone;

namespace {

// SFX starts at half gain, as 10^(-6.0206 / 20) = 0.5, and is deliberately not exposed. A snapshot
// may name an exposed parameter or a group: "Mute" uses MusicVolume for one and SFX for the other.
// "Normal" lists nothing, so going back to it restores the levels written in the groups.
const char* kMenuMixer = R"({
  "groups": [ {"name": "Master"},
              {"name": "Music", "parent": "Master"},
              {"name": "SFX", "parent": "Master", "volume": -6.0206},
              {"name": "Labels", "parent": "Master"} ],
  "exposed": { "MasterVolume": "Master", "MusicVolume": "Music", "LabelsVolume": "Labels" },
  "snapshots": { "Normal": {}, "Mute": {"MusicVolume": -80, "SFX": -20} },
  "startSnapshot": "Normal"
})";

// A failed parse is reported without stopping the test, and null is returned.
std::shared_ptr<AudioMixer> MenuMixer() {
    std::string error;
    auto mixer = AudioMixer::FromJson(nlohmann::json::parse(kMenuMixer), "Menu", error);
    EXPECT_TRUE(mixer) << error;
    return mixer;
}

// Starts from a number no test expects, so a failed lookup cannot pass for a real level.
float Param(const AudioMixer& m, const std::string& name) {
    float v = 1234;
    EXPECT_TRUE(m.GetFloat(name, v)) << name;
    return v;
}

TEST(AudioMixerTest, LoadsGroupsInATreeWithExposedParameters) {
    auto m = MenuMixer();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->groups().size(), 4u);
    auto music = m->FindGroup("Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Path(), "Master/Music");
    EXPECT_EQ(music->audioMixer(), m);
    // A group is found by its full path or by its name alone, and both must give the same object.
    EXPECT_EQ(m->FindGroup("Master/SFX"), m->FindGroup("SFX"));
    // Matches on the path, and the paths of all four groups contain "Master".
    EXPECT_EQ(m->FindMatchingGroups("Master").size(), 4u);
    EXPECT_NEAR(m->FindGroup("SFX")->EffectiveGain(), 0.5f, 1e-4);
    EXPECT_EQ(Param(*m, "MusicVolume"), 0.0f);
    float unused = 0;
    EXPECT_FALSE(m->GetFloat("NoSuchVolume", unused));
    EXPECT_FALSE(m->SetFloat("NoSuchVolume", 0));
    EXPECT_EQ(m->currentSnapshot(), m->FindSnapshot("Normal"));
}

TEST(AudioMixerTest, MalformedMixersAreRefusedWithAReason) {
    // The second text is a fragment the error must contain. It shows that each mixer is refused
    // for its own fault and not for an earlier one.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({})", "groups"},
        {R"({"groups": [{"name": "Master"}, {"name": "A"}]})", "needs a parent"},
        {R"({"groups": [{"name": "Master"}, {"name": "A", "parent": "B"}]})", "unknown parent"},
        {R"({"groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})", "twice"},
        {R"({"groups": [{"name": "Master"}], "exposed": {"V": "Nope"}})", "names no group"},
        {R"({"groups": [{"name": "Master"}], "snapshots": {"S": {"Nope": 0}}})", "bad value"},
        {R"({"groups": [{"name": "Master"}], "startSnapshot": "S"})", "startSnapshot"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(AudioMixer::FromJson(nlohmann::json::parse(text), "Bad", error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
    }
}

// -80 dB is the floor and counts as full silence: the formula would give 0.0001, but the result
// must be exactly 0. In the other direction a gain of 0 gives -80, since its logarithm has no
// finite value.
TEST(AudioMixerTest, DecibelConversion) {
    EXPECT_EQ(DecibelsToGain(-80), 0.0f);
    EXPECT_EQ(DecibelsToGain(-120), 0.0f);
    EXPECT_FLOAT_EQ(DecibelsToGain(0), 1.0f);
    EXPECT_NEAR(DecibelsToGain(-6.0206f), 0.5f, 1e-4);
    EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3);
    EXPECT_EQ(GainToDecibels(0), -80.0f);
}

TEST(AudioMixerTest, SnapshotTransitionReachesItsValuesAtTheStatedTime) {
    Runtime rt;
    auto m = MenuMixer();
    ASSERT_TRUE(m);
    m->FindSnapshot("Mute")->TransitionTo(0.3f);
    // The target becomes the current snapshot as soon as the transition starts, not when it ends.
    EXPECT_EQ(m->currentSnapshot(), m->FindSnapshot("Mute"));
    // Nine of 18 frames: MusicVolume goes from 0 to -80 and stands at -40, SFX from -6.0206 to -20
    // and stands at about -13.01.
    rt.StepFor(0.15, 1.0 / 60); // half way, linear in decibels
    EXPECT_NEAR(Param(*m, "MusicVolume"), -40.0f, 1e-3);
    EXPECT_NEAR(m->FindGroup("SFX")->volumeDecibels(), (-6.0206f - 20.0f) / 2, 1e-3);
    EXPECT_TRUE(m->IsTransitioning());
    // Eight more frames make 17 of 18, which is about -75.6 dB. The last frame must then land on
    // exactly -80, with no rounding left over.
    rt.StepFor(0.15 - 1.0 / 60, 1.0 / 60);
    EXPECT_GT(Param(*m, "MusicVolume"), -80.0f) << "not there one frame early";
    rt.Step(1.0 / 60);
    EXPECT_EQ(Param(*m, "MusicVolume"), -80.0f);
    EXPECT_EQ(m->FindGroup("SFX")->volumeDecibels(), -20.0f);
    EXPECT_FALSE(m->IsTransitioning());

    // A time of 0 applies the values within the call, so no step is needed before reading them.
    m->FindSnapshot("Normal")->TransitionTo(0); // at once
    EXPECT_EQ(Param(*m, "MusicVolume"), 0.0f);
    EXPECT_NEAR(m->FindGroup("SFX")->volumeDecibels(), -6.0206f, 1e-4);
}

TEST(AudioMixerTest, SetFloatOverridesARunningTransitionAndClearFloatGivesItBack) {
    Runtime rt;
    auto m = MenuMixer();
    m->FindSnapshot("Mute")->TransitionTo(1.0f);
    rt.StepFor(0.5, 0.1);
    // Set half way through the transition. The steps after it run past the transition's end, and
    // the value set by hand must still hold.
    EXPECT_TRUE(m->SetFloat("MusicVolume", -10));
    rt.StepFor(1.0, 0.1);
    EXPECT_EQ(Param(*m, "MusicVolume"), -10.0f);
    EXPECT_TRUE(m->ClearFloat("MusicVolume"));
    // Not 0, the level at the start: the transition went on underneath and had reached its target
    // by the time the override was lifted.
    EXPECT_EQ(Param(*m, "MusicVolume"), -80.0f);
}

// One parameter set to one level, with the gains then expected for a source in Music and one in
// SFX, parents included.
struct SilenceCase {
    const char* parameter;
    float decibels;
    float musicGain;
    float sfxGain;
};

class MixerRoutingTest : public ::testing::TestWithParam<SilenceCase> {};

// Plays one source in each group, changes one parameter and checks both voices after a frame. The
// source whose group was not addressed shows whether the change stays within its branch of the
// tree.
TEST_P(MixerRoutingTest, ParameterLevelsReachTheSourcesOfTheirGroups) {
    const SilenceCase c = GetParam();
    Runtime rt;
    auto* audio = rt.GetSystem<AudioSystem>();
    auto m = MenuMixer();
    Object* o = Object::Create("Speakers");
    auto* music = o->AddComponent<AudioSource>();
    auto* sfx = o->AddComponent<AudioSource>();
    for (auto* s : {music, sfx}) {
        s->playOnAwake = false;
        // Much longer than the single step of 0.1 s, so both sources are still playing when their
        // voices are read.
        s->clip = Tone("tone", 5.0);
    }
    music->outputAudioMixerGroup = m->FindGroup("Music");
    sfx->outputAudioMixerGroup = m->FindGroup("SFX");
    m->SetFloat("SFXVolume", 0); // not exposed: ignored
    music->Play();
    sfx->Play();
    ASSERT_TRUE(m->SetFloat(c.parameter, c.decibels));
    rt.Step(0.1);
    // Each source is expected to have a voice; at(0) throws if it has none, where plain indexing
    // would be undefined.
    const int mv = audio->VoicesOf(*music).at(0), sv = audio->VoicesOf(*sfx).at(0);
    EXPECT_NEAR(audio->VoiceGain(mv), c.musicGain, 1e-4);
    EXPECT_NEAR(audio->VoiceGain(sv), c.sfxGain, 1e-4);
    // Channel volumes are whole numbers from 0 to 128, as in SDL's mixer: a gain of 0.5 gives 64
    // and 0.25 gives 32.
    EXPECT_EQ(audio->VoiceChannelVolume(mv), static_cast<int>(std::lround(c.musicGain * 128)));
    EXPECT_EQ(audio->VoiceChannelVolume(sv), static_cast<int>(std::lround(c.sfxGain * 128)));
    EXPECT_TRUE(music->isPlaying()) << "a silenced group keeps its sources' time";
}

// SFX keeps its own 0.5 whatever Music does. Setting Master to -6.0206 halves both, which leaves
// Music at 0.5 and SFX at 0.5 * 0.5 = 0.25.
INSTANTIATE_TEST_SUITE_P(Levels, MixerRoutingTest,
                         ::testing::Values(SilenceCase{"MusicVolume", -80, 0.0f, 0.5f},
                                           SilenceCase{"MasterVolume", -80, 0.0f, 0.0f},
                                           SilenceCase{"MusicVolume", -6.0206f, 0.5f, 0.5f},
                                           SilenceCase{"MusicVolume", 0, 1.0f, 0.5f},
                                           SilenceCase{"MasterVolume", -6.0206f, 0.5f, 0.25f}));

TEST(AudioMixerTest, TheDeviceReallyMixesAndASilencedGroupAddsNothing) {
    Runtime rt;
    auto* audio = rt.GetSystem<AudioSystem>();
    // The rest of the test hears nothing without an open device, so it stops here if there is
    // none.
    ASSERT_TRUE(audio->HasDevice());
    auto m = MenuMixer();
    Object* o = Object::Create("Speaker");
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = Tone("tone", 5.0);
    s->outputAudioMixerGroup = m->FindGroup("Music");
    s->Play();
    // The dummy driver pulls the mix in real time: wait (bounded) until a block has been mixed.
    auto peak = [&] {
        std::vector<float> out(2048);
        audio->GetOutputData(out, 0);
        float p = 0;
        for (float v : out) p = std::max(p, std::abs(v));
        return p;
    };
    // Two seconds of real time at most. The tone has an amplitude of 0.5, so a peak above 0.1 is
    // clearly the tone, and the check after the loop fails if it never came.
    const double until = Time::realtimeSinceStartup() + 2.0;
    while (peak() < 0.1f && Time::realtimeSinceStartup() < until) SDL_Delay(10);
    EXPECT_GT(peak(), 0.1f);
    m->SetFloat("MusicVolume", -80);
    // The step carries the new level to the playing voice. The wait that follows lets blocks mixed
    // at the old level pass out of the output.
    rt.Step(0.01);
    SDL_Delay(250); // several device blocks later, only silence is mixed
    // Exactly zero can be asked for because -80 dB becomes a gain of 0 and not merely a very small
    // one.
    EXPECT_EQ(peak(), 0.0f);
}

TEST(AudioLoadersTest, ClipsAndMixersLoadFromTheResources) {
    platform::testing::TempDir dir;
    std::vector<std::uint8_t> wav;
    std::string error;
    auto tone = Tone("tap", 0.25);
    ASSERT_TRUE(storage::AudioCodec::Encode(tone->data(), storage::AudioCodec::Format::Wav, wav, error)) << error;
    std::filesystem::create_directories(dir.Path() / "SFX");
    // The string is built from a range of bytes, so zero bytes in the sound data do not cut it
    // short.
    platform::testing::WriteFile(dir.Path() / "SFX" / "Tap.wav", std::string(wav.begin(), wav.end()));
    platform::testing::WriteFile(dir.Path() / "Audio" / "MenuMixer.mixer.json", kMenuMixer);

    auto folder = storage::ResourceFolder::Create(dir.Str());
    // Addresses leave out the extension: "SFX/Tap" finds Tap.wav, and the mixer below is found in
    // MenuMixer.mixer.json.
    auto clip = folder->Load<AudioClip>("SFX/Tap", "audioclip");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.25, 1e-3);
    EXPECT_EQ(clip->channels(), 2);
    // A missing file gives null rather than an empty clip.
    EXPECT_FALSE(folder->Load<AudioClip>("SFX/Missing", "audioclip"));

    auto mixer = folder->Load<AudioMixer>("Audio/MenuMixer", "audiomixer");
    ASSERT_TRUE(mixer);
    // The mixer remembers where it came from, as the path it was loaded by with "res:" in front.
    EXPECT_EQ(mixer->address, "res:Audio/MenuMixer");
    EXPECT_TRUE(mixer->FindSnapshot("Mute"));
    AudioMixer::ReleaseKept();
}

} // namespace
