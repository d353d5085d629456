// Textures keep CPU pixels: the pixel API, rescaling, codecs and the asset loaders.
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderLoaders.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Resources.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;

namespace {

TEST(TextureTest, PixelsAreAddressedFromTheBottomLeftAndBlocksAreClamped) {
    Texture t(4, 3);
    t.SetPixel(0, 0, Color(1, 0, 0));
    t.SetPixel(3, 2, Color(0, 0, 1));
    EXPECT_EQ(t.image().Pixel(0, 2)[0], 255); // bottom row is the last image row
    EXPECT_EQ(t.image().Pixel(3, 0)[2], 255);
    auto block = t.GetPixels(2, 1, 10, 10); // clamped to 2x2
    ASSERT_EQ(block.size(), 4u);
    EXPECT_EQ(block[3], Color(0, 0, 1, 1));
    t.Resize(8, 6);
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(1, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(7, 5), Color(0, 0, 1, 1));
    Texture rgb(2, 2, TextureFormat::RGB24);
    EXPECT_EQ(rgb.GetPixel(0, 0).a, 1);
}

TEST(TextureTest, PngRoundTripAndGarbageFailsCleanly) {
    Texture placeholder(3, 3);
    Texture source(5, 7);
    source.SetPixel(4, 6, Color(0, 1, 0));
    ASSERT_TRUE(placeholder.LoadImage(source.EncodeToPNG()));
    EXPECT_EQ(placeholder.width(), 5); // takes the decoded size
    EXPECT_EQ(placeholder.height(), 7);
    EXPECT_EQ(placeholder.GetPixel(4, 6), Color(0, 1, 0, 1));
    LogCapture log;
    EXPECT_FALSE(placeholder.LoadImage({1, 2, 3, 4, 5}));
    EXPECT_EQ(placeholder.width(), 5);
    EXPECT_FALSE(source.EncodeToJPG().empty());
}

TEST(TextureTest, DestroyedTextureHasNoPixelsAndNoUpload) {
    Texture t(4, 4);
    t.Destroy();
    EXPECT_TRUE(t.IsDestroyed());
    EXPECT_EQ(t.Native(nullptr), nullptr);
    EXPECT_EQ(t.GetPixel(1, 1), Color::Clear());
}

TEST(TextureTest, ResourceLoadersMakeTexturesSpritesAndMaterials) {
    platform::testing::TempDir dir;
    Texture pic(8, 4);
    pic.SetPixel(0, 0, Color(1, 0, 0));
    auto png = pic.EncodeToPNG();
    {
        std::ofstream out(dir.Path() / "Pic.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    platform::testing::WriteFile(dir.Path() / "Pic.png.meta.json",
                                 R"({"rect": [0, 0, 4, 4], "pivot": [0, 0], "pixelsPerUnit": 4})");
    platform::testing::WriteFile(dir.Path() / "Clip.mat.json",
                                 R"({"shader": "Sprites/Clipping", "floats": {"_MaxX": 0.5}, "color": "#FF000080"})");
    auto folder = storage::ResourceFolder::Create(dir.Str());
    auto texture = folder->Load<Texture>("Pic", "texture");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 8);
    auto sprite = folder->Load<Sprite>("Pic", "sprite");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(sprite->pivot(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(sprite->worldSize().x, 1);
    auto material = folder->Load<Material>("Clip", "material");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shaderName(), "Sprites/Clipping");
    EXPECT_FLOAT_EQ(material->GetFloat("_MaxX"), 0.5f);
    EXPECT_NEAR(material->color.a, 0.5f, 0.01f);
    MaterialCut cut = CutOf(material.get());
    EXPECT_FLOAT_EQ(cut.u1, 0.5f);
}

} // namespace
