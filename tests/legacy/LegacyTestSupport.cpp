/*
 * Backs the fixture with an asset resolver, a camera and simulated mouse input. The constructor
 * hooks the "t:" scheme to a map owned by the fixture, and Clip, SpriteNamed, WordTemplate and
 * Serve fill that map, so references in the JSON given to Build lead back to assets the test
 * holds. Press, Release and Tap project a world point through the camera, queue the event and then
 * step the runtime. An asset other than a clip or sprite has to be served before Build runs.
 */
#include "LegacyTestSupport.h"

#include "app/players/legacy/LegacyRuntime.h"
#include "app/players/legacy/NarratedText.h"
#include "app/players/legacy/TapEngine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"

namespace legacytest {

using platform::Object;

LegacyTest::LegacyTest() {
    platform::Screen::SetSize(1080, 1920, 400);
    Legacy::PagesManager::ForgetScreenSize();
    Legacy::UseSpriteSortingForHits();
    // The map's keys are names without the scheme prefix. A stored asset wins whatever type was
    // asked for; missing clips and sprites are made on the spot, while a prefab or text that was
    // not served ends in the error.
    platform::Assets::RegisterScheme("t",
                                     [this](const std::string& path, const std::type_info& wanted,
                                            std::string& error) -> std::shared_ptr<platform::Asset> {
                                         if (auto it = assets_.find(path); it != assets_.end()) return it->second;
                                         if (wanted == typeid(platform::AudioClip)) return Clip(path);
                                         if (wanted == typeid(platform::Sprite)) return SpriteNamed(path);
                                         error = "no test asset " + path;
                                         return nullptr;
                                     });
    Object* cam = Object::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<platform::Camera>();
    camera->orthographicSize = 5;
    // A frame has already run when a test body begins, so tests measure from Time::time() and not
    // from zero.
    rt.Step(1.0f / 60);
}

// The resolver captures this, so it is unregistered while the fixture is still whole: this body
// runs first, then assets_ is destroyed, then rt.
LegacyTest::~LegacyTest() {
    platform::Assets::UnregisterScheme("t");
    platform::Physics2D::SetSortingKeyProvider(nullptr);
}

// A new clip is one second long: 44100 samples at 44100 a second. If the name already holds
// another kind of asset, that asset stays and the cast returns null.
std::shared_ptr<platform::AudioClip> LegacyTest::Clip(const std::string& name) {
    auto& slot = assets_[name];
    if (!slot) {
        auto clip = platform::AudioClip::Create(name, 44100, 1, 44100);
        clip->address = "t:" + name;
        slot = clip;
    }
    return std::dynamic_pointer_cast<platform::AudioClip>(slot);
}

std::shared_ptr<platform::Sprite> LegacyTest::SpriteNamed(const std::string& name) {
    auto& slot = assets_[name];
    if (!slot) {
        // Shares the built-in square's texture and rectangle but makes a sprite of its own, so the
        // name and address set below do not land on the built-in one.
        auto base = platform::BuiltinSprite("Square");
        auto sprite = platform::Sprite::Create(base->texture(), base->rect());
        sprite->address = "t:" + name;
        sprite->name = name;
        slot = sprite;
    }
    return std::dynamic_pointer_cast<platform::Sprite>(slot);
}

// Replaces whatever the name held before; the asset must not be null.
void LegacyTest::Serve(const std::string& name, std::shared_ptr<platform::Asset> asset) {
    asset->address = "t:" + name;
    assets_[name] = std::move(asset);
}

std::shared_ptr<platform::Prefab> LegacyTest::WordTemplate() {
    if (auto it = assets_.find("WordPicture"); it != assets_.end())
        return std::dynamic_pointer_cast<platform::Prefab>(it->second);
    nlohmann::json doc = {
        {"format", "velmoro-prefab/1"},
        {"objects",
         {{{"name", "WordPicture"},
           {"components", {{{"type", "Legacy.TextFading"}, {"fields", {{"textSprite", Ref("Word")}}}}}},
           {"children", {{{"name", "Word"}, {"components", {{{"type", "platform.SpriteRenderer"}}}}}}}}}}};
    std::string error;
    auto prefab = platform::Prefab::FromJson(doc, "WordPicture", error);
    EXPECT_TRUE(prefab) << error;
    Serve("WordPicture", prefab);
    return prefab;
}

std::shared_ptr<platform::AnimatorController> LegacyTest::PlayController() {
    nlohmann::json doc = {
        {"name", "Season"},
        {"parameters", {{{"name", "Play"}, {"type", "Trigger"}}, {{"name", "PlayBack"}, {"type", "Trigger"}}}},
        {"layers",
         {{{"name", "Base"},
           {"states", {{{"name", "Idle"}}, {{"name", "Played"}}}},
           {"transitions",
            {{{"from", "Idle"},
              {"to", "Played"},
              {"conditions", {{{"parameter", "Play"}, {"mode", "If"}}}},
              {"hasExitTime", false},
              {"duration", 0}},
             {{"from", "Played"},
              {"to", "Idle"},
              {"conditions", {{{"parameter", "PlayBack"}, {"mode", "If"}}}},
              {"hasExitTime", false},
              {"duration", 0}}}}}}}};
    std::string error;
    auto c = platform::AnimatorController::FromJson(doc, error);
    EXPECT_TRUE(c) << error;
    return c;
}

// A failed parse or instantiation is recorded without stopping the test, so callers check the
// result for null.
Object* LegacyTest::Build(const nlohmann::json& objects) {
    std::string error;
    auto prefab = platform::Prefab::FromJson({{"format", "velmoro-prefab/1"}, {"objects", objects}}, "test", error);
    EXPECT_TRUE(prefab) << error;
    if (!prefab) return nullptr;
    Object* o = prefab->Instantiate(nullptr, true, &error);
    EXPECT_TRUE(o) << error;
    return o;
}

platform::Vector2 LegacyTest::ScreenOf(platform::Vector3 world) const {
    const platform::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void LegacyTest::Press(platform::Vector3 world) {
    // The point is projected before the step, so the event carries the position seen at the time
    // of the call.
    platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseDown, 0, ScreenOf(world)));
    rt.Step(1.0f / 60);
}

void LegacyTest::Release(platform::Vector3 world) {
    platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseUp, 0, ScreenOf(world)));
    rt.Step(1.0f / 60);
}

// Takes two frames, so the press and the release are handled in separate steps.
void LegacyTest::Tap(platform::Vector3 world) {
    Press(world);
    Release(world);
}

void LegacyTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) rt.Step(dt);
}

} // namespace legacytest
