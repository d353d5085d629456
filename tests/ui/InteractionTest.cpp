// The interface's drag pieces and drop targets, particles drawn by the cameras (sorted with the
// sprites) and by canvases, and raw images showing a render texture, on read-back pixels.
#include "tests/ui/UiTestSupport.h"

#include "platform/anim/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Draggable.h"
#include "platform/ui/ParticleGraphic.h"

using namespace platform;
using uitest::UiScene;

namespace {

class Interaction : public UiScene {
protected:
    // The pixel at a screen point (origin bottom-left) as drawn in the last frame.
    const std::uint8_t* Pixel(int x, int y) {
        frame = runtime->GetSystem<RenderSystem>()->ReadFrame();
        return frame.Pixel(x, frame.height - 1 - y);
    }
    // A burst of large particles that stay where they are born, in one colour.
    ParticleEmitter* Burst(Object& o, Color colour, float size) {
        auto* e = o.AddComponent<ParticleEmitter>();
        e->rateOverTime = 0;
        e->burstCount = 5;
        e->startSpeed = 0;
        e->startLifetime = 10;
        e->startSize = e->endSize = size;
        e->startColor = e->endColor = colour;
        return e;
    }
    Image frame;
};

TEST_F(Interaction, APieceFollowsTheFingerFromWhereItWasAndTheTargetUnderItHearsTheDrop) {
    ui::Canvas* canvas = MakeCanvas("Canvas", 0);
    Object* target = MakeElement("Target", &canvas->object(), Rect(250, 250, 100, 100));
    auto* drop = target->AddComponent<ui::DropTarget>();
    int drops = 0;
    drop->onDrop.AddListener([&] { ++drops; });
    Object* piece = MakeElement("Piece", &canvas->object(), Rect(50, 50, 80, 80), Color(1, 0, 0, 1));
    auto* drag = piece->AddComponent<ui::Draggable>();
    int ends = 0;
    drag->onEndDrag.AddListener([&] { ++ends; });
    Frames(1);
    const Vector3 start = piece->transform().position();
    // Grabbed off its centre: the offset between finger and piece stays.
    Input::Drag({70, 60}, {290, 300}, 6);
    Frames(10);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(piece->transform().position().x - start.x, 220, 0.01);
    EXPECT_NEAR(piece->transform().position().y - start.y, 240, 0.01);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(drop->lastDropped(), piece);
    EXPECT_TRUE(piece->GetComponent<ui::Image>()->raycastTarget);                // ray casts back after the drag
    EXPECT_EQ(canvas->object().Child(canvas->object().ChildCount() - 1), piece); // drawn on top

    // Switched off, it stays where it is.
    drag->SetEnabled(false);
    const Vector3 before = piece->transform().position();
    Input::Drag({300, 310}, {100, 100}, 6);
    Frames(10);
    EXPECT_EQ(piece->transform().position(), before);
    EXPECT_EQ(ends, 1);
}

TEST_F(Interaction, ParticlesAreDrawnInTheirColourSortedWithTheSpritesByOrder) {
    // A red square sprite and a green burst over the middle of the screen (40 pixels a unit).
    Object* square = Object::Create("Square");
    auto* sprite = square->AddComponent<SpriteRenderer>();
    sprite->sprite = BuiltinSprite("Square");
    sprite->color = Color(1, 0, 0, 1);
    const float side = 3 / sprite->sprite->worldSize().x; // three units, 120 pixels
    square->transform().SetLocalScale({side, side, 1});
    Object* sparks = Object::Create("Sparks");
    ParticleEmitter* e = Burst(*sparks, Color(0, 1, 0, 1), 1);
    e->sortingOrder = 1;
    Frames(2);
    ASSERT_EQ(e->particleCount(), 5);
    EXPECT_GT(Pixel(200, 200)[1], 200);
    EXPECT_LT(Pixel(200, 200)[0], 40);
    EXPECT_GT(Pixel(200 + 40, 200)[0], 200); // beside the particles: the sprite
    e->sortingOrder = -1;                    // under the sprite now
    Frames(1);
    EXPECT_GT(Pixel(200, 200)[0], 200);
    // Stopped and cleared: alive no more, nothing drawn.
    e->Stop(true, true);
    EXPECT_FALSE(e->IsAlive());
    sprite->SetEnabled(false);
    Frames(1);
    const std::uint8_t* corner = Pixel(5, 5);
    const std::uint8_t background[3] = {corner[0], corner[1], corner[2]};
    const std::uint8_t* middle = Pixel(200, 200);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(middle[c], background[c]) << c;
}

TEST_F(Interaction, ParticlesOnAnInterfaceElementAreDrawnByItsCanvasAboveWhatCameBefore) {
    ui::Canvas* canvas = MakeCanvas("Canvas", 0);
    MakeElement("Panel", &canvas->object(), Rect(0, 0, 400, 400), Color(0, 0, 1, 1));
    Object* effect = Object::Create("Effect", &canvas->object(), true);
    effect->rectTransform()->anchoredPosition = {0, 0}; // the middle of the canvas
    Burst(*effect, Color(1, 1, 0, 1), 60);
    effect->AddComponent<ui::ParticleGraphic>();
    Frames(2);
    const std::uint8_t* middle = Pixel(200, 200);
    EXPECT_GT(middle[0], 200);
    EXPECT_GT(middle[1], 200);
    EXPECT_LT(middle[2], 40);
    EXPECT_GT(Pixel(200, 260)[2], 200); // outside the 60-pixel particles: the panel
}

TEST_F(Interaction, ARawImageShowsARenderTexture) {
    ui::Canvas* canvas = MakeCanvas("Canvas", 0);
    Object* o = MakeElement("Shown", &canvas->object(), Rect(100, 100, 100, 100));
    o->GetComponent<ui::Image>()->SetEnabled(false);
    auto* raw = o->AddComponent<ui::RawImage>();
    raw->renderTexture = std::make_shared<RenderTexture>(16, 16);
    Frames(1);
    raw->renderTexture->Clear(Color(1, 0, 1, 1));
    Frames(1);
    const std::uint8_t* p = Pixel(150, 150);
    EXPECT_GT(p[0], 200);
    EXPECT_LT(p[1], 40);
    EXPECT_GT(p[2], 200);
}

} // namespace
