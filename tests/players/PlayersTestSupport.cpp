#include "PlayersTestSupport.h"

#include "tests/support/ScreenshotChecks.h"

#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/text/LocalizationManager.h"
#include "platform/core/Settings.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "tests/storage/ZipFixture.h"

#include <chrono>
#include <thread>

namespace playerstest {

ContentPtr MakeContent(int id, Kind kind, const std::string& data) {
    auto c = std::make_shared<Content>();
    c->ID = id;
    c->Category = kind;
    c->SceneCategory = kind;
    c->CategoryData = data;
    c->EntityVersion = 1;
    c->Title = "content " + std::to_string(id);
    return c;
}

void EachDeviceAndLanguage(std::unique_ptr<platform::Runtime>& runtime,
                           const std::function<void(const std::string& name, bool arabic)>& body) {
    platform::testing::ForEachDeviceAndLanguage([&](const auto&, const std::string& language, const std::string& name) {
        runtime = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, true});
        ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
        platform::text::Localization::Shared().SetCurrentLanguage(language);
        body(name, language == "Arabic");
        runtime.reset();
    });
}

PlayersTest::PlayersTest() {
    platform::Settings::MutableCommand().dataDir = data.Str();
    platform::Settings::Set("networkReachable", false);
    platform::storage::Preferences::Close();
    FoundationSeams::Reset();
    Velmoro::Engine::LandingPageMaster::content = nullptr;
    Velmoro::Engine::LandingPageMaster::DialectType = DialectType::Classic;
}

PlayersTest::~PlayersTest() {
    Velmoro::Engine::LandingPageMaster::content = nullptr;
    Velmoro::Engine::Repository::ContentRepository::ResetCaches();
    FoundationSeams::Reset();
    platform::storage::Preferences::Close();
    platform::Settings::MutableCommand().dataDir.clear();
    platform::Settings::Reset();
    platform::Settings::LoadDefaults();
}

void PlayersTest::StoreArchive(const Content& content, const std::map<std::string, std::string>& entries) {
    storage_test::WriteZip(AssetsBundleLoader::AssetBundlePath(content), entries);
    platform::storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(content), content.EntityVersion);
}

bool PlayersTest::LoadIntoMemory(const ContentPtr& content) {
    AssetsBundleLoader::Instance()->LoadAssetBundle(content, [](AssetsBundleLoader::Archive) {});
    return StepUntil([&] { return AssetsBundleLoader::Instance()->Loaded(content->ID) != nullptr; });
}

void PlayersTest::Step() {
    rt->Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace playerstest
