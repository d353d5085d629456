// The song and streamed-video roads through the whole app against the devserver, with the video
// hosting stand-in: a song downloaded from its cover, opened from its landing page and played to
// its end; a streamed video opened from its cover, played from the hosting service's link, saved
// for offline and played again from the saved copy with the network off.
//
// The song's completion reaches the progress record through the song's completion tracker, which
// listens to the player's completion event: the end shown once, the completion event fired once,
// and the song once in the progress record, however often it is played to its end in the visit.
// The streamed video's tracker reports each end of the video the child watches.
#include "tests/e2e/E2eSupport.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/song/VideoController.h"
#include "app/players/stream/VideoStreamController.h"
#include "app/players/trackers/VideoStreamEvents.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/storage/Files.h"
#include "platform/ui/Widgets.h"
#include "tools/devserver/VideoHosting.h"

#include <memory>

using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::ContentPtr;

namespace {

constexpr const char* kToken = "e2e-hosting-token";

class SongRoads : public e2e::E2eTest {
protected:
    void BeforeServerStart() override {
        hosting_ = std::make_unique<devserver::VideoHosting>(
            *server_, devserver::VideoHosting::Options{(dir_.Path() / "server").string(), kToken});
    }
    void SetUp() override {
        E2eTest::SetUp();
        if (HasFatalFailure()) return;
        platform::Settings::Set("videoHostingOrigin", server_->Origin());
        platform::Settings::Set("videoHostingToken", kToken);
        WriteArchives();
        VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    }

    ContentPtr First(e2e::AppRun& app, Category::CategoryType kind) const {
        for (const auto& c : app.contents)
            if (c->SceneCategory == kind) return c;
        return nullptr;
    }
    // The one tap decision of every cover, on a cover of the home scene holding the content.
    static void TapCover(const ContentPtr& content) {
        auto* cover = platform::Object::Create("Cover")->AddComponent<ContentCoverView>();
        cover->SetContent(content);
        cover->OnClicked();
    }

    std::unique_ptr<devserver::VideoHosting> hosting_;
};

TEST_F(SongRoads, ASongIsDownloadedOpenedFromItsLandingPageAndPlayedToItsEndOnce) {
    platform::services::RecordingAnalytics recorder;
    e2e::AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    const ContentPtr song = First(app, Category::CategoryType::Song);
    ASSERT_NE(song, nullptr);
    TapCover(song);
    // The archive and then the song's video: the queue is done with the song once both are stored.
    ASSERT_TRUE(app.StepUntil(
        [&] {
            return AssetsBundleLoader::IsCached(*song) &&
                   !Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager::Instance()->IsStoryDownloading(song);
        },
        60))
        << "downloaded";
    EXPECT_TRUE(platform::storage::Files::IsFile(Downloader::SongVideoPath(song->CategoryData)));
    TapCover(song);
    ASSERT_TRUE(app.InScene("ContentLanding"));
    ASSERT_TRUE(app.StepUntil([] { return platform::Object::FindByName("Play") != nullptr; }));
    app.Frames(10);
    ASSERT_TRUE(app.Tap(platform::Object::FindByName("Play")));
    ASSERT_TRUE(app.InScene("Song"));
    VideoController* player = nullptr;
    ASSERT_TRUE(app.StepUntil([&] {
        player = platform::FindObjectOfType<VideoController>();
        return player && player->MusicSource() && player->Video()->isPlaying();
    })) << "the loader handed the song's video and tracks over";
    EXPECT_EQ(player->VideoPath, Downloader::SongVideoPath(song->CategoryData));
    // The demo song's music and voice tracks are as long as its video.
    EXPECT_NEAR(player->MusicClip->length(), player->Length(), 0.05);
    EXPECT_NEAR(player->VOClip->length(), player->Length(), 0.05);
    {
        // And the two are different sounds, both heard: the voice is not the music.
        const auto& music = player->MusicClip->data().samples;
        const auto& voice = player->VOClip->data().samples;
        ASSERT_EQ(music.size(), voice.size());
        double musicEnergy = 0, voiceEnergy = 0, apart = 0;
        for (size_t i = 0; i < music.size(); ++i) {
            musicEnergy += music[i] * music[i];
            voiceEnergy += voice[i] * voice[i];
            apart += (music[i] - voice[i]) * (music[i] - voice[i]);
        }
        EXPECT_GT(musicEnergy / music.size(), 1e-3);
        EXPECT_GT(voiceEnergy / voice.size(), 1e-4);
        EXPECT_GT(apart, 0.5 * (musicEnergy + voiceEnergy)) << "uncorrelated, not one track twice";
    }
    auto* events = EventsMaster::Instance();
    const int before = events->SongsCompletedCounter();
    EXPECT_FALSE(events->SongsCompletedIDs().Contains(song->ID_string()));
    int completions = 0;
    player->OnVideoCompleted.AddListener([&] { ++completions; });
    EXPECT_FALSE(player->VOSource()->mute) << "the voice is heard";
    EXPECT_TRUE(player->MusicSource()->mute);
    ASSERT_TRUE(app.StepUntil([&] { return player->Replay && player->Replay->activeSelf(); }, 20));
    EXPECT_EQ(player->Video()->frame(), player->Video()->frameCount());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(player->completedOnce);
    EXPECT_TRUE(events->SongsCompletedIDs().Contains(song->ID_string())) << "in the progress record at its end";
    EXPECT_EQ(events->SongsCompletedCounter(), before + 1);
    ASSERT_TRUE(app.Tap(player->Replay.Get()));
    ASSERT_TRUE(app.StepUntil([&] { return player->Replay->activeSelf(); }, 20)) << "played again to its end";
    EXPECT_EQ(completions, 1) << "once per visit";
    EXPECT_EQ(events->SongsCompletedCounter(), before + 1) << "recorded once per visit";
    // The back button ends the visit: the end of the content is announced as completed.
    EXPECT_TRUE(e2e::SentEvents(recorder, "content_ended").empty());
    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/SongRoot/TopBar/BackButton")));
    ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() != "Song"; }, 20));
    const auto ended = e2e::SentEvents(recorder, "content_ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(e2e::PropertyOf<std::int32_t>(ended[0], "id"), song->ID);
    EXPECT_TRUE(e2e::PropertyOf<bool>(ended[0], "isCompleted"));
}

TEST_F(SongRoads, AStreamedVideoOpensFromItsCoverPlaysIsSavedAndPlaysAgainOffline) {
    e2e::AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    const ContentPtr video = First(app, Category::CategoryType::VideoStream);
    ASSERT_NE(video, nullptr);
    const std::string link = server_->Origin() + "/" + devserver::VideoHosting::FilePath(video->CategoryData, "360p");

    TapCover(video);
    ASSERT_TRUE(app.InScene("VideoStream")) << "a streamed video skips the landing page";
    EXPECT_FALSE(app.Reached("ContentLanding"));
    VideoStreamController* player = nullptr;
    ASSERT_TRUE(app.StepUntil([&] {
        player = platform::FindObjectOfType<VideoStreamController>();
        return player && player->mediaPlayer->path == link && player->mediaPlayer->isPlaying();
    })) << "plays the hosting service's 360p link";
    ASSERT_TRUE(player->DownloadButton->interactable);

    // A related video's cover plays that video here, in place; then the child comes back to the first.
    StreamingListContentCoverView* other = nullptr;
    ASSERT_TRUE(app.StepUntil([&] {
        for (auto* cover : platform::FindObjectsOfType<StreamingListContentCoverView>())
            if (cover->content && cover->content->ID != video->ID) other = cover;
        return other != nullptr;
    })) << "the related list shows other videos of the category";
    const ContentPtr picked = other->content;
    ASSERT_TRUE(app.Tap(&other->object()));
    const std::string otherLink =
        server_->Origin() + "/" + devserver::VideoHosting::FilePath(picked->CategoryData, "360p");
    ASSERT_TRUE(app.StepUntil([&] {
        return player->CurrentContent() == picked && player->mediaPlayer->path == otherLink &&
               player->mediaPlayer->isPlaying();
    }));
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "VideoStream");
    player->PlayVideo(video);
    ASSERT_TRUE(
        app.StepUntil([&] { return player->mediaPlayer->path == link && player->DownloadButton->interactable; }));
    ASSERT_TRUE(app.Tap(&player->DownloadButton->gameObject()));
    ASSERT_TRUE(app.StepUntil([&] { return Downloader::IsVideoCachedByID(video->ID_string()); }, 30))
        << "saved under its id";

    ASSERT_TRUE(app.Tap(platform::Object::FindByName("BackButton")));
    app.homeLoaded = false;
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    platform::Settings::Set("networkReachable", false);
    server_->ClearRequests();
    // Each end of a streamed video is a completion, of a song for a song video, else of a story.
    auto* events = EventsMaster::Instance();
    const bool asSong = VideoStreamEvents::ScopeOf(*video) == EventsMaster::EventScope::Song;
    auto completions = [&] { return asSong ? events->SongsCompletedCounter() : events->StoriesCompletedCounter(); };
    const int before = completions();
    TapCover(video);
    ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() == "VideoStream"; }));
    const std::string saved = Downloader::SongVideoPathByID(video->ID_string());
    ASSERT_TRUE(app.StepUntil([&] {
        player = platform::FindObjectOfType<VideoStreamController>();
        return player && player->mediaPlayer->path == saved && player->mediaPlayer->isPlaying();
    })) << "plays from the saved copy, offline";
    EXPECT_TRUE(server_->RequestsTo("/hosting/videos/" + video->CategoryData).empty());
    ASSERT_TRUE(app.StepUntil([&] { return completions() > before; }, 60)) << "watched to its end";
    EXPECT_EQ(completions(), before + 1);
    EXPECT_TRUE((asSong ? events->SongsCompletedIDs() : events->StoriesCompletedIDs()).Contains(video->ID_string()));
}

} // namespace
