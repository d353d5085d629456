#pragma once
// A headless runtime with a small screen and a camera that shows 100 pixels per world unit.
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace rendertest {

struct Rgba {
    int r, g, b, a;
};
Rgba PixelAt(const platform::Image& img, int x, int yFromBottom);
// Channel values within a tolerance (GL and software renderers round differently).
::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 8);

class HeadlessScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    platform::SpriteRenderer* AddSprite(const char* name, platform::Vector3 pos, platform::Color color, int order = 0,
                                        float scale = 1);
    platform::Image Frame() { return system->ReadFrame(); }

    std::unique_ptr<platform::Runtime> runtime;
    platform::RenderSystem* system = nullptr;
    platform::Camera* camera = nullptr;
};

} // namespace rendertest
