/*
 * Plays a short generated clip through MediaPlayer in real time and checks its events, its
 * position from 0 to 1 and its error path. The fixture's listeners append a word per event to one
 * list, and the tests step the runtime until the list or the position shows what they wait for.
 * Without the generated clip the whole fixture is skipped.
 */
#include "VideoTestSupport.h"

#include "platform/core/Log.h"
#include "platform/video/MediaPlayer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using videotest::kTestVideo;
using videotest::RunRealtimeFor;
using videotest::RunRealtimeUntil;

namespace {

class MediaPlayerTest : public ::testing::Test {
protected:
    Runtime rt;
    MediaPlayer* player = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no body meets the null player.
        if (!videotest::TestVideoExists()) GTEST_SKIP() << "the build did not generate " << kTestVideo;
        Object* o = Object::Create("Media");
        // The object stays inactive until autoPlay is off and the listeners are attached, so the
        // component cannot start before it is configured.
        o->SetActive(false);
        player = o->AddComponent<MediaPlayer>();
        player->mute = true;
        player->autoPlay = false;
        player->playing.AddListener([this] { events.push_back("playing"); });
        player->paused.AddListener([this] { events.push_back("paused"); });
        player->endReached.AddListener([this] { events.push_back("end"); });
        player->errorReceived.AddListener([this](std::string) { events.push_back("error"); });
        o->SetActive(true);
    }

    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

TEST_F(MediaPlayerTest, PlayPauseAndEndRaiseTheirEventsAndPositionRunsFromZeroToOne) {
    EXPECT_EQ(player->position(), 0.0f);
    player->Play(kTestVideo);
    EXPECT_EQ(player->path, kTestVideo);
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return Count("playing") == 1; }, 3.0));
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return player->position() > 0.15f; }, 3.0));
    player->Pause();
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return Count("paused") == 1; }, 2.0));
    // Read after the paused event, when the position has settled; the 0.3 s that follow would move
    // a running two-second clip by 0.15, well beyond the tolerance.
    const float held = player->position();
    RunRealtimeFor(rt, 0.3);
    EXPECT_NEAR(player->position(), held, 0.02f);

    player->SetPosition(0.8f);
    player->Play();
    // Resuming from a pause raises playing again, hence the count of two.
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return Count("playing") == 2; }, 2.0));
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return Count("end") == 1; }, 2.0))
        << "from 0.8 the end is 0.4 s away";
    // Reaching the end leaves the position at 1, whereas Stop puts it back to 0.
    EXPECT_EQ(player->position(), 1.0f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Count("error"), 0);
    EXPECT_EQ(player->CurrentFrame().width, 320);
    EXPECT_GT(player->FrameSerial(), 0);
}

TEST_F(MediaPlayerTest, StopGoesBackToTheStartAndPlayStartsAgain) {
    player->Play(kTestVideo);
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return player->position() > 0.1f; }, 3.0));
    player->Stop();
    // Checked without a step in between: Stop takes effect before it returns.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->position(), 0.0f);
    player->Play();
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return Count("playing") == 2; }, 3.0));
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(MediaPlayerTest, AutoPlayStartsThePathWhenTheComponentStarts) {
    Object* o = Object::Create("Auto");
    o->SetActive(false);
    auto* autoPlayer = o->AddComponent<MediaPlayer>();
    autoPlayer->mute = true;
    // autoPlay is left at its default here, and Play is never called, so playback can come from
    // activation alone.
    autoPlayer->path = kTestVideo;
    int playing = 0;
    autoPlayer->playing.AddListener([&] { ++playing; });
    o->SetActive(true);
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return playing == 1; }, 3.0));
    EXPECT_TRUE(autoPlayer->isPlaying());
}

TEST_F(MediaPlayerTest, AMissingFileGivesTheErrorEventAndALog) {
    LogCapture log;
    player->Play("/no/such/folder/Video.mp4");
    ASSERT_TRUE(RunRealtimeUntil(
        rt, [&] { return Count("error") == 1; }, 1.0));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Count("playing"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/no/such/folder/Video.mp4"));
}

} // namespace
