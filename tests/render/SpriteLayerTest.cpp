// Sprite layers: many still sprites drawn as one picture composed once, looking as they did.
#include "platform/render/SpriteLayer.h"
#include "tests/render/RenderTestSupport.h"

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
