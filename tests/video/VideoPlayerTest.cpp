/*
 * Runs VideoPlayer against a generated clip of 50 frames at 25 per second and checks preparing,
 * playing, pausing, seeking, speed, stopping and the error path. Listeners count the events, and
 * the tests step the runtime in real time until a count or the player's clock reaches a value,
 * with a time limit on the wait. Further tests cover bad sources, the shipped intro clip, the copy
 * of pictures into a texture and the lookup of members by name. Those with their own Runtime run
 * even if the generated clip is absent.
 */
#include "VideoTestSupport.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/TestSupport.h"

#include "platform/video/VideoTexture.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;
using videotest::kTestVideo;
using videotest::RunRealtimeFor;
using videotest::RunRealtimeUntil;

namespace {

// How often the fixture's listeners heard each event. Counts, rather than flags, let a test tell
// one event from a repeated one.
struct Counts {
    int prepared = 0, started = 0, ended = 0, seeks = 0, errors = 0, frames = 0;
    std::string lastError;
};

class VideoPlayerTest : public ::testing::Test {
protected:
    Runtime rt;
    VideoPlayer* player = nullptr;
    Counts counts;

    void SetUp() override {
        if (!videotest::TestVideoExists()) GTEST_SKIP() << "the build did not generate " << kTestVideo;
        player = Object::Create("Video")->AddComponent<VideoPlayer>();
        // Playback then starts by a test's own call, so Prepare can be watched without it.
        player->playOnAwake = false;
        player->audioOutputMode = VideoAudioOutputMode::None;
        player->url = kTestVideo;
        player->prepareCompleted.AddListener([this] { ++counts.prepared; });
        player->started.AddListener([this] { ++counts.started; });
        player->loopPointReached.AddListener([this] { ++counts.ended; });
        player->seekCompleted.AddListener([this] { ++counts.seeks; });
        player->frameReady.AddListener([this] { ++counts.frames; });
        player->errorReceived.AddListener([this](std::string e) {
            ++counts.errors;
            counts.lastError = e;
        });
    }
};

TEST_F(VideoPlayerTest, PrepareReadsTheMediaDescription) {
    player->Prepare();
    // Prepare returns before the media is read; the flag and the event follow in later frames.
    EXPECT_FALSE(player->isPrepared());
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return counts.prepared > 0; }, 3.0));
    EXPECT_TRUE(player->isPrepared());
    EXPECT_EQ(counts.prepared, 1);
    EXPECT_EQ(player->frameCount(), 50);
    EXPECT_DOUBLE_EQ(player->frameRate(), 25.0);
    // 50 frames at 25 per second.
    EXPECT_DOUBLE_EQ(player->length(), 2.0);
    EXPECT_EQ(player->width(), 320);
    EXPECT_EQ(player->height(), 180);
    EXPECT_FALSE(player->isPlaying()) << "prepare does not start playback";
    // -1 means that no frame has been shown yet, which keeps it apart from frame 0, the first
    // picture.
    EXPECT_EQ(player->frame(), -1);
}

TEST_F(VideoPlayerTest, PlaysHeadlessToTheEndEventWithTheExpectedFrameCount) {
    // Late pictures are not skipped, which the narrow range around 50 delivered pictures below
    // relies on.
    player->skipOnDrop = false;
    player->Play(); // prepares first
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return counts.ended > 0; }, 4.5));
    EXPECT_EQ(counts.prepared, 1);
    EXPECT_EQ(counts.started, 1);
    EXPECT_EQ(counts.ended, 1);
    EXPECT_EQ(counts.errors, 0);
    EXPECT_FALSE(player->isPlaying());
    // At the end the reported frame is the frame count and the last picture stays.
    EXPECT_EQ(player->frame(), player->frameCount());
    EXPECT_EQ(player->frameCount(), 50);
    EXPECT_DOUBLE_EQ(player->time(), 2.0);
    EXPECT_EQ(player->CurrentFrame().width, 320);
    EXPECT_EQ(player->CurrentFrame().height, 180);
    // Every picture of the stream came through the memory callbacks; on a busy machine the video
    // output shows a late picture again now and then.
    EXPECT_GE(player->PicturesDelivered(), 48);
    EXPECT_LE(player->PicturesDelivered(), 52);
    EXPECT_GT(counts.frames, 10);
    // Keeps stepping past the end, so that a second end event would be counted.
    RunRealtimeFor(rt, 0.2);
    EXPECT_EQ(counts.ended, 1) << "the end is reported once";
    EXPECT_EQ(player->frame(), 50);
}

TEST_F(VideoPlayerTest, PausesHoldingThePositionAndSeeks) {
    player->Play();
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return player->time() > 0.3; }, 3.0));
    player->Pause();
    EXPECT_TRUE(player->isPaused());
    // isPaused is true at once, but the clock gets a moment to settle before the reference time is
    // read.
    RunRealtimeFor(rt, 0.15);
    const double held = player->time();
    RunRealtimeFor(rt, 0.4);
    EXPECT_NEAR(player->time(), held, 0.05) << "paused time stands still";

    player->SetTime(1.5);
    EXPECT_DOUBLE_EQ(player->time(), 1.5) << "the target is reported while seeking";
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return counts.seeks > 0; }, 2.0));
    EXPECT_NEAR(player->time(), 1.5, 0.1);
    // 1.5 s at 25 frames per second is 37.5, so frame 37; the tolerance of 3 frames is 0.12 s.
    EXPECT_NEAR(static_cast<double>(player->frame()), 37.0, 3.0);
    // A seek during a pause moves the position without resuming playback.
    EXPECT_TRUE(player->isPaused());

    player->Play();
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return counts.ended > 0; }, 2.0));
    EXPECT_EQ(player->frame(), 50);
}

TEST_F(VideoPlayerTest, SeekingBackAfterTheEndPlaysToTheEndAgain) {
    player->Play();
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return counts.ended == 1; }, 4.5));
    // No Play call follows: a seek back from the end has to set playback going by itself. 1.6 s is
    // frame 40, and one step is enough for frame() to leave the end value of 50.
    player->SetTime(1.6);
    rt.Step(1.0 / 60);
    EXPECT_LT(player->frame(), player->frameCount());
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return counts.ended == 2; }, 3.0));
    EXPECT_EQ(player->frame(), player->frameCount());
}

TEST_F(VideoPlayerTest, ASeekJustBeforeTheEndIsCompletedByTheEndAtTheLatest) {
    player->Play();
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return player->isPlaying() && player->time() > 0.2; }, 4.0));
    // The target is 0.02 s before the end, half the 0.04 s that a frame lasts, so there may be no
    // later picture to complete the seek. The end has to complete it then, and exactly once.
    player->SetTime(1.98);
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return counts.ended > 0; }, 3.0));
    RunRealtimeFor(rt, 0.1);
    EXPECT_EQ(counts.seeks, 1) << "whoever waits for the seek hears of it";
    EXPECT_EQ(player->frame(), player->frameCount());
}

TEST_F(VideoPlayerTest, PlaybackSpeedZeroHoldsThePositionWhileStarted) {
    player->Play();
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return player->time() > 0.3; }, 3.0));
    player->SetPlaybackSpeed(0);
    RunRealtimeFor(rt, 0.15);
    // Read after a short settling time, as in the pause test. Unlike there, isPlaying must stay
    // true.
    const double held = player->time();
    RunRealtimeFor(rt, 0.4);
    EXPECT_NEAR(player->time(), held, 0.05);
    EXPECT_TRUE(player->isPlaying()) << "speed 0 keeps the player started";
    player->SetPlaybackSpeed(1);
    // Progress is measured from the held time, which shows that the clock runs on after speed 0.
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return player->time() > held + 0.2; }, 2.0));
}

TEST_F(VideoPlayerTest, StopGoesBackToTheStart) {
    player->Play();
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return player->time() > 0.2; }, 3.0));
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0.0);
    // Stop also drops the picture, while reaching the end keeps the last one.
    EXPECT_TRUE(player->CurrentFrame().Empty());
    player->Play();
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return player->time() > 0.1; }, 3.0));
    EXPECT_LT(player->time(), 1.0);
}

// One source that cannot be played. The label names the case in a failure message, and write
// chooses between a file of garbage and no file.
struct BadSource {
    const char* label;
    bool write; // write garbage at the path first
    const char* fileName;
};

// Apart from VideoPlayerTest because it needs no generated clip and so must not be skipped with
// it.
class VideoPlayerErrorTest : public ::testing::TestWithParam<BadSource> {};

TEST_P(VideoPlayerErrorTest, AMissingOrUnplayableSourceGivesTheErrorEventAndALog) {
    const BadSource c = GetParam();
    // Declared before the runtime, so it is destroyed after it, and the player is gone by the time
    // the directory object goes.
    platform::testing::TempDir dir;
    const auto path = dir.Path() / c.fileName;
    // The file exists and has content but no video format, so failure has to come from reading it,
    // not from a missing path.
    if (c.write) platform::testing::WriteFile(path, std::string(4096, '\x5a'));
    Runtime rt;
    LogCapture log;
    auto* player = Object::Create("Video")->AddComponent<VideoPlayer>();
    player->audioOutputMode = VideoAudioOutputMode::None;
    int errors = 0, prepared = 0;
    std::string message;
    player->errorReceived.AddListener([&](std::string e) {
        ++errors;
        message = e;
    });
    player->prepareCompleted.AddListener([&] { ++prepared; });
    player->url = path.string();
    player->Play();
    EXPECT_EQ(errors, 0) << "events are raised in the frame loop, not inside Play";
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return errors > 0; }, 5.0))
        << c.label;
    // Extra frames after the first error would bring out a repeated one.
    RunRealtimeFor(rt, 0.2);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(prepared, 0);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    // The file name has to be in the event's text and in the log, so that either one alone tells
    // which source failed.
    EXPECT_NE(message.find(c.fileName), std::string::npos) << message;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.fileName));
}

INSTANTIATE_TEST_SUITE_P(Sources, VideoPlayerErrorTest,
                         ::testing::Values(BadSource{"missing", false, "NoSuchVideo.mp4"},
                                           BadSource{"garbage", true, "Garbage.mp4"}));

TEST(ShippedIntroTest, TheAppsIntroClipIsShippedAndPlayable) {
    Runtime rt;
    auto* player = Object::Create("Intro")->AddComponent<VideoPlayer>();
    player->audioOutputMode = VideoAudioOutputMode::None;
    // The clip comes from the resources directory, so its absence fails the test instead of
    // skipping it.
    player->url = Settings::ResourcesDir() + "/shipped/IntroVideo.mp4";
    int prepared = 0;
    player->prepareCompleted.AddListener([&] { ++prepared; });
    player->Prepare();
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return prepared > 0; }, 3.0))
        << player->url;
    EXPECT_EQ(player->width(), 640);
    EXPECT_EQ(player->height(), 360);
    EXPECT_DOUBLE_EQ(player->length(), 3.0);
}

TEST_F(VideoPlayerTest, PicturesReachATextureBesideThePlayer) {
    // The texture component is given no reference to the player; sharing the object is the only
    // link made here.
    auto* shown = player->object().AddComponent<VideoTexture>();
    player->Play();
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return shown->PicturesShown() >= 5; }, 3.0));
    ASSERT_TRUE(shown->texture);
    EXPECT_EQ(shown->texture->width(), 320);
    EXPECT_EQ(shown->texture->height(), 180);
    // testsrc2's picture is never flat: the texture holds the decoded picture, opaque.
    const Image& img = shown->texture->image();
    std::set<std::uint32_t> colours;
    // Samples the middle row every 16 pixels, 20 points on a width of 320, and packs red, green
    // and blue into one number per colour. Four different colours are enough to rule out a blank
    // or flat texture.
    for (int x = 0; x < img.width; x += 16) {
        const std::uint8_t* p = img.Pixel(x, img.height / 2);
        colours.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        EXPECT_EQ(p[3], 255);
    }
    EXPECT_GE(colours.size(), 4u);
}

TEST(VideoPlayerPrefabTest, FieldsAndMethodsAreRegisteredByName) {
    // Members are looked up by string, so a registration that was dropped or renamed shows up here
    // and not in the compiler.
    const TypeInfo* info = TypeRegistry::Find("platform.VideoPlayer");
    ASSERT_NE(info, nullptr);
    for (const char* field : {"url", "playOnAwake", "isLooping", "skipOnDrop", "audioOutputMode", "loopPointReached"})
        EXPECT_NE(info->Field(field), nullptr) << field;
    for (const char* method : {"Prepare", "Play", "Pause", "Stop"}) EXPECT_NE(info->Method(method), nullptr) << method;
}

} // namespace
