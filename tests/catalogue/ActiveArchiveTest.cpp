// Assets of the content being played: the song's sounds and a story page from the active archive,
// with the shaders of the archive's materials looked up again by name on every page load.
#include "CatalogueTestSupport.h"

#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/Codecs.h"
#include "platform/storage/ContentArchive.h"
#include "tests/storage/ZipFixture.h"
#include "tests/support/TestSupport.h"

#include <chrono>
#include <thread>

using Velmoro::Engine::Repository::ContentRepository;

namespace {

const char* Manifest = R"({
  "Page01": {"type": "prefab", "entry": "pages/Page01.prefab.json"},
  "Music": {"type": "audioclip", "entry": "music.wav"},
  "Ink": {"type": "material", "shader": "Sprites/Clipping"},
  "Paper": {"type": "material", "shader": "Legacy/Unlit"}
})";

std::string Wav() {
    platform::AudioData audio;
    audio.sampleRate = 8000;
    audio.channels = 1;
    audio.samples.assign(800, 0.25f);
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(platform::storage::AudioCodec::Encode(audio, platform::storage::AudioCodec::Format::Wav, bytes, error))
        << error;
    return std::string(bytes.begin(), bytes.end());
}

// Page templates in archives need a "prefab" loader; until the engine registers its own, the test
// teaches the storage with the engine's own prefab parser.
void EnsurePrefabLoader() {
    using namespace platform::storage;
    if (AssetLoaders::Find("prefab")) return;
    AssetLoader loader;
    loader.produces = &typeid(platform::Prefab);
    loader.load = [](const AssetSource& source, std::shared_ptr<void>, AssetContainer&,
                     std::string& error) -> std::shared_ptr<platform::Asset> {
        return platform::Prefab::Parse(std::string(source.bytes.begin(), source.bytes.end()), source.record.name,
                                       error);
    };
    AssetLoaders::Register("prefab", std::move(loader));
}

class ActiveArchive : public catalogue_test::CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        EnsurePrefabLoader();
        const std::string path = dir.Str() + "/assets";
        storage_test::WriteZip(
            path, {{"manifest.json", Manifest},
                   {"pages/Page01.prefab.json", R"({"format": "velmoro-prefab/1", "objects": [{"name": "Page01"}]})"},
                   {"music.wav", Wav()}});
        std::string error;
        auto archive = platform::storage::ContentArchive::Open(path, error);
        ASSERT_TRUE(archive) << error;
        ContentRepository::SetActiveAssetBundle(archive);
    }
    void TearDown() override {
        ContentRepository::ResetCaches();
        CatalogueTest::TearDown();
    }
    // Runs a routine on the service's object until it ends; archive entries are read on the
    // engine's loading worker, so each frame gives it a moment of real time.
    bool Run(platform::Routine routine) {
        auto handle = Downloader::Instance()->StartRoutine(std::move(routine));
        return platform::testing::StepUntil([&] { return !handle.IsRunning(); },
                                            [&] {
                                                rt.Step(1.0 / 60);
                                                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                            },
                                            1.0 / 60, 60);
    }
    platform::testing::TempDir dir;
    platform::Runtime rt{platform::RuntimeOptions{true, false}};
};

TEST_F(ActiveArchive, StoryPageArrivesAfterTheMaterialsGetTheirShadersAgain) {
    platform::LogCapture log;
    std::shared_ptr<platform::Prefab> page;
    bool called = false;
    ASSERT_TRUE(Run(ContentRepository::LoadStoryPage(nullptr, "Page01", [&](std::shared_ptr<platform::Prefab> p) {
        called = true;
        page = p;
        // By the time the page arrives the known shader is in place.
        auto ink = ContentRepository::ActiveAssetBundle->Load<platform::Material>("Ink", "material");
        EXPECT_EQ(ink->shader().name(), "Sprites/Clipping");
    })));
    EXPECT_TRUE(called);
    EXPECT_NE(page, nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "unable to refresh shader: Legacy/Unlit in material Paper"));
    auto paper = ContentRepository::ActiveAssetBundle->Load<platform::Material>("Paper", "material");
    EXPECT_EQ(paper->shaderName(), "Legacy/Unlit") << "left as it was";

    // A page the archive lacks still answers, with none.
    called = false;
    ASSERT_TRUE(Run(ContentRepository::LoadStoryPage(nullptr, "Page99", [&](std::shared_ptr<platform::Prefab> p) {
        called = true;
        page = p;
    })));
    EXPECT_TRUE(called);
    EXPECT_EQ(page, nullptr);
}

TEST_F(ActiveArchive, SongSoundsComeFromTheActiveArchiveOrAsNone) {
    std::shared_ptr<platform::AudioClip> music, vo;
    bool voCalled = false;
    ASSERT_TRUE(Run(ContentRepository::SongMusic(nullptr, [&](std::shared_ptr<platform::AudioClip> c) { music = c; })));
    ASSERT_TRUE(Run(ContentRepository::SongVO(nullptr, [&](std::shared_ptr<platform::AudioClip> c) {
        voCalled = true;
        vo = c;
    })));
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->length(), 0.1f, 1e-3);
    EXPECT_TRUE(voCalled);
    EXPECT_EQ(vo, nullptr);
}

} // namespace
