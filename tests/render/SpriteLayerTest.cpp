// Sprite layers (many still sprites drawn as one picture composed once, looking as they did) and
// textures that let their pixels go once the renderer has them.
#include "platform/core/Log.h"
#include "platform/render/SpriteLayer.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

#include <algorithm>

using namespace platform;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgba;

namespace {

class SpriteLayerTest : public rendertest::HeadlessScene {
protected:
    // Translucent squares over one another, one mirrored and scaled, one with a material, over an
    // opaque square the layer leaves out.
    void Build() {
        AddSprite("Under", {0, 0, 0}, Color(1, 1, 1), -5, 3);
        members = {AddSprite("Red", {-0.1f, 0, 0}, Color(1, 0, 0, 0.5f), 0, 2),
                   AddSprite("Green", {0.1f, 0.1f, 0}, Color(0, 1, 0, 0.4f), 1, 1.5f),
                   AddSprite("Blue", {0, -0.12f, 0.5f}, Color(0, 0, 1, 0.6f), 1)};
        members[2]->flipX = true;
        members[2]->SetSharedMaterial(Material::Create("Sprites/Default"));
        members[2]->sharedMaterial()->color = Color(1, 1, 1, 0.5f);
    }
    static std::vector<Rgba> Samples(const Image& frame) {
        std::vector<Rgba> out;
        for (int y = 60; y <= 140; y += 8)
            for (int x = 60; x <= 140; x += 8) out.push_back(PixelAt(frame, x, y));
        return out;
    }
    std::vector<SpriteRenderer*> members;
};

TEST_F(SpriteLayerTest, ALayerLooksLikeItsSpritesAndHandsThemBackWhenOneIsHidden) {
    Build();
    runtime->Step(1.0 / 60);
    const std::vector<Rgba> before = Samples(Frame());

    SpriteLayer* layer = SpriteLayer::Compose("Layer", nullptr, members, 100);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Count(), 3u);
    const auto drawn = SpriteRenderer::InDrawOrder();
    ASSERT_EQ(drawn.size(), 2u); // the square under it, then the layer
    EXPECT_EQ(drawn[1], layer->Renderer());
    for (auto* m : members) EXPECT_TRUE(m->InLayer());
    runtime->Step(1.0 / 60);
    const std::vector<Rgba> composed = Samples(Frame());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(Near(composed[i], before[i], 6)) << "sample " << i;

    // Hiding one: the layer steps aside and the others draw themselves.
    members[0]->object().SetActive(false);
    EXPECT_EQ(layer->Count(), 0u);
    EXPECT_FALSE(layer->Renderer());
    EXPECT_FALSE(members[1]->InLayer());
    EXPECT_EQ(SpriteRenderer::InDrawOrder().size(), 4u - 1);
    runtime->Step(1.0 / 60);
    const Image after = Frame();
    // Where only the red square was, the white one shows again.
    EXPECT_TRUE(Near(PixelAt(after, 100 - 10 - 30, 100), {255, 255, 255, 255}));
}

TEST_F(SpriteLayerTest, DestroyingTheLayerHandsItsSpritesBack) {
    Build();
    SpriteLayer* layer = SpriteLayer::Compose("Layer", nullptr, members, 100);
    ASSERT_NE(layer, nullptr);
    Object::DestroyImmediate(&layer->object());
    for (auto* m : members) EXPECT_FALSE(m->InLayer());
    EXPECT_EQ(SpriteRenderer::InDrawOrder().size(), 4u);
}

TEST_F(SpriteLayerTest, ATurnedOrDisabledSpriteLeavesEverythingAsItWas) {
    Build();
    members[1]->transform().SetLocalEulerAngles({0, 0, 30});
    EXPECT_EQ(SpriteLayer::Compose("Layer", nullptr, members, 100), nullptr);
    members[1]->transform().SetLocalEulerAngles({});
    members[1]->SetEnabled(false);
    EXPECT_EQ(SpriteLayer::Compose("Layer", nullptr, members, 100), nullptr);
    for (auto* m : members) EXPECT_FALSE(m->InLayer());
    EXPECT_EQ(SpriteRenderer::InDrawOrder().size(), 3u);
}

} // namespace

namespace {

// A texture that can read its picture again lets its pixels go once uploaded.
class TexturePixelsTest : public rendertest::HeadlessScene {};

TEST_F(TexturePixelsTest, AnUploadedPictureLetsItsPixelsGoAndAReadDecodesAndKeepsThem) {
    Texture original(3, 2);
    original.SetPixel(2, 1, Color(1, 0, 0));
    const std::vector<std::uint8_t> png = original.EncodeToPNG();
    int reads = 0;
    bool sourceThere = true;
    auto make = [&] {
        auto t = std::make_shared<Texture>(original.image());
        t->KeepSource([&](std::vector<std::uint8_t>& bytes) {
            ++reads;
            if (sourceThere) bytes = png;
            return sourceThere;
        });
        return t;
    };
    auto texture = make();
    system->Upload(*texture);
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(texture->GetPixel(2, 1), Color(1, 0, 0)); // decoded again
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(texture->HoldsPixels());
    texture->Apply();
    system->Upload(*texture); // read once, kept from then on
    EXPECT_TRUE(texture->HoldsPixels());

    // A change forgets where the pixels came from.
    auto changed = make();
    changed->SetPixel(0, 0, Color(0, 1, 0));
    system->Upload(*changed);
    EXPECT_TRUE(changed->HoldsPixels());

    // Its source gone, a read gives a clear picture of the same size.
    auto orphan = make();
    system->Upload(*orphan);
    sourceThere = false;
    LogCapture log;
    EXPECT_EQ(orphan->image().width, 3);
    EXPECT_EQ(orphan->GetPixel(2, 1), Color::Clear());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot decode its picture again"));
}

} // namespace
