// The fetch-and-cache service against a content server on loopback: catalogue texts with their
// saved copy, pictures with the memory cache, and whole-or-nothing videos and archives.
#include "ServiceTestSupport.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/storage/Codecs.h"

#include <optional>

using namespace catalogue_test;

namespace {

// What one DownloadJson call reported. With text unset and failed false, neither callback ran,
// which differs from a reported failure.
struct JsonOutcome {
    std::optional<std::string> text;
    bool failed = false;
    bool fromServer = false; // the text came with a save ticket
};

// Adds to the service fixture a server that the connectivity check finds reachable, plus helpers
// for catalogue texts. The picture tests build on it.
class DownloaderTest : public ServiceTest {
protected:
    // The connectivity probe fetches the collections file.
    void SetUp() override {
        ServiceTest::SetUp();
        // Without this file the probe would get an error and answer that there is no connection,
        // and the online tests would take the offline path.
        Serve(kCollectionsPath, ListFile({}));
    }
    // Runs the whole routine before returning, which is why the callbacks may write to a local
    // variable. With accept false the ticket is left undecided, and an undecided text must not be
    // saved.
    JsonOutcome Fetch(const std::string& path, const std::string& name, bool accept) {
        JsonOutcome out;
        EXPECT_TRUE(Run(Downloader::Instance()->DownloadJson(
            Url(path), name,
            [&out, accept](std::string text, Downloader::SaveTicket ticket) {
                out.text = std::move(text);
                // A ticket comes only with text from the server; text read from the saved copy
                // brings an empty one, as there is nothing to save.
                out.fromServer = !ticket.Empty();
                if (accept) ticket.Accept();
            },
            [&out] { out.failed = true; })));
        return out;
    }
    // Writes the file directly and not through SaveJson, so a test can begin with a saved copy
    // that the code under test did not make.
    void WriteSavedCopy(const std::string& name, const std::string& text) {
        platform::testing::WriteFile(Data() / "Data" / (name + ".json"), text);
    }
};

TEST_F(DownloaderTest, OnlineFetchBypassesCachesAndSavesTheAcceptedText) {
    Serve(kTagsPath, "{\"list\":[]}");
    const JsonOutcome out = Fetch(kTagsPath, "Tags", true);
    ASSERT_TRUE(out.text);
    EXPECT_EQ(*out.text, "{\"list\":[]}");
    EXPECT_TRUE(out.fromServer);
    EXPECT_FALSE(out.failed);
    const auto requests = Server().RequestsTo(kTagsPath);
    ASSERT_EQ(requests.size(), 1u);
    // rfind with position 0 tests for a prefix. The parameter name is spelled as the request
    // really has it, so the check must keep that spelling.
    EXPECT_EQ(requests[0].query.rfind("Cahce=", 0), 0u) << requests[0].query;
    // The probe fetched the whole collections file once, without a cache-buster.
    const auto probes = Server().RequestsTo(kCollectionsPath);
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].query, "");
    EXPECT_EQ(SavedCopy("Tags"), "{\"list\":[]}");
}

TEST_F(DownloaderTest, AnUnacceptedTextNeverReplacesTheSavedCopy) {
    WriteSavedCopy("Content", "good copy");
    Serve(kContentsPath, "<html>sign in to the hotel wifi</html>");
    // First the caller refuses the text, then it lets the ticket go without a decision. Both must
    // leave the saved copy alone.
    for (bool rejectExplicitly : {true, false}) {
        JsonOutcome out;
        ASSERT_TRUE(Run(Downloader::Instance()->DownloadJson(
            Url(kContentsPath), "Content",
            [&](std::string text, Downloader::SaveTicket ticket) {
                out.text = std::move(text);
                if (rejectExplicitly) ticket.Reject(); // else the ticket goes undecided
            },
            nullptr)));
        ASSERT_TRUE(out.text);
        EXPECT_EQ(SavedCopy("Content"), "good copy");
    }
    EXPECT_FALSE(std::filesystem::exists(Data() / "Data" / "Content.json.tmp"));
    size_t files = 0;
    // Counting the files catches a staged text under whatever name it has; the one file allowed is
    // the good copy.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Data() / "Data")) ++files;
    EXPECT_EQ(files, 1u) << "staged files are discarded";
}

TEST_F(DownloaderTest, OfflineHandsTheSavedCopyWithoutAsking) {
    WriteSavedCopy("Tags", "{\"list\":[{\"ID\":3}]}");
    SetOnline(false);
    const JsonOutcome out = Fetch(kTagsPath, "Tags", false);
    ASSERT_TRUE(out.text);
    EXPECT_EQ(*out.text, "{\"list\":[{\"ID\":3}]}");
    EXPECT_FALSE(out.fromServer);
    // The count covers the whole server, so the connectivity probe must not go out either.
    EXPECT_EQ(Server().Requests().size(), 0u);
}

TEST_F(DownloaderTest, SavedCopiesAreFoundUnderADataFolderWithSpacesAndSigns) {
    // In a URL a '#' starts the fragment and a space needs escaping. A path turned into a file URL
    // without encoding would therefore break on this folder name.
    platform::Settings::MutableCommand().dataDir = (Data() / "my data #1").string();
    platform::storage::Preferences::Close();
    // Initialised again after the folder has changed, so that the following save and fetch both
    // use the new one.
    Downloader::Init();
    Downloader::SaveJson("Collections", "{\"list\":[]}");
    // Saving runs in the background; without the wait the fetch could look for the file before it
    // is written.
    Downloader::WaitForSaves();
    SetOnline(false);
    const JsonOutcome out = Fetch(kCollectionsPath, "Collections", false);
    ASSERT_TRUE(out.text);
    EXPECT_EQ(*out.text, "{\"list\":[]}");
}

TEST_F(DownloaderTest, OfflineWithoutSavedCopyFails) {
    // Neither source can answer now, so the failure callback has to run and no text may arrive.
    SetOnline(false);
    platform::LogCapture log;
    const JsonOutcome out = Fetch(kTagsPath, "Tags", false);
    EXPECT_FALSE(out.text);
    EXPECT_TRUE(out.failed);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Local JSON Load had an error:"));
}

TEST_F(DownloaderTest, OnlineServerErrorFailsEvenWithASavedCopy) {
    WriteSavedCopy("Tags", "saved");
    Serve(kTagsPath, "{\"list\":[]}");
    // The rule hits the tags file alone, so the probe still succeeds and the service counts as
    // online. In that state a server error is reported, and the saved copy is not used in its
    // place.
    Server().AddRule({kTagsPath, 500});
    platform::LogCapture log;
    const JsonOutcome out = Fetch(kTagsPath, "Tags", true);
    EXPECT_FALSE(out.text);
    EXPECT_TRUE(out.failed);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, Url(kTagsPath) + "WWW download had an error:"));
    EXPECT_EQ(SavedCopy("Tags"), "saved");
}

TEST_F(DownloaderTest, SavesOfOneNameKeepTheirOrder) {
    // Twenty saves are queued without waiting. If they could overtake one another, an earlier text
    // might be left in the file instead of "text 19".
    for (int i = 0; i < 20; ++i) Downloader::SaveJson("Collections", "text " + std::to_string(i));
    EXPECT_EQ(SavedCopy("Collections"), "text 19");
}

TEST_F(DownloaderTest, StoredNamesEndWithTheExtensionThreeTimesForPictures) {
    const std::string cover = Url("/engine-2-assets/Assets/00000012/Image_Cover.jpg");
    const std::string image = Downloader::ImagePath(cover);
    // FileNameFromURL already ends in ".jpg.jpg" for this URL and ImagePath adds one more.
    // Changing either step would change the stored name, and pictures saved earlier would no
    // longer be found.
    EXPECT_EQ(image, (Data() / "Images").string() + "/" + Downloader::FileNameFromURL(cover) + ".jpg");
    EXPECT_TRUE(image.ends_with("_Image_Cover.jpg.jpg.jpg"));
    EXPECT_TRUE(Downloader::AudioPath(Url("/a/VO.mp3")).ends_with("_VO.mp3.mp3.mp3"));
    EXPECT_TRUE(Downloader::SongVideoPath(Url("/a/Video.mp4")).ends_with("_Video.mp4.mp4"));
    // By id there is no extension at all, so one video can have two stored names depending on
    // whether it is looked up by URL or by id.
    EXPECT_EQ(Downloader::SongVideoPathByID("00000007"), (Data() / "Songs" / "00000007").string());
    auto content = MakeContent(7);
    EXPECT_EQ(Downloader::AssetBundlePath(*content), (Data() / "AssetsBundle" / "00000007" / "assets").string());
    // Nothing in this test makes the folder by itself, so it has to exist once the path has been
    // asked for.
    EXPECT_TRUE(std::filesystem::is_directory(Data() / "AssetsBundle" / "00000007"));
}

// ---- pictures ----

std::string PngOf(int shade) {
    // Four by two, so that width and height cannot be swapped unnoticed. The shade makes pictures
    // distinguishable, and a multiple of 1/255 survives the 8-bit PNG unchanged.
    platform::Texture t(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) t.SetPixel(x, y, {shade / 255.0f, 0, 0, 1});
    const auto bytes = t.EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

class TextureCacheTest : public DownloaderTest {
protected:
    // Uses the number both as the shade and in the path, so each picture has its own bytes and its
    // own cache key.
    std::string Picture(int i) {
        const std::string path = "/engine-2-assets/Assets/" + std::to_string(i) + "/Image_Cover.png";
        Serve(path, PngOf(i));
        return Url(path);
    }
    // Steps frames until the texture arrives. On timeout it records a failure and returns null.
    std::shared_ptr<platform::Texture> Get(const std::string& url) {
        std::shared_ptr<platform::Texture> got;
        Downloader::Instance()->GetTexture(
            url, [&got](std::shared_ptr<platform::Texture> t, const std::string&) { got = t; }, false);
        EXPECT_TRUE(StepUntil([&] { return got != nullptr; })) << url;
        return got;
    }
};

TEST_F(TextureCacheTest, TheTwentySixthPictureEvictsAndDestroysTheLeastRecentlyUsed) {
    std::vector<std::string> urls;
    std::vector<std::shared_ptr<platform::Texture>> textures;
    for (int i = 0; i < 26; ++i) urls.push_back(Picture(i));
    // Twenty-five pictures fill the memory cache without pushing anything out.
    for (int i = 0; i < 25; ++i) textures.push_back(Get(urls[i]));
    // Reading the first again makes it the most recent, so the second goes.
    EXPECT_EQ(Downloader::Instance()->GetTextureFromCache(urls[0]), textures[0]);
    // The order of use is now 1, 2, up to 24, then 0, so the picture with index 1 is the one to
    // make room.
    textures.push_back(Get(urls[25]));
    EXPECT_EQ(Downloader::Instance()->CoversCacheURL().size(), 25u);
    EXPECT_EQ(Downloader::Instance()->GetTextureFromCache(urls[1]), nullptr);
    // The test still holds a pointer to it, so its pixels are released by an explicit destroy and
    // not by the last reference going away.
    EXPECT_TRUE(textures[1]->IsDestroyed()) << "a screen still holding it sees a texture that draws nothing";
    EXPECT_FALSE(textures[0]->IsDestroyed());
    EXPECT_EQ(Downloader::Instance()->CoversCacheURL().back(), urls[25]);
    // A hit answers at once, from memory, without a request.
    const size_t before = Server().Requests().size();
    bool called = false;
    Downloader::Instance()->GetTexture(
        urls[5], [&](std::shared_ptr<platform::Texture> t, const std::string&) { called = t == textures[5]; }, false);
    // No frame was stepped since the call, so a hit must run its callback before GetTexture
    // returns.
    EXPECT_TRUE(called);
    EXPECT_EQ(Server().Requests().size(), before);
}

TEST_F(TextureCacheTest, AStoredPictureOpensOfflineAndADamagedOneIsFetchedAgain) {
    const std::string url = Picture(200);
    ASSERT_TRUE(Get(url));
    const std::string stored = Downloader::ImagePath(url);
    ASSERT_TRUE(std::filesystem::exists(stored));

    // Empties memory only, so the next read has to come from the stored file.
    Downloader::Instance()->ClearTextureCache();
    SetOnline(false);
    const size_t before = Server().Requests().size();
    EXPECT_EQ(Get(url)->GetPixel(0, 0).r, 200 / 255.0f);
    EXPECT_EQ(Server().Requests().size(), before);

    Downloader::Instance()->ClearTextureCache();
    SetOnline(true);
    // Written after memory was cleared; a picture still cached there would be returned and the
    // damaged file never opened.
    platform::testing::WriteFile(stored, "not a picture");
    platform::LogCapture log;
    EXPECT_TRUE(Get(url));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Error in Loading Sprite from file, fallingback to URL"));
    // A PNG begins with the byte 0x89 followed by the letters PNG, so this shows that the damaged
    // file was replaced on disk as well.
    EXPECT_EQ(platform::testing::ReadFile(stored).substr(1, 3), "PNG");
}

// A picture the server sends broken (cut short, an error page, a disguised file) is that request's
// error: nothing is stored or cached, whoever asked keeps its placeholder, and the frames go on.
TEST_F(TextureCacheTest, ABrokenPictureEndsAsAnErrorAndLeavesNothingBehind) {
    const std::string whole = PngOf(120);
    // The three fail at different points: the first has a proper PNG start and half of its data,
    // the second has no picture signature, and the third begins with the JPEG signature but goes
    // on as SVG text.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"cut", whole.substr(0, whole.size() / 2)},
        {"page", "<html>502 bad gateway</html>"},
        {"disguised", "\xFF\xD8\xFF<svg width='12000' height='12000'/>"},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        const std::string path = "/engine-2-assets/Assets/broken-" + name + "/Image_Cover.png";
        Serve(path, body);
        platform::LogCapture log;
        bool called = false;
        Downloader::Instance()->GetTexture(
            Url(path), [&called](std::shared_ptr<platform::Texture>, const std::string&) { called = true; }, true);
        // The failure shows in the log because the callback is not expected to run; the warning
        // marks the moment the picture was refused.
        EXPECT_TRUE(StepUntil([&] { return log.Contains(platform::LogLevel::Warning, "could not be used"); }));
        // The condition stays false, so this simply runs frames for 0.2 seconds and gives a late
        // callback the time to show itself.
        StepUntil([] { return false; }, 0.2);
        EXPECT_FALSE(called);
        EXPECT_FALSE(std::filesystem::exists(Downloader::ImagePath(Url(path))));
        EXPECT_EQ(Downloader::Instance()->GetTextureFromCache(Url(path)), nullptr);
    }
}

TEST_F(TextureCacheTest, TagPicturesComeAsWholeTextureSpritesAndStayOutOfMemory) {
    Serve("/engine-2-assets/Tags/00003.png", PngOf(90));
    Velmoro::Engine::Tags::Tag tag(3);
    std::shared_ptr<platform::Sprite> sprite;
    TagRepository::GetTagSprite(tag, [&](std::shared_ptr<platform::Sprite> s) { sprite = s; });
    ASSERT_TRUE(StepUntil([&] { return sprite != nullptr; }));
    // The sprite spans the full 4 by 2 picture, with its pivot in the middle.
    EXPECT_EQ(sprite->rect().width, 4);
    EXPECT_EQ(sprite->rect().height, 2);
    EXPECT_EQ(sprite->pivot().x, 0.5f);
    EXPECT_EQ(sprite->pivot().y, 0.5f);
    // The memory cache has 25 places for covers, and a tag picture must not take one; it is kept
    // on disk alone.
    EXPECT_TRUE(Downloader::Instance()->CoversCacheURL().empty());
    EXPECT_TRUE(std::filesystem::exists(Downloader::ImagePath(TagRepository::TagsAssetsCloud() + "00003.png")));
}

// At 8000 samples per second in one channel, 1600 frames last 0.2 seconds, the length the sound
// tests expect.
std::string WavOf(int frames) {
    platform::AudioData audio;
    audio.sampleRate = 8000;
    audio.channels = 1;
    audio.samples.assign(frames, 0.5f);
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(platform::storage::AudioCodec::Encode(audio, platform::storage::AudioCodec::Format::Wav, bytes, error))
        << error;
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(DownloaderTest, SoundsAreStoredAsTheyCameAndPlayOfflineAfterwards) {
    // The name says mp3 while the bytes are a WAV, so decoding must go by the content and not by
    // the extension.
    const std::string path = "/engine-2-assets/Collections/Audio/4.mp3";
    const std::string wav = WavOf(1600);
    Serve(path, wav);
    // Returns null on timeout without failing the test, because the last call here expects to get
    // nothing; that call uses a shorter wait.
    auto fetch = [this](const std::string& url, double seconds = 3) {
        std::shared_ptr<platform::AudioClip> clip;
        Downloader::Instance()->GetMP3(
            url, [&clip](std::shared_ptr<platform::AudioClip> c, const std::string&) { clip = c; });
        StepUntil([&] { return clip != nullptr; }, seconds);
        return clip;
    };
    auto online = fetch(Url(path));
    ASSERT_NE(online, nullptr);
    EXPECT_NEAR(online->length(), 0.2f, 1e-3);
    EXPECT_EQ(platform::testing::ReadFile(Downloader::AudioPath(Url(path))), wav);

    SetOnline(false);
    // Cleared so that the checks below see only requests made while offline.
    Server().ClearRequests();
    ASSERT_NE(fetch(Url(path)), nullptr);
    EXPECT_TRUE(Server().Requests().empty());
    // Offline, a sound that was never stored gives nothing and asks nobody.
    EXPECT_EQ(fetch(Url("/engine-2-assets/Collections/Audio/5.mp3"), 0.3), nullptr);
    EXPECT_TRUE(Server().Requests().empty());
}

TEST_F(DownloaderTest, ASoundDecodingPastTheSettingGivesNothingAndIsNotStored) {
    const std::string path = "/engine-2-assets/Collections/Audio/6.mp3";
    Serve(path, WavOf(1600)); // 6,400 bytes of samples
    // The limit applies to the decoded size: 1600 frames of one channel at 4 bytes each are 6,400
    // bytes, 400 over this setting.
    platform::Settings::Set("maxDecodedAudioBytes", 6000);
    bool failed = false;
    std::shared_ptr<platform::AudioClip> clip;
    // The routine is started directly because it takes a failure callback, so the refusal can be
    // told from a slow answer.
    Downloader::Instance()->StartRoutine(Downloader::Instance()->LoadAudioLogic(
        Url(path), Url(path),
        [&clip](std::shared_ptr<platform::AudioClip> c, const std::vector<std::uint8_t>&) { clip = c; },
        [&failed] { failed = true; }));
    EXPECT_TRUE(StepUntil([&] { return failed || clip; }, 5));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(std::filesystem::exists(Downloader::AudioPath(Url(path))));
    // Within the setting the same sound decodes.
    platform::Settings::Set("maxDecodedAudioBytes", 6400);
    failed = false;
    Downloader::Instance()->StartRoutine(Downloader::Instance()->LoadAudioLogic(
        Url(path), Url(path),
        [&clip](std::shared_ptr<platform::AudioClip> c, const std::vector<std::uint8_t>&) { clip = c; },
        [&failed] { failed = true; }));
    EXPECT_TRUE(StepUntil([&] { return failed || clip; }, 5));
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.2f, 1e-3);
    // Takes the setting away again so that the small limit does not stay behind.
    platform::Settings::Set("maxDecodedAudioBytes", nullptr);
}

TEST_F(DownloaderTest, TheProbeSaysNoWhenUnreachableOrWhenTheServerFails) {
    // The optional keeps "no answer" apart from the answer "no"; a callback that does not run
    // fails the comparisons below.
    auto probe = [this] {
        std::optional<bool> answer;
        EXPECT_TRUE(Run(Downloader::Instance()->CheckConnection([&answer](bool a) { answer = a; })));
        return answer;
    };
    EXPECT_EQ(probe(), std::optional<bool>(true));
    // The server is reachable but answers with an error, which counts as no connection.
    Server().AddRule({kCollectionsPath, 500});
    EXPECT_EQ(probe(), std::optional<bool>(false));
    const size_t asked = Server().Requests().size();
    SetOnline(false);
    EXPECT_EQ(probe(), std::optional<bool>(false));
    // Offline, the answer has to come without a request.
    EXPECT_EQ(Server().Requests().size(), asked);
}

// ---- videos and archives ----

// Only a whole content archive is stored: a cut transfer, a server error, bytes that are no zip
// and a zip without its manifest leave the archive stored before and its version.
TEST_F(DownloaderTest, OnlyAWholeContentArchiveReplacesTheStoredOneAndItsVersion) {
    const std::string path = "/engine-2-assets/Assets/00000012/Android/AssetsBundle";
    auto content = std::make_shared<Velmoro::Engine::Ver_2::Content>();
    content->ID = 12;
    // Differs from the stored version 3, so a version written by a failed download would be
    // noticed.
    content->EntityVersion = 4;
    content->AssetBundleURL = Url(path);
    const std::string key = Downloader::AssetBundleVersionKey(*content);
    const std::string stored = Downloader::AssetBundlePath(*content);
    const std::string older = "older archive";
    platform::testing::WriteFile(stored, older);
    platform::storage::Preferences::SetInt(key, 3);
    const std::string manifest = R"({"Data": {"type": "json", "entry": "data.json"}})";
    const std::string padding(64 * 1024, 'p');

    // Each case is a way for an archive to arrive unusable, with a piece of the message that must
    // be logged for it.
    struct Case {
        const char* what;
        std::map<std::string, std::string> zip; // empty: serve raw bytes instead
        // An empty path means the case has no rule. Where there is one, the second value is the
        // HTTP status and the fourth the number of bytes after which the transfer is cut.
        devserver::Rule rule;
        const char* log;
    };
    const Case cases[] = {
        {"cut",
         {{"manifest.json", manifest}, {"data.json", "{}"}, {"pad.bin", padding}},
         {path, 0, 0, 1000},
         "ERROR :: "},
        {"server error", {{"manifest.json", manifest}}, {path, 500}, "ERROR :: "},
        {"not a zip", {}, {}, "is not a content archive"},
        {"no manifest", {{"data.json", "{}"}}, {}, "is not a content archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rules are for one and the same path, so the previous case's rule would spoil this
        // one.
        Server().ClearRules();
        if (c.zip.empty()) Serve(path, padding);
        else ServeZip(path, c.zip);
        if (!c.rule.path.empty()) Server().AddRule(c.rule);
        platform::LogCapture log;
        // The routine itself has to finish even though the download fails; the failure shows in
        // the log and in the unchanged files.
        EXPECT_TRUE(Run(Downloader::Instance()->DownloadAssetBundle(content)));
        EXPECT_EQ(platform::testing::ReadFile(stored), older);
        EXPECT_EQ(platform::storage::Preferences::GetInt(key, -1), 3);
        // The partial file beside the stored archive must be gone, or it would stay on disk after
        // each failed attempt.
        EXPECT_FALSE(std::filesystem::exists(stored + ".download"));
        // The message may come at either level, because the cases do not all log at the same one.
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info, c.log) || log.Contains(platform::LogLevel::Error, c.log));
        // The shared request has to be released after a failure too, before the next case starts
        // its own.
        EXPECT_EQ(Downloader::Instance()->SharedRequest(), nullptr);
    }

    Server().ClearRules();
    ServeZip(path, {{"manifest.json", manifest}, {"data.json", "{}"}});
    platform::LogCapture log;
    EXPECT_TRUE(Run(Downloader::Instance()->DownloadAssetBundle(content)));
    // Compared with the file in the server's own folder, so the archive must be stored byte for
    // byte.
    EXPECT_EQ(platform::testing::ReadFile(stored), platform::testing::ReadFile(Root() / path.substr(1)));
    // The version moves from 3 to 4 together with the archive, in the one case where the archive
    // is replaced.
    EXPECT_EQ(platform::storage::Preferences::GetInt(key, -1), 4);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Saving Asset Bundle to HDD"));
}

TEST_F(DownloaderTest, VideosAreStoredWholeOrNotAtAll) {
    const std::string path = "/engine-2-assets/Assets/00000007/Video.mp4";
    Serve(path, std::string(32 * 1024, 'v'));
    // Cuts the 32 KiB video after 100 bytes. A file left under the final name would pass as cached
    // and be played.
    Server().AddRule({path, 0, 0, 100});
    EXPECT_TRUE(Run(Downloader::Instance()->DownloadVideo(Url(path), "00000007")));
    EXPECT_FALSE(Downloader::IsVideoCachedByID("00000007"));
    Server().ClearRules();
    EXPECT_TRUE(Run(Downloader::Instance()->DownloadVideo(Url(path), "00000007")));
    EXPECT_TRUE(Downloader::IsVideoCachedByID("00000007"));
    // Without an id the video is stored under a name made from its URL, so this is a second file
    // beside the one stored by id.
    EXPECT_TRUE(Run(Downloader::Instance()->DownloadVideo(Url(path))));
    EXPECT_EQ(std::filesystem::file_size(Downloader::SongVideoPath(Url(path))), 32u * 1024);
}

} // namespace
