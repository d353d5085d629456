// The song player over a clip of known length (2 s, 25 frames a second, 50 frames): the end where
// the current frame equals the frame count, the replay control and one completion per visit, the
// seek with both tracks resynchronised to the same fraction, the voice switch, pause and resume,
// and a missing video that is logged while the close control still leads out. libVLC plays in
// real time, so these runs step the frames while real time passes.
#include "PlayersTestSupport.h"

#include "app/foundation/startup/LoadScene.h"
#include "app/players/song/VideoController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/ui/Widgets.h"
#include "tests/video/VideoTestSupport.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

using namespace platform;
using namespace playerstest;

namespace {

constexpr float kMusicSeconds = 2.0f; // as long as the video
constexpr float kVoiceSeconds = 3.0f; // longer: it follows the video proportionally

std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    return AudioClip::Create(name, static_cast<int>(seconds * 22050), 1, 22050);
}

class SongPlayerTest : public PlayersTest {
protected:
    void SetUp() override {
        if (!videotest::TestVideoExists()) GTEST_SKIP() << "the build did not generate " << videotest::kTestVideo;
        rt.reset(); // one runtime at a time: this one with its audio
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        // Built switched off and woken once its references are set, as a scene load does.
        Object* song = Object::Create("Song", nullptr, true);
        song->SetActive(false);
        video = song->AddComponent<VideoPlayer>();
        video->playOnAwake = false;
        video->audioOutputMode = VideoAudioOutputMode::None;
        replay = Object::Create("Replay", song, true);
        slider = Object::Create("Slider", song, true)->AddComponent<ui::Slider>();
        toggle = Object::Create("PausePlay", song, true)->AddComponent<ui::Toggle>();
        toggle->SetIsOnWithoutNotify(true);
        controller = song->AddComponent<VideoController>();
        controller->slider = slider;
        controller->Replay = replay;
        controller->PausePlay = toggle;
        song->SetActive(true);
        controller->OnVideoCompleted.AddListener([this] { ++completions; });
    }

    void Init(const std::string& path = videotest::kTestVideo) {
        controller->Init(path, Clip("Music", kMusicSeconds), Clip("VO", kVoiceSeconds));
    }
    // Frames of the real time that passed, so the tracks' clock keeps pace with libVLC's.
    bool RunUntil(const std::function<bool()>& pred, double seconds = 6) {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        auto last = Clock::now();
        while (!pred()) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
            const auto now = Clock::now();
            rt->Step(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        return true;
    }
    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    bool Playing() {
        return RunUntil([&] { return video->isPlaying() && video->time() > 0.1; });
    }

    VideoPlayer* video = nullptr;
    VideoController* controller = nullptr;
    Object* replay = nullptr;
    ui::Slider* slider = nullptr;
    ui::Toggle* toggle = nullptr;
    int completions = 0;
};

TEST_F(SongPlayerTest, TheEndIsTheFrameCountWithReplayAndOneCompletionPerVisit) {
    EXPECT_FALSE(replay->activeSelf()) << "hidden when the player is created";
    Init();
    ASSERT_TRUE(Playing());
    EXPECT_EQ(video->frameCount(), 50);
    EXPECT_DOUBLE_EQ(controller->Length(), 2.0);
    EXPECT_FALSE(replay->activeSelf());
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(RunUntil([&] { return replay->activeSelf(); }));
    EXPECT_EQ(video->frame(), video->frameCount());
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);

    // Replay: video and both tracks from the start, the voice switch as it was.
    controller->SetMute(false);
    controller->OnClickReplay();
    EXPECT_FALSE(replay->activeSelf());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(controller->isPlaying);
    EXPECT_FALSE(controller->isStopped);
    ASSERT_TRUE(Playing());
    EXPECT_LT(video->frame(), video->frameCount());
    EXPECT_TRUE(controller->isMute);
    EXPECT_FALSE(controller->MusicSource()->mute);
    EXPECT_TRUE(controller->VOSource()->mute);
    EXPECT_TRUE(controller->MusicSource()->isPlaying());
    EXPECT_LT(controller->VOSource()->time(), 1.0f);

    // The end again: the control shows, no second completion.
    ASSERT_TRUE(RunUntil([&] { return replay->activeSelf(); }));
    EXPECT_EQ(completions, 1);

    // Seeking back from the end hides the control in the next frame.
    controller->BeginDrap();
    slider->SetValueWithoutNotify(0.25f);
    controller->EndDrag();
    rt->Step(1.0 / 60);
    EXPECT_FALSE(replay->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !controller->sliderDragging; }));
    EXPECT_TRUE(controller->MusicSource()->isPlaying()) << "a track that played out starts again at its place";
    ASSERT_TRUE(RunUntil([&] { return replay->activeSelf(); }));
    EXPECT_EQ(completions, 1);
}

TEST_F(SongPlayerTest, ASeekResynchronisesBothTracksToTheVideosFraction) {
    Init();
    ASSERT_TRUE(Playing());
    // Each resynchronisation (after a seek, or when playback goes on after a stall) as the
    // controller's own listener, heard first, left the tracks.
    struct Resync {
        double fraction;
        float music, voice;
    };
    std::vector<Resync> seen;
    auto record = [&] {
        seen.push_back(
            {video->time() / controller->Length(), controller->MusicSource()->time(), controller->VOSource()->time()});
    };
    video->seekCompleted.AddListener(record);
    video->clockResyncOccurred.AddListener(record);
    auto resyncedAt = [&](double target) {
        for (const auto& r : seen)
            if (std::abs(r.fraction - target) < 0.03) return &r;
        return static_cast<const Resync*>(nullptr);
    };
    controller->BeginDrap();
    EXPECT_TRUE(controller->sliderDragging);
    EXPECT_FALSE(controller->MusicSource()->isPlaying()) << "the tracks pause while dragging";
    EXPECT_FLOAT_EQ(video->playbackSpeed(), 0.0f);
    slider->SetValueWithoutNotify(0.5f);
    controller->Drag();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    controller->EndDrag();
    EXPECT_TRUE(controller->sliderDragging) << "until the seek completes";
    EXPECT_FLOAT_EQ(video->playbackSpeed(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return resyncedAt(0.5) != nullptr; }));
    EXPECT_FALSE(controller->sliderDragging);
    const Resync* half = resyncedAt(0.5);
    EXPECT_NEAR(half->music, half->fraction * kMusicSeconds, 0.02);
    EXPECT_NEAR(half->voice, half->fraction * kVoiceSeconds, 0.02);
    EXPECT_TRUE(controller->MusicSource()->isPlaying());
    EXPECT_TRUE(controller->VOSource()->isPlaying());

    // Dragged to the very end, the seek lands at 0.99 of the length: the end is only played to.
    controller->BeginDrap();
    slider->SetValueWithoutNotify(1.0f);
    controller->Drag();
    EXPECT_FLOAT_EQ(slider->value(), 0.99f);
    controller->EndDrag();
    EXPECT_NEAR(video->time(), 0.99 * controller->Length(), 1e-6) << "the seek asked for";
    EXPECT_FALSE(replay->activeSelf());
    // The last fiftieth of a second then plays out: the seek completes at the end at the latest.
    ASSERT_TRUE(RunUntil([&] { return !controller->sliderDragging; }));
}

TEST_F(SongPlayerTest, TheVoiceSwitchMutesExactlyOneTrack) {
    Init();
    ASSERT_TRUE(Playing());
    struct Step {
        const char* what;
        std::function<void()> act;
        bool voiceHeard;
    };
    const std::vector<Step> steps = {
        {"at the start", [] {}, true},
        {"voice off", [&] { controller->SetMute(false); }, false},
        {"voice on", [&] { controller->SetMute(true); }, true},
        {"toggled", [&] { controller->ToggleMute(); }, false},
        {"toggled back", [&] { controller->ToggleMute(); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(controller->VOSource()->mute, !step.voiceHeard);
        EXPECT_EQ(controller->MusicSource()->mute, step.voiceHeard);
        EXPECT_EQ(controller->isMute, !step.voiceHeard);
        // Both run on at the same place; only which one is heard changes.
        EXPECT_TRUE(controller->MusicSource()->isPlaying());
        EXPECT_TRUE(controller->VOSource()->isPlaying());
    }
}

TEST_F(SongPlayerTest, PauseHoldsTheVideoAndBothTracksAndResumeGoesOn) {
    Init();
    ASSERT_TRUE(Playing());
    controller->SetPlay(false);
    EXPECT_FALSE(controller->isPlaying);
    EXPECT_FLOAT_EQ(video->playbackSpeed(), 0.0f);
    EXPECT_TRUE(video->isPlaying()) << "paused by speed: it stays started";
    EXPECT_FALSE(controller->MusicSource()->isPlaying());
    EXPECT_FALSE(controller->VOSource()->isPlaying());
    RunFor(0.3);
    const double held = video->time();
    RunFor(0.4);
    EXPECT_NEAR(video->time(), held, 0.05);
    toggle->SetIsOnWithoutNotify(false);
    controller->TogglePlay();
    EXPECT_TRUE(controller->isPlaying);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(controller->MusicSource()->isPlaying());
    EXPECT_TRUE(RunUntil([&] { return video->time() > held + 0.2; }));
}

TEST_F(SongPlayerTest, AVideoOfOneFrameNeverShowsTheReplayControl) {
    const std::string clip = data.Str() + "/OneFrame.mp4";
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -y -f lavfi -i color=c=orange:s=64x64:r=25 "
        "-frames:v 1 -pix_fmt yuv420p '" +
        clip + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "ffmpeg could not make a one-frame clip";
    int ends = 0;
    video->loopPointReached.AddListener([&] { ++ends; });
    Init(clip);
    ASSERT_TRUE(RunUntil([&] { return ends > 0; }));
    RunFor(0.2);
    EXPECT_EQ(video->frame(), video->frameCount());
    EXPECT_LT(video->frameCount(), 2);
    EXPECT_FALSE(replay->activeSelf());
    EXPECT_EQ(completions, 0);
}

TEST_F(SongPlayerTest, AMissingVideoIsLoggedAndTheCloseControlStillLeadsOut) {
    LogCapture log;
    SceneManager::RegisterBuilder("main.2.3", [](Scene&) {});
    auto* close = Object::Create("Close")->AddComponent<LoadScene>();
    close->SceneToLoad = Velmoro::Engine::ScenesMaster::VelmoroScenes::Home;
    Init(data.Str() + "/Songs/missing.mp4");
    EXPECT_TRUE(StepUntil([&] {
        return log.Contains(LogLevel::Error, "missing.mp4") &&
               log.Contains(LogLevel::Warning, "The song video cannot play");
    }));
    EXPECT_FALSE(replay->activeSelf());
    EXPECT_EQ(completions, 0);
    close->Load();
    EXPECT_TRUE(StepUntil([] { return SceneManager::ActiveSceneName() == "main.2.3"; }));
}

} // namespace
