/*
 * Sets up and takes down the scene that the UI tests share, and builds canvases and image elements
 * in it. Settings are global state, so the screen size is written before the runtime is made, and
 * teardown destroys the runtime before it resets them and loads the defaults.
 */
#include "tests/ui/UiTestSupport.h"

#include "platform/render/Camera.h"

using namespace platform;

namespace uitest {

void UiScene::SetUp() {
    Settings::Set("screenWidth", 400);
    Settings::Set("screenHeight", 400);
    runtime = std::make_unique<Runtime>(RuntimeOptions{true, true});
    auto* cam = Object::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
}

void UiScene::TearDown() {
    runtime.reset();
    Settings::Reset();
    Settings::LoadDefaults();
}

ui::Canvas* UiScene::MakeCanvas(const char* name, int sortingOrder) {
    auto* o = Object::Create(name, nullptr, true);
    auto* c = o->AddComponent<ui::Canvas>();
    c->sortingOrder = sortingOrder;
    c->UpdateRoot();
    return c;
}

Object* UiScene::MakeElement(const char* name, Object* parent, Rect rect, Color color) {
    auto* o = Object::Create(name, parent, true);
    RectTransform* rt = o->rectTransform();
    // Anchored at the parent's lower-left corner, so the numbers are pixels on a 1:1 canvas.
    rt->anchorMin = rt->anchorMax = Vector2(0, 0);
    rt->pivot = Vector2(0, 0);
    // Both anchors are one point, so sizeDelta is the full size.
    rt->sizeDelta = rect.size();
    rt->anchoredPosition = rect.min();
    o->AddComponent<ui::Image>()->color = color;
    return o;
}

} // namespace uitest
