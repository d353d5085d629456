#pragma once
// A headless runtime with a 400x400 screen, a main camera and helpers that build canvases and
// elements in screen pixels.
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <gtest/gtest.h>

#include <memory>

namespace uitest {

class UiScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    platform::ui::Canvas* MakeCanvas(const char* name, int sortingOrder);
    // An element with an image, its rectangle given by its lower-left corner and size in pixels.
    platform::Object* MakeElement(const char* name, platform::Object* parent, platform::Rect rect,
                                  platform::Color color = platform::Color::White());
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(1.0 / 60);
    }
    std::unique_ptr<platform::Runtime> runtime;
};

} // namespace uitest
