/*
 * Checks AudioSource together with AudioSystem on a frame clock that the tests advance by hand. A
 * test gives the source a clip, starts it, steps the Runtime and then compares the playing state
 * and time with the sum of the steps. Sounds are also followed down to the voices and channel
 * volumes that AudioSystem reports. Changes to a playing source's mute or volume are read back
 * after a step, whereas a Play, Pause or Stop shows in isPlaying at once. The Runtime has to exist
 * before objects and sources are created and owns the audio system used here.
 */
#include "AudioFixtures.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/AssetContainer.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;
using audiotest::Tone;

namespace {

// Ten of these steps make one second, so the clip lengths used below end on a whole number of
// frames.
constexpr double kDt = 0.1;

struct AudioSourceTest : ::testing::Test {
    Runtime rt;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        audio = rt.GetSystem<AudioSystem>();
        ASSERT_NE(audio, nullptr);
        Object* o = Object::Create("Speaker");
        source = o->AddComponent<AudioSource>();
        // Off, so that a sound starts just where a test asks for it.
        source->playOnAwake = false;
    }
};

TEST_F(AudioSourceTest, HeadlessRuntimeOpensTheDummyDevice) {
    EXPECT_TRUE(audio->HasDevice());
    EXPECT_EQ(audio->DeviceRate(), 44100);
    EXPECT_EQ(audio->DeviceChannels(), 2);
}

TEST_F(AudioSourceTest, PlayEndsExactlyWhenTheClipLengthHasPassedOnTheFrameClock) {
    source->clip = Tone("one second", 1.0);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 0.5 s and 0.4 s leave the one second clip playing at 0.9 s; the tenth step brings it to 1.0
    // s, and in that same frame it ends and gives up its voice.
    rt.StepFor(0.5, kDt);
    EXPECT_NEAR(source->time(), 0.5, 1e-6);
    rt.StepFor(0.4, kDt);
    EXPECT_TRUE(source->isPlaying());
    rt.Step(kDt);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, AClipPreparedOnTheWorkerHasTheConversionItsFirstPlayWouldMake) {
    // Music as the app ships it: mono at 22.05 kHz, so the device's format needs a resampling.
    AudioData data;
    data.sampleRate = 22050;
    data.channels = 1;
    data.samples.resize(22050 * 2);
    // A sawtooth from 0 to 0.495 that repeats after 100 samples; silence or a constant would hide
    // misplaced samples in the byte comparison.
    for (size_t i = 0; i < data.samples.size(); ++i) data.samples[i] = static_cast<float>(i % 100) / 200;
    // The reference has to be converted first, because the next statement moves the samples out of
    // data.
    const auto expected = AudioClip::Convert(data, "reference", audio->DeviceId(), 44100, 2);
    auto clip = AudioClip::FromData("music", std::move(data));

    auto op = audio->PrepareAsync(clip);
    EXPECT_FALSE(clip->HasPcmFor(audio->DeviceId())) << "the conversion is the worker's";
    // The frame loop pumps the worker's results (the app's network facility does it each frame).
    storage::AssetWorker::PumpUntilIdle(10);
    ASSERT_TRUE(op->IsDone());
    ASSERT_TRUE(clip->HasPcmFor(audio->DeviceId()));
    const auto pcm = clip->PcmFor(audio->DeviceId(), 44100, 2);
    EXPECT_EQ(pcm->bytes, expected->bytes);
    // The right side is 352800 bytes, one second of stereo floats at 44100 Hz; the clip holds
    // 44100 mono samples at 22050 Hz, which is two seconds, so its conversion must be larger.
    EXPECT_GT(pcm->bytes.size(), 44100u * 2 * sizeof(float));
    // Prepared once, a clip is ready at once after that.
    EXPECT_TRUE(audio->PrepareAsync(clip)->IsDone());
    // This compares the pointers and not the bytes: a later request must get the buffer already
    // made instead of a second conversion.
    EXPECT_EQ(clip->PcmFor(audio->DeviceId(), 44100, 2), pcm);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseGoesOn) {
    source->clip = Tone("one second", 1.0);
    source->Play();
    rt.StepFor(0.3, kDt);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // The pause outlasts the whole clip, so a clock that ran on would have ended it. Played time
    // is 0.3 s before and 0.6 s after, hence 0.9 s below.
    rt.StepFor(2.0, kDt);
    EXPECT_NEAR(source->time(), 0.3, 1e-6);
    source->UnPause();
    rt.StepFor(0.6, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.9, 1e-6);
    rt.Step(kDt);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndSetTimeSeeks) {
    source->clip = Tone("one second", 1.0);
    source->Play();
    rt.StepFor(0.7, kDt);
    // Play on a source that is already playing goes back to the start, from 0.7 s to 0.
    source->Play();
    EXPECT_NEAR(source->time(), 0.0, 1e-6);
    source->SetTime(0.8f);
    rt.Step(kDt);
    EXPECT_NEAR(source->time(), 0.9, 1e-6);
    rt.Step(kDt);
    EXPECT_FALSE(source->isPlaying());
    // A time set while stopped is where the next Play starts.
    source->SetTime(0.5f);
    source->Play();
    EXPECT_NEAR(source->time(), 0.5, 1e-6);
}

TEST_F(AudioSourceTest, LoopWrapsAroundAndStopEnds) {
    source->clip = Tone("half second", 0.5);
    source->loop = true;
    source->Play();
    // 1.2 s is two full rounds of 0.5 s and 0.2 s of the third, which is the time expected below.
    rt.StepFor(1.2, kDt);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2, 1e-6);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClipWithTheirVolumeScale) {
    source->volume = 0.5f;
    source->clip = Tone("music", 2.0);
    source->Play();
    auto tap = Tone("tap", 0.5, 880);
    source->PlayOneShot(tap, 0.5f);
    source->PlayOneShot(tap, 0.5f); // the same frame: two overlapping sounds
    EXPECT_EQ(source->ActiveOneShots(), 2);
    EXPECT_TRUE(source->isPlaying());

    // The checks by index rely on the order of this list: the main voice first, then the one-shots
    // as they were started.
    auto voices = audio->VoicesOf(*source);
    ASSERT_EQ(voices.size(), 3u);
    std::set<int> channels;
    for (int v : voices) channels.insert(audio->VoiceChannel(v));
    EXPECT_EQ(channels.size(), 3u) << "each voice has a channel of its own";
    EXPECT_EQ(channels.count(-1), 0u);
    // The main voice at the source's volume; the one-shots at volume x scale, as the device is told.
    EXPECT_FLOAT_EQ(audio->VoiceGain(voices[0]), 0.5f);
    // Channel volume is 128 times the gain: 0.5 gives 64, and a one-shot at 0.5 x 0.5 = 0.25 gives
    // 32.
    EXPECT_EQ(audio->VoiceChannelVolume(voices[0]), 64);
    EXPECT_FLOAT_EQ(audio->VoiceGain(voices[1]), 0.25f);
    EXPECT_EQ(audio->VoiceChannelVolume(voices[1]), 32);
    EXPECT_EQ(audio->VoiceChannelVolume(voices[2]), 32);

    rt.StepFor(0.3, kDt);
    source->PlayOneShot(tap, 1.0f); // a third, later, overlapping the first two
    EXPECT_EQ(source->ActiveOneShots(), 3);
    rt.StepFor(0.2, kDt); // the first two have played their 0.5 s
    EXPECT_EQ(source->ActiveOneShots(), 1);
    EXPECT_TRUE(source->isPlaying());
    // The third one-shot began at 0.3 s, so it ends here at 0.8 s, while the main clip still has
    // 1.2 s to go.
    rt.StepFor(0.3, kDt);
    EXPECT_EQ(source->ActiveOneShots(), 0);
    EXPECT_TRUE(source->isPlaying()) << "one-shots never stop the main clip";
}

TEST_F(AudioSourceTest, MuteAndVolumeReachTheChannel) {
    source->clip = Tone("music", 2.0);
    source->Play();
    const int voice = audio->VoicesOf(*source).at(0);
    source->mute = true;
    rt.Step(kDt);
    EXPECT_EQ(audio->VoiceChannelVolume(voice), 0);
    EXPECT_TRUE(source->isPlaying()) << "a muted source keeps playing";
    source->mute = false;
    source->volume = 0.25f;
    rt.Step(kDt);
    EXPECT_EQ(audio->VoiceChannelVolume(voice), 32);
}

TEST_F(AudioSourceTest, AnEmptyClipPlaysNothingAndLogsNothing) {
    LogCapture log;
    source->clip = nullptr;
    source->Play();
    source->PlayOneShot(nullptr, 1);
    // A clip object of zero length is tried besides null, since a check for null alone would let
    // it through.
    source->clip = AudioClip::Create("empty", 0, 2, 44100);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->ActiveVoices(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDeactivationStop) {
    Object* o = Object::Create("Auto");
    // Inactive while it is set up, so the clip is in place when activation starts the sound.
    // playOnAwake keeps its default here, and the test depends on that being on.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = Tone("music", 2.0);
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    o->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->VoicesOf(*s).size(), 0u);
}

TEST_F(AudioSourceTest, PlayClipAtPointUsesATemporaryObjectRemovedWhenTheClipEnds) {
    AudioSource::PlayClipAtPoint(Tone("celebration", 0.5), Vector3{3, 4, 0}, 0.5f);
    Object* temp = Object::FindByName("One shot audio");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->transform().position(), (Vector3{3, 4, 0}));
    auto* s = temp->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(audio->VoiceGain(audio->VoicesOf(*s).at(0)), 0.5f);
    // One frame more than the clip's 0.5 s, which leaves room for the temporary object to be
    // removed.
    rt.StepFor(0.6, kDt);
    EXPECT_EQ(Object::FindByName("One shot audio"), nullptr);
    EXPECT_EQ(audio->ActiveVoices(), 0);
}

TEST(AudioSourceDestroyTest, DestroyingTheSourceStopsItsVoices) {
    Runtime rt;
    auto* audio = rt.GetSystem<AudioSystem>();
    Object* o = Object::Create("Speaker");
    auto* s = o->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = Tone("music", 2.0);
    s->Play();
    s->PlayOneShot(Tone("tap", 1.0), 1);
    EXPECT_EQ(audio->ActiveVoices(), 2);
    Object::Destroy(o);
    // The voices are counted after a frame, so they need not stop inside the Destroy call itself.
    rt.Step(kDt);
    EXPECT_EQ(audio->ActiveVoices(), 0);
}

} // namespace
