#pragma once
// The older stories played in the real story player: a runtime of the test's own (made by the
// test once its archive is written), hits sorted as the app sorts them, and frames that give the
// archive's loading worker its turn.
#include "PlayersTestSupport.h"
#include "app/players/legacy/TapEngine.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/Localization.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class LegacyStoryRun : public playerstest::PlayersTest {
protected:
    LegacyStoryRun() {
        rt.reset();
        std::filesystem::create_directories("screenshots");
        Legacy::UseSpriteSortingForHits();
    }
    ~LegacyStoryRun() override {
        runtime.reset();
        platform::text::Localization::Shared().Clear();
        platform::Physics2D::SetSortingKeyProvider(nullptr);
    }
    void Frame() {
        runtime->Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the archive's loading worker
    }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    platform::Vector2 ScreenOf(platform::Object& o) {
        const platform::Vector3 s = platform::Camera::main()->WorldToScreenPoint(o.transform().position());
        return {s.x, s.y};
    }
    void Shot(const std::string& file) {
        ASSERT_TRUE(runtime->GetSystem<platform::RenderSystem>()->SaveScreenshot("screenshots/" + file + ".png"));
    }

    std::unique_ptr<platform::Runtime> runtime;
    platform::testing::TempDir work;
};
