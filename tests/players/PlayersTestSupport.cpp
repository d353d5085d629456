/*
 * Builds the contents that player tests open and gives each test its own data folder, preferences
 * and runtime. The fixture's constructor points the global settings at the temporary folder, and
 * its destructor undoes that, because these statics outlive a test. A test stores an archive first
 * and then loads it into memory, stepping frames until the worker has delivered it. A separate
 * check reads a drawn label for ink, glyphs and Arabic shaping.
 */
#include "PlayersTestSupport.h"

#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "platform/core/Settings.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"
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

namespace {

bool IsPresentationForm(char32_t c) { return c >= 0xFB50 && c <= 0xFEFF; }

// Counts pixels whose alpha is above 64, so the faint edges of glyphs do not count as ink.
int InkPixels(const platform::Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.Pixel(x, y)[3] > 64) ++n;
    return n;
}

} // namespace

// A failed ASSERT leaves only this function; the calling test goes on. U+0644 counts as Arabic but
// not as joined, while its presentation form U+FEDF counts as both, so unshaped text fails the
// last check.
void ExpectLabelReads(const platform::ui::Label& label, bool arabic) {
    namespace text = platform::text;
    const std::string path = label.object().Path();
    ASSERT_TRUE(label.Rendered()) << path;
    EXPECT_GT(InkPixels(label.Rendered()->image()), 40) << path << " draws nothing";
    auto& fonts = text::FontLibrary::Shared();
    ASSERT_TRUE(fonts.Ready());
    bool anyArabic = false, joined = false;
    const auto& chain = fonts.Chain(label.font, label.bold);
    for (char32_t c : text::DecodeUtf8(label.text())) {
        if (c == U' ') continue;
        anyArabic = anyArabic || (c >= 0x0600 && c <= 0x06FF) || IsPresentationForm(c);
        joined = joined || IsPresentationForm(c);
        const text::FaceId face = fonts.FaceFor(chain, c, text::NoFace);
        EXPECT_TRUE(face != text::NoFace && fonts.HasGlyph(face, c))
            << path << " has no glyph for U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(anyArabic, arabic) << path << ": " << label.text();
    if (anyArabic) {
        EXPECT_TRUE(joined) << path << " is not shaped";
    }
}

PlayersTest::PlayersTest() {
    platform::Settings::MutableCommand().dataDir = data.Str();
    platform::Settings::Set("networkReachable", false);
    platform::storage::Preferences::Close();
    FoundationSeams::Reset();
    Velmoro::Engine::LandingPageMaster::content = nullptr;
    Velmoro::Engine::LandingPageMaster::DialectType = DialectType::Classic;
}

// This body runs before the members are destroyed, so the preferences close while the temporary
// folder still exists.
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

// The callback is empty because the result is polled by ID; false means the archive did not arrive
// within StepUntil's 600 frames.
bool PlayersTest::LoadIntoMemory(const ContentPtr& content) {
    AssetsBundleLoader::Instance()->LoadAssetBundle(content, [](AssetsBundleLoader::Archive) {});
    return StepUntil([&] { return AssetsBundleLoader::Instance()->Loaded(content->ID) != nullptr; });
}

// Game time advances by a fixed 1/60 s, while the short sleep gives the loading thread real time
// to work.
void PlayersTest::Step() {
    rt->Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace playerstest
