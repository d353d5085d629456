// The newer story pages' reveal drivers, clipping and scroll intro on small objects: the step
// counts of each driver in single precision at the 50 Hz fixed step (One 68, Zero 43 then inert,
// Eight 101, two Eights on one flag, a later Eight stopping a reveal), the four splashes and their
// replay, the clipping's inverted settings on its own copy of a forced material, and the slide.
#include "app/players/story/reveal/Clipping.h"
#include "app/players/story/reveal/RevealDrivers.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

class Reveal : public ::testing::Test {
protected:
    Reveal() { EightClip::colorEight = ZeroClip::colorZero = OneClip::colorOne = Splashes::paint = false; }
    // A page object with a sprite renderer whose material is the clipping shader's.
    Object* Picture(const std::string& name, Object* parent = nullptr) {
        Object* o = Object::Create(name, parent);
        o->AddComponent<SpriteRenderer>()->SetSharedMaterial(Material::Create("Sprites/Clipping"));
        return o;
    }
    static float Param(Object& o, const char* name) {
        return o.GetComponent<SpriteRenderer>()->sharedMaterial()->GetFloat(name);
    }
    void FixedStep() { rt.Step(0.02); }

    Runtime rt{RuntimeOptions{true, false}};
};

// Steps while the flag stays set, recording each value written; the number of steps taken (the
// last one being the step that found the stop) comes back with the writes.
template <typename Driver>
std::pair<int, std::vector<float>> RunReveal(Runtime& rt, Object& o, bool& flag, const char* param) {
    std::vector<float> writes;
    auto* renderer = o.GetComponent<SpriteRenderer>();
    int steps = 0;
    flag = true;
    while (flag && steps < 1000) {
        const std::map<std::string, float> before = renderer->sharedMaterial()->Floats();
        rt.Step(0.02);
        ++steps;
        const auto& after = renderer->sharedMaterial()->Floats();
        auto it = after.find(param);
        if (it != after.end() && (!before.count(param) || before.at(param) != it->second || flag))
            if (flag) writes.push_back(it->second);
    }
    return {steps, writes};
}

} // namespace

TEST_F(Reveal, OneClipWritesSixtySevenValuesAndStopsAtTheSixtyEighthStep) {
    Object* number = Picture("One");
    const auto archive = number->GetComponent<SpriteRenderer>()->sharedMaterial();
    auto* one = number->AddComponent<OneClip>();
    rt.Step(1.0 / 60); // it starts: the flag is cleared
    auto [steps, writes] = RunReveal<OneClip>(rt, *number, OneClip::colorOne, "_MaxX");
    EXPECT_EQ(steps, 68);
    ASSERT_EQ(writes.size(), 67u);
    EXPECT_EQ(writes[0], 0.0f);
    EXPECT_EQ(writes[1], 0.015f);
    EXPECT_LT(writes.back(), 0.99f);
    EXPECT_GT(writes.back(), 0.98f);
    EXPECT_EQ(one->ShaderFloat, 1.0f);
    EXPECT_FALSE(OneClip::colorOne);
    // The shared material is untouched: the renderer writes to its own copy.
    EXPECT_EQ(archive->GetFloat("_MaxX"), 1.0f);
    EXPECT_NE(number->GetComponent<SpriteRenderer>()->sharedMaterial(), archive);
}

TEST_F(Reveal, ZeroClipWritesFortyTwoValuesThenIsInert) {
    Object* number = Picture("Zero");
    auto* zero = number->AddComponent<ZeroClip>();
    rt.Step(1.0 / 60);
    auto [steps, writes] = RunReveal<ZeroClip>(rt, *number, ZeroClip::colorZero, "_MinX");
    EXPECT_EQ(steps, 43);
    ASSERT_EQ(writes.size(), 42u);
    EXPECT_EQ(writes[0], 1.0f);
    EXPECT_EQ(writes[1], 0.976f);
    EXPECT_NEAR(writes.back(), 0.016f, 1e-5);
    EXPECT_EQ(zero->ShaderFloat, 0.0f);
    // Activated again: it stops at once and writes nothing.
    const float shown = Param(*number, "_MinX");
    ZeroClip::colorZero = true;
    FixedStep();
    EXPECT_FALSE(ZeroClip::colorZero);
    EXPECT_EQ(Param(*number, "_MinX"), shown);
}

TEST_F(Reveal, TwoEightsRevealOnOneFlagAndALaterEightStopsAReveal) {
    Object* left = Picture("EightLeft");
    Object* right = Picture("EightRight");
    left->AddComponent<EightClip>();
    right->AddComponent<EightClip>();
    rt.Step(1.0 / 60);
    auto [steps, writes] = RunReveal<EightClip>(rt, *left, EightClip::colorEight, "_MinX");
    EXPECT_EQ(steps, 101);
    EXPECT_EQ(writes.size(), 100u);
    EXPECT_NEAR(Param(*left, "_MinX"), 0.01f, 1e-4);
    EXPECT_EQ(Param(*right, "_MinX"), Param(*left, "_MinX")); // both moved together

    // Those pages are gone (stopped Eights clear the flag at once); a fresh Eight on another page
    // reveals, and an Eight that starts later stops it.
    Object::DestroyImmediate(left);
    Object::DestroyImmediate(right);
    Object* fresh = Picture("EightFresh");
    fresh->AddComponent<EightClip>();
    rt.Step(1.0 / 60);
    EightClip::colorEight = true;
    for (int i = 0; i < 10; ++i) FixedStep();
    EXPECT_NEAR(Param(*fresh, "_MinX"), 0.91f, 1e-4);
    Picture("EightLate")->AddComponent<EightClip>();
    rt.Step(1.0 / 60);
    EXPECT_FALSE(EightClip::colorEight);
    const float stopped = Param(*fresh, "_MinX");
    FixedStep();
    EXPECT_EQ(Param(*fresh, "_MinX"), stopped);
}

TEST_F(Reveal, SplashesFillFourChildrenInFourHundredAndFiveStepsAndReplay) {
    Object* row = Object::Create("Splashes");
    std::vector<Object*> splashes;
    for (int i = 0; i < 4; ++i) splashes.push_back(Picture("Splash" + std::to_string(i), row));
    auto* driver = row->AddComponent<Splashes>();
    rt.Step(1.0 / 60);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Splashes::paint = true;
        int steps = 0;
        std::vector<int> firstWrite(4, -1);
        while (Splashes::paint && steps < 2000) {
            FixedStep();
            ++steps;
            for (int i = 0; i < 4; ++i)
                if (firstWrite[static_cast<size_t>(i)] < 0 && driver->rounds == i &&
                    Param(*splashes[i], "_MaxX") < 0.005f)
                    firstWrite[static_cast<size_t>(i)] = steps;
        }
        EXPECT_EQ(steps, 405);
        EXPECT_EQ(driver->rounds, 0);
        EXPECT_EQ(driver->ShaderFloat, 0.0f);
        // One after another, 101 steps apart, each filled to just under 0.99.
        EXPECT_EQ(firstWrite, (std::vector<int>{1, 102, 203, 304}));
        for (Object* s : splashes) EXPECT_NEAR(Param(*s, "_MaxX"), 0.99f, 0.0101f);
    }
}

TEST_F(Reveal, ClippingWritesItsSettingsInvertedToItsOwnCopyOfTheForcedMaterial) {
    auto archive = Material::Create("Sprites/Default");
    archive->color = Color(1, 0.5f, 0.5f, 1);
    Object* picture = Object::Create("Leaf");
    auto* renderer = picture->AddComponent<SpriteRenderer>();
    renderer->SetSharedMaterial(archive);
    auto* clip = picture->AddComponent<Clipping>();
    clip->ForceMaterial = archive;
    clip->OnEnable(); // as the page template sets the field before the component is enabled
    rt.Step(1.0 / 60);
    Material* used = renderer->sharedMaterial().get();
    ASSERT_NE(used, archive.get());
    EXPECT_EQ(used->shaderName(), "Sprites/Clipping");
    EXPECT_EQ(used->color, archive->color);
    EXPECT_EQ(archive->shaderName(), "Sprites/Default"); // other pages' users keep theirs
    EXPECT_EQ(clip->ShaderChange, 1);
    for (float left : {0.0f, 0.25f, 0.5f, 1.0f}) {
        clip->_ClipLeft = left;
        rt.Step(1.0 / 60);
        EXPECT_FLOAT_EQ(used->GetFloat("_ClipLeft"), 1 - left);
    }
    EXPECT_FLOAT_EQ(used->GetFloat("_Alpha"), 0); // _Alpha 1: opaque
    EXPECT_FLOAT_EQ(used->GetFloat("_ClipUp"), 1);

    // Without the forced material it makes one of its own.
    clip->ForceMaterial = nullptr;
    rt.Step(1.0 / 60);
    EXPECT_EQ(clip->ShaderChange, 0);
    EXPECT_NE(renderer->sharedMaterial().get(), used);
    EXPECT_EQ(renderer->sharedMaterial()->shaderName(), "Sprites/Clipping");

    // Switched off itself: the picture draws plainly; its object switched off: the clipping stays.
    clip->SetEnabled(false);
    EXPECT_EQ(renderer->sharedMaterial()->shaderName(), "Sprites/Default");
    clip->SetEnabled(true);
    const Material* clipping = renderer->sharedMaterial().get();
    picture->SetActive(false);
    EXPECT_EQ(renderer->sharedMaterial().get(), clipping);
}

TEST_F(Reveal, DriversOnInterfaceImagesWriteToEachImagesOwnMaterial) {
    auto* canvas = Object::Create("Canvas", nullptr, true);
    canvas->AddComponent<ui::Canvas>();
    auto shared = Material::Create("Sprites/Clipping");
    std::vector<ui::Image*> images;
    for (const char* name : {"A", "B"}) {
        auto* o = Object::Create(name, canvas, true);
        images.push_back(o->AddComponent<ui::Image>());
        images.back()->material = shared;
    }
    images[0]->object().AddComponent<OneClip>();
    rt.Step(1.0 / 60);
    OneClip::colorOne = true;
    for (int i = 0; i < 3; ++i) FixedStep();
    EXPECT_FLOAT_EQ(images[0]->material->GetFloat("_MaxX"), 0.03f);
    EXPECT_EQ(images[1]->material, shared);
    EXPECT_FLOAT_EQ(shared->GetFloat("_MaxX"), 1); // untouched
}

TEST_F(Reveal, ScrollIntroSlidesBySpeedUntilBothAxesAreHome) {
    struct Case {
        Vector2 offset;
        int speed;
        bool horizontal, vertical;
        Vector2 end;
        int moves; // frames in which the element moved (the first frame takes two steps: the start's
                   // and the one at that frame's end)
    };
    const Case cases[] = {
        {{-100, -100}, 5, true, false, {0, 40}, 19}, {{-100, -100}, 7, true, false, {5, 40}, 14},
        {{-100, 150}, 10, true, true, {50, 0}, 14},  {{-100, -100}, 0, true, true, {12, 40}, 0},
        {{-100, -100}, -3, true, true, {12, 40}, 0},
    };
    auto* canvas = Object::Create("Canvas", nullptr, true);
    canvas->AddComponent<ui::Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        auto* o = Object::Create("Title", canvas, true);
        o->rectTransform()->anchoredPosition = {12, 40};
        auto* intro = o->AddComponent<ScrollIntro>();
        intro->offset = c.offset;
        intro->speed = c.speed;
        intro->Horizontal = c.horizontal;
        intro->Vertical = c.vertical;
        int frames = 0;
        Vector2 last = o->rectTransform()->anchoredPosition;
        for (int i = 0; i < 60; ++i) {
            rt.Step(1.0 / 60);
            if (o->rectTransform()->anchoredPosition != last) ++frames;
            last = o->rectTransform()->anchoredPosition;
        }
        EXPECT_EQ(o->rectTransform()->anchoredPosition, c.end);
        EXPECT_EQ(frames, c.moves);
        Object::DestroyImmediate(o);
    }
}
