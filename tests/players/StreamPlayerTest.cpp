// The streamed-video player against the hosting stand-in on loopback: a saved copy played from its
// file offline in every mode, the 360p link played and saved, the two faults (saving queues only
// the link resolved for the current content; an older streaming routine never starts its video),
// the "contains" rule of the loaded video's id, the related list, the background, the self-hiding
// controls with the full-screen tween, the seek slider and the hosting client's token.
#include "PlayersTestSupport.h"

#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/list/EmptyEntity.h"
#include "app/model/Collection.h"
#include "app/players/stream/MediaSeekSlider.h"
#include "app/players/stream/StreamPlayButton.h"
#include "app/players/stream/VideoControllersMaster.h"
#include "app/players/stream/VideoStreamController.h"
#include "app/players/stream/VideoStreamListing.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "tests/video/VideoTestSupport.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/VideoHosting.h"

#include <filesystem>

using namespace platform;
using namespace playerstest;
using Mode = VideoStreamController::PlayerType;
using Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager;
using Velmoro::Engine::Ver_2::Collection;
using Velmoro::Engine::Ver_2::Entity;

namespace {

// The hosting service is built with this token and the settings carry the same one, so the
// player's requests are accepted. Tests also look for it in the Authorization header and, as a
// text that must not appear, in the log.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

// The kind is always VideoStream, while the category says what the video is about; the related
// list and the background go by the category. MakeContent hands out a pointer to const, so the
// cast is needed to set it. An empty hostingId is allowed and has a test of its own.
ContentPtr Stream(int id, const std::string& hostingId, Kind category = Kind::Song) {
    auto c = std::const_pointer_cast<Content>(MakeContent(id, Kind::VideoStream, hostingId));
    c->Category = category;
    return c;
}

// Each test gets its own server, its own folder of hosted files and a fresh runtime. Tests put
// saved copies in place with Save, start the player with Open, then wait in real time with
// RunUntil or MediaPlays.
class StreamPlayerTest : public PlayersTest {
protected:
    void SetUp() override {
        // Skipping returns from here before the server exists, and GoogleTest still calls
        // TearDown, which is why TearDown checks the pointer.
        if (!videotest::TestVideoExists()) GTEST_SKIP() << "the build did not generate " << videotest::kLongTestVideo;
        NotificationCenter::Reset();
        // The ids share one video file, so a test tells them apart by path and link, not by what
        // is played.
        for (const char* id : {"clip-a", "clip-b", "clip-a-long"}) Host(id);
        server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{site.Str(), 0});
        hosting =
            std::make_unique<devserver::VideoHosting>(*server, devserver::VideoHosting::Options{site.Str(), kToken});
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        // The origin is read after Start has succeeded. Content and hosting share this one server,
        // and the settings must be in place before a test creates its player.
        Settings::Set("contentServerOrigin", server->Origin());
        Settings::Set("videoHostingOrigin", server->Origin());
        Settings::Set("videoHostingToken", kToken);
        Settings::Set("networkReachable", true);
        // Assigning the new runtime directly would construct it while the old one was still alive,
        // since the old one is destroyed only by the assignment. Hence the separate reset.
        rt.reset(); // one runtime at a time: this one with its audio
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
    }
    void TearDown() override {
        // The runtime goes first, so its players are gone before the server stops. Saves still
        // being written are waited for, so that they do not run on into the next test.
        rt.reset();
        Downloader::WaitForSaves();
        if (server) server->Stop();
        NotificationCenter::Reset();
    }

    // Puts the video where VideoHosting::FilePath expects it, in the 360p rendition and no other;
    // the client test relies on that when it expects an empty 720p link.
    void Host(const std::string& id) {
        const auto file = site.Path() / devserver::VideoHosting::FilePath(id, "360p");
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(videotest::kLongTestVideo, file, std::filesystem::copy_options::overwrite_existing);
    }
    // Built from the same FilePath as Host, so it equals the link a player should end up holding.
    // The server must have started, as the origin comes from it.
    std::string Link(const std::string& id) const {
        return server->Origin() + "/" + devserver::VideoHosting::FilePath(id, "360p");
    }
    // Places a finished copy straight at the path the Downloader reads, without going through the
    // download queue. The file name uses the padded id: content 41 is looked up as "00000041".
    void Save(const ContentPtr& content) {
        const std::string path = Downloader::SongVideoPathByID(content->ID_string());
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(videotest::kLongTestVideo, path, std::filesystem::copy_options::overwrite_existing);
    }
    // Counts requests for a video's description since the last ClearRequests, not fetches of the
    // video file. The id is put in as it stands, so it suits ids that need no URL encoding.
    size_t Asked(const std::string& id) const { return server->RequestsTo("/hosting/videos/" + id).size(); }

    // The scene's player built in code: the three players, the save button and the controller,
    // switched on (and so started) with the current content.
    void Open(const ContentPtr& content, Mode mode = Mode::MediaPlayer) {
        // The controller starts with the current content, so this has to be set before the root is
        // switched on.
        Velmoro::Engine::LandingPageMaster::content = content;
        Object* root = Object::Create("Stream", nullptr, true);
        // The root stays off while components are added and wired. Switched on earlier, the
        // controller could start before its players and save button were assigned.
        root->SetActive(false);
        media = root->AddComponent<MediaPlayer>();
        media->mute = true;
        builtIn = Object::Create("BuiltIn", root)->AddComponent<VideoPlayer>();
        builtIn->audioOutputMode = VideoAudioOutputMode::None;
        // No token is set on this client. The requests still carry one, because it is taken from
        // the settings filled in SetUp.
        client = Object::Create("Hosting", root)->AddComponent<services::HostedVideoPlayer>();
        save = Object::Create("Save", root, true)->AddComponent<ui::Button>();
        controller = root->AddComponent<VideoStreamController>();
        controller->PlayerMode = mode;
        controller->mediaPlayer = media;
        controller->builtInVideoPlayer = builtIn;
        controller->hostedVideoPlayer = client;
        controller->DownloadButton = save;
        root->SetActive(true);
        Step();
    }
    // Network answers and video decoding take real time, so this runs against the clock instead of
    // stepping frames as fast as possible. It returns false when the seconds run out, so callers
    // must check the result.
    bool RunUntil(const std::function<bool()>& pred, double seconds = 8) {
        return videotest::RunRealtimeUntil(*rt, pred, seconds);
    }
    // Both conditions are needed: the path can be set before playback begins, and isPlaying alone
    // could still be true of the previous video.
    bool MediaPlays(const std::string& path) {
        return RunUntil([&] { return media->path == path && media->isPlaying(); });
    }

    // Members are destroyed in reverse order, so the hosting goes before the server it was built
    // on, and the folder goes last.
    platform::testing::TempDir site;
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<devserver::VideoHosting> hosting;
    // These point into the scene and own nothing. They are set by Open and dangle once a test
    // destroys the controller's object, until the next Open sets them again.
    MediaPlayer* media = nullptr;
    VideoPlayer* builtIn = nullptr;
    services::HostedVideoPlayer* client = nullptr;
    ui::Button* save = nullptr;
    VideoStreamController* controller = nullptr;
};

TEST_F(StreamPlayerTest, ASavedCopyPlaysFromItsFileOfflineInEveryModeWithoutAskingTheService) {
    Settings::Set("networkReachable", false);
    const ContentPtr content = Stream(41, "clip-a");
    Save(content);
    // Whatever the mode, the saved copy is expected in the MediaPlayer, even where a streamed link
    // would go to another player.
    for (Mode mode : {Mode::BuiltInVideoPlayer, Mode::HostedPlayer, Mode::MediaPlayer, Mode::ExternalPlayer}) {
        SCOPED_TRACE(EnumToName(mode));
        Open(content, mode);
        EXPECT_TRUE(MediaPlays(Downloader::SongVideoPathByID("00000041")));
        EXPECT_EQ(controller->CurrentContent(), content);
        EXPECT_EQ(Asked("clip-a"), 0u);
        // The old player is destroyed and a frame is run before the next mode opens, so two
        // controllers never work on the same content.
        Object::Destroy(&controller->gameObject());
        Step();
    }
}

TEST_F(StreamPlayerTest, TheHostedLinkPlaysInEachModesPlayerAndTheSaveButtonFollows) {
    struct Case {
        Mode mode;
        bool saveInteractable;
    };
    for (const Case c : {Case{Mode::MediaPlayer, true}, Case{Mode::BuiltInVideoPlayer, true},
                         Case{Mode::HostedPlayer, false}, Case{Mode::ExternalPlayer, true}}) {
        SCOPED_TRACE(EnumToName(c.mode));
        // Clears the log of requests, so that the count of exactly one below belongs to this mode
        // alone.
        server->ClearRequests();
        Open(Stream(42, "clip-a"), c.mode);
        EXPECT_FALSE(save->interactable) << "until the link is known";
        switch (c.mode) {
        case Mode::MediaPlayer: EXPECT_TRUE(MediaPlays(Link("clip-a"))); break;
        case Mode::BuiltInVideoPlayer:
            EXPECT_TRUE(RunUntil([&] { return builtIn->url == Link("clip-a") && builtIn->isPlaying(); }));
            break;
        case Mode::HostedPlayer:
            // In this mode the client plays through a MediaPlayer found under its own object, so
            // the fixture's player must be left without a path.
            EXPECT_TRUE(RunUntil([&] {
                auto* own = client->gameObject().GetComponentInChildren<MediaPlayer>();
                return own && own->path == Link("clip-a") && own->isPlaying();
            }));
            EXPECT_TRUE(media->path.empty());
            break;
        // Nothing plays inside the scene in this mode, so the save button turning on is the sign
        // that the link has arrived.
        case Mode::ExternalPlayer: EXPECT_TRUE(RunUntil([&] { return save->interactable; })); break;
        }
        EXPECT_EQ(save->interactable, c.saveInteractable);
        // In built-in mode the second half is false and the check passes whatever the object's
        // state. In the other three modes it requires the object to be off.
        EXPECT_FALSE(builtIn->gameObject().activeSelf() && c.mode != Mode::BuiltInVideoPlayer)
            << "the engine's player is switched off in the other modes";
        const auto asked = server->RequestsTo("/hosting/videos/clip-a");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Header("Authorization"), std::string("Bearer ") + kToken);
        Object::Destroy(&controller->gameObject());
        Step();
    }
}

TEST_F(StreamPlayerTest, SaveForOfflineQueuesTheResolvedLinkAndTheCopyIsStoredUnderTheId) {
    const ContentPtr content = Stream(43, "clip-a");
    Open(content);
    ASSERT_TRUE(MediaPlays(Link("clip-a")));
    ASSERT_TRUE(save->interactable);
    controller->SaveforOffline();
    // The save goes through the download queue and fetches the file from the server again, hence
    // the longer limit of 15 seconds.
    ASSERT_TRUE(RunUntil([] { return Downloader::IsVideoCachedByID("00000043"); }, 15));
    EXPECT_EQ(platform::testing::ReadFile(Downloader::SongVideoPathByID("00000043")),
              platform::testing::ReadFile(videotest::kLongTestVideo));
}

TEST_F(StreamPlayerTest, SaveForOfflineDoesNothingWithoutALinkForTheCurrentContent) {
    // A played A, then B from its saved copy: the media player holds B's local path and the link
    // known is A's. Neither may be stored under B's id.
    LogCapture log;
    const ContentPtr a = Stream(44, "clip-a"), b = Stream(45, "clip-b");
    // Only B has a saved copy, so A must be streamed and leaves a resolved link behind, while B
    // plays without resolving one.
    Save(b);
    Open(a);
    ASSERT_TRUE(MediaPlays(Link("clip-a")));
    controller->PlayVideo(b);
    ASSERT_TRUE(MediaPlays(Downloader::SongVideoPathByID("00000045")));
    EXPECT_TRUE(controller->CurrentLink().empty());
    const std::string before = platform::testing::ReadFile(Downloader::SongVideoPathByID("00000045"));
    controller->SaveforOffline();
    // The queue is checked after this message has appeared. Checked right after the call, it could
    // be empty simply because the save had not been handled yet.
    EXPECT_TRUE(StepUntil([&] { return log.Contains("nothing to save"); }));
    auto* queue = DownloadQueueManager::Instance();
    // An entry may be waiting or already taken up for download, so both places are checked.
    EXPECT_TRUE(queue->ToDownload.empty());
    EXPECT_FALSE(queue->CurrentDownloadingContent());
    EXPECT_EQ(platform::testing::ReadFile(Downloader::SongVideoPathByID("00000045")), before);
    EXPECT_TRUE(log.Contains("nothing to save"));
}

TEST_F(StreamPlayerTest, AnOlderStreamingRoutineThatFinishesLaterDoesNotStartItsVideo) {
    // A's description comes late; meanwhile the child picks B, which plays from its saved copy.
    server->AddRule({"/hosting/videos/clip-a", 0, 1.0, -1, 0});
    const ContentPtr a = Stream(46, "clip-a"), b = Stream(47, "clip-b");
    Save(b);
    Open(a);
    controller->PlayVideo(b);
    const std::string saved = Downloader::SongVideoPathByID("00000047");
    ASSERT_TRUE(MediaPlays(saved));
    // Waiting for A's answer makes sure the late case really happens; the further 0.3 seconds give
    // the older routine time to act on it. Without both, the checks below could pass too early.
    ASSERT_TRUE(RunUntil([&] { return client->LoadedVideo().has_value(); }, 5)) << "A's answer arrives";
    videotest::RunRealtimeFor(*rt, 0.3);
    EXPECT_EQ(media->path, saved);
    EXPECT_TRUE(media->isPlaying());
    EXPECT_FALSE(save->interactable);
    EXPECT_TRUE(controller->CurrentLink().empty());
}

// A description that never comes (the service hangs past the transfer deadline, or refuses)
// ends the wait with the offline dialog, the save button still off; nothing plays.
TEST_F(StreamPlayerTest, NoDescriptionWithinTheDeadlineEndsTheWaitWithTheOfflineDialog) {
    // One second is shorter than the four-second delay of the hanging case, so the deadline ends
    // that wait. The refused case gets its 503 without a delay.
    Settings::Set("transferDeadlineSeconds", 1);
    struct Case {
        const char* name;
        devserver::Rule rule;
    };
    const Case cases[] = {
        {"the service hangs", {"/hosting/videos/clip-a", 0, 4.0}},
        {"the service refuses", {"/hosting/videos/clip-a", 503}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rules match the same path, so the previous one is removed before the next is added.
        server->ClearRules();
        server->AddRule(c.rule);
        Open(Stream(52, "clip-a"));
        ASSERT_TRUE(RunUntil([] { return FindObjectOfType<PopupDialog>() != nullptr; }, 4)) << "the child is told";
        EXPECT_FALSE(save->interactable);
        EXPECT_FALSE(media->isPlaying());
        EXPECT_TRUE(controller->CurrentLink().empty());
        // A dialog left over would satisfy the next case's wait at once, before its own request
        // had failed.
        Object::Destroy(&FindObjectOfType<PopupDialog>()->gameObject());
        Object::Destroy(&controller->gameObject());
        Step();
    }
}

// A stream whose hosted id is empty asks for nothing, and stops what played: an empty id is no
// part of any other video's id.
TEST_F(StreamPlayerTest, AnEmptyHostedIdPlaysNothingAndSaysSo) {
    LogCapture log;
    Open(Stream(53, "clip-a"));
    ASSERT_TRUE(MediaPlays(Link("clip-a")));
    server->ClearRequests();
    controller->PlayVideo(Stream(54, ""));
    // Nothing is expected to happen, so there is no event to wait for; ten frames give a wrong
    // request or a wrong start the chance to show.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_FALSE(media->isPlaying());
    EXPECT_FALSE(save->interactable);
    EXPECT_TRUE(controller->CurrentLink().empty());
    // Searching from position 0 gives 0 exactly when the path begins with the prefix, so a request
    // with an empty id after the last slash would be caught too.
    for (const auto& r : server->Requests())
        EXPECT_NE(r.path.rfind("/hosting/videos/", 0), 0u) << "asked for " << r.path;
    EXPECT_TRUE(log.Contains("names no hosted video"));
}

TEST_F(StreamPlayerTest, ARequestedIdContainedInTheLoadedOneCountsAsTheSameVideo) {
    struct Case {
        const char* requested;
        bool same;
    };
    // "a-lo" lies in the middle of "clip-a-long", which shows that any part counts and not just a
    // beginning. "clip-b" is no part of it and must be loaded.
    for (const Case c : {Case{"clip-a", true}, Case{"a-lo", true}, Case{"clip-b", false}}) {
        SCOPED_TRACE(c.requested);
        server->ClearRequests();
        Open(Stream(48, "clip-a-long"));
        ASSERT_TRUE(MediaPlays(Link("clip-a-long")));
        ASSERT_EQ(client->CurrentVideoId(), "clip-a-long");
        controller->PlayVideo(Stream(49, c.requested));
        for (int i = 0; i < 10; ++i) Step();
        if (c.same) {
            EXPECT_EQ(Asked(c.requested), 0u);
            EXPECT_EQ(media->path, Link("clip-a-long")) << "playback goes on";
            // The video goes on, but no link was resolved for content 49, so there is nothing that
            // could be saved under its id.
            EXPECT_FALSE(save->interactable);
        } else {
            // The controller hands the new link to the player (whether libVLC, on a loaded machine,
            // keeps the loopback stream going is the player's tests' business).
            EXPECT_TRUE(RunUntil([&] { return media->path == Link(c.requested); }))
                << "the player holds " << media->path << "; the client is loading: " << client->IsLoading();
            EXPECT_TRUE(save->interactable);
        }
        Object::Destroy(&controller->gameObject());
        Step();
    }
}

TEST_F(StreamPlayerTest, TheHostingClientSendsTheTokenAndTheIdAsOneEncodedSegment) {
    // The slash and the question mark must be escaped: left as they are, the first would split the
    // id into two path segments and the second would start a query.
    EXPECT_EQ(services::HostedVideoPlayer::DescriptionUrl("a b/c?d"),
              server->Origin() + "/hosting/videos/a%20b%2Fc%3Fd");
    LogCapture log;
    // Created on its own, without a controller, this client has no token, so the service answers
    // 401 and no video is loaded.
    auto* noToken = Object::Create("Client")->AddComponent<services::HostedVideoPlayer>();
    noToken->LoadVideo("clip-a");
    EXPECT_TRUE(RunUntil([&] { return !noToken->IsLoading(); }));
    EXPECT_FALSE(noToken->LoadedVideo());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be loaded"));
    EXPECT_EQ(server->RequestsTo("/hosting/videos/clip-a").back().status, 401);
    auto* client2 = Object::Create("Client")->AddComponent<services::HostedVideoPlayer>();
    // With autoPlay off the test stays with the description and its links and starts no playback.
    client2->autoPlay = false;
    client2->SetAccessToken(kToken);
    client2->LoadVideo("clip-a");
    ASSERT_TRUE(RunUntil([&] { return client2->LoadedVideo().has_value(); }));
    EXPECT_EQ(client2->LoadedVideo()->FileLink("360p"), Link("clip-a"));
    EXPECT_EQ(client2->LoadedVideo()->FileLink("720p"), "");
    // Covers both the refused and the accepted load, as the capture has run since before the first
    // client.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;
}

TEST_F(StreamPlayerTest, TheRelatedListHoldsTheStreamsOfTheSameCategoryInHomeListOrder) {
    auto collection = std::make_shared<Collection>();
    collection->Category = Kind::Song;
    auto divider = std::make_shared<EmptyEntity>();
    const ContentPtr songA = Stream(50, "a"), story = Stream(51, "b", Kind::Story), songB = Stream(52, "c");
    auto song = MakeContent(53, Kind::Song);
    // The collection has the right category but is no stream, the plain song is no stream either,
    // and the divider is neither. Two song streams remain, in list order and not by id: 52 before
    // 50. The video asked about stays in its own list.
    ContinousContentListView::CleanedEntities = {songB, collection, story, divider, song, songA};
    const auto related = VideoStreamListing::RelatedVideos(songA);
    EXPECT_EQ(related, (std::vector<ContentPtr>{songB, songA}));
    EXPECT_EQ(VideoStreamListing::RelatedVideos(story), (std::vector<ContentPtr>{story}));
    // The list is static and would otherwise carry over into later tests. The checks above are
    // EXPECTs, so this line is reached even when one fails.
    ContinousContentListView::CleanedEntities.clear();
}

TEST_F(StreamPlayerTest, AStoryStreamGetsTheOrangeBackgroundAndASongStreamKeepsTheScenes) {
    for (Kind category : {Kind::Story, Kind::Song}) {
        Velmoro::Engine::LandingPageMaster::content = Stream(54, "a", category);
        Object* o = Object::Create("Background", nullptr, true);
        auto* image = o->AddComponent<ui::Image>();
        image->color = {0.1f, 0.2f, 0.3f, 1};
        o->AddComponent<VideoStreamingBackground>();
        Step();
        // As fractions the orange is about 0.925, 0.643 and 0.267, far enough from the scene's
        // 0.1, 0.2 and 0.3 for a tolerance of 0.001 to tell them apart.
        const Color expected =
            category == Kind::Story ? Color{236 / 255.0f, 164 / 255.0f, 68 / 255.0f, 1} : Color{0.1f, 0.2f, 0.3f, 1};
        EXPECT_NEAR(image->color.r, expected.r, 1e-3);
        EXPECT_NEAR(image->color.g, expected.g, 1e-3);
        EXPECT_NEAR(image->color.b, expected.b, 1e-3);
    }
}

TEST_F(StreamPlayerTest, TheControlsHideAfterTheTimeOutAndFullScreenTweensTheFrame) {
    using Velmoro::Engine::Contents::Video::VideoControllersMaster;
    Object* parent = Object::Create("Stage", nullptr, true);
    parent->rectTransform()->sizeDelta = {1080, 1000};
    Object* frame = Object::Create("Frame", parent, true);
    frame->rectTransform()->anchorMin = {0, 0};
    frame->rectTransform()->anchorMax = {1, 1};
    // The anchors stretch the frame over its parent, so the offsets are its margins: 50 left, 100
    // below, 50 right and 50 above. In the 1080 by 1000 stage that leaves 980 by 850.
    VideoControllersMaster::SetOffsets(*frame->rectTransform(), VideoControllersMaster::kInsetLowerLeft,
                                       VideoControllersMaster::kInsetUpperRight);
    auto* mask = frame->AddComponent<ui::Mask>();
    Object* controls = Object::Create("Controls", parent, true);
    Object* hint = Object::Create("Hint", parent, true);
    Object* close = Object::Create("Close", parent, true);
    hint->SetActive(false);
    auto* master = parent->AddComponent<VideoControllersMaster>();
    master->TimeoutToHide = 2;
    master->ToShow = {controls};
    master->ToHide = {hint};
    master->ClostBtn = close;
    master->FullSreenCanvas = frame;
    master->VideoMask = mask;
    // Runs whole frames of 0.02 seconds. Adding 0.5 rounds to the nearest count, since a product
    // such as 1.9 * 50 may fall just short of 95 and be cut to 94.
    auto stepFor = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) rt->Step(0.02);
    };
    // The two steps lie on either side of the two-second time-out: 1.9 seconds and then 2.1 in
    // all.
    stepFor(1.9);
    EXPECT_TRUE(controls->activeSelf());
    stepFor(0.2);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(hint->activeSelf());
    master->SetVisibility(true);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(master->isHidden);
    // By the check, 2.5 seconds have passed since the controls were shown but only 1.5 since the
    // reset, so they are still visible only if the reset counted.
    stepFor(1.0);
    master->ResetTimeoutTimer();
    stepFor(1.5);
    EXPECT_TRUE(controls->activeSelf()) << "the reset restarted the wait";

    master->Toggle();
    EXPECT_TRUE(master->isFullScreen);
    EXPECT_FALSE(close->activeSelf());
    EXPECT_FALSE(mask->enabled());
    // The close button and the mask switch at once, while the offsets move over time. By now 2.6
    // seconds have passed since the reset, so the controls are hidden: entering full screen does
    // not restart the wait.
    stepFor(1.1);
    EXPECT_EQ(VideoControllersMaster::OffsetMin(*frame->rectTransform()), (Vector2{0, 0}));
    EXPECT_EQ(VideoControllersMaster::OffsetMax(*frame->rectTransform()), (Vector2{0, 0}));
    EXPECT_FALSE(controls->activeSelf()) << "hidden meanwhile by the time-out";

    master->Toggle();
    EXPECT_FALSE(master->isFullScreen);
    EXPECT_TRUE(controls->activeSelf()) << "leaving full screen shows the controls";
    EXPECT_FLOAT_EQ(master->showTimeout, 0.0f);
    EXPECT_TRUE(close->activeSelf());
    EXPECT_TRUE(mask->enabled());
    stepFor(1.1);
    EXPECT_EQ(VideoControllersMaster::OffsetMin(*frame->rectTransform()), (Vector2{50, 100}));
    EXPECT_EQ(VideoControllersMaster::OffsetMax(*frame->rectTransform()), (Vector2{-50, -50}));
}

TEST_F(StreamPlayerTest, ReleasingTheSeekSliderMovesThePlayerThereAndPlays) {
    Object* o = Object::Create("Seek", nullptr, true);
    auto* player = o->AddComponent<MediaPlayer>();
    player->autoPlay = false;
    player->mute = true;
    auto* slider = o->AddComponent<ui::Slider>();
    auto* seek = o->AddComponent<MediaSeekSlider>();
    seek->Player = player;
    player->Play(videotest::kLongTestVideo);
    // Waits until playback has really moved on, so that the later jump to the middle starts from a
    // player with a known position.
    ASSERT_TRUE(RunUntil([&] { return player->isPlaying() && player->position() > 0.05f; }));
    ui::PointerEventData press;
    seek->OnPointerDown(press);
    EXPECT_TRUE(seek->dragging);
    ASSERT_TRUE(RunUntil([&] { return player->isPaused(); }));
    // Stands for the drag itself, without firing the slider's change event. The frame after it
    // gives the component the chance to overwrite the value, which it must not do while pressed.
    slider->SetValueWithoutNotify(0.5f);
    rt->Step(1.0 / 60);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f) << "the slider does not follow the player while pressed";
    seek->OnPointerUp(press);
    EXPECT_FALSE(seek->dragging);
    ASSERT_TRUE(RunUntil([&] { return player->isPlaying(); }));
    // Position and slider value share the scale from 0 to 1. The tolerance allows for playback
    // running on after the jump and for the seek not landing exactly.
    EXPECT_NEAR(player->position(), 0.5f, 0.1f);
    rt->Step(1.0 / 60);
    EXPECT_NEAR(slider->value(), player->position(), 0.05f) << "and follows it again after";
}

TEST_F(StreamPlayerTest, ThePlayButtonFollowsThePlayersEventsAndAsksItToPauseOrPlay) {
    Object* o = Object::Create("Play", nullptr, true);
    auto* player = o->AddComponent<MediaPlayer>();
    player->autoPlay = false;
    player->mute = true;
    auto* image = o->AddComponent<ui::Image>();
    auto* button = o->AddComponent<StreamPlayButton>();
    button->Player = player;
    button->playButton = image;
    // The two sprites look the same but are separate objects, and the checks below compare which
    // object the image holds.
    button->PlaySprite = Sprite::Create(std::make_shared<Texture>(4, 4), {0, 0, 4, 4});
    button->PauseSprite = Sprite::Create(std::make_shared<Texture>(4, 4), {0, 0, 4, 4});
    Step();
    EXPECT_FALSE(button->isPlaying);
    // The player is started directly, not through the button, so the button can learn of it only
    // from the player.
    player->Play(videotest::kLongTestVideo);
    ASSERT_TRUE(RunUntil([&] { return button->isPlaying; }));
    EXPECT_EQ(image->sprite, button->PauseSprite);
    // A click asks the player to pause, and the button's own state changes when the player reports
    // it. That is why the test waits instead of checking at once.
    button->OnClick();
    ASSERT_TRUE(RunUntil([&] { return !button->isPlaying; }));
    EXPECT_TRUE(player->isPaused());
    EXPECT_EQ(image->sprite, button->PlaySprite);
    button->OnClick();
    ASSERT_TRUE(RunUntil([&] { return button->isPlaying; }));
    EXPECT_TRUE(player->isPlaying());
}

} // namespace
