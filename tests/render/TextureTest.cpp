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
    // From (2, 1) only 4 - 2 = 2 columns and 3 - 1 = 2 rows are left, so the request for 10x10
    // shrinks instead of failing.
    auto block = t.GetPixels(2, 1, 10, 10); // clamped to 2x2
    ASSERT_EQ(block.size(), 4u);
    // The last of the four entries is the block's far corner, texture pixel (3, 2), which was set
    // to blue above.
    EXPECT_EQ(block[3], Color(0, 0, 1, 1));
    // Doubling both sides turns each source pixel into a 2x2 block. Red from (0, 0) must therefore
    // also fill (1, 1), and blue from (3, 2) must reach (7, 5), both without blending with their
    // neighbours.
    t.Resize(8, 6);
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(1, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(7, 5), Color(0, 0, 1, 1));
    Texture rgb(2, 2, TextureFormat::RGB24);
    // RGB24 stores no alpha, so a read has to report the pixel as opaque.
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
    // Five bytes that are no image make the load return false, and the texture keeps the 5 px
    // width it took from the earlier, successful load.
    EXPECT_FALSE(placeholder.LoadImage({1, 2, 3, 4, 5}));
    EXPECT_EQ(placeholder.width(), 5);
    EXPECT_FALSE(source.EncodeToJPG().empty());
}

// Destroy ends the texture's contents but not the C++ object, so later calls still have to answer:
// a pixel inside the old 4x4 area reads as clear, and there is no native texture to hand out.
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
        // The inner block closes the stream, so all bytes are on disk before the loaders open the
        // file.
        std::ofstream out(dir.Path() / "Pic.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // The record cuts a 4x4 rectangle out of the 8x4 picture. At 4 pixels per unit the sprite is 4
    // / 4 = 1 world unit wide, which the worldSize check below relies on.
    platform::testing::WriteFile(dir.Path() / "Pic.png.meta.json",
                                 R"({"rect": [0, 0, 4, 4], "pivot": [0, 0], "pixelsPerUnit": 4})");
    platform::testing::WriteFile(dir.Path() / "Clip.mat.json",
                                 R"({"shader": "Sprites/Clipping", "floats": {"_MaxX": 0.5}, "color": "#FF000080"})");
    auto folder = storage::ResourceFolder::Create(dir.Str());
    // The same name, without an extension, serves both the texture and the sprite; the texture
    // ignores the record's rectangle and keeps the full width of 8.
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
    // The alpha byte 0x80 is 128, and 128 / 255 is about 0.502, hence the tolerance.
    EXPECT_NEAR(material->color.a, 0.5f, 0.01f);
    // The cut takes its u1 from the material's _MaxX float.
    MaterialCut cut = CutOf(material.get());
    EXPECT_FLOAT_EQ(cut.u1, 0.5f);
}

TEST(TextureTest, SpriteBorderIsReadFromTheRecordAndABadOneRefusesTheSprite) {
    platform::testing::TempDir dir;
    auto png = Texture(16, 8).EncodeToPNG();
    // Both pictures have identical bytes, so only the records written below can make one sprite
    // load and the other fail.
    for (const char* name : {"Framed", "Bent"}) {
        std::ofstream out(dir.Path() / (std::string(name) + ".png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    platform::testing::WriteFile(dir.Path() / "Framed.png.meta.json", R"({"border": [4, 3, 2, 1]})");
    // A border needs four numbers, in the order left, bottom, right, top. Two are an error that
    // refuses the whole sprite, not a border padded with zeros.
    platform::testing::WriteFile(dir.Path() / "Bent.png.meta.json", R"({"border": [4, 3]})");
    auto folder = storage::ResourceFolder::Create(dir.Str());
    auto framed = folder->Load<Sprite>("Framed", "sprite");
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->border(), (SpriteBorder{4, 3, 2, 1}));
    LogCapture log;
    EXPECT_EQ(folder->Load<Sprite>("Bent", "sprite"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "border")) << "the error names what is wrong";
}

TEST(TextureTest, SpriteBorderStaysInsideTheRectangle) {
    auto texture = std::make_shared<Texture>(8, 4);
    struct Case {
        SpriteBorder given, kept;
    };
    // The rectangle is 8 wide and 4 high. A negative side becomes 0. Where two opposite sides
    // together exceed the rectangle, both shrink by the same factor: left 6 and right 10 make 16,
    // so they halve to 3 and 5, while bottom 3 and top 1 just fit in 4 and stay. Bottom 8 and top
    // 8 shrink by 4 / 16 to 2 each.
    for (const Case& k : {Case{{2, 1, 3, 1}, {2, 1, 3, 1}}, Case{{-1, 0, 2, 0}, {0, 0, 2, 0}},
                          Case{{6, 3, 10, 1}, {3, 3, 5, 1}}, Case{{0, 8, 0, 8}, {0, 2, 0, 2}}}) {
        auto sprite = Sprite::Create(texture, Rect(0, 0, 8, 4), {0.5f, 0.5f}, 100, k.given);
        const SpriteBorder b = sprite->border();
        EXPECT_EQ(b, k.kept) << b.left << " " << b.bottom << " " << b.right << " " << b.top;
    }
}

TEST(TextureTest, BuiltinSpritesHaveTheirSizeBorderAndShape) {
    // Alpha at the middle, halfway down the left side two pixels in, and the bottom-left corner:
    // '#' opaque, '.' clear.
    struct Case {
        const char* name;
        int size;
        float border;
        const char* shape;
    };
    // The rim's \".#.\" means a hollow middle, a solid line two pixels in and a clear corner. The
    // pill's borders of 64 on each side add up to its full 128 px.
    for (const Case& k :
         {Case{"Square", 32, 0, "###"}, Case{"Circle", 64, 0, "##."}, Case{"RoundedRect", 64, 16, "##."},
          Case{"Pill", 128, 64, "##."}, Case{"RoundedRim", 128, 48, ".#."}, Case{"RoundedShadow", 128, 48, "#.."}}) {
        auto sprite = BuiltinSprite(k.name);
        ASSERT_TRUE(sprite) << k.name;
        EXPECT_EQ(sprite->address, std::string("builtin:") + k.name);
        EXPECT_EQ(sprite->rect(), Rect(0, 0, static_cast<float>(k.size), static_cast<float>(k.size))) << k.name;
        EXPECT_EQ(sprite->border(), (SpriteBorder{k.border, k.border, k.border, k.border})) << k.name;
        const auto& image = sprite->texture()->image();
        // Image rows count from the top, so the bottom-left corner is row size - 1.
        const int alpha[3] = {image.Pixel(k.size / 2, k.size / 2)[3], image.Pixel(2, k.size / 2)[3],
                              image.Pixel(0, k.size - 1)[3]};
        for (int i = 0; i < 3; ++i) {
            // The limits of 250 and 8 leave a little room for softened edges instead of demanding
            // exactly 255 and 0.
            if (k.shape[i] == '#') EXPECT_GE(alpha[i], 250) << k.name << " point " << i;
            else EXPECT_LE(alpha[i], 8) << k.name << " point " << i;
        }
    }
    EXPECT_GE(BuiltinSprite("Pill")->texture()->image().Pixel(64, 0)[3], 250)
        << "the pill's sides are solid to the edge";
    EXPECT_EQ(BuiltinSprite("Nothing"), nullptr);
}

} // namespace
