/*
 * Sets up the small scene that render tests draw into and reads its pixels back. SetUp fixes the
 * screen at 200 by 200 before it starts the runtime, then adds the camera; TearDown destroys the
 * runtime first and restores the settings after it, so one test's screen size does not reach the
 * next. AddSprite puts coloured squares into that scene, and PixelAt with Near checks single
 * pixels of a captured frame.
 */
#include "tests/render/RenderTestSupport.h"

#include <cstdlib>

namespace rendertest {

Rgba PixelAt(const platform::Image& img, int x, int yFromBottom) {
    // Image rows count down from the top, so the row is mirrored: in a 200 px high frame
    // yFromBottom 0 reads row 199 and 199 reads row 0.
    const auto* p = img.Pixel(x, img.height - 1 - yFromBottom);
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult Near(Rgba a, Rgba e, int tol) {
    if (std::abs(a.r - e.r) <= tol && std::abs(a.g - e.g) <= tol && std::abs(a.b - e.b) <= tol &&
        std::abs(a.a - e.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << a.r << "," << a.g << "," << a.b << "," << a.a << ") expected ("
                                         << e.r << "," << e.g << "," << e.b << "," << e.a << ")";
}

void HeadlessScene::SetUp() {
    platform::Settings::Set("screenWidth", 200);
    platform::Settings::Set("screenHeight", 200);
    runtime = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, true});
    system = runtime->GetSystem<platform::RenderSystem>();
    ASSERT_NE(system, nullptr);
    auto* camObject = platform::Object::Create("Main Camera");
    camObject->tag = "MainCamera";
    camera = camObject->AddComponent<platform::Camera>();
    camera->orthographicSize = 1; // 200 px high view: 100 px per unit
    camera->backgroundColor = platform::Color::Black();
}

void HeadlessScene::TearDown() {
    runtime.reset();
    platform::Settings::Reset();
    platform::Settings::LoadDefaults();
}

platform::SpriteRenderer* HeadlessScene::AddSprite(const char* name, platform::Vector3 pos, platform::Color color,
                                                   int order, float scale) {
    auto* o = platform::Object::Create(name);
    o->transform().SetPosition(pos);
    o->transform().SetLocalScale({scale, scale, 1});
    auto* r = o->AddComponent<platform::SpriteRenderer>();
    r->sprite = platform::BuiltinSprite("Square"); // 32 px at 100 px per unit: 32 screen pixels
    r->color = color;
    r->sortingOrder = order;
    return r;
}

} // namespace rendertest
