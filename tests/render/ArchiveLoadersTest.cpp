// The render facility's real asset loaders inside a content archive: the records a manifest
// documents load, and a record they cannot use is that asset's error, never an exception.
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderLoaders.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Codecs.h"
#include "platform/storage/ContentArchive.h"
#include "tests/storage/ZipFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using storage::AssetWorker;
using storage::ContentArchive;

namespace {

// Builds small zip archives in a temporary directory and loads assets from them through the
// registered render loaders. Each archive pairs one manifest with the same 16x8 picture, so a test
// varies only the manifest text. One test follows a sprite to the texture it names; the other
// feeds in bad records and expects the synchronous and the asynchronous load to report the same
// fault.
std::string Png(int w, int h) {
    Image image(w, h);
    std::vector<std::uint8_t> png;
    std::string error;
    storage::ImageCodec::EncodePng(image, png, error);
    return std::string(png.begin(), png.end());
}

// A failed open is recorded here but does not stop the test, so callers must assert on the
// returned pointer before using it.
std::shared_ptr<ContentArchive> OpenArchive(const std::string& path, const std::string& manifest) {
    RegisterRenderLoaders(); // other tests of this program may have swapped loaders
    storage_test::WriteZip(path, {{"manifest.json", manifest}, {"t.png", Png(16, 8)}});
    std::string error;
    auto archive = ContentArchive::Open(path, error);
    EXPECT_TRUE(archive) << error;
    return archive;
}

TEST(ArchiveLoaders, ASpriteCutFromATextureAssetLoads) {
    platform::testing::TempDir dir;
    auto archive = OpenArchive(dir.Str() + "/a.zip", R"({
      "Tex": {"type": "texture", "entry": "t.png"},
      "Cut": {"type": "sprite", "texture": "Tex", "rect": [4, 2, 8, 4], "pivot": [0, 1]}})");
    ASSERT_TRUE(archive);
    LogCapture log;
    auto sprite = archive->Load<Sprite>("Cut", "sprite");
    ASSERT_TRUE(sprite) << (log.Lines().empty() ? "" : log.Lines().back().text);
    // Comparing pointers proves that both loads end at one texture object; a second decode of
    // equal pixels would fail here.
    EXPECT_EQ(sprite->texture(), archive->Load<Texture>("Tex", "texture")) << "the sprite shares the texture asset";
    EXPECT_EQ(sprite->rect(), Rect(4, 2, 8, 4));
}

// Each record is of a documented type with one field of the wrong type or range.
TEST(ArchiveLoaders, AFieldOfTheWrongTypeIsThatAssetsErrorOnBothPaths) {
    struct Case {
        const char* name;
        const char* type;
        const char* record;
        const char* expected;
    };
    // The picture entry exists in every archive, so a failure comes from the field itself. The
    // rect case hides one string among numbers, and 1e300 parses as a double but exceeds the float
    // range.
    const Case cases[] = {
        {"Tex", "texture", R"({"type": "texture", "entry": "t.png", "filterMode": 1})", "filterMode"},
        {"Mat", "material", R"({"type": "material", "shader": 5})", "shader"},
        {"Mat", "material", R"({"type": "material", "texture": ["t"]})", "texture"},
        {"Cut", "sprite", R"({"type": "sprite", "entry": "t.png", "rect": [0, 0, "8", 4]})", "rect"},
        {"Cut", "sprite", R"({"type": "sprite", "entry": "t.png", "pixelsPerUnit": 1e300})", "out of range"},
    };
    platform::testing::TempDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        auto archive = OpenArchive(dir.Str() + "/" + std::to_string(n++) + ".zip",
                                   std::string("{\"") + c.name + "\": " + c.record + "}");
        ASSERT_TRUE(archive);
        // A fresh capture per case, checked before the asynchronous load starts, so only the
        // synchronous load can have logged the expected text.
        LogCapture log;
        EXPECT_FALSE(archive->Load(c.name, c.type));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected));
        auto op = archive->LoadAsync(c.name, c.type);
        // The operation's result and error are read only after the worker has gone idle.
        ASSERT_TRUE(AssetWorker::PumpUntilIdle(5));
        EXPECT_TRUE(op->IsDone());
        EXPECT_FALSE(op->Result());
        EXPECT_NE(op->Error().find(c.expected), std::string::npos) << op->Error();
    }
}

} // namespace
