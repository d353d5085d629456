#pragma once
// A headless runtime with a main camera over a 1080 x 1920 screen, the older stories' types
// registered, and a test address scheme "t:" that serves clips, sprites and templates by name.
#include "app/players/legacy/LegacyTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace legacytest {

class LegacyTest : public ::testing::Test {
protected:
    LegacyTest();
    ~LegacyTest() override;

    // A clip, sprite or template served at "t:<name>" (made on first use; templates by Serve).
    std::shared_ptr<platform::AudioClip> Clip(const std::string& name);
    std::shared_ptr<platform::Sprite> SpriteNamed(const std::string& name);
    void Serve(const std::string& name, std::shared_ptr<platform::Asset> asset);
    // The word-picture template: a root with TextFading and a child sprite renderer.
    std::shared_ptr<platform::Prefab> WordTemplate();
    static nlohmann::json Ref(const std::string& path) { return {{"ref", path}}; }
    static nlohmann::json AssetRef(const std::string& name) { return {{"asset", "t:" + name}}; }

    // A controller whose trigger "Play" moves "Idle" to "Played" (and "PlayBack" back).
    static std::shared_ptr<platform::AnimatorController> PlayController();
    static std::string StateOf(platform::Animator& a) { return a.GetCurrentAnimatorStateInfo(0).name; }

    platform::Object* Build(const nlohmann::json& objects);
    platform::Vector2 ScreenOf(platform::Vector3 world) const;
    void Press(platform::Vector3 world);
    void Release(platform::Vector3 world);
    void Tap(platform::Vector3 world);
    void Frames(int n, float dt = 1.0f / 60);

    platform::Runtime rt;
    platform::Camera* camera = nullptr;

private:
    std::map<std::string, std::shared_ptr<platform::Asset>> assets_;
};

} // namespace legacytest
