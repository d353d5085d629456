// Interface sounds, the menu music switch and the background music loop, with the audio facility
// on SDL's dummy device and a stepped clock.
#include "FoundationTestSupport.h"

#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/sounds/MenuBGMMaster.h"
#include "app/foundation/sounds/PlaySFX.h"
#include "app/foundation/sounds/RandomAudioLoop.h"
#include "app/foundation/sounds/SFXMaster.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

class InterfaceSounds : public foundationtest::FoundationTest {
protected:
    // Celebration is expected to sound at the main camera, so one is put at a place other than the
    // origin, where a source left at the default position would be noticed.
    InterfaceSounds() {
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        auto* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({3, 4, -10});
        cam->AddComponent<Camera>();
    }
    ~InterfaceSounds() override {
        // The mixers that are kept are let go after the runtime that used them. The mute test
        // expects to find its mixer at 0 dB, so a snapshot left by an earlier test must not
        // survive.
        rt.reset();
        AudioMixer::ReleaseKept();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(1.0 / 60);
    }
    std::unique_ptr<Runtime> rt;
};

TEST_F(InterfaceSounds, EveryOperationPlaysItsOwnClipOnTheServiceSource) {
    using Op = void (SFXMaster::*)();
    // Pairs each operation with the path of its clip. The loop calls the operation through the
    // member pointer, so a new sound needs just one more row.
    const std::pair<Op, const char*> rows[] = {{&SFXMaster::CloseSFX, "SFX/Close"},
                                               {&SFXMaster::TapSFX, "SFX/Tap"},
                                               {&SFXMaster::Tap2SFX, "SFX/Tap2"},
                                               {&SFXMaster::TrashSFX, "SFX/Trash"},
                                               {&SFXMaster::FavoriteSFX, "SFX/Favorite"},
                                               {&SFXMaster::SearchSFX, "SFX/Search"},
                                               {&SFXMaster::RocketSpaceSFX, "SFX/Rocketspace"},
                                               {&SFXMaster::ArrowSFX, "SFX/Arrow"},
                                               {&SFXMaster::ColorPencilSFX, "SFX/ColorPencil"},
                                               {&SFXMaster::EraserSFX, "SFX/Eraser"},
                                               {&SFXMaster::RefreshSFX, "SFX/Refresh"},
                                               {&SFXMaster::ShareSFX, "SFX/Share"},
                                               {&SFXMaster::PuzzleAppliedSFX, "SFX/PuzzleApplied"}};
    // The first call for the instance creates the service and its object, and the name checked
    // next is the one it gives itself.
    SFXMaster* sfx = SFXMaster::Instance();
    EXPECT_EQ(sfx->gameObject().name(), "(singleton) SFXMaster");
    ASSERT_TRUE(sfx->source);
    EXPECT_FLOAT_EQ(sfx->source->volume, 0.5f);
    AudioSystem* audio = AudioSystem::Current();
    ASSERT_TRUE(audio);
    for (auto [op, path] : rows) {
        ASSERT_TRUE(sfx->Clip(path)) << path;
        (sfx->*op)();
        // The one-shot gets its voice when the frame is stepped, so the voices are counted after
        // it.
        Frames(1);
        const std::vector<int> voices = audio->VoicesOf(*sfx->source);
        ASSERT_EQ(voices.size(), 1u) << path;
        // Source volume 0.5 and a one-shot scale of 0.5.
        EXPECT_NEAR(audio->VoiceGain(voices[0]), 0.25f, 1e-4) << path;
        // Stopping and stepping once more frees the voice. Without this the next row would count
        // two voices instead of one.
        sfx->source->Stop();
        Frames(1);
    }
    // Loaded once, then served from the service's own store.
    EXPECT_EQ(sfx->Clip("SFX/Tap"), sfx->Clip("SFX/Tap"));
}

TEST_F(InterfaceSounds, TwoTapsInOneFrameOverlap) {
    SFXMaster* sfx = SFXMaster::Instance();
    sfx->TapSFX();
    sfx->TapSFX();
    Frames(1);
    // Both taps are still sounding on one source, each with a voice of its own: the second does
    // not cut off the first.
    EXPECT_EQ(sfx->source->ActiveOneShots(), 2);
    EXPECT_EQ(AudioSystem::Current()->VoicesOf(*sfx->source).size(), 2u);
}

TEST_F(InterfaceSounds, CelebrationPlaysAtTheCameraAndPlaySfxPlaysOnlyCloseAndCelebration) {
    SFXMaster* sfx = SFXMaster::Instance();
    Frames(1);
    // Lists the audio sources other than the service's own, which is where a sound played at a
    // place in the scene turns up.
    auto sourcesAway = [&] {
        std::vector<AudioSource*> out;
        for (AudioSource* s : FindObjectsOfType<AudioSource>())
            if (s != sfx->source.Get()) out.push_back(s);
        return out;
    };
    auto* button = Object::Create("Button", nullptr, true)->AddComponent<ui::Button>();
    auto* play = button->gameObject().AddComponent<PlaySFX>();
    // One frame lets PlaySFX start before the button is pressed.
    Frames(1);
    struct Row {
        PlaySFX::SFX value;
        int onSource;
        size_t away;
    };
    // Save and Refresh are expected to be silent here, even though the service has a Refresh sound
    // of its own. Close sounds on the service's source, and Celebration on a separate one.
    for (Row r : {Row{PlaySFX::SFX::Save, 0, 0}, Row{PlaySFX::SFX::Refresh, 0, 0}, Row{PlaySFX::SFX::Close, 1, 0},
                  Row{PlaySFX::SFX::Celebration, 0, 1}}) {
        play->SFX2Play = r.value;
        button->Press();
        Frames(1);
        EXPECT_EQ(sfx->source->ActiveOneShots(), r.onSource) << EnumToName(r.value);
        auto away = sourcesAway();
        ASSERT_EQ(away.size(), r.away) << EnumToName(r.value);
        if (!away.empty()) {
            EXPECT_FLOAT_EQ(away[0]->volume, 0.5f);
            EXPECT_FLOAT_EQ(away[0]->transform().position().x, 3);
            EXPECT_FLOAT_EQ(away[0]->transform().position().y, 4);
        }
        // Stop ends what plays on the service's source but does not reach a separate one, so the
        // clock is also moved past the length of the celebration clip.
        sfx->source->Stop();
        rt->StepFor(sfx->Clip("SFX/Celebration")->length() + 0.2);
    }
}

TEST_F(InterfaceSounds, MuteSwitchAppliesTheStoredStateAtStartAndMovesInAThirdOfASecond) {
    auto mixer = storage::Resources::Load<AudioMixer>("Audio/MenuMixer", "audiomixer");
    ASSERT_TRUE(mixer);
    float db = 0;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, 0);
    // Stored before the switch exists, because the component reads it when it starts.
    VelmoroPrefs::SetBool(MenuBGMMaster::MUTE_SETTING_KEY, true);

    auto* o = Object::Create("MusicToggle", nullptr, true);
    o->SetActive(false);
    auto* toggle = o->AddComponent<ui::Toggle>();
    // Set to on, the opposite of the stored mute, so the component has to turn it off for the
    // check to hold.
    toggle->SetIsOnWithoutNotify(true);
    auto* music = o->AddComponent<MenuBGMMaster>();
    music->MuteSnapShot = mixer->FindSnapshot("Mute");
    music->NormalSnapShot = mixer->FindSnapshot("Normal");
    ASSERT_TRUE(music->MuteSnapShot && music->NormalSnapShot);
    o->SetActive(true);
    EXPECT_FALSE(toggle->isOn()) << "a stored mute shows the switch off";
    // Each move is waited for by its end, and its length read off the stepped clock.
    const double dt = 1.0 / 60;
    // Returns the seconds from now until the mixer has settled. The first step is counted in,
    // since the move starts during it, and the wait gives up after 5 s.
    const auto moveLength = [&] {
        const double start = Time::timeAsDouble();
        rt->Step(dt); // the switch starts its move in this frame (Start, or the toggle's listener)
        EXPECT_TRUE(rt->RunUntil([&] { return !mixer->IsTransitioning(); }, 5, dt));
        return Time::timeAsDouble() - start;
    };
    // The clock moves in whole frames, so the end can be seen up to one frame late. The tolerance
    // is that frame plus a little for rounding.
    EXPECT_NEAR(moveLength(), 0.3, dt + 1e-6);
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_LE(db, kSilentDecibels);
    EXPECT_EQ(mixer->currentSnapshot(), music->MuteSnapShot);

    // Unlike the silent set-up above, this notifies the listeners. The preference is written and
    // the move started before another frame is stepped.
    toggle->SetIsOn(true);
    const double switched = Time::timeAsDouble();
    EXPECT_FALSE(VelmoroPrefs::GetBool(MenuBGMMaster::MUTE_SETTING_KEY));
    EXPECT_TRUE(mixer->IsTransitioning());
    // Half of the 0.3 s move: the volume has left silence but is still clearly below 0 dB.
    rt->StepFor(0.15, dt);
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_GT(db, kSilentDecibels);
    EXPECT_LT(db, -1);
    ASSERT_TRUE(rt->RunUntil([&] { return !mixer->IsTransitioning(); }, 5, dt));
    EXPECT_NEAR(Time::timeAsDouble() - switched, 0.3, dt + 1e-6) << "the way back takes a third of a second too";
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, 0);
    EXPECT_EQ(mixer->currentSnapshot(), music->NormalSnapShot);
}

TEST_F(InterfaceSounds, OneClipLoopPlaysItBackToBack) {
    auto clip = storage::Resources::Load<AudioClip>("Audio/BGM/MenuMusic1", "audioclip");
    ASSERT_TRUE(clip);
    const double length = clip->lengthAsDouble();
    ASSERT_GT(length, 0);
    auto* o = Object::Create("Music");
    auto* source = o->AddComponent<AudioSource>();
    // Keeps the source from starting by itself, so the plays that are counted come from the loop.
    source->playOnAwake = false;
    // The loop takes bare names and looks them up under "Audio/BGM/", so this is the clip loaded
    // above.
    o->AddComponent<RandomAudioLoop>()->clips = {"MenuMusic1"};
    const double dt = 1.0 / 30;
    // The first play waits for the worker: the load, then the conversion for the device.
    ASSERT_TRUE(rt->RunUntil(
        [&] {
            storage::AssetWorker::PumpUntilIdle(5);
            return source->isPlaying();
        },
        2, dt));
    // The first play is already running, so counting begins at one.
    int starts = 1, gap = 0, longestGap = 0;
    bool wasPlaying = true;
    float lastTime = source->time();
    // Three and a half lengths hold four starts. With a clip of 10 s they fall at about 0, 10, 20
    // and 30 s, and watching ends near 35 s. The spare half absorbs the short gaps without letting
    // in a fifth start.
    const double until = Time::unscaledTimeAsDouble() + 3 * length + length / 2;
    while (Time::unscaledTimeAsDouble() < until) {
        // The loader's worker keeps real time while the frames here take none: let a load that was
        // asked for finish, as it would within a frame on a device.
        storage::AssetWorker::PumpUntilIdle(5);
        rt->Step(dt);
        const bool playing = source->isPlaying();
        // A new play shows in one of two ways: sound after a silent frame, or a position that has
        // jumped back when the restart fell between two frames and no silence was seen.
        if (playing && (!wasPlaying || source->time() < lastTime)) ++starts;
        // Counts silent frames in a row and goes back to zero as soon as the source plays.
        gap = playing ? 0 : gap + 1;
        longestGap = std::max(longestGap, gap);
        wasPlaying = playing;
        lastTime = source->time();
    }
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(source->clip, clip);
    // Between two plays only the stop and the (cached) load's delivery: a few frames, never a wait.
    EXPECT_LE(longestGap, 3);
}

TEST_F(InterfaceSounds, LoopWithANameThatLoadsNothingWarnsOnceASecond) {
    // Capturing starts before the loop exists, so its first warning is not missed.
    LogCapture log;
    auto* o = Object::Create("Music");
    o->AddComponent<AudioSource>()->playOnAwake = false;
    o->AddComponent<RandomAudioLoop>()->clips = {"NoSuchTune"};
    // With one warning a second, 3.5 s hold those at about 0, 1, 2 and 3 s. The check also accepts
    // three, in case the first comes later. A retry on every frame would give some two hundred.
    const double until = Time::unscaledTimeAsDouble() + 3.5;
    while (Time::unscaledTimeAsDouble() < until) {
        storage::AssetWorker::PumpUntilIdle(5); // loads finish within a frame, as on a device
        rt->Step(1.0 / 60);
    }
    int warnings = 0;
    // Counts just the warnings that name the full resource path, so other log lines do not disturb
    // the number.
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Warning && line.text.find("Audio/BGM/NoSuchTune") != std::string::npos) ++warnings;
    EXPECT_GE(warnings, 3);
    EXPECT_LE(warnings, 4);
    EXPECT_FALSE(o->GetComponent<AudioSource>()->isPlaying());
}

} // namespace
